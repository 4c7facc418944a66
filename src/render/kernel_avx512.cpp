// The AVX-512 batch kernel: sixteen streams as two vectors of eight double lanes, stepped together so
// that one vector's fused multiply-adds fill the other's latency. Compiled for AVX-512 function by
// function (never for the whole file), so nothing here leaks into code that runs on other processors.

#include "render/batchkernels.h"
#include "render/plotqueue.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)

// GCC 12 reports its own "undefined" register placeholders in these headers as maybe uninitialised
// (GCC bug 105593); the warning is about the header, not this code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#define QM_AVX512 __attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma,bmi,bmi2,popcnt")))
#define QM_AVX512_INLINE inline __attribute__((always_inline)) QM_AVX512

namespace qm::batch {
namespace {

struct Gen {
    __m512i s0, s1, s2, s3;
};

QM_AVX512_INLINE Gen loadGen(const Streams& st, int first) {
    return {_mm512_load_si512(&st.s[0][first]), _mm512_load_si512(&st.s[1][first]),
            _mm512_load_si512(&st.s[2][first]), _mm512_load_si512(&st.s[3][first])};
}

QM_AVX512_INLINE void storeGen(Streams& st, int first, const Gen& g) {
    _mm512_store_si512(&st.s[0][first], g.s0);
    _mm512_store_si512(&st.s[1][first], g.s1);
    _mm512_store_si512(&st.s[2][first], g.s2);
    _mm512_store_si512(&st.s[3][first], g.s3);
}

// xoshiro256+ in every lane.
QM_AVX512_INLINE __m512i next(Gen& g) {
    const __m512i result = _mm512_add_epi64(g.s0, g.s3);
    const __m512i t = _mm512_slli_epi64(g.s1, 17);
    g.s2 = _mm512_xor_si512(g.s2, g.s0);
    g.s3 = _mm512_xor_si512(g.s3, g.s1);
    g.s1 = _mm512_xor_si512(g.s1, g.s2);
    g.s0 = _mm512_xor_si512(g.s0, g.s3);
    g.s2 = _mm512_xor_si512(g.s2, t);
    g.s3 = _mm512_rol_epi64(g.s3, 45);
    return result;
}

QM_AVX512_INLINE __m512d unit(__m512i r) {
    const __m512i bits = _mm512_or_si512(_mm512_srli_epi64(r, 12), _mm512_set1_epi64(0x3FF0000000000000ll));
    return _mm512_sub_pd(_mm512_castsi512_pd(bits), _mm512_set1_pd(1.0));
}

QM_AVX512_INLINE __m512i mapIndex(__m512i r, __m512i n) {
    return _mm512_srli_epi64(_mm512_mul_epu32(_mm512_srli_epi64(r, 32), n), 32);
}

struct Coefs {
    __m512d a, b, e, c, d, f;
};

// Coefficient tables held in registers, `Regs` vectors of eight entries per coefficient. Reading
// them from memory at every step instead measured at half the speed.
template <int Regs> struct Tables {
    __m512d t[6][Regs];
    QM_AVX512_INLINE explicit Tables(const MapTable& m) {
        const double* column[6] = {m.a(), m.b(), m.e(), m.c(), m.d(), m.f()};
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < Regs; ++j)
                t[k][j] = _mm512_loadu_pd(column[k] + 8 * j);
    }
};

// Up to 8 maps: a one-table permute per coefficient.
struct Select8 : Tables<1> {
    QM_AVX512_INLINE explicit Select8(const MapTable& m) : Tables(m) {}
    QM_AVX512_INLINE Coefs operator()(__m512i m) const {
        return {pick(0, m), pick(1, m), pick(2, m), pick(3, m), pick(4, m), pick(5, m)};
    }
    QM_AVX512_INLINE __m512d pick(int k, __m512i m) const { return _mm512_permutexvar_pd(m, t[k][0]); }
};

// Up to 16 maps: a two-table permute per coefficient.
struct Select16 : Tables<2> {
    QM_AVX512_INLINE explicit Select16(const MapTable& m) : Tables(m) {}
    QM_AVX512_INLINE Coefs operator()(__m512i m) const {
        return {pick(0, m), pick(1, m), pick(2, m), pick(3, m), pick(4, m), pick(5, m)};
    }
    QM_AVX512_INLINE __m512d pick(int k, __m512i m) const {
        return _mm512_permutex2var_pd(t[k][0], m, t[k][1]);
    }
};

// Up to 32 maps: two two-table permutes per coefficient, bit 4 of the map's number choosing between
// them. (Four one-table permutes and three blends measured slower.)
struct Select32 : Tables<4> {
    QM_AVX512_INLINE explicit Select32(const MapTable& m) : Tables(m) {}
    QM_AVX512_INLINE Coefs operator()(__m512i m) const {
        const __mmask8 high = _mm512_test_epi64_mask(m, _mm512_set1_epi64(16));
        return {pick(0, m, high), pick(1, m, high), pick(2, m, high),
                pick(3, m, high), pick(4, m, high), pick(5, m, high)};
    }
    QM_AVX512_INLINE __m512d pick(int k, __m512i m, __mmask8 high) const {
        return _mm512_mask_blend_pd(high, _mm512_permutex2var_pd(t[k][0], m, t[k][1]),
                                    _mm512_permutex2var_pd(t[k][2], m, t[k][3]));
    }
};

// Any number of maps: one gather per coefficient.
struct SelectAny {
    const double *a, *b, *e, *c, *d, *f;
    QM_AVX512_INLINE explicit SelectAny(const MapTable& t)
        : a(t.a()), b(t.b()), e(t.e()), c(t.c()), d(t.d()), f(t.f()) {}
    QM_AVX512_INLINE Coefs operator()(__m512i m) const {
        return {_mm512_i64gather_pd(m, a, 8), _mm512_i64gather_pd(m, b, 8), _mm512_i64gather_pd(m, e, 8),
                _mm512_i64gather_pd(m, c, 8), _mm512_i64gather_pd(m, d, 8), _mm512_i64gather_pd(m, f, 8)};
    }
};

QM_AVX512_INLINE void step(const Coefs& k, __m512d& x, __m512d& y) {
    const __m512d nx = _mm512_fmadd_pd(k.a, x, _mm512_fmadd_pd(k.b, y, k.e));
    const __m512d ny = _mm512_fmadd_pd(k.c, x, _mm512_fmadd_pd(k.d, y, k.f));
    x = nx;
    y = ny;
}

// Queues the sixteen lanes' points that lie on the surface.
QM_AVX512_INLINE void queuePlots(PlotQueue<16>& queue, __m512i w, __m512i h, __m512d x0, __m512d y0,
                                 __m512d x1, __m512d y1) {
    const __m512i ix =
        _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtpd_epi32(x0)), _mm512_cvtpd_epi32(x1), 1);
    const __m512i iy =
        _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtpd_epi32(y0)), _mm512_cvtpd_epi32(y1), 1);
    const __mmask16 on = _mm512_cmplt_epu32_mask(ix, w) & _mm512_cmplt_epu32_mask(iy, h);
    const __m512i pos = _mm512_add_epi32(_mm512_mullo_epi32(iy, w), ix);
    _mm512_storeu_si512(queue.tail(), _mm512_maskz_compress_epi32(on, pos));
    queue.added(unsigned(__builtin_popcount(on)));
}

