#include "editor/editsession.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// The gesture a press starts, by its button and the modifier keys held.
EditSession::Gesture gestureOf(MouseButton button, TShiftState shift) {
    using Gesture = EditSession::Gesture;
    // A middle press joining a held left or right button is the plain event it always was.
    if (button == MouseButton::Middle) return (shift & (ssLeft | ssRight)) ? Gesture::None : Gesture::Move;
    if (button != MouseButton::Left) return Gesture::None;
    if (shift & ssAlt) return Gesture::Move;
    if (shift & ssCtrl) return Gesture::Turn;
    if (shift & ssShift) return Gesture::Scale;
    return Gesture::None;
}

TShiftState flagOf(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return ssLeft;
    case MouseButton::Right:
        return ssRight;
    case MouseButton::Middle:
        break;
    }
    return ssMiddle;
}

} // namespace

EditSession::Reach EditSession::reach() const {
    const Reach surface{0, 0, editor_.W(), editor_.H()};
    if (!reach_) return surface;
    return {std::min(reach_->left, 0), std::min(reach_->top, 0), std::max(reach_->right, surface.right),
            std::max(reach_->bottom, surface.bottom)};
}

PointF EditSession::reached(int x, int y) const {
    const Reach r = reach();
    return {double(std::clamp(x, r.left, r.right)), double(std::clamp(y, r.top, r.bottom))};
}

void EditSession::plainEvent(TShiftState shift, int x, int y) {
    const bool onSurface = x >= 0 && y >= 0 && x <= editor_.W() && y <= editor_.H();
    if (onSurface || (shift & ssLeft)) {
        editor_.mouseMove(shift, x, y);
        return;
    }
    const PointF at = reached(x, y);
    editor_.mouseMoveAt(shift, int(at.x), int(at.y));
}

void EditSession::mouseMove(TShiftState shift, int x, int y) {
    // A move without the gesture's button means its release never arrived: the gesture ends there.
    if (gesture_ && !(shift & flagOf(gesture_->button))) finishGesture();
    if (gesture_) {
        stepGesture(shift, x, y);
        return;
    }
    if (spentButton_) {
        if (shift & flagOf(*spentButton_)) return;
        spentButton_.reset();
    }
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
    plainEvent(shift, x, y);
    if (snapshot && editor_.NumTri != before) {
        record(std::move(*snapshot));
        // A right press deletes the triangle of the handle it hits, which SelPt keeps naming.
        maps_.eraseMap(std::size_t(Editor::triangleHolding(editor_.SelPt) - 1));
    }
    if (editor_.NumTri != before || (dragging && editor_.Pts[dragged] != draggedFrom)) ++revision_;
}

void EditSession::mouseDown(MouseButton button, TShiftState shift, int x, int y) {
    if (gesture_) return; // one gesture at a time: other presses wait for its release
    spentButton_.reset();
    const Gesture kind = gestureOf(button, shift);
    if (kind == Gesture::None || button == MouseButton::Middle) {
        // The editor reads the shift state, which holds the pressed button.
        mouseMove(shift, x, y);
        if (kind == Gesture::None) return;
    } else if (const PointF at = reached(x, y); editor_.isLive(editor_.HitTest(int(at.x), int(at.y)))) {
        plainEvent(0, x, y); // selects and highlights the handle, as hovering there would
    }
    if (editor_.isLive(editor_.SelPt)) beginGesture(kind, button, x, y);
}

void EditSession::mouseUp(MouseButton button) {
    if (gesture_ && gesture_->button == button) finishGesture();
    if (spentButton_ == button) spentButton_.reset();
    if (button == MouseButton::Left) closeDrag();
}

void EditSession::closeDrag() {
    if (gesture_) {
        spentButton_ = gesture_->button;
        finishGesture();
    }
    if (!dragStart_) return;
    if (*dragStart_ != editor_.livePoints()) record(std::move(*dragStart_));
    dragStart_.reset();
}

// Gestures -------------------------------------------------------------------------------------------

void EditSession::beginGesture(Gesture kind, MouseButton button, int x, int y) {
    OpenGesture g{kind, button, Editor::triangleHolding(editor_.SelPt), {}, {}, {}, {}, editor_.livePoints()};
    g.start = editor_.triangleOf(g.triangle);
    g.pivot = pivotOf(g.start, pivotKind_, editor_.W(), editor_.H());
    g.press = reached(x, y);
    if (std::hypot(g.press.x - g.pivot.x, g.press.y - g.pivot.y) >= kMinGestureRadius) g.from = g.press;
    gesture_ = std::move(g);
}

void EditSession::stepGesture(TShiftState shift, int x, int y) {
    OpenGesture& g = *gesture_;
    const PointF at = reached(x, y);
    const bool snap = (shift & ssCtrl) && (shift & ssShift);
    // A turn or scale measures from the first pointer position far enough from the pivot to give a
    // direction; until then the triangle stays as grabbed.
    if (g.kind != Gesture::Move && !g.from) {
        if (std::hypot(at.x - g.pivot.x, at.y - g.pivot.y) < kMinGestureRadius) return;
        g.from = at;
    }
    Triangle next = g.start;
    switch (g.kind) {
    case Gesture::Move:
        next = moved(g.start, std::int64_t(at.x - g.press.x), std::int64_t(at.y - g.press.y));
        break;
    case Gesture::Turn: {
        const auto angle = pointerAngle(g.pivot, *g.from, at);
        if (!angle) return; // at the pivot the pointer names no direction: keep the last step
        next = rotated(g.start, g.pivot, snap ? snappedAngle(*angle) : *angle);
        break;
    }
    case Gesture::Scale: {
        const auto factor = pointerScale(g.pivot, *g.from, at);
        if (!factor) return;
        next = scaled(g.start, g.pivot, snap ? snappedScale(*factor) : *factor);
        break;
    }
    case Gesture::None:
        return;
    }
    if (next == editor_.triangleOf(g.triangle)) return;
    editor_.setTriangle(g.triangle, next);
    ++revision_;
}

