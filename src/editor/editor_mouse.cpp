// Mouse editing: hovering selects, the left button drags the selection, the right button deletes.
#include "editor/editor.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace qm {

int Editor::HitTest(int X, int Y) const {
    const int n = liveCount();
    for (int i = 1; i <= n; ++i) {
        // A 7 × 7 zone around each point; the lowest index wins.
        if (std::llabs(std::int64_t(Pts[i].x) - X) < 4 && std::llabs(std::int64_t(Pts[i].y) - Y) < 4)
            return i;
    }
    // A miss names no live point: N + 2, or with an empty table a value no Add can ever make live.
    return n > 0 ? n + 2 : kNoSelection;
}

// One routine serves moves and presses. In order: clamp the position to 0..W, 0..H; take the old
// selection's highlight off; highlight the handle under the pointer; then either drag the selected
// point (left button held) or select what is under the pointer and, with the right button, delete
// its triangle. The selection changes only on events without the left button.
void Editor::mouseMove(TShiftState Shift, int X, int Y) {
    if (X < 0) X = 0;
    if (Y < 0) Y = 0;
    if (X > W()) X = W();
    if (Y > H()) Y = H();
    mouseMoveAt(Shift, X, Y);
}

void Editor::mouseMoveAt(TShiftState Shift, int X, int Y) {
    const int h = HitTest(X, Y);
    if (isLive(SelPt)) {
        SetPenNormal();
        DrawPt(SelPt);
    }
    if (isLive(h)) {
        SetPenSelect();
        DrawPt(h);
    }
    if (Shift & ssLeft) {
        if (isLive(SelPt)) movePoint(SelPt, X, Y);
        return;
    }
    SelPt = h;
    if ((Shift & ssRight) && isLive(h)) deleteWithHandles(h);
}

void Editor::selectPoint(int i) {
    assert(isLive(i));
    if (isLive(SelPt)) {
        SetPenNormal();
        DrawPt(SelPt);
    }
    SelPt = i;
    SetPenSelect();
    DrawPt(i);
    SetPenNormal();
}

void Editor::mouseDown(MouseButton, TShiftState Shift, int X, int Y) {
    mouseMove(Shift, X, Y);
}

void Editor::movePoint(int i, std::int64_t X, std::int64_t Y) {
    assert(isLive(i));
    X = std::clamp<std::int64_t>(X, 0, W());
    Y = std::clamp<std::int64_t>(Y, 0, H());
    SetPenErase();
    DrawPt(i);
    SetPenSelect();
    Pts[i] = {std::int32_t(X), std::int32_t(Y)};
    DrawPt(i);
    SetPenNormal();
    DrawAll();
}

void Editor::deleteWithHandles(int h) {
    assert(isLive(h));
    SetPenErase();
    const int b = firstPointOf(h);
    DrawPt(b);
    DrawPt(b + 1);
    DrawPt(b + 2);
    deleteTriangle(b);
    DrawAll();
}

} // namespace qm
