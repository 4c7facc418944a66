// The AVX2 batch kernel: streams as vectors of four double lanes, two vectors stepped together so that
// one vector's fused multiply-adds fill the other's latency; the sixteen streams take two passes.
// Compiled for AVX2 function by function, never for the whole file.

#include "render/batchkernels.h"
#include "render/plotqueue.h"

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
#define QM_AVX2_INLINE inline __attribute__((always_inline)) QM_AVX2

namespace qm::batch {
namespace {

struct Gen {
    __m256i s0, s1, s2, s3;
};

QM_AVX2_INLINE __m256i loadWord(const Streams& st, int word, int first) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(&st.s[word][first]));
}

QM_AVX2_INLINE Gen loadGen(const Streams& st, int first) {
    return {loadWord(st, 0, first), loadWord(st, 1, first), loadWord(st, 2, first), loadWord(st, 3, first)};
}

QM_AVX2_INLINE void storeGen(Streams& st, int first, const Gen& g) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(&st.s[0][first]), g.s0);
    _mm256_store_si256(reinterpret_cast<__m256i*>(&st.s[1][first]), g.s1);
    _mm256_store_si256(reinterpret_cast<__m256i*>(&st.s[2][first]), g.s2);
    _mm256_store_si256(reinterpret_cast<__m256i*>(&st.s[3][first]), g.s3);
}

// xoshiro256+ in every lane.
QM_AVX2_INLINE __m256i next(Gen& g) {
    const __m256i result = _mm256_add_epi64(g.s0, g.s3);
    const __m256i t = _mm256_slli_epi64(g.s1, 17);
    g.s2 = _mm256_xor_si256(g.s2, g.s0);
    g.s3 = _mm256_xor_si256(g.s3, g.s1);
    g.s1 = _mm256_xor_si256(g.s1, g.s2);
    g.s0 = _mm256_xor_si256(g.s0, g.s3);
    g.s2 = _mm256_xor_si256(g.s2, t);
    g.s3 = _mm256_or_si256(_mm256_slli_epi64(g.s3, 45), _mm256_srli_epi64(g.s3, 64 - 45));
    return result;
}

QM_AVX2_INLINE __m256d unit(__m256i r) {
    const __m256i bits = _mm256_or_si256(_mm256_srli_epi64(r, 12), _mm256_set1_epi64x(0x3FF0000000000000ll));
    return _mm256_sub_pd(_mm256_castsi256_pd(bits), _mm256_set1_pd(1.0));
}

QM_AVX2_INLINE __m256i mapIndex(__m256i r, __m256i n) {
    return _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(r, 32), n), 32);
}

struct Coefs {
    __m256d a, b, e, c, d, f;
};

// The dword pair (2m, 2m + 1) in each 64-bit lane: selects double m with an eight-dword permute.
QM_AVX2_INLINE __m256i pairIndex(__m256i m) {
    const __m256i twice = _mm256_add_epi64(m, m);
    return _mm256_or_si256(_mm256_or_si256(twice, _mm256_slli_epi64(twice, 32)),
                           _mm256_set1_epi64x(0x100000000ll));
}

QM_AVX2_INLINE __m256d permute(__m256d table, __m256i pair) {
    return _mm256_castsi256_pd(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(table), pair));
}

// Up to 4 maps: every coefficient array sits in one register.
struct Select4 {
    __m256d a, b, e, c, d, f;
    QM_AVX2_INLINE explicit Select4(const MapTable& t)
        : a(_mm256_loadu_pd(t.a())), b(_mm256_loadu_pd(t.b())), e(_mm256_loadu_pd(t.e())),
          c(_mm256_loadu_pd(t.c())), d(_mm256_loadu_pd(t.d())), f(_mm256_loadu_pd(t.f())) {}
    QM_AVX2_INLINE Coefs operator()(__m256i m) const {
        const __m256i p = pairIndex(m);
        return {permute(a, p), permute(b, p), permute(e, p), permute(c, p), permute(d, p), permute(f, p)};
    }
};

// Up to 8 maps: two registers per array, the lane's bit 2 choosing between them.
struct Select8 {
    __m256d a0, a1, b0, b1, e0, e1, c0, c1, d0, d1, f0, f1;
    QM_AVX2_INLINE explicit Select8(const MapTable& t)
        : a0(_mm256_loadu_pd(t.a())), a1(_mm256_loadu_pd(t.a() + 4)), b0(_mm256_loadu_pd(t.b())),
          b1(_mm256_loadu_pd(t.b() + 4)), e0(_mm256_loadu_pd(t.e())), e1(_mm256_loadu_pd(t.e() + 4)),
          c0(_mm256_loadu_pd(t.c())), c1(_mm256_loadu_pd(t.c() + 4)), d0(_mm256_loadu_pd(t.d())),
          d1(_mm256_loadu_pd(t.d() + 4)), f0(_mm256_loadu_pd(t.f())), f1(_mm256_loadu_pd(t.f() + 4)) {}
    QM_AVX2_INLINE Coefs operator()(__m256i m) const {
        const __m256i p = pairIndex(m);                                     // uses bits 0..1 of m
        const __m256d high = _mm256_castsi256_pd(_mm256_slli_epi64(m, 61)); // bit 2 as the sign
        return {pick(a0, a1, p, high), pick(b0, b1, p, high), pick(e0, e1, p, high),
                pick(c0, c1, p, high), pick(d0, d1, p, high), pick(f0, f1, p, high)};
    }
    static QM_AVX2_INLINE __m256d pick(__m256d lo, __m256d hi, __m256i p, __m256d high) {
        return _mm256_blendv_pd(permute(lo, p), permute(hi, p), high);
    }
};

