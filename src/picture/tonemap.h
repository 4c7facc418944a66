#pragma once
// From hits to ink. With N the hits of an output pixel (its supersample² cells together) and q the
// picture's hits per output pixel (plotted points / (width · height)):
//
//   strength = 0                                                      when N = 0
//   strength = min(1, brightness · ln(1 + N / q) / ln(1 + 32)) ^ (1 / gamma)   otherwise
//
// so a pixel hit 32 times as often as the average is full ink at brightness 1. It rises with N, and
// depends on N only through N / q, the same for every size of picture. In dots mode the strength is 1
// for any hit. A pixel is then background · (1 - strength) + ink · strength, channel by channel, in
// 0..1, and stored as round(value · 255) (or · 65535 for 16 bits). The ink is black, white on a dark
// background (luma below one half), or in colour mode the mean of the hits' colours. On a transparent
// background the pixel takes the ink's colour and the strength as its alpha.

#include "picture/picture.h"
#include "picture/picturesettings.h"

#include <cstdint>

namespace qm {

inline constexpr double kFullInkDensity = 32.0;

double inkStrength(std::uint64_t hits, double hitsPerPixel, double gamma, double brightness);

struct LinearRgb {
    double r = 0, g = 0, b = 0; // 0..1
    friend bool operator==(const LinearRgb&, const LinearRgb&) = default;
};

// The ink of dots and density on `background`: black, or white on a dark background.
LinearRgb inkFor(const Background& background);
LinearRgb backgroundColour(const Background& background); // black for Transparent

// round(v · (2^depth - 1)) for v in 0..1.
std::uint16_t quantise(double v, int depth);

namespace picture {
class BitCanvas;
class CountCanvas;
} // namespace picture

// The picture's size and format for `settings`, its bytes not yet allocated: Mono for dots at 8 bits on
// white (the window's picture), Rgba on a transparent background, Grey for dots and density on white or
// black, Rgb otherwise.
Picture emptyPicture(const PictureSettings& settings);
// Every pixel the background.
Picture blankPicture(const PictureSettings& settings);
// A pixel is ink when any of its supersample² cells was hit.
Picture pictureFromBits(const picture::BitCanvas& canvas, const PictureSettings& settings);
// The formula above, with q = settings.batches · kBatchPlots / (width · height).
Picture pictureFromCounts(const picture::CountCanvas& canvas, const PictureSettings& settings);
// The same from cells held elsewhere: `wordsPerCell` uint32 a cell (1: hits; 4: hits, then the red,
// green and blue sums of the hits' colours), row-major, `width` cells a row and enough rows for the
// picture's size times its supersampling.
Picture pictureFromCells(const std::uint32_t* cells, std::uint32_t width, int wordsPerCell,
                         const PictureSettings& settings);

} // namespace qm
