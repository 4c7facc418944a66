#pragma once
// The second half of a flame picture, flam3 3.1.1's tone pipeline (rect.c, palettes.c):
//
// 1. Log density. A cell of colour sums (R, G, B) and hits A (opacity-weighted) becomes
//      (R, G, B, A)·k1·ln(1 + 255·k2·A)/A,   k1 = contrast·brightness·255·268/256,
//      k2 = ss²/(contrast·area·255·quality·4^zoom),  area = W·H/ppu² (the picture in plane units),
//    so brightness does not change with quality, size or supersampling. With density estimation the
//    value is spread by the kernel chosen by the hits of the cell's (2·floor(ss/2) + 1)² neighbourhood
//    (times (ss/(ss + 1))² for an even ss); see flamefilters.h. The accumulator is in flam3's units
//    (255 for white).
// 2. Early clip (optional): step 4 on every cell before the filter.
// 3. The spatial filter down to output pixels.
// 4. Per pixel, with d = A/255 and g = 1/gamma:
//      alpha = d^g, or below the gamma threshold T the blend (1 − d/T)·d·T^g/T + (d/T)·d^g;
//      ls = vibrancy·256·alpha/d;  rgb = highlight(ls, RGB) + (1 − vibrancy)·256·(RGB/255)^g
//      + (1 − min(alpha, 1))·256·background (on an opaque picture; on a transparent one rgb/alpha);
//    highlight power h: a channel over 255 is brought to 255 with its hue kept, desaturated by
//    (255/(maxc·ls))^h for h ≥ 0, or a blend of that scale and ls for −1 < h < 0 (palettes.c
//    flam3_calc_newrgb). Channels clamp to 0..255 and are stored as floor(v) (8 bits) or floor(v·257)
//    (16 bits). A channel whose filtered value is negative (the negative lobes of a sinc or Mitchell
//    filter next to an edge) comes out 255, as flam3-render's does (its gamma of a negative is NaN).
//
// Steps 1 to 4 run on every core in strips of rows. Every accumulator cell adds its share of each
// source cell in the order of the source cells (row by row), whatever the strips, so the picture does
// not depend on the number of threads; nor on the instruction set (`path`), which only changes how many
// additions run at once. toneHistogram does all four steps strip by strip through a ring of the rows in
// flight, without the whole accumulator; logDensity and toneFlame do them apart (for measuring the
// stages) and give the same picture.

#include "flame/flame.h"
#include "kernels/renderpath.h"
#include "picture/flamefilters.h"
#include "picture/flamehistogram.h"
#include "picture/picture.h"

#include <array>
#include <vector>

namespace qm::picture {

struct FlameAccumulator {
    int width = 0, height = 0;
    std::vector<std::array<float, 4>> cells;
};

struct LogDensityScale {
    double k1 = 0, k2 = 0;
};
LogDensityScale logDensityScale(const FlameFrame& frame, const flame::Look& look);

// Step 1 into a new accumulator of the histogram's size.
FlameAccumulator logDensity(const FlameHistogram& histogram, const DensityKernels& kernels,
                            LogDensityScale scale, int supersample, int threads,
                            RenderPath path = fastestPath());

struct ToneSettings {
    double gamma = 4, gammaThreshold = 0.01, vibrancy = 1, highlightPower = -1;
    flame::Rgb background;
    bool earlyClip = false;
    bool transparent = false;
    int depth = 8;
};
ToneSettings toneSettingsOf(const flame::Look& look, bool transparent, int depth);

// Steps 2 to 4: the picture (Rgba when transparent, else Rgb). Early clip rewrites the accumulator.
Picture toneFlame(FlameAccumulator& accumulator, const FlameFrame& frame, const SpatialFilter& filter,
                  const ToneSettings& settings, int threads);

// Steps 1 to 4 in one pass: the picture logDensity and toneFlame would give, without their accumulator.
Picture toneHistogram(const FlameHistogram& histogram, const DensityKernels& kernels, LogDensityScale scale,
                      const FlameFrame& frame, const SpatialFilter& filter, const ToneSettings& settings,
                      int threads, RenderPath path = fastestPath());

} // namespace qm::picture
