#include "editor/history.h"

namespace qm {

void History::record(Table before) {
    redo_.clear();
    undo_.push_back(std::move(before));
    if (undo_.size() > kDepth) undo_.pop_front();
}

std::optional<Table> History::undo(Table current) {
    if (undo_.empty()) return std::nullopt;
    Table back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return back;
}

std::optional<Table> History::redo(Table current) {
    if (redo_.empty()) return std::nullopt;
    Table forward = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    return forward;
}

} // namespace qm
