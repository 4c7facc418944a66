#pragma once
// Undo and redo: snapshots of what the user edits, newest last. The table alone (History) or the table
// with what a sketch holds beside it (the edit session's snapshots).

#include "editor/pointtable.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace qm {

using Table = std::vector<Point>; // the live points, 3 per triangle

template <class Snapshot> class BasicHistory {
  public:
    static constexpr std::size_t kDepth = 1000; // undo steps kept; the oldest go first

    // A change was made; `before` is the state it replaced. Drops the redo steps.
    void record(Snapshot before) {
        redo_.clear();
        undo_.push_back(std::move(before));
        if (undo_.size() > kDepth) undo_.pop_front();
    }
    // The state to go back to, given the one shown now; nothing when there is nothing to undo.
    std::optional<Snapshot> undo(Snapshot current) {
        if (undo_.empty()) return std::nullopt;
        Snapshot back = std::move(undo_.back());
        undo_.pop_back();
        redo_.push_back(std::move(current));
        return back;
    }
    std::optional<Snapshot> redo(Snapshot current) {
        if (redo_.empty()) return std::nullopt;
        Snapshot forward = std::move(redo_.back());
        redo_.pop_back();
        undo_.push_back(std::move(current));
        return forward;
    }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoSteps() const { return undo_.size(); }

  private:
    std::deque<Snapshot> undo_;
    std::vector<Snapshot> redo_;
};

using History = BasicHistory<Table>;

} // namespace qm
