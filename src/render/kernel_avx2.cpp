// The AVX2 batch kernel: streams as vectors of four double lanes, two vectors stepped together so that
// one vector's fused multiply-adds fill the other's latency; the sixteen streams take two passes.
// Compiled for AVX2 function by function, never for the whole file.

#include "render/batchkernels.h"
#include "render/plotqueue.h"

#include "platform/xoshiro.h"

#include <algorithm>
#include <climits>

#if defined(__x86_64__) && defined(__GNUC__)

// GCC 12 reports its own "undefined" register placeholders in these headers as maybe uninitialised
// (GCC bug 105593); the warning is about the header, not this code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#define QM_AVX2 __attribute__((target("avx2,fma,bmi,bmi2,popcnt")))
#define QM_KERNEL inline __attribute__((always_inline)) QM_AVX2

namespace qm::batch {
namespace avx2 {

constexpr int kLanes = 4;
constexpr int kPlotGroup = 2; // two vectors' pixels fill one vector of int32

using U64 [[gnu::vector_size(32)]] = std::uint64_t;
using F64 = __m256d;
using Pix = __m256i;
using Mask = __m256i;

QM_KERNEL __m256i bits(U64 v) {
    return __m256i(v);
}

QM_KERNEL U64 loadWords(const std::uint64_t* p) {
    return U64(_mm256_load_si256(reinterpret_cast<const __m256i*>(p)));
}

QM_KERNEL void storeWords(std::uint64_t* p, U64 v) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(p), bits(v));
}

QM_KERNEL F64 unit(U64 r) {
    const __m256i one_to_two =
        _mm256_or_si256(_mm256_srli_epi64(bits(r), 12), _mm256_set1_epi64x(0x3FF0000000000000ll));
    return _mm256_sub_pd(_mm256_castsi256_pd(one_to_two), _mm256_set1_pd(1.0));
}

QM_KERNEL F64 splat(double d) {
    return _mm256_set1_pd(d);
}

QM_KERNEL F64 mul(F64 a, F64 b) {
    return _mm256_mul_pd(a, b);
}

QM_KERNEL F64 fmadd(F64 a, F64 b, F64 c) {
    return _mm256_fmadd_pd(a, b, c);
}

QM_KERNEL U64 mapCount(std::uint32_t n) {
    return U64(_mm256_set1_epi64x(n));
}

QM_KERNEL __m256i mapIndex(U64 r, U64 n) {
    return _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(bits(r), 32), bits(n)), 32);
}

QM_KERNEL Pix pixels(const F64* x) {
    return _mm256_set_m128i(_mm256_cvtpd_epi32(x[1]), _mm256_cvtpd_epi32(x[0]));
}

// Unsigned v < bound as a signed compare of both sides shifted by 2^31, which AVX2 has.
struct Bound {
    __m256i plain, biased;
};

QM_KERNEL Bound bound(int v) {
    return {_mm256_set1_epi32(v), _mm256_set1_epi32(v ^ INT32_MIN)};
}

QM_KERNEL Mask below(Pix p, const Bound& b) {
    return _mm256_cmpgt_epi32(b.biased, _mm256_xor_si256(p, _mm256_set1_epi32(INT32_MIN)));
}

QM_KERNEL Pix offset(Pix ix, Pix iy, const Bound& w) {
    return _mm256_add_epi32(_mm256_mullo_epi32(iy, w.plain), ix);
}

// For each mask of lanes, the lanes' numbers in ascending order: a compress by permute, which AVX2
// lacks as an instruction.
struct CompressTable {
    alignas(32) std::uint32_t lanes[256][8];
    constexpr CompressTable() : lanes{} {
        for (int mask = 0; mask < 256; ++mask) {
            int n = 0;
            for (int lane = 0; lane < 8; ++lane)
                if (mask & (1 << lane)) lanes[mask][n++] = std::uint32_t(lane);
        }
    }
};
constexpr CompressTable kCompress;

template <int PerStep> using Plots = PlotQueue<PerStep>;

// Queues the lanes of p that `on` selects, in order.
template <int PerStep> QM_KERNEL void plot(PlotQueue<PerStep>& queue, std::uint32_t*, Pix p, Mask on) {
    const unsigned lanes = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(on)));
    const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(kCompress.lanes[lanes]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(queue.tail()), _mm256_permutevar8x32_epi32(p, order));
    queue.added(unsigned(__builtin_popcount(lanes)));
}

#include "render/generic/batchloop.h"

