#include "platform/surface.h"

#include "platform/font.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

namespace qm {
namespace {

__extension__ typedef __int128 Wide; // products of two coordinate spans exceed 64 bits

// Coordinates beyond this are a caller's error: points are 32-bit and offsets from them are small.
constexpr std::int64_t kCoordLimit = std::int64_t(1) << 40;

[[maybe_unused]] bool sane(std::int64_t v) {
    return v > -kCoordLimit && v < kCoordLimit;
}

// The range of steps t in [0, n) at which start + dir·t lies in [0, size): empty when lo > hi.
std::pair<std::int64_t, std::int64_t> majorRange(std::int64_t start, int dir, std::int64_t n, int size) {
    std::int64_t lo = dir > 0 ? -start : start - (size - 1);
    std::int64_t hi = dir > 0 ? size - 1 - start : start;
    return {std::max<std::int64_t>(lo, 0), std::min<std::int64_t>(hi, n - 1)};
}

} // namespace

Surface::Surface(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), kWhite) {
    assert(width > 0 && height > 0);
}

Rgb Surface::pixel(int x, int y) const {
    assert(contains(x, y));
    return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

void Surface::setPixel(std::int64_t x, std::int64_t y, Rgb c) {
    if (!contains(x, y)) return;
    pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = c;
    changed_ = true;
}

void Surface::fill(Rgb c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    changed_ = true;
}

// Fills [x1, x2) × [y1, y2), clipped; the corners must be normalised.
void Surface::fillClipped(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Rgb c) {
    x1 = std::max<std::int64_t>(x1, 0);
    y1 = std::max<std::int64_t>(y1, 0);
    x2 = std::min<std::int64_t>(x2, width_);
    y2 = std::min<std::int64_t>(y2, height_);
    if (x1 >= x2 || y1 >= y2) return;
    for (std::int64_t y = y1; y < y2; ++y) {
        Rgb* row = pixels_.data() + y * width_;
        std::fill(row + x1, row + x2, c);
    }
    changed_ = true;
}

void Surface::rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    assert(sane(x1) && sane(y1) && sane(x2) && sane(y2));
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    // The outline is the rectangle's outermost ring of pixels; the brush fills what lies inside it.
    fillClipped(x1, y1, x2, y2, pen_);
    fillClipped(x1 + 1, y1 + 1, x2 - 1, y2 - 1, brush_);
}

void Surface::moveTo(std::int64_t x, std::int64_t y) {
    assert(sane(x) && sane(y));
    penX_ = x;
    penY_ = y;
}

void Surface::lineTo(std::int64_t x, std::int64_t y) {
    assert(sane(x) && sane(y));
    const std::int64_t x0 = penX_, y0 = penY_;
    penX_ = x;
    penY_ = y;
    const std::int64_t dx = x - x0, dy = y - y0;
    if (dx == 0 && dy == 0) return;

    // Step along the major axis: at step t the major coordinate is m0 + ms·t and the minor one is
    // q0 + qs·f(t), f(t) = round(t·|dq| / n) with halves away from the start. The end point (t = n) is
    // not drawn. Both coordinates are monotone in t, so the steps on the surface form one range,
    // found directly for the major axis and by bisection for the minor one.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t dq = xMajor ? std::llabs(dy) : std::llabs(dx);
    const std::int64_t m0 = xMajor ? x0 : y0, q0 = xMajor ? y0 : x0;
    const int ms = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int qs = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const int mSize = xMajor ? width_ : height_, qSize = xMajor ? height_ : width_;
    auto f = [&](std::int64_t t) { return std::int64_t((Wide(2) * t * dq + n) / (Wide(2) * n)); };

    auto [t0, t1] = majorRange(m0, ms, n, mSize);
    if (t0 > t1) return;
    // The minor coordinate lies on the surface while f(t) is within [fLo, fHi].
    const std::int64_t fLo = qs > 0 ? -q0 : q0 - (qSize - 1);
    const std::int64_t fHi = qs > 0 ? qSize - 1 - q0 : q0;
    if (f(t0) < fLo) { // first t with f(t) >= fLo
        std::int64_t lo = t0, hi = t1 + 1;
        while (lo < hi) {
            std::int64_t mid = lo + (hi - lo) / 2;
            if (f(mid) >= fLo)
                hi = mid;
            else
                lo = mid + 1;
        }
        t0 = lo;
    }
    if (t0 <= t1 && f(t1) > fHi) { // last t with f(t) <= fHi
        std::int64_t lo = t0 - 1, hi = t1;
        while (lo < hi) {
            std::int64_t mid = hi - (hi - lo) / 2;
            if (f(mid) <= fHi)
                lo = mid;
            else
                hi = mid - 1;
        }
        t1 = lo;
    }
    for (std::int64_t t = t0; t <= t1; ++t) {
        const std::int64_t m = m0 + ms * t, q = q0 + qs * f(t);
        if (xMajor)
            setPixel(m, q, pen_);
        else
            setPixel(q, m, pen_);
    }
}

int Surface::fontHeight() const {
    return -font::kPixelHeight;
}

TextExtent Surface::textExtent(std::string_view text) const {
    int w = 0;
    for (char c : text)
        w += font::glyph(c).advance;
    return {w, font::kCellHeight};
}

void Surface::textOut(std::int64_t x, std::int64_t y, std::string_view text) {
    assert(sane(x) && sane(y));
    const TextExtent box = textExtent(text);
    fillClipped(x, y, x + box.width, y + box.height, brush_);
    std::int64_t gx = x;
    for (char c : text) {
        const font::Glyph& g = font::glyph(c);
        for (int row = 0; row < font::kCellHeight; ++row)
            for (int col = 0; g.rows[row][col] != '\0'; ++col)
                if (g.rows[row][col] == '#') setPixel(gx + col, y + row, kBlack);
        gx += g.advance;
    }
}

} // namespace qm
