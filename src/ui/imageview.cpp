/*
 * Draws a Surface at a whole-number zoom, or below zoom 1 a larger canvas shrunk by keeping each
 * block's darkest pixel, then paints marks on top. A single-shot timer holds repaints to one per
 * kFrameMs. Zoom and origin together fix the mapping between screen and surface pixels used by
 * pixelOf, screenOf and paintMarks; changing either drops the cached frame, so OnDrawFrame redraws
 * it at the next paint. Mouse and wheel events reach the window's callbacks in surface pixels.
 */
#include "ui/imageview.h"

#include "picturefile/picturepng.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QWheelEvent>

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

// Rounds down, also for negative numerators.
int floorDiv(int a, int b) {
    // b must be positive; floorDiv(-7, 2) = -((7 + 1) / 2) = -4, where plain division gives -3.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

ImageView::ImageView(Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    // Tracking makes moves arrive with no button held; the opaque flag holds because every paint
    // covers the whole control.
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
    // At zoom 0.25 on a 400 × 300 surface the origin is (-600, -450), so screen (10, 0) maps to
    // (-560, -450); at zoom 2, (5, 7) gives (2.5, 3.5), floored to (2, 3).
    const QPointF p = e->position() * shrink() / magnify() + QPointF(origin_);
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

QPointF ImageView::screenOf(double x, double y) const {
    return (QPointF(x, y) - QPointF(origin_)) * magnify() / shrink();
}

void ImageView::setZoom(double zoom) {
    // The nearest level by ratio, so that 0.4 is ½ and 17 is the largest.
    const double wanted = std::isfinite(zoom) && zoom > 0 ? zoom : 1;
    // Ties go to the smaller level, since min_element keeps the first; 2.5 goes to 3, as
    // |log(3/2.5)| ≈ 0.18 beats |log(2/2.5)| ≈ 0.22. A non-finite or non-positive zoom counts as
    // 1.
    zoom_ = *std::min_element(kZoomLevels.begin(), kZoomLevels.end(), [wanted](double a, double b) {
        return std::abs(std::log(a / wanted)) < std::abs(std::log(b / wanted));
    });
    const int k = magnify(), s = shrink();
    setFixedSize(surface_.width() * k, surface_.height() * k);
    origin_ = s == 1 ? QPoint()
                     : QPoint(floorDiv(surface_.width() - s * width(), 2),
                              floorDiv(surface_.height() - s * height(), 2));
    frameChanged();
    update();
    if (OnViewChanged) OnViewChanged();
}

QRect ImageView::canvasRect() const {
    // At zoom 2 the control is 2W wide and the canvas W; at zoom 0.25 the control is W wide and
    // the canvas 4W.
    return {origin_, QSize(width() * shrink() / magnify(), height() * shrink() / magnify())};
}

void ImageView::setOrigin(QPoint origin) {
    // From zoom 1 up the origin stays at zero, so panning does nothing; an origin left unchanged
    // by the clamp returns before any repaint or callback.
    if (shrink() == 1) return;
    const QPoint held(std::clamp(origin.x(), -kMaxPan, kMaxPan), std::clamp(origin.y(), -kMaxPan, kMaxPan));
    if (held == origin_) return;
    origin_ = held;
    frameChanged();
    if (OnViewChanged) OnViewChanged();
}

void ImageView::frameChanged() {
    frame_.reset();
    if (shrink() > 1) update();
}

void ImageView::refresh() {
    // A running timer already covers this call; otherwise the wait is what remains of kFrameMs
    // since the last frame: 5 ms since gives 11 ms, and 30 ms gives 0.
    if (frameTimer_.isActive()) return;
    const qint64 wait = kFrameMs - sinceFrame_.elapsed();
    frameTimer_.start(int(std::max<qint64>(0, wait)));
}

QImage ImageView::darkestDownscale(const QImage& image, int shrink) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    // Sizes round up, so 10 source pixels at shrink 4 give 3, the last covering only two.
    const int w = (source.width() + shrink - 1) / shrink, h = (source.height() + shrink - 1) / shrink;
    QImage shown(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
        std::fill(out, out + w, 0xFFFFFFFFu);
        for (int sy = y * shrink; sy < std::min(source.height(), (y + 1) * shrink); ++sy) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
            for (int x = 0; x < source.width(); ++x) {
                QRgb& o = out[x / shrink];
                const QRgb i = in[x];
                // Masking keeps each channel in its place, so comparing masked values compares
                // that channel alone; alpha is forced opaque.
                o = 0xFF000000u | std::min(o & 0xFF0000u, i & 0xFF0000u) |
                    std::min(o & 0xFF00u, i & 0xFF00u) | std::min(o & 0xFFu, i & 0xFFu);
            }
        }
    }
    return shown;
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (shrink() > 1) {
        paintShrunk(painter);
    } else {
        painter.scale(magnify(), magnify()); // whole screen pixels per surface pixel, unsmoothed
        painter.drawImage(0, 0, surfaceImage(surface_));
    }
    // Marks come last so they lie over the picture; from zoom 1 up the painter is still scaled, so
    // paintMarks then uses surface coordinates as they are.
    paintMarks(painter);
}

