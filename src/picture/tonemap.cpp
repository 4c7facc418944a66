/*
 * Turns canvases of hits into Pictures. emptyPicture picks the size, format and depth from the
 * settings, and each pictureFrom* then fills zeroed bytes. For bit canvases, a pixel is ink when
 * any of its supersample² cells was hit, with a fast path that copies eight Mono pixels at a time.
 * For count canvases and raw cells, each pixel's cells are summed, and the hit count is turned
 * into a strength through a table of inkStrength results. paint blends ink over the background, or
 * passes the ink and an alpha when the background is transparent, and PixelWriter quantises and
 * stores the samples in the picture's format.
 */
#include "picture/tonemap.h"

#include "kernels/bitcanvas.h"
#include "kernels/countcanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace qm {

// Worked example with q = 10 at brightness 1 and gamma 2: 320 hits give density 32, so linear is
// ln 33 / ln 33 = 1 and the strength is 1. 10 hits give density 1, so linear is ln 2 / ln 33 ≈
// 0.198 and the strength is √0.198 ≈ 0.445.
double inkStrength(std::uint64_t hits, double hitsPerPixel, double gamma, double brightness) {
    if (hits == 0) return 0.0;
    const double density = double(hits) / hitsPerPixel;
    const double linear = std::min(1.0, brightness * std::log1p(density) / std::log1p(kFullInkDensity));
    return std::pow(linear, 1.0 / gamma);
}

// Only Colour leaves the switch; its rgb holds 0xRRGGBB, so 0x336699 unpacks to (0.2, 0.4, 0.6).
LinearRgb backgroundColour(const Background& background) {
    switch (background.kind) {
    case Background::Kind::White:
        return {1, 1, 1};
    case Background::Kind::Black:
    case Background::Kind::Transparent:
        return {0, 0, 0};
    case Background::Kind::Colour:
        break;
    }
    return {((background.rgb >> 16) & 0xFF) / 255.0, ((background.rgb >> 8) & 0xFF) / 255.0,
            (background.rgb & 0xFF) / 255.0};
}

// Luma uses the 0.299/0.587/0.114 weights. For example, 0x808080 gives about 0.502, which is not
// below one half, so the ink stays black.
LinearRgb inkFor(const Background& background) {
    if (background.kind == Background::Kind::Transparent) return {0, 0, 0};
    const LinearRgb bg = backgroundColour(background);
    const double luma = 0.299 * bg.r + 0.587 * bg.g + 0.114 * bg.b;
    return luma < 0.5 ? LinearRgb{1, 1, 1} : LinearRgb{0, 0, 0};
}

// Any depth other than 16 scales to 255. lround rounds halves away from zero, so 0.5 at 8 bits
// stores 128.
std::uint16_t quantise(double v, int depth) {
    const double top = depth == 16 ? 65535.0 : 255.0;
    return std::uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * top));
}

namespace {

// Writes one pixel at a time into a picture's bytes, caching the row stride; the picture must
// outlive the writer.
class PixelWriter {
  public:
    PixelWriter(Picture& picture) : p_(picture), line_(picture.bytesPerLine()) {}

    // Mono only ever sets bits, so it depends on the bytes starting zeroed. Bit 7 is the leftmost
    // pixel: x = 10 sets mask 0x20 in byte 1. Grey stores the red channel alone as its level.
    void put(int x, int y, LinearRgb colour, double alpha) {
        std::uint8_t* row = p_.bytes.data() + std::size_t(y) * line_;
        switch (p_.format) {
        case Picture::Format::Mono:
            if (alpha > 0) row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
            return;
        case Picture::Format::Grey:
            store(row, std::size_t(x), quantise(colour.r, p_.depth));
            return;
        case Picture::Format::Rgb:
        case Picture::Format::Rgba: {
            const std::size_t n = std::size_t(p_.samplesPerPixel()), i = std::size_t(x) * n;
            store(row, i, quantise(colour.r, p_.depth));
            store(row, i + 1, quantise(colour.g, p_.depth));
            store(row, i + 2, quantise(colour.b, p_.depth));
            // A fourth sample, when the format has one, takes the alpha for Rgba and full opacity
            // otherwise.
            if (n == 4)
                store(row, i + 3, quantise(p_.format == Picture::Format::Rgba ? alpha : 1.0, p_.depth));
            return;
        }
        }
    }

