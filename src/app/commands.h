#pragma once
// The window's commands, one row each: the menu it sits in, its entry, its keys and what it runs. The
// menu bar, the surface's menu (the context-menu key or Shift+F10) and the keyboard shortcuts are all
// made from this one table, so every key has an entry that shows it and no entry lacks its keys.
//
// To add a command: give TForm1 a public handler, then add one row to windowCommands() where its
// entry belongs (the order of the rows is the order of the entries). The window makes the action,
// binds its keys window-wide (they work whichever control has the focus) and puts it in the menus.

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace qm {

class TForm1;

enum class MenuId { File, Edit, Triangle, View, Windows, Help };
inline constexpr MenuId kMenuOrder[] = {MenuId::File, MenuId::Edit,    MenuId::Triangle,
                                        MenuId::View, MenuId::Windows, MenuId::Help};
// The menu's title in the menu bar, with & before its mnemonic.
QString menuTitle(MenuId menu);

struct Command {
    MenuId menu = MenuId::File;
    QString text;             // the entry, with & before its mnemonic; empty for a separator
    QList<QKeySequence> keys; // every key that runs it; the first is the one the entry shows
    std::function<void(TForm1&)> run;
    QString submenu;            // non-empty: the entry goes into this submenu of its menu
    bool onSurfaceMenu = false; // also offered in the surface's menu
};

// Every command of the window, menu by menu, in the order of their entries.
std::vector<Command> windowCommands();

} // namespace qm
