/*
 * Builds the window's single command table: each row holds a menu, an entry text, its key
 * sequences, a callback on the form and whether it also goes in the surface's menu. windowCommands
 * lists the fixed rows in entry order. It then generates the eight arrow-key nudge rows, which
 * land in the Triangle menu after its last separator. The View, Windows and Help rows are appended
 * after those. menuTitle gives the bar title for each MenuId, and separators are rows with empty
 * text, no keys and no action.
 */
#include "app/commands.h"

#include "app/tform1.h"

#include <string>

namespace qm {

// The Help case breaks out to the shared return after the switch. Every path therefore returns a
// title, and any value not matched by a case also gets "&Help".
QString menuTitle(MenuId menu) {
    switch (menu) {
    case MenuId::File:
        return QStringLiteral("&File");
    case MenuId::Edit:
        return QStringLiteral("&Edit");
    case MenuId::Triangle:
        return QStringLiteral("&Triangle");
    case MenuId::View:
        return QStringLiteral("&View");
    case MenuId::Windows:
        return QStringLiteral("&Windows");
    case MenuId::Help:
        break;
    }
    return QStringLiteral("&Help");
}

namespace {

// One entry; `surface`: also in the surface's menu.
Command row(MenuId menu, const char* text, QList<QKeySequence> keys, std::function<void(TForm1&)> run,
            QString submenu = {}, bool surface = false) {
    // Command is filled positionally: menu, text, keys, run, submenu, onSurfaceMenu. The arguments
    // must stay in this order. The text becomes a QString here, so the caller's char buffer need
    // only outlive this call.
    return Command{menu,           QString::fromUtf8(text), std::move(keys),
                   std::move(run), std::move(submenu),      surface};
}

// A separator is marked only by its empty text. It has no keys and an empty run, and never goes in
// the surface's menu.
Command separator(MenuId menu) {
    return Command{menu, {}, {}, {}, {}, false};
}

} // namespace

std::vector<Command> windowCommands() {
    using K = QKeySequence;
    // Rows follow one another in the order their entries appear. A separator sits between two
    // groups of the same menu.
    std::vector<Command> commands = {
        row(MenuId::File, "&Load sketch…", {K(Qt::CTRL | Qt::Key_O)}, [](TForm1& f) { f.Button4Click(); }),
        row(MenuId::File, "&Save sketch…", {K(Qt::CTRL | Qt::Key_S)}, [](TForm1& f) { f.Button3Click(); }),
        separator(MenuId::File),
        row(MenuId::File, "&Import fractal…", {K(Qt::CTRL | Qt::Key_I)}, [](TForm1& f) { f.importClick(); }),
        row(MenuId::File, "&Export sketch…", {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            [](TForm1& f) { f.exportSketchClick(); }),
        row(MenuId::File, "Save sur&face as PNG…", {K(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
            [](TForm1& f) { f.exportClick(); }),
        separator(MenuId::File),
        row(MenuId::File, "&Quit", {}, [](TForm1& f) { f.close(); }),

        row(
            MenuId::Edit, "&Undo", {K(Qt::CTRL | Qt::Key_Z)}, [](TForm1& f) { f.undoClick(); }, {}, true),
        row(
            MenuId::Edit, "&Redo", {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), K(Qt::CTRL | Qt::Key_Y)},
            [](TForm1& f) { f.redoClick(); }, {}, true),
        separator(MenuId::Edit),
        row(
            MenuId::Edit, "&Add triangle", {}, [](TForm1& f) { f.addck(); }, {}, true),
        row(
            MenuId::Edit, "&Clean picture", {}, [](TForm1& f) { f.CleanClick(); }, {}, true),
        row(
            MenuId::Edit, "Ra&ndom sketch", {K(Qt::CTRL | Qt::Key_R)}, [](TForm1& f) { f.randomClick(); }, {},
            true),

        row(
            MenuId::Triangle, "&Delete", {K(Qt::Key_Delete)}, [](TForm1& f) { f.deleteClick(); }, {}, true),
        row(
            MenuId::Triangle, "D&uplicate", {K(Qt::CTRL | Qt::Key_D)}, [](TForm1& f) { f.duplicateClick(); },
            {}, true),
        row(
            MenuId::Triangle, "R&eset", {K(Qt::CTRL | Qt::Key_Backspace)}, [](TForm1& f) { f.resetClick(); },
            {}, true),
        separator(MenuId::Triangle),
        row(
            MenuId::Triangle, "Flip left to right", {K(Qt::Key_H)}, [](TForm1& f) { f.flipClick(true); }, {},
            true),
        row(
            MenuId::Triangle, "Flip top to bottom", {K(Qt::Key_V)}, [](TForm1& f) { f.flipClick(false); }, {},
            true),
        row(
            MenuId::Triangle, "Turn clockwise", {K(Qt::Key_R)}, [](TForm1& f) { f.turnClick(1); }, {}, true),
        row(
            MenuId::Triangle, "Turn anticlockwise", {K(Qt::SHIFT | Qt::Key_R)},
            [](TForm1& f) { f.turnClick(-1); }, {}, true),
        row(
            MenuId::Triangle, "Next &pivot", {K(Qt::Key_P)}, [](TForm1& f) { f.pivotClick(); }, {}, true),
        separator(MenuId::Triangle),
    };
    // The selected handle by the arrow keys: one pixel, or ten with Shift.
    const struct {
        // Part of the entry text, appended after "1 pixel " or "10 pixels ".
        const char* direction;
        Qt::Key key;
        // The pixel step for one press: y grows downward, so "up" is −1.
        int dx, dy;
    } arrows[] = {{"left", Qt::Key_Left, -1, 0},
                  {"right", Qt::Key_Right, 1, 0},
                  {"up", Qt::Key_Up, 0, -1},
                  {"down", Qt::Key_Down, 0, 1}};
    // Each direction adds two rows to the "Move selected handle" submenu, eight rows in all. None
    // of them is put in the surface's menu. For example, "right" gives "1 pixel right" on Right
    // and "10 pixels right" on Shift+Right.
    for (const auto& a : arrows) {
        const QString submenu = QStringLiteral("&Move selected handle");
        // Built as std::string because row takes a const char*. row copies the text at once, so
        // these temporaries may end with the loop pass.
        const std::string one = std::string("1 pixel ") + a.direction,
                          ten = std::string("10 pixels ") + a.direction;
        // `a` is captured by value: the arrows array is local and ends when windowCommands
        // returns, but the lambda is run long after.
        commands.push_back(row(
            MenuId::Triangle, one.c_str(), {K(a.key)}, [a](TForm1& f) { f.nudge(a.dx, a.dy); }, submenu));
        // The Shift row scales the same step, so Shift+Left runs nudge(−10, 0).
        commands.push_back(row(
            MenuId::Triangle, ten.c_str(), {K(Qt::SHIFT | a.key)},
            [a](TForm1& f) { f.nudge(10 * a.dx, 10 * a.dy); }, submenu));
    }
    // Kept apart from the first list so that these rows come after the generated arrow rows.
    const std::vector<Command> rest = {
        // Ctrl+plus, with or without Shift, as the keyboard gives "+" (on many it is Shift and "=").
        row(
            MenuId::View, "Zoom &in",
            {K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)},
            [](TForm1& f) { f.zoomClick(1); }, {}, true),
        row(
            MenuId::View, "Zoom &out", {K(Qt::CTRL | Qt::Key_Minus)}, [](TForm1& f) { f.zoomClick(-1); }, {},
            true),
        row(
            MenuId::View, "&Actual size", {K(Qt::CTRL | Qt::Key_0)}, [](TForm1& f) { f.actualSizeClick(); },
            {}, true),
        row(
            MenuId::View, "&Fit all handles", {K(Qt::CTRL | Qt::Key_9)}, [](TForm1& f) { f.fitClick(); }, {},
            true),
        separator(MenuId::View),
        row(
            MenuId::View, "Fi&xed points", {K(Qt::CTRL | Qt::Key_F)}, [](TForm1& f) { f.fixedPointsClick(); },
            {}, true),
        row(MenuId::View, "&Surface menu", {K(Qt::Key_Menu), K(Qt::SHIFT | Qt::Key_F10)},
            [](TForm1& f) { f.surfaceMenuClick(); }),

        row(MenuId::Windows, "&Render picture…", {K(Qt::CTRL | Qt::Key_E)},
            [](TForm1& f) { f.renderClick(); }),
        row(MenuId::Windows, "&Maps…", {K(Qt::CTRL | Qt::Key_M)}, [](TForm1& f) { f.mapsClick(); }),
        row(MenuId::Windows, "M&utations…", {K(Qt::CTRL | Qt::Key_U)}, [](TForm1& f) { f.mutationsClick(); }),

        row(MenuId::Help, "&Keys and mouse", {K(Qt::Key_F1)}, [](TForm1& f) { f.helpClick(); }),
        row(MenuId::Help, "&Source page", {}, [](TForm1& f) { f.Label1Click(); }),
    };
    // Appended last: the View, Windows and Help entries follow the Triangle menu's nudge submenu.
    commands.insert(commands.end(), rest.begin(), rest.end());
    return commands;
}

} // namespace qm
