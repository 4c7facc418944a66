// The AVX-512 batch kernel: sixteen streams as two vectors of eight double lanes, stepped together so
// that one vector's fused multiply-adds fill the other's latency. Compiled for AVX-512 function by
// function (never for the whole file), so nothing here leaks into code that runs on other processors.

#include "kernels/batchkernels.h"
#include "kernels/plotqueue.h"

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

#define QM_AVX512 __attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma,bmi,bmi2,popcnt")))
#define QM_KERNEL inline __attribute__((always_inline)) QM_AVX512

namespace qm::batch {
namespace avx512 {

constexpr int kLanes = 8;
constexpr int kPlotGroup = 2; // two vectors' pixels fill one vector of int32

using U64 [[gnu::vector_size(64)]] = std::uint64_t;
using F64 = __m512d;
using Pix = __m512i;
using Mask = __mmask16;
using Bound = __m512i;

QM_KERNEL __m512i bits(U64 v) {
    return __m512i(v);
}

QM_KERNEL U64 loadWords(const std::uint64_t* p) {
    return U64(_mm512_load_si512(p));
}

QM_KERNEL void storeWords(std::uint64_t* p, U64 v) {
    _mm512_store_si512(p, bits(v));
}

QM_KERNEL F64 unit(U64 r) {
    const __m512i one_to_two =
        _mm512_or_si512(_mm512_srli_epi64(bits(r), 12), _mm512_set1_epi64(0x3FF0000000000000ll));
    return _mm512_sub_pd(_mm512_castsi512_pd(one_to_two), _mm512_set1_pd(1.0));
}

QM_KERNEL F64 splat(double d) {
    return _mm512_set1_pd(d);
}

QM_KERNEL F64 mul(F64 a, F64 b) {
    return _mm512_mul_pd(a, b);
}

QM_KERNEL F64 fmadd(F64 a, F64 b, F64 c) {
    return _mm512_fmadd_pd(a, b, c);
}

QM_KERNEL U64 mapCount(std::uint32_t n) {
    return U64(_mm512_set1_epi64(n));
}

QM_KERNEL __m512i mapIndex(U64 r, U64 n) {
    return _mm512_srli_epi64(_mm512_mul_epu32(_mm512_srli_epi64(bits(r), 32), bits(n)), 32);
}

QM_KERNEL Pix pixels(const F64* x) {
    return _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtpd_epi32(x[0])), _mm512_cvtpd_epi32(x[1]), 1);
}

QM_KERNEL Bound bound(int v) {
    return _mm512_set1_epi32(v);
}

QM_KERNEL Mask below(Pix p, Bound b) {
    return _mm512_cmplt_epu32_mask(p, b);
}

QM_KERNEL Pix offset(Pix ix, Pix iy, Bound w) {
    return _mm512_add_epi32(_mm512_mullo_epi32(iy, w), ix);
}

template <int PerStep> using Plots = PlotQueue<PerStep>;

// Queues the lanes of p that `on` selects, in order.
template <int PerStep, class Pixels>
QM_KERNEL void plot(PlotQueue<PerStep>& queue, const Pixels&, Pix p, Mask on) {
    _mm512_storeu_si512(queue.tail(), _mm512_maskz_compress_epi32(on, p));
    queue.added(unsigned(__builtin_popcount(on)));
}

#include "kernels/generic/batchloop.h"

// Coefficient tables held in registers, `Regs` vectors of eight entries per coefficient. Reading
// them from memory at every step instead measured at half the speed.
template <int Regs> struct Tables {
    __m512d t[6][Regs];
    QM_KERNEL explicit Tables(const MapTable& m) {
        const double* column[6] = {m.a(), m.b(), m.e(), m.c(), m.d(), m.f()};
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < Regs; ++j)
                t[k][j] = _mm512_loadu_pd(column[k] + 8 * j);
    }
};

