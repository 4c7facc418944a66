#pragma once
// The first half of a flame picture: the orbit's points counted into a histogram of supersampled cells,
// as flam3 3.1.1 does it (flam3.c flam3_iterate, rect.c iter_thread), with these conventions:
//
// Camera. ppu = scale·2^zoom pixels a unit; the histogram has W·ss + 2g by H·ss + 2g cells (ss the
// supersample, g the gutter that keeps the filters on the canvas). A point p is rotated by `rotate`
// degrees about the centre (counter-clockwise with y up), then falls in cell
//   (floor(ss·ppu·(x − left)), floor(ss·ppu·(y − top))),  left = cx − W/(2·ppu) − g/(ss·ppu), top alike,
// so that rows grow with y: the picture shows y downwards, as flam3's does. Output pixel (i, j) is the
// filter's window centred on cells g + ss·i .. g + ss·i + ss − 1 (and rows alike).
//
// Samples. quality·4^zoom·W·H plotted points in units of 10 000; each unit starts from a uniform point
// in [−1, 1]² with a uniform colour and runs 15 steps (100 with early clip) before it plots. The next
// xform is drawn from a table of 16 384 entries built from the weights (times the last xform's xaos row
// where any xaos weight differs from 1). A bad step is retried from its fresh point up to four times in
// a row; the fifth is kept. The final xform, with the chance of its opacity, moves the plotted point
// only (colour included); the orbit goes on from the point before it, and the plotted weight is the orbit
// xform's.
//
// Direct colour. A variation may give the point a colour of its own (flame::DirectColour, JWildfire's
// dc_ and glsl_ variations): each xform's application starts without one, and the point plots the direct
// colour of the final xform where it applied and set one, else that of the step's xform, else the
// palette's colour as below. A direct colour marked nearestInPalette plots the palette's entry nearest it
// (palette · 255 rounded against its channels · 255 rounded, least squared distance, first such entry).
//
// Cells. Each plotted point adds weight·palette(colour) (or weight·its direct colour) to r, g, b and
// weight to a, in fixed point (kHitUnit = 256 for one full hit, 32 bits a channel), so sums do not depend
// on the order of addition: a unit's generators are seeded from the seed and the unit's index, and the
// histogram is the same for any number of threads.

#include "flame/flame.h"
#include "kernels/flameorbit.h"
#include "picture/flamestep.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm::picture {

inline constexpr double kHitUnit = 256; // a cell's value for one hit of weight 1 and colour 1
inline constexpr int kSamplesPerUnit = 10000;
inline constexpr int kXformChoiceGrain = 16384;

// 16 bytes, so that the histogram of a large picture stays as small as flam3-render's own (whose
// buckets are 32-bit integers too). A channel saturates at 2^32 − 1 (16.7 million full hits), as
// flam3-render's do; saturating sums of non-negative numbers still do not depend on their order. The
// kernels add to the cells (kernels/flameorbit.h).
using CellValue = std::uint32_t;
using HistogramCell = batch::FlameCell;
static_assert(kHitUnit == batch::kFlameHitUnit && kSamplesPerUnit == batch::kFlameUnitSamples &&
              kXformChoiceGrain == batch::kFlameChoiceGrain);
inline void addSaturating(CellValue& into, CellValue value) {
    if (__builtin_add_overflow(into, value, &into)) into = ~CellValue(0);
}
inline void addSaturating(HistogramCell& into, const HistogramCell& value) {
    addSaturating(into.r, value.r);
    addSaturating(into.g, value.g);
    addSaturating(into.b, value.b);
    addSaturating(into.a, value.a);
}

