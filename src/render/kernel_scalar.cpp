// The portable batch kernels: several streams' chains interleaved so that the processor overlaps
// their dependent steps. Built for the baseline instruction set; the fused multiply-add comes from
// the library, or from the processor in the variant compiled for FMA.

#include "render/batchkernels.h"

#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::batch {
namespace {

#if defined(__GNUC__)
#define QM_INLINE inline __attribute__((always_inline))
#else
#define QM_INLINE inline
#endif

constexpr int kChains = 4; // streams run side by side

QM_INLINE std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// xoshiro256+ on one stream's four words.
QM_INLINE std::uint64_t next(std::uint64_t& s0, std::uint64_t& s1, std::uint64_t& s2, std::uint64_t& s3) {
    const std::uint64_t result = s0 + s3;
    const std::uint64_t t = s1 << 17;
    s2 ^= s0;
    s3 ^= s1;
    s1 ^= s2;
    s0 ^= s3;
    s2 ^= t;
    s3 = rotl(s3, 45);
    return result;
}

// The top 52 bits of a draw as a double in [0, 1): exact, and the same in every kernel.
QM_INLINE double unit(std::uint64_t r) {
    const std::uint64_t bits = (r >> 12) | 0x3FF0000000000000ull;
    double one_to_two;
    std::memcpy(&one_to_two, &bits, sizeof one_to_two);
    return one_to_two - 1.0;
}

QM_INLINE std::uint32_t mapIndex(std::uint64_t r, std::uint32_t n) {
    return std::uint32_t(((r >> 32) * n) >> 32);
}

// Round to nearest, halves to even, as the vector kernels' conversion does; out of range and NaN give
// INT32_MIN.
QM_INLINE std::int32_t toPixel(double v) {
#if defined(__x86_64__) || defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    const double r = std::nearbyint(v);
    return (r >= -2147483648.0 && r < 2147483648.0) ? std::int32_t(r) : INT32_MIN;
#endif
}

QM_INLINE void plot(Target out, double x, double y) {
    const std::uint32_t ix = std::uint32_t(toPixel(x)), iy = std::uint32_t(toPixel(y));
    if (ix < std::uint32_t(out.w) && iy < std::uint32_t(out.h))
        out.bits[iy * std::uint32_t(out.w) + ix] = kDot;
}

// `Chains` streams, first..first+Chains-1, run one batch each, their steps interleaved.
template <int Chains> QM_INLINE void batches(const MapTable& t, Streams& st, int first, Target out) {
    std::uint64_t s0[Chains], s1[Chains], s2[Chains], s3[Chains];
    double x[Chains], y[Chains];
    for (int k = 0; k < Chains; ++k) {
        s0[k] = st.s[0][first + k];
        s1[k] = st.s[1][first + k];
        s2[k] = st.s[2][first + k];
        s3[k] = st.s[3][first + k];
        x[k] = unit(next(s0[k], s1[k], s2[k], s3[k])) * out.w;
        y[k] = unit(next(s0[k], s1[k], s2[k], s3[k])) * out.h;
    }
    const double *A = t.a(), *B = t.b(), *E = t.e(), *C = t.c(), *D = t.d(), *F = t.f();
    for (int i = 0; i < kSteps; ++i) {
        for (int k = 0; k < Chains; ++k) {
            const std::uint32_t m = mapIndex(next(s0[k], s1[k], s2[k], s3[k]), t.n);
            const double nx = std::fma(A[m], x[k], std::fma(B[m], y[k], E[m]));
            const double ny = std::fma(C[m], x[k], std::fma(D[m], y[k], F[m]));
            x[k] = nx;
            y[k] = ny;
        }
        if (i >= kWarmup)
            for (int k = 0; k < Chains; ++k)
                plot(out, x[k], y[k]);
    }
    for (int k = 0; k < Chains; ++k) {
        st.s[0][first + k] = s0[k];
        st.s[1][first + k] = s1[k];
        st.s[2][first + k] = s2[k];
        st.s[3][first + k] = s3[k];
    }
}

QM_INLINE void allStreams(const MapTable& t, Streams& st, Target out, std::uint64_t rounds) {
    static_assert(kStreams % kChains == 0);
    for (std::uint64_t r = 0; r < rounds; ++r)
        for (int first = 0; first < kStreams; first += kChains)
            batches<kChains>(t, st, first, out);
}

} // namespace

void oneStream(const MapTable& t, Streams& st, int k, Target out) {
    batches<1>(t, st, k, out);
}

void roundsScalar(const MapTable& t, Streams& st, Target out, std::uint64_t rounds) {
    allStreams(t, st, out, rounds);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same code compiled for the processor's fused multiply-add: std::fma becomes one instruction.
__attribute__((target("fma"))) void roundsScalarFma(const MapTable& t, Streams& st, Target out,
                                                    std::uint64_t rounds) {
    allStreams(t, st, out, rounds);
}
#else
void roundsScalarFma(const MapTable& t, Streams& st, Target out, std::uint64_t rounds) {
    allStreams(t, st, out, rounds);
}
#endif

} // namespace qm::batch
