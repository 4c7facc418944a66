#include "editor/editsession.h"

namespace qm {

void EditSession::mouseMove(TShiftState shift, int x, int y) {
    if ((shift & ssLeft) && !dragStart_) dragStart_ = editor_.livePoints();
    // Only a plain event with the right button can delete; only then is a snapshot worth taking.
    const bool mayDelete = (shift & ssRight) && !(shift & ssLeft);
    const int before = editor_.NumTri;
    std::optional<Table> snapshot;
    if (mayDelete) snapshot = editor_.livePoints();
    // A drag step moves the selected point and nothing else; the selection stays put while it does.
    const int dragged = editor_.SelPt;
    const bool dragging = (shift & ssLeft) && editor_.isLive(dragged);
    const Point draggedFrom = dragging ? editor_.Pts[dragged] : Point{};
    editor_.mouseMove(shift, x, y);
    if (snapshot && editor_.NumTri != before) history_.record(std::move(*snapshot));
    if (editor_.NumTri != before || (dragging && editor_.Pts[dragged] != draggedFrom)) ++revision_;
}

void EditSession::mouseDown(MouseButton button, TShiftState shift, int x, int y) {
    (void)button; // the editor reads the shift state, which holds the pressed button
    mouseMove(shift, x, y);
}

void EditSession::mouseUp(MouseButton button) {
    if (button == MouseButton::Left) closeDrag();
}

void EditSession::closeDrag() {
    if (!dragStart_) return;
    if (*dragStart_ != editor_.livePoints()) history_.record(std::move(*dragStart_));
    dragStart_.reset();
}

bool EditSession::add() {
    closeDrag();
    Table before = editor_.livePoints();
    if (!editor_.addTriangle()) return false;
    history_.record(std::move(before));
    ++revision_;
    return true;
}

void EditSession::replace(const Table& points) {
    closeDrag();
    history_.record(editor_.livePoints());
    editor_.replaceTable(points);
    ++revision_;
}

void EditSession::nudge(int dx, int dy) {
    if (!editor_.isLive(editor_.SelPt)) return;
    closeDrag();
    Table before = editor_.livePoints();
    const Point p = editor_.Pts[editor_.SelPt];
    // Summed in 64 bits and clamped there: a loaded point at the edge of the 32-bit range must not wrap.
    editor_.movePoint(editor_.SelPt, std::int64_t(p.x) + dx, std::int64_t(p.y) + dy);
    if (before != editor_.livePoints()) {
        history_.record(std::move(before));
        ++revision_;
    }
}

void EditSession::deleteSelected() {
    if (!editor_.isLive(editor_.SelPt)) return;
    closeDrag();
    history_.record(editor_.livePoints());
    editor_.deleteWithHandles(editor_.SelPt);
    ++revision_;
}

bool EditSession::undo() {
    closeDrag();
    auto table = history_.undo(editor_.livePoints());
    if (!table) return false;
    editor_.replaceTable(*table);
    ++revision_;
    return true;
}

bool EditSession::redo() {
    closeDrag();
    auto table = history_.redo(editor_.livePoints());
    if (!table) return false;
    editor_.replaceTable(*table);
    ++revision_;
    return true;
}

} // namespace qm
