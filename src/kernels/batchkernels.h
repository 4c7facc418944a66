#pragma once
// Internal to the chaos game (kernels/chaosgame.h): the state the batch kernels share, what they plot
// into, and the kernels themselves.
//
// The game owns kStreams independent streams, each a xoshiro256+ generator and a colour coordinate. A
// round runs one batch on every stream; stream k's batches depend only on its own state. The picture is
// the union (dots) or the sum (counts) of what each stream plots, whatever the order in which the
// streams run, so every kernel, however many streams it runs side by side, draws the same picture as the
// one-stream reference (oneStream), provided it computes the same arithmetic:
//   start:  u = bits 12..63 of the next draw as a double in [0, 1); x = u·W, then y = u'·H
//   choose: p = (draw >> 32) · n, a 64-bit product; with equal weights m = p >> 32; with weights
//           (Vose's alias table on the same bits) bucket = p >> 32, and m = bucket when the low 32 bits
//           of p are below keep[bucket], else alias[bucket]
//   step:   x, y = fma(a, x, fma(b, y, e)), fma(c, x, fma(d, y, f)) with map m's coefficients; the
//           colour coordinate c = (c + colour[m]) >> 1 (plot targets with a colour payload only)
//   plot:   (x, y) converted to int32 in the current rounding mode (nearest, halves to even); a value
//           out of int32 range or NaN converts to INT32_MIN and so fails the unsigned bounds check; the
//           cell is y · W + x
// The colour coordinate lives on across a stream's batches; seeding the streams sets it to 0.

#include "geometry/affinemap.h"
#include "kernels/batchlength.h"
#include "kernels/bitcanvas.h"
#include "kernels/countcanvas.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qm::batch {

inline constexpr int kStreams = 16;

// The streams' generators, word-major so that a vector load takes one word of consecutive streams, and
// their colour coordinates (0..65535).
struct alignas(64) Streams {
    std::uint64_t s[4][kStreams];
    std::uint64_t colour[kStreams];
};

// How a step chooses its map: a tag, each kernel compiled once for each.
struct EqualChoice {};    // every map equally likely
struct WeightedChoice {}; // by the maps' weights, through MapTable's alias table
// Room for a third: a row of weights for each map, chosen by the map the stream applied last (xaos).

// The maps as the kernels read them. Arrays are zero-padded to `stride`, a multiple of kStreams
// entries, so that a kernel may load whole vectors of them. Rows start 16-byte aligned (the vector's
// storage is, and a row is 64 bytes), so a kernel may load their pairs with aligned loads.
struct MapTable {
    static constexpr std::uint32_t kRow = 8;
    std::uint32_t n = 0; // maps, >= 1
    std::uint32_t stride = 0;
    std::vector<double> coef; // a, b, e, c, d, f arrays, each `stride` long
    // n rows of kRow doubles: a, c, b, d, e, f, the map's colour coordinate (its integer's bits, not a
    // number), 0.
    std::vector<double> rows;
    std::vector<std::uint64_t> colour; // each map's colour coordinate, 0..65535: map m of n at m / (n - 1)
    bool weighted = false;             // whether WeightedChoice may be used: keep and alias are set
    std::vector<std::uint64_t> keep;   // weighted: per bucket, 2^32 when it always keeps its own map
    std::vector<std::uint64_t> alias;  // weighted: per bucket, the map taken otherwise

    const double* a() const { return coef.data(); }
    const double* b() const { return coef.data() + stride; }
    const double* e() const { return coef.data() + 2 * stride; }
    const double* c() const { return coef.data() + 3 * stride; }
    const double* d() const { return coef.data() + 4 * stride; }
    const double* f() const { return coef.data() + 5 * stride; }
};

// The table of `maps` (at least one). `weights`: empty, or one per map, each finite and >= 0 with a
// positive finite sum (the caller sees to it); then the alias table is built.
MapTable makeMapTable(std::span<const AffineMap> maps, std::span<const double> weights);
// The same into `table`, reusing its storage (the window's game refills its table at every call).
void fillMapTable(MapTable& table, std::span<const AffineMap> maps, std::span<const double> weights);

inline constexpr std::uint32_t kDot = 0xFF000000u; // black