// Any number of maps: one gather per coefficient.
struct SelectAny {
    const double *a, *b, *e, *c, *d, *f;
    QM_AVX2_INLINE explicit SelectAny(const MapTable& t)
        : a(t.a()), b(t.b()), e(t.e()), c(t.c()), d(t.d()), f(t.f()) {}
    QM_AVX2_INLINE Coefs operator()(__m256i m) const {
        return {_mm256_i64gather_pd(a, m, 8), _mm256_i64gather_pd(b, m, 8), _mm256_i64gather_pd(e, m, 8),
                _mm256_i64gather_pd(c, m, 8), _mm256_i64gather_pd(d, m, 8), _mm256_i64gather_pd(f, m, 8)};
    }
};

QM_AVX2_INLINE void step(const Coefs& k, __m256d& x, __m256d& y) {
    const __m256d nx = _mm256_fmadd_pd(k.a, x, _mm256_fmadd_pd(k.b, y, k.e));
    const __m256d ny = _mm256_fmadd_pd(k.c, x, _mm256_fmadd_pd(k.d, y, k.f));
    x = nx;
    y = ny;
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

// Queues the eight lanes' points that lie on the surface.
QM_AVX2_INLINE void queuePlots(PlotQueue<8>& queue, __m256i wBiased, __m256i hBiased, __m256d x0, __m256d y0,
                               __m256d x1, __m256d y1) {
    const __m256i ix = _mm256_set_m128i(_mm256_cvtpd_epi32(x1), _mm256_cvtpd_epi32(x0));
    const __m256i iy = _mm256_set_m128i(_mm256_cvtpd_epi32(y1), _mm256_cvtpd_epi32(y0));
    // Unsigned v < w as a signed compare of both sides shifted by 2^31.
    const __m256i bias = _mm256_set1_epi32(INT32_MIN);
    const __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(wBiased, _mm256_xor_si256(ix, bias)),
                                            _mm256_cmpgt_epi32(hBiased, _mm256_xor_si256(iy, bias)));
    const unsigned on = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(inside)));
    const __m256i pos = _mm256_add_epi32(_mm256_mullo_epi32(iy, _mm256_xor_si256(wBiased, bias)), ix);
    const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(kCompress.lanes[on]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(queue.tail()), _mm256_permutevar8x32_epi32(pos, order));
    queue.added(unsigned(__builtin_popcount(on)));
}

template <class Select>
QM_AVX2_INLINE void rounds(const MapTable& t, Streams& st, Target out, std::uint64_t count) {
    static_assert(kStreams % 8 == 0);
    const Select pick(t);
    const __m256i n = _mm256_set1_epi64x(t.n);
    const __m256i wBiased = _mm256_set1_epi32(out.w ^ INT32_MIN),
                  hBiased = _mm256_set1_epi32(out.h ^ INT32_MIN);
    const __m256d wd = _mm256_set1_pd(out.w), hd = _mm256_set1_pd(out.h);
    PlotQueue<8> queue;
    for (int first = 0; first < kStreams; first += 8) {
        Gen g0 = loadGen(st, first), g1 = loadGen(st, first + 4);
        for (std::uint64_t r = 0; r < count; ++r) {
            __m256d x0 = _mm256_mul_pd(unit(next(g0)), wd), x1 = _mm256_mul_pd(unit(next(g1)), wd);
            __m256d y0 = _mm256_mul_pd(unit(next(g0)), hd), y1 = _mm256_mul_pd(unit(next(g1)), hd);
            for (int i = 0; i < kWarmup; ++i) {
                step(pick(mapIndex(next(g0), n)), x0, y0);
                step(pick(mapIndex(next(g1), n)), x1, y1);
            }
            for (int i = kWarmup; i < kSteps;) {
                const int end = std::min(kSteps, i + PlotQueue<8>::kStepsPerChunk);
                for (; i < end; ++i) {
                    step(pick(mapIndex(next(g0), n)), x0, y0);
                    step(pick(mapIndex(next(g1), n)), x1, y1);
                    queuePlots(queue, wBiased, hBiased, x0, y0, x1, y1);
                    queue.drainSome(out.bits);
                }
                queue.endChunk(out.bits);
            }
        }
        storeGen(st, first, g0);
        storeGen(st, first + 4, g1);
    }
    queue.finish(out.bits);
}

} // namespace

QM_AVX2 void roundsAvx2(const MapTable& t, Streams& st, Target out, std::uint64_t count) {
    if (t.n <= 4)
        rounds<Select4>(t, st, out, count);
    else if (t.n <= 8)
        rounds<Select8>(t, st, out, count);
    else
        rounds<SelectAny>(t, st, out, count);
}

} // namespace qm::batch

#else

namespace qm::batch {
void roundsAvx2(const MapTable& t, Streams& st, Target out, std::uint64_t rounds) {
    roundsScalar(t, st, out, rounds); // never chosen: the path is reported unsupported
}
} // namespace qm::batch

#endif