  private:
    // A 16-bit sample's byte offset is twice its index.
    void store(std::uint8_t* row, std::size_t sample, std::uint16_t value) {
        if (p_.depth == 16)
            std::memcpy(row + 2 * sample, &value, sizeof value); // native-endian uint16 samples
        else
            row[sample] = std::uint8_t(value);
    }
    Picture& p_;
    std::size_t line_;
};

// Interpolates per channel: a = 0 gives the background, a = 1 gives the ink.
LinearRgb blend(LinearRgb bg, LinearRgb ink, double a) {
    return {bg.r + (ink.r - bg.r) * a, bg.g + (ink.g - bg.g) * a, bg.b + (ink.b - bg.b) * a};
}

// Opaque pictures still receive the strength as alpha, so Mono sets a bit for any nonzero
// strength.
void paint(PixelWriter& out, int x, int y, const PictureSettings& s, LinearRgb ink, double strength) {
    if (s.background.kind == Background::Kind::Transparent)
        out.put(x, y, ink, strength);
    else
        out.put(x, y, blend(backgroundColour(s.background), ink, strength), strength);
}

// Transparent is tested first, so it gives Rgba even for dots on white. Dots at 16 bits on white
// fall through to Grey.
Picture::Format pictureFormatFor(const PictureSettings& s) {
    if (s.background.kind == Background::Kind::Transparent) return Picture::Format::Rgba;
    if (s.mode == PictureMode::Dots && s.depth == 8 && s.background.kind == Background::Kind::White)
        return Picture::Format::Mono;
    if (s.mode != PictureMode::Colour && s.background.kind != Background::Kind::Colour)
        return Picture::Format::Grey;
    return Picture::Format::Rgb;
}

// Bit i of `cells` as bit 7 - i.
std::uint8_t mostSignificantFirst(std::uint8_t cells) {
    // Swaps nibbles, then bit pairs, then single bits. 0x03 becomes 0x30, then 0xC0, then 0xC0:
    // cells 0 and 1 land in bits 7 and 6.
    unsigned v = cells;
    v = ((v & 0xF0) >> 4) | ((v & 0x0F) << 4);
    v = ((v & 0xCC) >> 2) | ((v & 0x33) << 2);
    v = ((v & 0xAA) >> 1) | ((v & 0x55) << 1);
    return std::uint8_t(v);
}

} // namespace

Picture emptyPicture(const PictureSettings& s) {
    Picture p;
    p.width = s.width;
    p.height = s.height;
    p.format = pictureFormatFor(s);
    // Mono ignores the requested depth and is stored at one bit a pixel.
    p.depth = p.format == Picture::Format::Mono ? 1 : s.depth;
    return p;
}

namespace {

// One bit a pixel, most significant first, from a canvas of one cell a pixel: eight pixels at a time
// (a poster has a hundred million; painting them one by one took longer than the chaos game).
void copyMonoBits(const picture::BitCanvas& canvas, Picture& p) {
    const std::size_t line = p.bytesPerLine();
    for (int y = 0; y < p.height; ++y) {
        std::uint8_t* row = p.bytes.data() + std::size_t(y) * line;
        const std::uint64_t first = std::uint64_t(y) * canvas.width();
        for (int x = 0; x < p.width; x += 8) {
            const int n = std::min(8, p.width - x);
            // The mask drops cells past the picture's width in a row's last byte. With width 13, x
            // = 8 gives n = 5 and mask 0x1F.
            const auto cells = std::uint8_t(canvas.eightCells(first + std::uint64_t(x)) & ((1u << n) - 1));
            row[x >> 3] = mostSignificantFirst(cells);
        }
    }
}

} // namespace

Picture pictureFromBits(const picture::BitCanvas& canvas, const PictureSettings& s) {
    Picture p = emptyPicture(s);
    // The bytes start zeroed, which the Mono bit-setting in put needs.
    p.bytes.assign(p.bytesPerLine() * std::size_t(s.height), 0);
    if (p.format == Picture::Format::Mono && s.supersample == 1) {
        copyMonoBits(canvas, p);
        return p;
    }
    PixelWriter out(p);
    const LinearRgb ink = inkFor(s.background);
    const std::uint32_t k = std::uint32_t(s.supersample);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            bool hit = false;
            // Stops at the first hit cell; a pixel with no hit is still painted at strength 0, so
            // the background is written.
            for (std::uint32_t j = 0; j < k && !hit; ++j)
                for (std::uint32_t i = 0; i < k && !hit; ++i)
                    hit = canvas.hit(std::uint32_t(x) * k + i, std::uint32_t(y) * k + j);
            paint(out, x, y, s, ink, hit ? 1.0 : 0.0);
        }
    return p;
}

