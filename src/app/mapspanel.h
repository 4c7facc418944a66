#pragma once
// "Maps": a window beside the main window with one row per triangle, its map's coefficients both as
// a b c d e f (x' = a·x + b·y + e, y' = c·x + d·y + f, in surface pixels) and as scale x, scale y,
// rotation (degrees, clockwise on the screen) and shear. Typing a number moves the triangle's handles
// at once, each edit one undo step; the selected handle's triangle is the highlighted row.

#include "editor/editor.h"
#include "editor/editsession.h"

#include <QWidget>

#include <functional>

class QTableWidget;

namespace qm {

class MapsPanel : public QWidget {
    Q_OBJECT
  public:
    // A tool window of `owner`'s, placed beside it.
    MapsPanel(QWidget* owner, Editor& editor, EditSession& session);

    // Called after an edit in the panel changed the table: the window shows it.
    std::function<void()> OnEdited;

    // The table changed: rows and numbers are filled in afresh.
    void tableChanged();
    // The selection may have moved: the highlighted row follows it.
    void selectionChanged();
    // Right of the owner, or below it when the screen has no room on the right.
    void placeBesideOwner();

    enum Column { A, B, C, D, E, F, ScaleX, ScaleY, Rotation, Shear, kColumns };
    QTableWidget* table() const { return table_; }

  private:
    void cellEdited(int row, int column);

    QWidget* owner_;
    Editor& editor_;
    EditSession& session_;
    QTableWidget* table_;
    bool filling_ = false; // cells written by tableChanged are not edits
};

} // namespace qm