// Where the histogram lies in the flame's plane, and its size.
struct FlameFrame {
    int width = 0, height = 0; // output pixels
    int supersample = 1;
    int gutter = 0;       // cells on each side beyond the picture's
    int filterOffset = 0; // first cell the spatial filter of pixel 0 reads (gutter − the filter's own)
    int cellsWide = 0, cellsHigh = 0;
    double pixelsPerUnit = 50;                       // scale·2^zoom
    double left = 0, top = 0, right = 0, bottom = 0; // plane coordinates of the histogram's edges
    double centerX = 0, centerY = 0, cosRotate = 1, sinRotate = 0;
    double samplesPerPixel = 0; // quality·4^zoom
    std::uint64_t samples = 0;  // plotted points in all
};

// The frame of `camera` for a spatial filter of `filterWidth` cells and density estimation of
// `estimatorRadius`.
FlameFrame makeFlameFrame(const flame::Camera& camera, const flame::Look& look, int filterWidth);

// Everything the iteration reads, prepared once: xform plans, choice tables, palette.
struct FlamePlan {
    std::vector<XformPlan> xforms;
    std::optional<XformPlan> finalXform;
    bool xaos = false;
    std::vector<std::uint16_t>
        choice; // rows of kXformChoiceGrain: row 0 the weights, row k + 1 after xform k
    std::array<std::array<double, 3>, 256> palette{};         // the flame's own, 0 to 1
    std::array<std::array<CellValue, 3>, 256> paletteFixed{}; // palette · kHitUnit
    // palette · 255 rounded: the whole numbers among which a direct colour finds its nearest entry
    std::array<std::array<std::uint8_t, 3>, 256> paletteWhole{};
    bool linearPalette = false;
    int fuse = 15;
    // The state every orbit starts with, for the terms that keep one (XformPlan's stateAt places, at
    // most batch::kFlameMaxOrbitState doubles); empty when none does.
    std::vector<double> orbitStart;
};

// The plan of `flame`, or why it cannot be drawn (no xform, a negative weight or xaos weight, weights
// that sum to zero). After an xform whose xaos row sums to zero the first xform follows, as in Fractorium.
struct FlamePlanOrError {
    FlamePlan plan;
    std::string error;
};
FlamePlanOrError makeFlamePlan(const flame::Flame& flame);

// Memory for large tables touched at random: aligned to 2 MB and offered to the kernel for huge pages,
// so that a point's cell costs one memory fetch without a page-table walk.
template <class T> struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U> HugePageAllocator(const HugePageAllocator<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t) { std::free(p); }
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) = default;
};

struct FlameHistogram {
    int width = 0, height = 0;
    std::vector<HistogramCell, HugePageAllocator<HistogramCell>> cells; // row by row
};

// Runs units [first, last) of the picture's samples into `histogram` (of the frame's size), on one
// thread, on the fastest kernel. Units run in groups of flameGroupUnits(): `first` is a multiple of it
// and `last` one too or the unit count.
void runFlameUnits(const FlamePlan& plan, const FlameFrame& frame, std::uint64_t seed, std::uint64_t first,
                   std::uint64_t last, FlameHistogram& histogram);
// Units a group of the fastest kernel.
int flameGroupUnits();

std::uint64_t flameUnitCount(const FlameFrame& frame);

// Told the groups of units done and in all, on the calling thread, after each group it runs, and the
// total once more when every group is done.
using FlameProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Every unit of the picture on `threads` threads into a new histogram. Returns nothing when `cancel`
// was set (checked between units). Throws std::bad_alloc when memory runs out.
std::optional<FlameHistogram> iterateFlame(const FlamePlan& plan, const FlameFrame& frame, std::uint64_t seed,
                                           int threads, const std::atomic<bool>* cancel,
                                           const FlameProgress& onProgress = {});
// The same on the kernel of `path` (a supported RenderPath, as an int), for tests that compare the
// kernels. Their pictures agree in distribution; their rounding differs (SLEEF against the C library).
std::optional<FlameHistogram> iterateFlameOn(int path, const FlamePlan& plan, const FlameFrame& frame,
                                             std::uint64_t seed, int threads, const std::atomic<bool>* cancel,
                                             const FlameProgress& onProgress = {});

} // namespace qm::picture
