#include "ui/imageview.h"

#include "picturefile/picturepng.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

constexpr int kFrameMs = 16; // about 60 frames a second

MouseButton buttonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

} // namespace

ImageView::ImageView(Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(surface.width(), surface.height());
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] {
        if (!surface_.takeChanged()) return;
        sinceFrame_.start();
        update();
    });
    sinceFrame_.start();
}

QPoint ImageView::pixelOf(const QMouseEvent* e) const {
    const QPointF p = e->position() / zoom_;
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

void ImageView::setZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, kMaxZoom);
    setFixedSize(surface_.width() * zoom_, surface_.height() * zoom_);
    update();
}

void ImageView::refresh() {
    if (frameTimer_.isActive()) return;
    const qint64 wait = kFrameMs - sinceFrame_.elapsed();
    frameTimer_.start(int(std::max<qint64>(0, wait)));
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.scale(zoom_, zoom_); // whole screen pixels per surface pixel, unsmoothed
    painter.drawImage(0, 0, surfaceImage(surface_));
    // Marks: whole pixels, no smoothing, so each shows the same on every screen.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ViewMark& mark : marks_) {
        if (!(std::abs(mark.x) < 1e6 && std::abs(mark.y) < 1e6)) continue; // far off the surface
        const int x = int(std::lround(mark.x)), y = int(std::lround(mark.y));
        switch (mark.kind) {
        case ViewMark::Kind::Pivot:
            painter.setPen(QColor(255, 0, 0));
            painter.drawLine(x - 5, y, x + 5, y);
            painter.drawLine(x, y - 5, x, y + 5);
            break;
        case ViewMark::Kind::FixedPoint:
            painter.setPen(QColor(0, 0, 255));
            painter.drawPolygon(
                QPolygon({QPoint(x, y - 4), QPoint(x + 4, y), QPoint(x, y + 4), QPoint(x - 4, y)}));
            break;
        }
    }
}

void ImageView::setMarks(std::vector<ViewMark> marks) {
    if (marks == marks_) return;
    marks_ = std::move(marks);
    update();
}

TShiftState ImageView::shiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    TShiftState s = 0;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    return s;
}

void ImageView::press(QMouseEvent* e) {
    const QPoint p = pixelOf(e);
    if (OnMouseDown)
        OnMouseDown(buttonOf(e->button()), shiftStateOf(e->buttons(), e->modifiers()), p.x(), p.y());
}

void ImageView::mousePressEvent(QMouseEvent* e) {
    press(e);
}
// The second press of a double click is one more press.
void ImageView::mouseDoubleClickEvent(QMouseEvent* e) {
    press(e);
}

void ImageView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = pixelOf(e);
    // Qt grabs the pointer for any held button; only the left button is meant to capture it.
    if (!(e->buttons() & Qt::LeftButton) && !QRect(0, 0, surface_.width(), surface_.height()).contains(p))
        return;
    if (OnMouseMove) OnMouseMove(shiftStateOf(e->buttons(), e->modifiers()), p.x(), p.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = pixelOf(e);
    if (OnMouseUp) OnMouseUp(buttonOf(e->button()), shiftStateOf(e->buttons(), e->modifiers()), p.x(), p.y());
}

} // namespace qm