// Up to 8 maps: a one-table permute per coefficient.
struct Select8 : Tables<1> {
    static constexpr std::uint32_t kMaxMaps = 8;
    QM_KERNEL explicit Select8(const MapTable& m) : Tables(m) {}
    QM_KERNEL Coefs operator()(__m512i m) const {
        return {pick(0, m), pick(1, m), pick(2, m), pick(3, m), pick(4, m), pick(5, m)};
    }
    QM_KERNEL __m512d pick(int k, __m512i m) const { return _mm512_permutexvar_pd(m, t[k][0]); }
};

// Up to 16 maps: a two-table permute per coefficient.
struct Select16 : Tables<2> {
    static constexpr std::uint32_t kMaxMaps = 16;
    QM_KERNEL explicit Select16(const MapTable& m) : Tables(m) {}
    QM_KERNEL Coefs operator()(__m512i m) const {
        return {pick(0, m), pick(1, m), pick(2, m), pick(3, m), pick(4, m), pick(5, m)};
    }
    QM_KERNEL __m512d pick(int k, __m512i m) const { return _mm512_permutex2var_pd(t[k][0], m, t[k][1]); }
};

// Up to 32 maps: two two-table permutes per coefficient, bit 4 of the map's number choosing between
// them. (Four one-table permutes and three blends measured slower.)
struct Select32 : Tables<4> {
    static constexpr std::uint32_t kMaxMaps = 32;
    QM_KERNEL explicit Select32(const MapTable& m) : Tables(m) {}
    QM_KERNEL Coefs operator()(__m512i m) const {
        const __mmask8 high = _mm512_test_epi64_mask(m, _mm512_set1_epi64(16));
        return {pick(0, m, high), pick(1, m, high), pick(2, m, high),
                pick(3, m, high), pick(4, m, high), pick(5, m, high)};
    }
    QM_KERNEL __m512d pick(int k, __m512i m, __mmask8 high) const {
        return _mm512_mask_blend_pd(high, _mm512_permutex2var_pd(t[k][0], m, t[k][1]),
                                    _mm512_permutex2var_pd(t[k][2], m, t[k][3]));
    }
};

// Any number of maps: one gather per coefficient.
struct SelectAny {
    static constexpr std::uint32_t kMaxMaps = UINT32_MAX;
    const double *a, *b, *e, *c, *d, *f;
    QM_KERNEL explicit SelectAny(const MapTable& t)
        : a(t.a()), b(t.b()), e(t.e()), c(t.c()), d(t.d()), f(t.f()) {}
    QM_KERNEL Coefs operator()(__m512i m) const {
        return {_mm512_i64gather_pd(m, a, 8), _mm512_i64gather_pd(m, b, 8), _mm512_i64gather_pd(m, e, 8),
                _mm512_i64gather_pd(m, c, 8), _mm512_i64gather_pd(m, d, 8), _mm512_i64gather_pd(m, f, 8)};
    }
};

} // namespace avx512

#define QM_KERNELS_FOR(T)                                                                                    \
    QM_AVX512 void roundsAvx512(const MapTable& t, Streams& st, T out, std::uint64_t count) {                \
        avx512::rounds<2, avx512::Select8, avx512::Select16, avx512::Select32, avx512::SelectAny>(           \
            t, st, out, count);                                                                              \
    }
QM_FOR_EACH_TARGET(QM_KERNELS_FOR)
#undef QM_KERNELS_FOR

} // namespace qm::batch

#undef QM_KERNEL
#undef QM_AVX512

#else

namespace qm::batch {
// Never chosen: the path is reported unsupported.
#define QM_KERNELS_FOR(T)                                                                                    \
    void roundsAvx512(const MapTable& t, Streams& st, T out, std::uint64_t rounds) {                         \
        roundsScalar(t, st, out, rounds);                                                                    \
    }
QM_FOR_EACH_TARGET(QM_KERNELS_FOR)
#undef QM_KERNELS_FOR
} // namespace qm::batch

#endif