// The canvas at full size: the frame as the window drew it, the surface's own pixels over their part.
void ImageView::paintShrunk(QPainter& painter) {
    const QRect canvas = canvasRect();
    if (!frame_) {
        frame_.emplace(canvas.width(), canvas.height());
        frame_->fill(kFrameColour);
        if (OnDrawFrame) OnDrawFrame(*frame_, origin_);
    }
    // A copy, so the surface pixels painted into it never reach the cached frame.
    QImage full = surfaceImage(*frame_).copy();
    {
        QPainter onCanvas(&full);
        // The surface's top-left corner sits at -origin, since the canvas's own top-left is the
        // surface point origin; the painter ends with this block, before full is shrunk.
        onCanvas.drawImage(-origin_, surfaceImage(surface_));
    }
    painter.drawImage(0, 0, darkestDownscale(full, shrink()));
}

// Marks: whole pixels, no smoothing, so each shows the same on every screen. From zoom 1 up they grow
// with the surface; below it they keep their size.
void ImageView::paintMarks(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ViewMark& mark : marks_) {
        // The test is negated so that NaN coordinates fail it and are skipped as well, which keeps
        // the lround below within int.
        if (!(std::abs(mark.x) < 1e6 && std::abs(mark.y) < 1e6)) continue; // far off the surface
        const QPointF at = shrink() > 1 ? screenOf(mark.x, mark.y) : QPointF(mark.x, mark.y);
        const int x = int(std::lround(at.x())), y = int(std::lround(at.y()));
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
    // button() is the button that changed; the state carries every button still held.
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
    // Qt grabs the pointer for any held button; only the left button is meant to capture it.
    const QPointF at = e->position();
    const bool over = at.x() >= 0 && at.y() >= 0 && at.x() < width() && at.y() < height();
    if (!(e->buttons() & Qt::LeftButton) && !over) return;
    const QPoint p = pixelOf(e);
    if (OnMouseMove) OnMouseMove(shiftStateOf(e->buttons(), e->modifiers()), p.x(), p.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = pixelOf(e);
    if (OnMouseUp) OnMouseUp(buttonOf(e->button()), shiftStateOf(e->buttons(), e->modifiers()), p.x(), p.y());
}

// One notch (120 eighths of a degree) pans by 40 screen pixels; Ctrl + wheel zooms instead.
void ImageView::wheelEvent(QWheelEvent* e) {
    const QPoint delta = e->angleDelta();
    if (e->modifiers() & Qt::ControlModifier) {
        if (delta.y() != 0 && OnZoomStep) OnZoomStep(delta.y() > 0 ? 1 : -1);
        e->accept();
        return;
    }
    if (shrink() == 1) {
        e->ignore();
        return;
    }
    // Shift turns a vertical wheel sideways; a sideways wheel's own x delta is used when it has
    // one.
    const bool across = (e->modifiers() & Qt::ShiftModifier) || delta.x() != 0;
    const int notches = across && delta.x() != 0 ? delta.x() : delta.y();
    // One notch (120) at shrink 4 gives -160 surface pixels, which is 40 on screen; a positive
    // delta moves the origin up or left.
    const int step = -notches * 40 * shrink() / 120;
    panBy(across ? step : 0, across ? 0 : step);
    e->accept();
}

} // namespace qm
