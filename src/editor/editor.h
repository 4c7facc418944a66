#pragma once
// The editor: the triangle table, the handles drawn on the surface and the mouse editing of them.
// The main window holds one Editor and forwards its events here; nothing in this class needs a window.
//
// The public fields are the window's state, under the names the window has always given them.

#include "editor/pointtable.h"
#include "editor/transform.h"
#include "geometry/affinemap.h"
#include "platform/shiftstate.h"
#include "platform/surface.h"

#include <span>
#include <string_view>
#include <vector>

namespace qm {

// Handle styles, recorded in PenMode.
enum PenStyle : int { psSelect = 0, psNormal = 1, psErase = 2 };

class Editor {
  public:
    explicit Editor(int width = kSurfaceWidth, int height = kSurfaceHeight);

    PointTable Pts;           // handle points, 1-based; 1..3·NumTri are live
    int NumTri = 0;           // triangles in use, 0..1000
    int SelPt = kNoSelection; // selected point; anything above 3·NumTri means none
    bool ShowFract = false;   // the attractor is being drawn
    int PenMode = psNormal;   // handle style last set

    // The bitmap the handles and the attractor are drawn on. Its size is read at every use.
    Surface& image() { return image_; }
    const Surface& image() const { return image_; }
    int W() const { return image_.width(); }
    int H() const { return image_.height(); }
    int liveCount() const { return 3 * NumTri; }
    bool isLive(int i) const { return i >= 1 && i <= liveCount(); }

    // The window's first state: no selection, the two default triangles drawn, drawing off.
    void startWithDefaults();

    // Triangle table.
    static constexpr Point kDefaultPoints[6] = {{138, 316}, {65, 212}, {284, 136},
                                                {54, 230},  {17, 16},  {303, 7}};
    // Appends the triangle (10, 100), (10, 10), (100, 10) and redraws all handles. Returns false, and
    // changes nothing, when the table already holds kMaxTriangles.
    bool addTriangle();
    // Appends `t` and redraws all handles; false, and nothing changed, when the table is full.
    bool appendTriangle(const Triangle& t);
    // Whole triangles, m 1-based and live, and the triangle that holds point i.
    Triangle triangleOf(int m) const;
    static int triangleHolding(int i) { return (i - 1) / 3 + 1; }
    // Installs `t` as triangle m: its handles erased at their old places, then every handle redrawn.
    void setTriangle(int m, const Triangle& t);
    // The fixed point of each triangle's map that has one, in table order.
    std::vector<PointF> fixedPoints() const;
    // Removes the triangle holding point i; later triangles move down, keeping their order. Draws
    // nothing and leaves SelPt alone.
    void deleteTriangle(int i);
    // The points 1..3·NumTri as a list, and the reverse: erases the current handles, installs `points`
    // (a multiple of three, at most kMaxPoints) and draws them.
    std::vector<Point> livePoints() const;
    void replaceTable(std::span<const Point> points);

    // The map of triangle m (1-based), and one chaos-game step through it.
    AffineMap mapOf(int m) const;
    void ApplyMap(int m, double& x, double& y) const { mapOf(m).apply(x, y); }

    // Handle drawing.
    void SetPenSelect();
    void SetPenNormal();
    void SetPenErase();
    void DrawPt(int i);  // handle i in the current style; i must be live
    void DrawAll();      // every handle in the normal style, ascending
    void cleanPicture(); // whitens the surface, then DrawAll
    static std::string_view labelOf(int i);

    // Makes live point i the selection, drawn highlighted as hovering over it draws it; the old
    // selection's highlight goes first. The style ends normal.
    void selectPoint(int i);

    // Mouse editing.
    int HitTest(int X, int Y) const;
    void mouseMove(TShiftState Shift, int X, int Y);
    // mouseMove's steps after the clamp, at a position taken as it is: for a view that shows the plane
    // around the surface, where the pointer reaches handles off it. A drag step still lands on the
    // surface.
    void mouseMoveAt(TShiftState Shift, int X, int Y);
    void mouseDown(MouseButton Button, TShiftState Shift, int X, int Y);
    // The drag step for point i: (X, Y) clamped to 0..W, 0..H; the handle erased at its old place,
    // drawn selected at the new one, then every handle redrawn.
    void movePoint(int i, std::int64_t X, std::int64_t Y);
    // The delete of a right press: erases the triangle holding point i, deletes it, redraws the rest.
    void deleteWithHandles(int i);

  private:
    void setStyle(int mode, Rgb pen, Rgb brush);

    Surface image_;
};

// Every handle of the triangles in `points` (three a triangle) onto `surface`, in the normal style and
// order the window draws them after a Clean; the pen ends black and the brush white. No table, no
// selection: for a picture that shows its handles.
void drawHandles(Surface& surface, std::span<const Point> points);

} // namespace qm