template <class Select>
QM_AVX512_INLINE void rounds(const MapTable& t, Streams& st, Target out, std::uint64_t count) {
    static_assert(kStreams == 16);
    const Select pick(t);
    const __m512i n = _mm512_set1_epi64(t.n);
    const __m512i w = _mm512_set1_epi32(out.w), h = _mm512_set1_epi32(out.h);
    const __m512d wd = _mm512_set1_pd(out.w), hd = _mm512_set1_pd(out.h);
    PlotQueue<16> queue;
    Gen g0 = loadGen(st, 0), g1 = loadGen(st, 8);
    for (std::uint64_t r = 0; r < count; ++r) {
        __m512d x0 = _mm512_mul_pd(unit(next(g0)), wd), x1 = _mm512_mul_pd(unit(next(g1)), wd);
        __m512d y0 = _mm512_mul_pd(unit(next(g0)), hd), y1 = _mm512_mul_pd(unit(next(g1)), hd);
        for (int i = 0; i < kWarmup; ++i) {
            step(pick(mapIndex(next(g0), n)), x0, y0);
            step(pick(mapIndex(next(g1), n)), x1, y1);
        }
        for (int i = kWarmup; i < kSteps;) {
            const int end = std::min(kSteps, i + PlotQueue<16>::kStepsPerChunk);
            for (; i < end; ++i) {
                step(pick(mapIndex(next(g0), n)), x0, y0);
                step(pick(mapIndex(next(g1), n)), x1, y1);
                queuePlots(queue, w, h, x0, y0, x1, y1);
                queue.drainSome(out.bits);
            }
            queue.endChunk(out.bits);
        }
    }
    queue.finish(out.bits);
    storeGen(st, 0, g0);
    storeGen(st, 8, g1);
}

} // namespace

QM_AVX512 void roundsAvx512(const MapTable& t, Streams& st, Target out, std::uint64_t count) {
    if (t.n <= 8)
        rounds<Select8>(t, st, out, count);
    else if (t.n <= 16)
        rounds<Select16>(t, st, out, count);
    else if (t.n <= 32)
        rounds<Select32>(t, st, out, count);
    else
        rounds<SelectAny>(t, st, out, count);
}

} // namespace qm::batch

#else

namespace qm::batch {
void roundsAvx512(const MapTable& t, Streams& st, Target out, std::uint64_t rounds) {
    roundsScalar(t, st, out, rounds); // never chosen: the path is reported unsupported
}
} // namespace qm::batch

#endif
