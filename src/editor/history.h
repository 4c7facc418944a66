#pragma once
// Undo and redo for the triangle table: snapshots of the live points, newest last.

#include "editor/pointtable.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace qm {

using Table = std::vector<Point>; // the live points, 3 per triangle

class History {
  public:
    static constexpr std::size_t kDepth = 1000; // undo steps kept; the oldest go first

    // A change was made; `before` is the table it replaced. Drops the redo steps.
    void record(Table before);
    // The table to go back to, given the one shown now; nothing when there is nothing to undo.
    std::optional<Table> undo(Table current);
    std::optional<Table> redo(Table current);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoSteps() const { return undo_.size(); }

  private:
    std::deque<Table> undo_;
    std::vector<Table> redo_;
};

} // namespace qm