// The dword pair (2m, 2m + 1) in each 64-bit lane: selects double m with an eight-dword permute.
QM_KERNEL __m256i pairIndex(__m256i m) {
    const __m256i twice = _mm256_add_epi64(m, m);
    return _mm256_or_si256(_mm256_or_si256(twice, _mm256_slli_epi64(twice, 32)),
                           _mm256_set1_epi64x(0x100000000ll));
}

QM_KERNEL __m256d permute(__m256d table, __m256i pair) {
    return _mm256_castsi256_pd(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(table), pair));
}

// Up to 4 maps: every coefficient array sits in one register.
struct Select4 {
    static constexpr std::uint32_t kMaxMaps = 4;
    __m256d a, b, e, c, d, f;
    QM_KERNEL explicit Select4(const MapTable& t)
        : a(_mm256_loadu_pd(t.a())), b(_mm256_loadu_pd(t.b())), e(_mm256_loadu_pd(t.e())),
          c(_mm256_loadu_pd(t.c())), d(_mm256_loadu_pd(t.d())), f(_mm256_loadu_pd(t.f())) {}
    QM_KERNEL Coefs operator()(__m256i m) const {
        const __m256i p = pairIndex(m);
        return {permute(a, p), permute(b, p), permute(e, p), permute(c, p), permute(d, p), permute(f, p)};
    }
};

// Up to 8 maps: two registers per array, the lane's bit 2 choosing between them.
struct Select8 {
    static constexpr std::uint32_t kMaxMaps = 8;
    __m256d a0, a1, b0, b1, e0, e1, c0, c1, d0, d1, f0, f1;
    QM_KERNEL explicit Select8(const MapTable& t)
        : a0(_mm256_loadu_pd(t.a())), a1(_mm256_loadu_pd(t.a() + 4)), b0(_mm256_loadu_pd(t.b())),
          b1(_mm256_loadu_pd(t.b() + 4)), e0(_mm256_loadu_pd(t.e())), e1(_mm256_loadu_pd(t.e() + 4)),
          c0(_mm256_loadu_pd(t.c())), c1(_mm256_loadu_pd(t.c() + 4)), d0(_mm256_loadu_pd(t.d())),
          d1(_mm256_loadu_pd(t.d() + 4)), f0(_mm256_loadu_pd(t.f())), f1(_mm256_loadu_pd(t.f() + 4)) {}
    QM_KERNEL Coefs operator()(__m256i m) const {
        const __m256i p = pairIndex(m);                                     // uses bits 0..1 of m
        const __m256d high = _mm256_castsi256_pd(_mm256_slli_epi64(m, 61)); // bit 2 as the sign
        return {pick(a0, a1, p, high), pick(b0, b1, p, high), pick(e0, e1, p, high),
                pick(c0, c1, p, high), pick(d0, d1, p, high), pick(f0, f1, p, high)};
    }
    static QM_KERNEL __m256d pick(__m256d lo, __m256d hi, __m256i p, __m256d high) {
        return _mm256_blendv_pd(permute(lo, p), permute(hi, p), high);
    }
};

// Any number of maps: one gather per coefficient.
struct SelectAny {
    static constexpr std::uint32_t kMaxMaps = UINT32_MAX;
    const double *a, *b, *e, *c, *d, *f;
    QM_KERNEL explicit SelectAny(const MapTable& t)
        : a(t.a()), b(t.b()), e(t.e()), c(t.c()), d(t.d()), f(t.f()) {}
    QM_KERNEL Coefs operator()(__m256i m) const {
        return {_mm256_i64gather_pd(a, m, 8), _mm256_i64gather_pd(b, m, 8), _mm256_i64gather_pd(e, m, 8),
                _mm256_i64gather_pd(c, m, 8), _mm256_i64gather_pd(d, m, 8), _mm256_i64gather_pd(f, m, 8)};
    }
};

} // namespace avx2

QM_AVX2 void roundsAvx2(const MapTable& t, Streams& st, Target out, std::uint64_t count) {
    avx2::rounds<2, avx2::Select4, avx2::Select8, avx2::SelectAny>(t, st, out, count);
}

} // namespace qm::batch

#undef QM_KERNEL
#undef QM_AVX2

#else

namespace qm::batch {
void roundsAvx2(const MapTable& t, Streams& st, Target out, std::uint64_t rounds) {
    roundsScalar(t, st, out, rounds); // never chosen: the path is reported unsupported
}
} // namespace qm::batch

#endif
