#pragma once
// The drawing surface: a pixel canvas with a pen, a brush and a small built-in font, in the manner of
// a classic GDI canvas. Every operation takes 64-bit coordinates and clips to the surface, so callers
// may pass any 32-bit point and offsets from it without overflow; nothing outside the surface costs time.

#include <cstdint>
#include <string_view>
#include <vector>

namespace qm {

// A pixel as 0xFFRRGGBB: the layout of QImage::Format_RGB32, so the window can show the buffer as it is.
using Rgb = std::uint32_t;

constexpr Rgb rgb(int r, int g, int b) {
    return 0xFF000000u | (Rgb(r & 0xFF) << 16) | (Rgb(g & 0xFF) << 8) | Rgb(b & 0xFF);
}
inline constexpr Rgb kBlack = rgb(0, 0, 0);
inline constexpr Rgb kWhite = rgb(255, 255, 255);
inline constexpr Rgb kLime = rgb(0, 255, 0);

struct TextExtent {
    int width = 0;  // pixels
    int height = 0; // pixels: the font's cell height
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

class Surface {
  public:
    Surface(int width, int height); // all white
    Surface(const Surface&) = default;
    Surface& operator=(const Surface&) = default;

    int width() const { return width_; }
    int height() const { return height_; }

    // Row-major pixels, stride == width. Writers that bypass the operations below call markChanged().
    Rgb* bits() { return pixels_.data(); }
    const Rgb* bits() const { return pixels_.data(); }
    Rgb pixel(int x, int y) const; // x, y must lie on the surface
    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    Rgb penColor() const { return pen_; }
    Rgb brushColor() const { return brush_; }
    void setPenColor(Rgb c) { pen_ = c; }
    void setBrushColor(Rgb c) { brush_ = c; }

    // Writes one pixel if it lies on the surface.
    void setPixel(std::int64_t x, std::int64_t y, Rgb c);
    // Outlines with the pen and fills with the brush the pixels x1..x2-1 by y1..y2-1; the corners
    // are normalised first. An empty rectangle draws nothing.
    void rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    void moveTo(std::int64_t x, std::int64_t y);
    // A line in the pen colour from the current position up to, not including, (x, y); (x, y) becomes
    // the current position.
    void lineTo(std::int64_t x, std::int64_t y);
    // Text in black with its top-left corner at (x, y) on a box filled with the brush colour.
    void textOut(std::int64_t x, std::int64_t y, std::string_view text);
    TextExtent textExtent(std::string_view text) const;
    // The font's height as a canvas font reports it: negative for a font sized in points.
    int fontHeight() const;

    // Fills the whole surface, pen and brush aside.
    void fill(Rgb c);

    // Change tracking for the display: set by every write, taken by whoever shows the surface.
    void markChanged() { changed_ = true; }
    bool takeChanged() {
        bool c = changed_;
        changed_ = false;
        return c;
    }

  private:
    void fillClipped(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Rgb c);

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
    Rgb pen_ = kBlack;
    Rgb brush_ = kWhite;
    std::int64_t penX_ = 0;
    std::int64_t penY_ = 0;
    bool changed_ = true;
};

} // namespace qm
