#pragma once
// The image control: shows a Surface and turns Qt's mouse events into the control's own events.
//
// Delivery rules: moves arrive with no button held (mouse tracking); a held left button captures the
// pointer, so moves keep arriving with coordinates outside the image; the right or middle button alone
// does not, so such moves arrive only while the pointer is over the image. A double click's second
// press arrives as another press.

#include "platform/shiftstate.h"
#include "platform/surface.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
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

    // Shows the surface's latest pixels at the next frame, if they changed since the last one.
    // Repaints come at most once a frame, however often this is called.
    void refresh();

    // Shows every surface pixel as zoom × zoom screen pixels (1 to kMaxZoom); the control's size follows.
    // Mouse positions still arrive in surface pixels.
    static constexpr int kMaxZoom = 4;
    void setZoom(int zoom);
    int zoom() const { return zoom_; }

    // The marks shown over the surface; repaints only when they changed.
    void setMarks(std::vector<ViewMark> marks);
    const std::vector<ViewMark>& marks() const { return marks_; }

    // The buttons held, and the Shift, Ctrl and Alt keys.
    static TShiftState shiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {});

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    void press(QMouseEvent* e);
    QPoint pixelOf(const QMouseEvent* e) const; // the surface pixel under the pointer

    Surface& surface_;
    QTimer frameTimer_;
    QElapsedTimer sinceFrame_;
    std::vector<ViewMark> marks_;
    int zoom_ = 1;
};

} // namespace qm
