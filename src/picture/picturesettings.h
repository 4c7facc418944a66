#pragma once
// What a picture render is asked for: a plain value, compared whole, so that two renders with equal
// settings, maps and seed give byte-identical pictures whatever the thread count.

#include "kernels/palette.h"

#include <cstdint>

namespace qm {

enum class PictureMode {
    Dots,    // a pixel is ink when any of its cells was hit: the window's picture
    Density, // grey ink from the log of the hits
    Colour,  // the mean colour of the hits, with the log density as its strength
};

struct Background {
    enum class Kind { White, Black, Transparent, Colour };
    Kind kind = Kind::White;
    std::uint32_t rgb = 0xFFFFFF; // 0xRRGGBB, for Kind::Colour (and set to match for White and Black)
    friend bool operator==(const Background&, const Background&) = default;
};

inline constexpr int kMaxSupersample = 4;
inline constexpr int kBatchPlots = 950; // plotted points of a batch

// How the hits become pixels, as the user asks for it and as the renderer takes it: the part of a
// picture request that the renderer's settings hold unchanged (both derive from it).
struct ToneSettings {
    PictureMode mode = PictureMode::Dots;
    int supersample = 1;     // 1..kMaxSupersample: the canvas has supersample² cells an output pixel
    double gamma = 2.2;      // > 0: ink = strength^(1/gamma)
    double brightness = 1.0; // > 0: multiplies the strength before the gamma
    PaletteName palette = PaletteName::Rainbow; // read in colour mode only
    Background background;
    int depth = 8; // bits per channel of the picture: 8 or 16
    friend bool operator==(const ToneSettings&, const ToneSettings&) = default;
};

struct PictureSettings : ToneSettings {
    int width = 321;                // output pixels
    int height = 320;               // output pixels
    std::uint64_t batches = 100000; // batches of the chaos game, kBatchPlots points plotted each
    std::uint64_t seed = 0;
    int threads = 1; // worker threads, >= 1; the picture does not depend on it
    friend bool operator==(const PictureSettings&, const PictureSettings&) = default;
};

// The batches that give `quality` hits per output pixel on average: quality · width · height / 950,
// rounded up.
std::uint64_t batchesForQuality(double quality, int width, int height);

} // namespace qm
