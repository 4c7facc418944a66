#pragma once
// The image control: shows a Surface and turns Qt's mouse events into the control's own events.
//
// Delivery rules: moves arrive with no button held (mouse tracking); a held left button captures the
// pointer, so moves keep arriving with coordinates outside the control; the right or middle button
// alone does not, so such moves arrive only while the pointer is over the control.
// A double click's second press arrives as another press.
//
// The view's zoom is one of kZoomLevels. From 1 up, every surface pixel shows as zoom × zoom screen
// pixels and the control is exactly the surface, grown. Below 1 the control keeps the surface's own
// size and shows a canvas 1/zoom times as wide and as high: the surface framed by a grey border in
// which the window draws what lies off the surface (the handles it cannot hold), each block of
// 1/zoom × 1/zoom canvas pixels shown as its darkest pixel, so single dots and one-pixel lines stay
// visible. The canvas can be panned (the wheel; with Shift, or a sideways wheel, across). Mouse
// positions always arrive in surface pixels, so in the frame they lie outside 0..W, 0..H.

#include "platform/shiftstate.h"
#include "platform/surface.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qm {

// A mark drawn over the surface on the screen only, never into it, so the picture stays as it is.
struct ViewMark {
    enum class Kind {
        Pivot,      // a small red cross: the point the selected triangle turns, scales and flips about
        FixedPoint, // a small blue diamond: the point a map leaves in place
    };
    Kind kind = Kind::Pivot;
    double x = 0, y = 0; // in surface pixels
    friend bool operator==(const ViewMark&, const ViewMark&) = default;
};

class ImageView : public QWidget {
    Q_OBJECT
  public:
    ImageView(Surface& surface, QWidget* parent = nullptr);

    std::function<void(MouseButton, TShiftState, int, int)> OnMouseDown;
    std::function<void(TShiftState, int, int)> OnMouseMove;
    std::function<void(MouseButton, TShiftState, int, int)> OnMouseUp;
    // The zoom or the pan changed (by the wheel, or a call below).
    std::function<void()> OnViewChanged;
    // Ctrl + wheel: one step up (+1) or down (-1) the zoom levels, for the window to take.
    std::function<void(int)> OnZoomStep;
    // Draws the frame below zoom 1: `canvas` (canvasRect()'s size, grey) is the canvas whose top-left
    // pixel is the surface point `origin`. Called when the frame is shown and has been marked stale.
    std::function<void(Surface& canvas, QPoint origin)> OnDrawFrame;

    // Shows the surface's latest pixels at the next frame, if they changed since the last one.
    // Repaints come at most once a frame, however often this is called.
    void refresh();

    static constexpr std::array<double, 6> kZoomLevels = {0.25, 0.5, 1, 2, 3, 4};
    static constexpr int kMaxZoom = 4;
    static constexpr Rgb kFrameColour = rgb(160, 160, 160);
    // The nearest level to `zoom`; below 1 the canvas is centred on the surface. The control's size
    // follows.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // Canvas pixels a screen pixel covers across: 1/zoom below 1, else 1.
    int shrink() const { return zoom_ < 1 ? int(1 / zoom_ + 0.5) : 1; }
    // Screen pixels a surface pixel covers across from zoom 1 up, else 1.
    int magnify() const { return zoom_ >= 1 ? int(zoom_) : 1; }

    // The part of the plane shown, in surface pixels: the surface itself from zoom 1 up. Below 1 its
    // top-left corner is the origin: centred, that is ((W - shrink·W) / 2, (H - shrink·H) / 2) rounded
    // down.
    QRect canvasRect() const;
    // Moves the canvas so that its top-left corner is the surface point `origin` (below zoom 1 only;
    // held within ±kMaxPan of the surface).
    void setOrigin(QPoint origin);
    void panBy(int dx, int dy) { setOrigin(origin_ + QPoint(dx, dy)); } // in surface pixels
    static constexpr int kMaxPan = 1 << 20;
    // The frame's drawing is out of date (what lies off the surface changed): drawn afresh when shown.
    void frameChanged();

    // The marks shown over the surface; repaints only when they changed.
    void setMarks(std::vector<ViewMark> marks);
    const std::vector<ViewMark>& marks() const { return marks_; }

    // The buttons held, and the Shift, Ctrl and Alt keys.
    static TShiftState shiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {});

    // A picture shrunk by a whole factor: each block of shrink × shrink pixels becomes its darkest
    // value, channel by channel (a partial block at the right or bottom edge counts what it holds).
    static QImage darkestDownscale(const QImage& image, int shrink);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

  private:
    void press(QMouseEvent* e);
    QPoint pixelOf(const QMouseEvent* e) const; // the surface pixel under the pointer
    QPointF screenOf(double x, double y) const; // where a surface point shows in the control
    void paintShrunk(QPainter& painter);
    void paintMarks(QPainter& painter);

    Surface& surface_;
    QTimer frameTimer_;
    QElapsedTimer sinceFrame_;
    std::vector<ViewMark> marks_;
    double zoom_ = 1;
    QPoint origin_;                // the canvas's top-left corner in surface pixels; (0, 0) from zoom 1 up
    std::optional<Surface> frame_; // the canvas drawn by OnDrawFrame; empty when stale
};

} // namespace qm
