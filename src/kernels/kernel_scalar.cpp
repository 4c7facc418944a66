// The portable batch kernels: the batch loop on one-lane "vectors", four streams' chains interleaved so
// that the processor overlaps their dependent steps. Built for the baseline instruction set; the fused
// multiply-add comes from the library, or from the processor in the variant compiled for FMA.

#include "kernels/batchkernels.h"
#include "kernels/flamekernels.h"
#include "kernels/plotqueue.h"

#include "platform/xoshiro.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#if defined(__x86_64__) || defined(__SSE2__)
#include <emmintrin.h>
#endif

#define QM_KERNEL inline __attribute__((always_inline))
#define QM_KERNEL_APART __attribute__((noinline)) // a kernel function called, not inlined

namespace qm::batch {
namespace scalar {

constexpr int kLanes = 1;
constexpr int kPlotGroup = 1;
constexpr int kChains = 4; // streams run side by side

using U64 = std::uint64_t;
using F64 = double;
using Pix = std::uint32_t;
using Mask = bool;
using Bound = std::uint32_t;

QM_KERNEL U64 loadWords(const std::uint64_t* p) {
    return *p;
}

QM_KERNEL void storeWords(std::uint64_t* p, U64 v) {
    *p = v;
}

// The top 52 bits of a draw as a double in [0, 1): exact, and the same in every kernel.
QM_KERNEL F64 unit(U64 r) {
    const std::uint64_t bits = (r >> 12) | 0x3FF0000000000000ull;
    double one_to_two;
    std::memcpy(&one_to_two, &bits, sizeof one_to_two);
    return one_to_two - 1.0;
}

QM_KERNEL F64 splat(double d) {
    return d;
}

QM_KERNEL F64 mul(F64 a, F64 b) {
    return a * b;
}

// One instruction where the caller is compiled for FMA, a library call otherwise.
QM_KERNEL F64 fmadd(F64 a, F64 b, F64 c) {
    return std::fma(a, b, c);
}

QM_KERNEL U64 mapCount(std::uint32_t n) {
    return n;
}

QM_KERNEL std::uint32_t mapIndex(U64 r, U64 n) {
    return std::uint32_t(((r >> 32) * n) >> 32);
}

// Round to nearest, halves to even, as the vector kernels' conversion does; out of range and NaN give
// INT32_MIN.
QM_KERNEL Pix pixels(const F64* x) {
#if defined(__x86_64__) || defined(__SSE2__)
    return Pix(_mm_cvtsd_si32(_mm_set_sd(*x)));
#else
    const double r = std::nearbyint(*x);
    return Pix((r >= -2147483648.0 && r < 2147483648.0) ? std::int32_t(r) : INT32_MIN);
#endif
}

QM_KERNEL Bound bound(int v) {
    return Bound(v);
}

QM_KERNEL Mask below(Pix p, Bound b) {
    return p < b;
}

QM_KERNEL Pix offset(Pix ix, Pix iy, Bound w) {
    return iy * w + ix;
}

QM_KERNEL Pix payloads(const U64* c) {
    return Pix(*c);
}

QM_KERNEL void storePix(std::uint32_t* p, Pix v) {
    *p = v;
}

QM_KERNEL unsigned maskBits(Mask m) {
    return m;
}

// Plots go straight onto the surface. Through a PlotQueue, one lane at a time, the extra store and
// load a point measured slower on maps whose points stay on the surface.
template <int PerStep, bool Payload> struct Plots {
    static constexpr int kStepsPerChunk = kBatchSteps;
    struct Buffers {};
    explicit Plots(Buffers&) {}
    template <class Pixels> void drainSome(const Pixels&) {}
    template <class Pixels> void endChunk(const Pixels&) {}
    template <class Pixels> void finish(const Pixels&) {}
};

template <int PerStep, class Pixels>
QM_KERNEL void plot(Plots<PerStep, false>&, const Pixels& pixels, Pix p, Mask on) {
    if (on) pixels.mark(p);
}

template <int PerStep, class Pixels>
QM_KERNEL void plot(Plots<PerStep, true>&, const Pixels& pixels, Pix p, Pix payload, Mask on) {
    if (on) pixels.mark(p, payload);
}

#include "kernels/generic/batchloop.h"

// The alias table's choice: the bucket's own map while the product's low half is below its keep.
template <std::uint32_t MaxMaps> struct Chooser<WeightedChoice, MaxMaps> {
    const std::uint64_t *keep, *alias;
    QM_KERNEL explicit Chooser(const MapTable& t) : keep(t.keep.data()), alias(t.alias.data()) {}
    QM_KERNEL std::uint32_t operator()(U64 r, U64 n) const {
        const std::uint64_t product = (r >> 32) * n;
        const auto bucket = std::uint32_t(product >> 32);
        return std::uint32_t(product) < keep[bucket] ? bucket : std::uint32_t(alias[bucket]);
    }
};

// Any number of maps: the coefficients straight from the table.
struct Select {
    static constexpr std::uint32_t kMaxMaps = UINT32_MAX;
    const double *a, *b, *e, *c, *d, *f;
    const std::uint64_t* g;
    QM_KERNEL explicit Select(const MapTable& t)
        : a(t.a()), b(t.b()), e(t.e()), c(t.c()), d(t.d()), f(t.f()), g(t.colour.data()) {}
    QM_KERNEL Coefs operator()(std::uint32_t m) const { return {a[m], b[m], e[m], c[m], d[m], f[m]}; }
    QM_KERNEL U64 colour(std::uint32_t m) const { return g[m]; }
};

template <class Choice, class Pixels>
QM_KERNEL void oneBatch(const MapTable& t, Streams& st, int k, Target<Pixels> out) {
    const AffineStep<Select> step(t);
    const Chooser<Choice, Select::kMaxMaps> choose(t);
    typename Plots<1, Pixels::kPayload>::Buffers none;
    Plots<1, Pixels::kPayload> queue(none);
    batches<1>(step, choose, t, st, k, out, 1, queue);
    queue.finish(out.pixels);
}

// The flame step's functions, from the C library.
QM_KERNEL F64 vsqrt(F64 v) {
    return std::sqrt(v);
}
QM_KERNEL F64 vsin(F64 v) {
    return std::sin(v);
}
QM_KERNEL F64 vcos(F64 v) {
    return std::cos(v);
}
QM_KERNEL F64 vexp(F64 v) {
    return std::exp(v);
}
QM_KERNEL F64 vlog(F64 v) {
    return std::log(v);
}
QM_KERNEL F64 vtrunc(F64 v) {
    return std::trunc(v);
}
QM_KERNEL F64 vfloor(F64 v) {
    return std::floor(v);
}
QM_KERNEL F64 vatan2(F64 y, F64 x) {
    return std::atan2(y, x);
}
QM_KERNEL F64 vpow(F64 x, F64 y) {
    return std::pow(x, y);
}
QM_KERNEL void vsincos(F64 v, F64& s, F64& c) {
    s = std::sin(v), c = std::cos(v);
}
QM_KERNEL F64 vtan(F64 v) {
    return std::tan(v);
}
QM_KERNEL F64 vsinh(F64 v) {
    return std::sinh(v);
}
QM_KERNEL F64 vcosh(F64 v) {
    return std::cosh(v);
}
QM_KERNEL F64 vacos(F64 v) {
    return std::acos(v);
}
QM_KERNEL F64 vlog10(F64 v) {
    return std::log10(v);
}
QM_KERNEL F64 vround(F64 v) {
    return std::nearbyint(v);
}

using M64 = bool;
QM_KERNEL bool anyLane(bool m) {
    return m;
}
QM_KERNEL F64 lookup(const double* column, U64 i, int) {
    return column[i];
}
QM_KERNEL void lookupFields(const FlameTable& t, U64 i, int, int count, F64* out) {
    const double* record = t.records.data() + i * kFlameRecord;
    for (int k = 0; k < count; ++k)
        out[k] = record[k];
}
QM_KERNEL U64 lookupChoice(const std::uint16_t* table, U64 i) {
    return table[i];
}

#include "kernels/generic/flamestep.h"

} // namespace scalar

void flameGroupsScalar(const FlameTable& t, const FlameCells& cells, std::uint64_t first,
                       std::uint64_t last) {
    static_assert(kFlameGroupScalar == scalar::kChains * scalar::kLanes);
    scalar::flameGroups<scalar::kChains>(t, cells, first, last);
}
void evaluateVectorScalar(VectorVariation kind, double weight, const double* params, const double* x,
                          const double* y, int n, std::uint64_t seed, double* outX, double* outY) {
    scalar::evaluateMany(kind, weight, params, x, y, n, seed, outX, outY);
}

template <class Choice, class T> void oneStream(const MapTable& t, Streams& st, int k, T out) {
    scalar::oneBatch<Choice>(t, st, k, out);
}

template <class Choice, class T>
void roundsScalar(const MapTable& t, Streams& st, T out, std::uint64_t rounds) {
    scalar::rounds<scalar::kChains, scalar::AffineStep, Choice, scalar::Select>(t, st, out, rounds);
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace scalar {
// The same code compiled for the processor's fused multiply-add: std::fma becomes one instruction. The
// instruction set comes with this first declaration, which the header's template does not have.
template <class Choice, class T>
__attribute__((target("fma"))) void roundsWithFma(const MapTable& t, Streams& st, T out,
                                                  std::uint64_t count) {
    rounds<kChains, AffineStep, Choice, Select>(t, st, out, count);
}
} // namespace scalar

template <class Choice, class T>
void roundsScalarFma(const MapTable& t, Streams& st, T out, std::uint64_t rounds) {
    scalar::roundsWithFma<Choice>(t, st, out, rounds);
}
#else
template <class Choice, class T>
void roundsScalarFma(const MapTable& t, Streams& st, T out, std::uint64_t rounds) {
    roundsScalar<Choice>(t, st, out, rounds);
}
#endif

#define QM_SCALAR_KERNELS(C, T)                                                                              \
    template void oneStream<C, T>(const MapTable&, Streams&, int, T);                                        \
    template void roundsScalar<C, T>(const MapTable&, Streams&, T, std::uint64_t);                           \
    template void roundsScalarFma<C, T>(const MapTable&, Streams&, T, std::uint64_t);
QM_FOR_EACH_KERNEL(QM_SCALAR_KERNELS)
#undef QM_SCALAR_KERNELS

} // namespace qm::batch

#undef QM_KERNEL
