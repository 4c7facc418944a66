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

namespace qm {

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

    static TShiftState shiftStateOf(Qt::MouseButtons buttons);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    void press(QMouseEvent* e);

    Surface& surface_;
    QTimer frameTimer_;
    QElapsedTimer sinceFrame_;
};

} // namespace qm
