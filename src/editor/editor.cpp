/*
 * Table operations and handle drawing of the Editor. Pts is 1-based, triangle m holding X at 3m−2,
 * O at 3m−1 and Y at 3m, and 3·NumTri bounds the live points. Changes that move points erase the
 * old handles in the erase style before writing the new positions, then DrawAll repaints every
 * live handle in the normal style; deleteTriangle alone draws nothing. drawHandle is shared by
 * DrawPt and the free drawHandles, so the window and a picture draw handles alike.
 */
#include "editor/editor.h"

#include <cassert>
#include <cstring>

namespace qm {

Editor::Editor(int width, int height) : image_(width, height) {}

void Editor::startWithDefaults() {
    SelPt = kNoSelection;
    NumTri = 2;
    for (int i = 1; i <= 6; ++i)
        Pts[i] = kDefaultPoints[i - 1];
    DrawAll();
    ShowFract = false;
}

bool Editor::addTriangle() {
    return appendTriangle(kDefaultTriangle);
}

bool Editor::appendTriangle(const Triangle& t) {
    // Checked before the increment, so NumTri never passes kMaxTriangles; with NumTri 2 the new
    // triangle fills slots 7, 8 and 9.
    if (NumTri >= kMaxTriangles) return false;
    ++NumTri;
    const int c = NumTri;
    Pts[3 * c - 2] = t.x;
    Pts[3 * c - 1] = t.o;
    Pts[3 * c] = t.y;
    DrawAll();
    return true;
}

Triangle Editor::triangleOf(int m) const {
    assert(m >= 1 && m <= NumTri);
    return {Pts[3 * m - 2], Pts[3 * m - 1], Pts[3 * m]};
}

void Editor::setTriangle(int m, const Triangle& t) {
    assert(m >= 1 && m <= NumTri);
    // Erasing must come before the overwrite, since the old places are lost after it; DrawAll then
    // repaints every handle because the erase boxes can whiten parts of neighbouring handles.
    SetPenErase();
    for (int i = 3 * m - 2; i <= 3 * m; ++i)
        DrawPt(i);
    Pts[3 * m - 2] = t.x;
    Pts[3 * m - 1] = t.o;
    Pts[3 * m] = t.y;
    DrawAll();
}

std::vector<PointF> Editor::fixedPoints() const {
    std::vector<PointF> points;
    // Triangles whose map has no fixed point are skipped, so the list can be shorter than NumTri
    // and its indices need not match triangles.
    for (int m = 1; m <= NumTri; ++m)
        if (const auto p = fixedPoint(mapOf(m))) points.push_back(*p);
    return points;
}

void Editor::deleteTriangle(int i) {
    assert(isLive(i));
    const int b = firstPointOf(i);
    // The bound j + 3 ≤ liveCount keeps each read within the live points; every later point moves
    // down three slots, and the last three slots keep their old values but are no longer live.
    for (int j = b; j + 3 <= liveCount(); ++j)
        Pts[j] = Pts[j + 3];
    --NumTri;
}

std::vector<Point> Editor::livePoints() const {
    std::vector<Point> points;
    points.reserve(std::size_t(liveCount()));
    for (int i = 1; i <= liveCount(); ++i)
        points.push_back(Pts[i]);
    return points;
}

void Editor::replaceTable(std::span<const Point> points) {
    assert(points.size() % 3 == 0 && points.size() <= std::size_t(kMaxPoints));
    SetPenErase();
    // The old handles are erased while NumTri still counts them, before the table and NumTri
    // change.
    for (int i = 1; i <= liveCount(); ++i)
        DrawPt(i);
    for (std::size_t k = 0; k < points.size(); ++k)
        Pts[int(k) + 1] = points[k];
    NumTri = int(points.size() / 3);
    DrawAll();
}

AffineMap Editor::mapOf(int m) const {
    // Checked against kMaxTriangles, not NumTri, so the map of a slot beyond the live triangles is
    // formed from whatever points it holds.
    assert(m >= 1 && m <= kMaxTriangles);
    return triangleMap(Pts[3 * m - 2], Pts[3 * m - 1], Pts[3 * m], W(), H());
}

// Handle drawing -------------------------------------------------------------------------------------

void Editor::setStyle(int mode, Rgb pen, Rgb brush) {
    PenMode = mode;
    image_.setPenColor(pen);
    image_.setBrushColor(brush);
}

void Editor::SetPenSelect() {
    setStyle(psSelect, kLime, kBlack);
}
void Editor::SetPenNormal() {
    setStyle(psNormal, kBlack, kWhite);
}
void Editor::SetPenErase() {
    setStyle(psErase, kWhite, kWhite);
}

std::string_view Editor::labelOf(int i) {
    // Indexed by the role's integer value, so the order of this array must follow the Role
    // enumeration.
    static constexpr std::string_view kLabels[3] = {"x", "0", "y"};
    return kLabels[int(roleOf(i))];
}

namespace {

// One handle at `p` with the surface's pen and brush: `before` and `after` are the points it is joined
// to (O joins X and Y; X and Y are never joined), none for an X or a Y point on that side.
void drawHandle(Surface& surface, int style, Point p, std::string_view label, const Point* before,
                const Point* after) {
    // Widened to 64 bits so x ± 4 and x ± 2h cannot overflow for coordinates near the limits of
    // int.
    const std::int64_t x = p.x, y = p.y;
    // 1. The 8 × 8 square.
    surface.rectangle(x - 4, y - 4, x + 4, y + 4);
    // 2. The label, or in the erase style a box of half-side 2·|font height| that covers it.
    if (style == psNormal) {
        // The select style draws neither label nor cover box: only the square and the edges.
        surface.textOut(x, y, label);
    } else if (style == psErase) {
        const std::int64_t h = surface.fontHeight();
        surface.rectangle(x - 2 * h, y - 2 * h, x + 2 * h, y + 2 * h);
    }
    // 3, 4. The edges to the neighbours in its triangle.
    for (const Point* to : {before, after})
        if (to) {
            surface.moveTo(x, y);
            surface.lineTo(to->x, to->y);
        }
}

} // namespace

void Editor::DrawPt(int i) {
    assert(isLive(i));
    const Role role = roleOf(i);
    // An X handle joins only the next point (its O), a Y only the previous one (its O), and an O
    // both, so each edge is drawn from both of its ends.
    drawHandle(image_, PenMode, Pts[i], labelOf(i), role != Role::X ? &Pts[i - 1] : nullptr,
               role != Role::Y ? &Pts[i + 1] : nullptr);
}

void drawHandles(Surface& surface, std::span<const Point> points) {
    surface.setPenColor(kBlack);
    surface.setBrushColor(kWhite);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Role role = roleOf(int(k) + 1);
        drawHandle(surface, psNormal, points[k], Editor::labelOf(int(k) + 1),
                   role != Role::X ? &points[k - 1] : nullptr,
                   role != Role::Y && k + 1 < points.size() ? &points[k + 1] : nullptr);
    }
}

void Editor::DrawAll() {
    SetPenNormal();
    for (int i = 1; i <= liveCount(); ++i)
        DrawPt(i);
}

void Editor::cleanPicture() {
    SetPenErase();
    // Erase style makes pen and brush white, so this wipes the attractor and every handle before
    // they are redrawn.
    image_.rectangle(0, 0, W(), H());
    DrawAll();
}

} // namespace qm