namespace {

// The formula above over a canvas of `width` cells a row, row-major: addCell(cell, sums) adds the
// cell's hits and, when `colour`, its red, green and blue sums to sums[0..3].
template <class AddCell>
Picture toneMapCells(std::uint32_t width, bool colour, const PictureSettings& s, AddCell addCell) {
    Picture p = emptyPicture(s);
    p.bytes.assign(p.bytesPerLine() * std::size_t(s.height), 0);
    PixelWriter out(p);
    // q is the mean number of plotted points per output pixel, as the tonemap.h formula needs.
    const double hitsPerPixel = double(s.batches) * kBatchPlots / (double(s.width) * double(s.height));
    const LinearRgb ink = inkFor(s.background);
    const std::uint32_t k = std::uint32_t(s.supersample);
    // The strengths of the common counts, computed once: a logarithm and a power a pixel would cost
    // more than the rest of the tone mapping.
    std::vector<double> strengths(1 << 16);
    for (std::size_t hits = 0; hits < strengths.size(); ++hits)
        strengths[hits] = inkStrength(hits, hitsPerPixel, s.gamma, s.brightness);
    // A pixel without hits is the same everywhere (most of a large picture's are): painted once, copied.
    paint(out, 0, 0, s, ink, strengths[0]);
    const std::size_t pixelBytes = std::size_t(p.samplesPerPixel()) * std::size_t(p.depth / 8);
    std::array<std::uint8_t, 8> empty{};
    std::memcpy(empty.data(), p.bytes.data(), pixelBytes);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            std::uint64_t sum[4] = {0, 0, 0, 0}; // hits, red, green, blue
            for (std::uint32_t j = 0; j < k; ++j)
                for (std::uint32_t i = 0; i < k; ++i)
                    addCell((std::uint64_t(y) * k + j) * width + std::uint64_t(x) * k + i, sum);
            if (sum[0] == 0) {
                std::memcpy(p.bytes.data() + std::size_t(y) * p.bytesPerLine() + std::size_t(x) * pixelBytes,
                            empty.data(), pixelBytes);
                continue;
            }
            // Sums of 65536 or more fall outside the table and are computed directly.
            const double strength = sum[0] < strengths.size()
                                        ? strengths[std::size_t(sum[0])]
                                        : inkStrength(sum[0], hitsPerPixel, s.gamma, s.brightness);
            LinearRgb pixelInk = ink;
            if (colour && sum[0] > 0) {
                // Each hit contributes 0..255 per channel, so dividing by 255·N gives the mean in
                // 0..1. Two hits with a red sum of 510 give red 1.0.
                const double scale = 1.0 / (255.0 * double(sum[0]));
                pixelInk = {double(sum[1]) * scale, double(sum[2]) * scale, double(sum[3]) * scale};
            }
            paint(out, x, y, s, pixelInk, strength);
        }
    return p;
}

} // namespace

Picture pictureFromCounts(const picture::CountCanvas& canvas, const PictureSettings& s) {
    // A density canvas carries only hit counts, one word a cell, so it is tone mapped without
    // colour.
    if (canvas.kind() == picture::CountCanvas::Kind::Density)
        return pictureFromCells(canvas.counts(), canvas.width(), 1, s);
    return toneMapCells(canvas.width(), true, s, [&canvas](std::uint64_t cell, std::uint64_t* sum) {
        const std::array<std::uint32_t, 4> sums = canvas.sums(cell);
        for (int w = 0; w < 4; ++w)
            sum[w] += sums[std::size_t(w)];
    });
}

Picture pictureFromCells(const std::uint32_t* cells, std::uint32_t width, int wordsPerCell,
                         const PictureSettings& s) {
    const auto words = std::uint64_t(wordsPerCell);
    // Colour is enabled only with four words a cell. Cell i starts at word i·wordsPerCell.
    return toneMapCells(width, wordsPerCell == 4, s, [cells, words](std::uint64_t cell, std::uint64_t* sum) {
        const std::uint32_t* c = cells + cell * words;
        for (std::uint64_t w = 0; w < words; ++w)
            sum[w] += c[w];
    });
}

Picture blankPicture(const PictureSettings& s) {
    Picture p = emptyPicture(s);
    p.bytes.assign(p.bytesPerLine() * std::size_t(s.height), 0);
    PixelWriter out(p);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            paint(out, x, y, s, inkFor(s.background), 0.0);
    return p;
}

} // namespace qm