void EditSession::finishGesture() {
    if (gesture_->before != editor_.livePoints()) record(std::move(gesture_->before));
    gesture_.reset();
}

std::optional<PointF> EditSession::pivotMark() const {
    if (gesture_) {
        if (gesture_->kind == Gesture::Move) return std::nullopt;
        return gesture_->pivot;
    }
    if (pivotKind_ == PivotKind::Origin || !editor_.isLive(editor_.SelPt)) return std::nullopt;
    return pivotOf(editor_.triangleOf(Editor::triangleHolding(editor_.SelPt)), pivotKind_, editor_.W(),
                   editor_.H());
}

// Transform keys -------------------------------------------------------------------------------------

bool EditSession::changeSelectedTriangle(const std::function<Triangle(const Triangle&, PointF)>& change) {
    if (!editor_.isLive(editor_.SelPt)) return false;
    closeDrag();
    const int m = Editor::triangleHolding(editor_.SelPt);
    const Triangle t = editor_.triangleOf(m);
    const Triangle next = change(t, pivotOf(t, pivotKind_, editor_.W(), editor_.H()));
    if (next == t) return true;
    record(editor_.livePoints());
    editor_.setTriangle(m, next);
    ++revision_;
    return true;
}

bool EditSession::setTriangle(int m, const Triangle& t) {
    if (m < 1 || m > editor_.NumTri || editor_.triangleOf(m) == t) return false;
    closeDrag();
    record(editor_.livePoints());
    editor_.setTriangle(m, t);
    ++revision_;
    return true;
}

bool EditSession::setMaps(SketchMaps maps) {
    if (maps == maps_) return false;
    closeDrag();
    record(editor_.livePoints());
    maps_ = std::move(maps);
    ++revision_;
    return true;
}

bool EditSession::flipSelected(bool horizontally) {
    return changeSelectedTriangle([horizontally](const Triangle& t, PointF pivot) {
        return horizontally ? flippedHorizontally(t, pivot) : flippedVertically(t, pivot);
    });
}

bool EditSession::turnSelected(int quarters) {
    return changeSelectedTriangle(
        [quarters](const Triangle& t, PointF pivot) { return quarterTurned(t, pivot, quarters); });
}

bool EditSession::resetSelected() {
    return changeSelectedTriangle([](const Triangle&, PointF) { return kDefaultTriangle; });
}

bool EditSession::duplicateSelected() {
    if (!editor_.isLive(editor_.SelPt)) return false;
    closeDrag();
    const int role = int(roleOf(editor_.SelPt));
    Table before = editor_.livePoints();
    const int original = Editor::triangleHolding(editor_.SelPt);
    const Triangle copy = moved(editor_.triangleOf(original), kDuplicateOffset, kDuplicateOffset);
    if (!editor_.appendTriangle(copy)) return false;
    record(std::move(before));
    maps_.appendCopyOf(std::size_t(original - 1));
    ++revision_;
    // The copy's handle in the selected handle's role becomes the selection, drawn highlighted as a
    // hover would draw it.
    editor_.SelPt = editor_.liveCount() - 2 + role;
    editor_.SetPenSelect();
    editor_.DrawPt(editor_.SelPt);
    editor_.SetPenNormal();
    return true;
}

bool EditSession::add() {
    closeDrag();
    Table before = editor_.livePoints();
    if (!editor_.addTriangle()) return false;
    record(std::move(before));
    maps_.appendLinear();
    ++revision_;
    return true;
}

void EditSession::replace(const Table& points, SketchMaps maps) {
    closeDrag();
    record(editor_.livePoints());
    editor_.replaceTable(points);
    maps_ = std::move(maps);
    ++revision_;
}

void EditSession::nudge(int dx, int dy) {
    if (!editor_.isLive(editor_.SelPt)) return;
    closeDrag();
    Table before = editor_.livePoints();
    const Point p = editor_.Pts[editor_.SelPt];
    // Summed in 64 bits and clamped there: a loaded point at the edge of the 32-bit range must not wrap.
    editor_.movePoint(editor_.SelPt, std::int64_t(p.x) + dx, std::int64_t(p.y) + dy);
    // The drag step's full redraw leaves every handle normal; the moved one stays the selection, and
    // looks it, so that the next key visibly moves the same handle.
    editor_.SetPenSelect();
    editor_.DrawPt(editor_.SelPt);
    editor_.SetPenNormal();
    if (before != editor_.livePoints()) {
        record(std::move(before));
        ++revision_;
    }
}

void EditSession::deleteSelected() {
    if (!editor_.isLive(editor_.SelPt)) return;
    closeDrag();
    record(editor_.livePoints());
    const int deleted = Editor::triangleHolding(editor_.SelPt);
    editor_.deleteWithHandles(editor_.SelPt);
    maps_.eraseMap(std::size_t(deleted - 1));
    ++revision_;
}

bool EditSession::undo() {
    closeDrag();
    auto state = history_.undo({editor_.livePoints(), maps_});
    if (!state) return false;
    editor_.replaceTable(state->points);
    maps_ = std::move(state->maps);
    ++revision_;
    return true;
}

bool EditSession::redo() {
    closeDrag();
    auto state = history_.redo({editor_.livePoints(), maps_});
    if (!state) return false;
    editor_.replaceTable(state->points);
    maps_ = std::move(state->maps);
    ++revision_;
    return true;
}

} // namespace qm