// What a plotted cell sets, chosen at compile time: each kernel is compiled once per kind of cells.
// `p` is the cell's row-major offset, below 2^32 (kWide: any); a target with kPayload also receives
// the point's colour coordinate. A target with kRuns also takes a run of n cells (and their colour
// coordinates, with kPayload) in one markRun(cells, colours, n), as a vector kernel queues them.
#define QM_MARK_INLINE inline __attribute__((always_inline))
struct PlainCells {
    static constexpr bool kPayload = false;
    static constexpr bool kWide = false;
    static constexpr bool kRuns = false;
};
// The window's RGB32 surface: the pixel turns opaque black.
struct SurfacePixels : PlainCells {
    std::uint32_t* pixels;
    QM_MARK_INLINE void mark(std::uint32_t p) const { pixels[p] = kDot; }
};
// One bit a cell: bit p % 64 of word p / 64 (picture::BitCanvas's layout). One thread writes.
struct BitPixels : PlainCells {
    std::uint64_t* words;
    QM_MARK_INLINE void mark(std::uint32_t p) const { words[p >> 6] |= std::uint64_t(1) << (p & 63); }
};
// The same for a canvas of 2^32 cells or more: offsets in 64 bits, written out lane by lane.
struct WideBitPixels : PlainCells {
    static constexpr bool kWide = true;
    std::uint64_t* words;
    QM_MARK_INLINE void mark(std::uint64_t p) const { words[p >> 6] |= std::uint64_t(1) << (p & 63); }
};
// Density hits counted where they land, one uint32 a cell, for a canvas that stays in cache. A count
// stops at 2^32 - 1 instead of wrapping (see picture::CountCanvas).
struct CountPixels : PlainCells {
    std::uint32_t* counts;
    QM_MARK_INLINE void mark(std::uint32_t p) const { counts[p] += counts[p] != UINT32_MAX; }
};
// Density hits queued in a thread's sink, which adds them tile by tile (a canvas larger than the caches).
struct QueuedCountPixels : PlainCells {
    static constexpr bool kRuns = true;
    picture::CountSink* sink;
    QM_MARK_INLINE void mark(std::uint32_t p) const { sink->plot(p, 0); }
    QM_MARK_INLINE void markRun(const std::uint32_t* cells, const std::uint32_t*, unsigned n) const {
        sink->plotRun(cells, n);
    }
};
// Colour hits, each with the point's colour coordinate, queued in a thread's sink.
struct QueuedColourPixels : PlainCells {
    static constexpr bool kPayload = true;
    static constexpr bool kRuns = true;
    picture::ColourSink* sink;
    QM_MARK_INLINE void mark(std::uint32_t p, std::uint32_t colour) const { sink->plot(p, colour); }
    QM_MARK_INLINE void markRun(const std::uint32_t* cells, const std::uint32_t* colours, unsigned n) const {
        sink->plotRun(cells, colours, n);
    }
};
#undef QM_MARK_INLINE

// Where the batches plot: w × h cells, row-major; w and h below 2^30, w · h below 2^32 unless the
// cells are kWide.
template <class Pixels> struct Target {
    Pixels pixels;
    int w;
    int h;
};
using SurfaceTarget = Target<SurfacePixels>;
using BitTarget = Target<BitPixels>;
using WideBitTarget = Target<WideBitPixels>;
using CountTarget = Target<CountPixels>;
using QueuedCountTarget = Target<QueuedCountPixels>;
using QueuedColourTarget = Target<QueuedColourPixels>;

// Every kernel is compiled for each of these pairs of map choice and plot target. (The window's
// surface and the in-cache counts have no weights; no colour canvas reaches 2^32 cells.)
#define QM_FOR_EACH_KERNEL(X)                                                                                \
    X(EqualChoice, SurfaceTarget)                                                                            \
    X(EqualChoice, BitTarget)                                                                                \
    X(EqualChoice, WideBitTarget)                                                                            \
    X(EqualChoice, CountTarget)                                                                              \
    X(EqualChoice, QueuedCountTarget)                                                                        \
    X(EqualChoice, QueuedColourTarget)                                                                       \
    X(WeightedChoice, BitTarget)                                                                             \
    X(WeightedChoice, WideBitTarget)                                                                         \
    X(WeightedChoice, QueuedCountTarget)                                                                     \
    X(WeightedChoice, QueuedColourTarget)

// oneStream: one batch on stream `k`, the reference that every kernel agrees with. The rounds
// functions run `rounds` rounds, one batch per stream each; roundsScalarFma needs FMA, roundsAvx2
// AVX2 and FMA, roundsAvx512 AVX-512 F, DQ and VL. Defined for the pairs of QM_FOR_EACH_KERNEL.
template <class Choice, class T> void oneStream(const MapTable& t, Streams& st, int k, T out);
template <class Choice, class T>
void roundsScalar(const MapTable& t, Streams& st, T out, std::uint64_t rounds);
template <class Choice, class T>
void roundsScalarFma(const MapTable& t, Streams& st, T out, std::uint64_t rounds);
template <class Choice, class T> void roundsAvx2(const MapTable& t, Streams& st, T out, std::uint64_t rounds);
template <class Choice, class T>
void roundsAvx512(const MapTable& t, Streams& st, T out, std::uint64_t rounds);

} // namespace qm::batch
