#pragma once
// Internal to the renderer: the state the batch kernels share and the kernels themselves.
//
// The game owns kStreams independent streams, each a xoshiro256+ generator. A round runs one batch on
// every stream; stream k's batches depend only on its own generator. Since every plotted pixel is
// written the same black, the picture is the union of the points each stream visits, whatever the
// order in which the streams run; so every kernel, however many streams it runs side by side, draws
// the same pixels as the one-stream reference below, provided it computes the same arithmetic:
//   start:  u = bits 12..63 of the next draw as a double in [0, 1); x = u·W, then y = u'·H
//   step:   m = ((draw >> 32) · n) >> 32;  x, y = fma(a, x, fma(b, y, e)), fma(c, x, fma(d, y, f))
//   plot:   (x, y) converted to int32 in the current rounding mode (nearest, halves to even); a value
//           out of int32 range or NaN converts to INT32_MIN and so fails the unsigned bounds check.

#include "kernels/countcanvas.h"

#include <cstdint>
#include <vector>

namespace qm::batch {

inline constexpr int kStreams = 16;
inline constexpr int kSteps = 1001; // steps a batch
inline constexpr int kWarmup = 51;  // first steps not plotted

// The streams' generators, word-major so that a vector load takes one word of consecutive streams.
struct alignas(64) Streams {
    std::uint64_t s[4][kStreams];
};

// The maps' coefficients, twice: one array each, zero-padded to a multiple of kStreams entries; and
// one row of kRow doubles a map: a, c, b, d, e, f and zero padding. Rows start 16-byte aligned (the
// vector's storage is, and a row is 64 bytes), so a kernel may load their pairs with aligned loads.
struct MapTable {
    static constexpr std::uint32_t kRow = 8;
    std::uint32_t n = 0; // maps, >= 1
    std::uint32_t stride = 0;
    std::vector<double> coef; // a, b, e, c, d, f arrays, each `stride` long
    std::vector<double> rows; // n rows

    const double* a() const { return coef.data(); }
    const double* b() const { return coef.data() + stride; }
    const double* e() const { return coef.data() + 2 * stride; }
    const double* c() const { return coef.data() + 3 * stride; }
    const double* d() const { return coef.data() + 4 * stride; }
    const double* f() const { return coef.data() + 5 * stride; }
};

inline constexpr std::uint32_t kDot = 0xFF000000u; // black

// What a plotted pixel sets, chosen at compile time: each kernel is compiled once per kind of pixels.
// `p` is the pixel's row-major offset, below 2^31.
#define QM_MARK_INLINE inline __attribute__((always_inline))
// The window's RGB32 surface: the pixel turns opaque black.
struct SurfacePixels {
    std::uint32_t* pixels;
    QM_MARK_INLINE void mark(std::uint32_t p) const { pixels[p] = kDot; }
};
// One bit a pixel: bit p % 64 of word p / 64 (picture::BitCanvas's layout).
struct BitPixels {
    std::uint64_t* words;
    QM_MARK_INLINE void mark(std::uint32_t p) const { words[p >> 6] |= std::uint64_t(1) << (p & 63); }
};
// Density hits counted where they land, one uint32 a pixel, for a canvas that stays in cache. A
// count stops at 2^32 - 1 instead of wrapping (see picture::CountCanvas).
struct CountPixels {
    std::uint32_t* counts;
    QM_MARK_INLINE void mark(std::uint32_t p) const { counts[p] += counts[p] != UINT32_MAX; }
};
// Density hits queued in a thread's sink, which adds them tile by tile (a canvas larger than the caches).
struct QueuedCountPixels {
    picture::CountSink* sink;
    QM_MARK_INLINE void mark(std::uint32_t p) const { sink->plot(p, 0); }
};
#undef QM_MARK_INLINE

// Where the batches plot: w × h pixels, row-major, w · h below 2^31.
template <class Pixels> struct Target {
    Pixels pixels;
    int w;
    int h;
};
using SurfaceTarget = Target<SurfacePixels>;
using BitTarget = Target<BitPixels>;
using CountTarget = Target<CountPixels>;
using QueuedCountTarget = Target<QueuedCountPixels>;

// Every kernel below is compiled for each of these.
#define QM_FOR_EACH_TARGET(X) X(SurfaceTarget) X(BitTarget) X(CountTarget) X(QueuedCountTarget)

#define QM_DECLARE_KERNELS(T)                                                                                \
    void oneStream(const MapTable& t, Streams& st, int k, T out);                                            \
    void roundsScalar(const MapTable& t, Streams& st, T out, std::uint64_t rounds);                          \
    void roundsScalarFma(const MapTable& t, Streams& st, T out, std::uint64_t rounds);                       \
    void roundsAvx2(const MapTable& t, Streams& st, T out, std::uint64_t rounds);                            \
    void roundsAvx512(const MapTable& t, Streams& st, T out, std::uint64_t rounds);
// oneStream: one batch on stream `k`, the reference that every kernel agrees with. The rounds
// functions run `rounds` rounds, one batch per stream each; roundsScalarFma needs FMA, roundsAvx2
// AVX2 and FMA, roundsAvx512 AVX-512 F, DQ and VL.
QM_FOR_EACH_TARGET(QM_DECLARE_KERNELS)
#undef QM_DECLARE_KERNELS

} // namespace qm::batch
