#pragma once
// The editor with undo: every change of the table goes through here and becomes one undo step — a
// whole left-button drag from press to release, a triangle deleted or added, a loaded or imported
// table, a keyboard move. Mouse events reach the editor exactly as they would without it; the session
// only watches the table around them. The selection and the drawing switch are not part of the history.

#include "editor/editor.h"
#include "editor/history.h"

#include <cstdint>
#include <optional>

namespace qm {

class EditSession {
  public:
    explicit EditSession(Editor& editor) : editor_(editor) {}

    void mouseMove(TShiftState shift, int x, int y);
    void mouseDown(MouseButton button, TShiftState shift, int x, int y);
    // Releasing the left button ends a drag; it changes nothing else.
    void mouseUp(MouseButton button);

    bool add();                        // false when the table is full
    void replace(const Table& points); // a loaded or imported table
    // Moves the selected point by (dx, dy), clamped to the surface and drawn as a drag step draws.
    // Does nothing without a live selection.
    void nudge(int dx, int dy);
    // Deletes the selected point's triangle, drawn as a right press draws.
    void deleteSelected();

    bool undo();
    bool redo();
    const History& history() const { return history_; }

    // Grows by one with every change of the table made here (a drag step, a key, Add, a delete, undo,
    // redo, a replaced table): whoever remembers the value it last saw knows whether there is news.
    std::uint64_t revision() const { return revision_; }

    // The table now is the one last saved, loaded or started with. modified() compares the live table
    // with it, so undoing back to it is unmodified again.
    void markSaved() { saved_ = editor_.livePoints(); }
    bool modified() const { return editor_.livePoints() != saved_; }

  private:
    void closeDrag();

    Editor& editor_;
    History history_;
    std::optional<Table> dragStart_; // the table when the open drag began
    std::uint64_t revision_ = 0;
    Table saved_; // empty until markSaved(): a table with triangles is modified
};

} // namespace qm
