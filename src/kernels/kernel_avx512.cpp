// The AVX-512 batch kernel: sixteen streams as two vectors of eight double lanes, stepped together so
// that one vector's fused multiply-adds fill the other's latency. Compiled for AVX-512 function by
// function (never for the whole file), so nothing here leaks into code that runs on other processors.

#include "kernels/batchkernels.h"
#include "kernels/flamekernels.h"
#include "kernels/plotqueue.h"

#include "platform/xoshiro.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <type_traits>

#if defined(__x86_64__) && defined(__GNUC__)

// GCC 12 reports its own "undefined" register placeholders in these headers as maybe uninitialised
// (GCC bug 105593); the warning is about the header, not this code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#define QM_AVX512 __attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma,bmi,bmi2,popcnt")))
#define QM_KERNEL inline __attribute__((always_inline)) QM_AVX512
#define QM_KERNEL_APART __attribute__((noinline)) QM_AVX512 // a kernel function called, not inlined

// SLEEF's functions of 8 doubles (within 1 ULP), declared here with the instruction set they need:
// sleef.h declares them only in a file compiled for it as a whole.
struct SleefPair8 {
    __m512d s, c;
};
extern "C" {
QM_AVX512 __m512d Sleef_sind8_u10avx512f(__m512d);
QM_AVX512 __m512d Sleef_cosd8_u10avx512f(__m512d);
QM_AVX512 SleefPair8 Sleef_sincosd8_u10avx512f(__m512d);
QM_AVX512 __m512d Sleef_expd8_u10avx512f(__m512d);
QM_AVX512 __m512d Sleef_logd8_u10avx512f(__m512d);
QM_AVX512 __m512d Sleef_atan2d8_u10avx512f(__m512d, __m512d);
QM_AVX512 __m512d Sleef_powd8_u10avx512f(__m512d, __m512d);
QM_AVX512 __m512d Sleef_tand8_u10avx512f(__m512d);
QM_AVX512 __m512d Sleef_sinhd8_u10avx512f(__m512d);
QM_AVX512 __m512d Sleef_coshd8_u10avx512f(__m512d);
QM_AVX512 __m512d Sleef_acosd8_u10avx512f(__m512d);
QM_AVX512 __m512d Sleef_log10d8_u10avx512f(__m512d);
}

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

QM_KERNEL Pix payloads(const U64* c) {
    return _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi64_epi32(bits(c[0]))),
                              _mm512_cvtepi64_epi32(bits(c[1])), 1);
}

QM_KERNEL void storePix(std::uint32_t* p, Pix v) {
    _mm512_store_si512(p, v);
}

QM_KERNEL unsigned maskBits(Mask m) {
    return m;
}

template <int PerStep, bool Payload> using Plots = PlotQueue<PerStep, Payload>;

// Queues the lanes of p that `on` selects, in order.
template <int PerStep, class Pixels>
QM_KERNEL void plot(PlotQueue<PerStep, false>& queue, const Pixels&, Pix p, Mask on) {
    _mm512_storeu_si512(queue.tail(), _mm512_maskz_compress_epi32(on, p));
    queue.added(unsigned(__builtin_popcount(on)));
}

// The same, each lane's payload beside it.
template <int PerStep, class Pixels>
QM_KERNEL void plot(PlotQueue<PerStep, true>& queue, const Pixels&, Pix p, Pix payload, Mask on) {
    _mm512_storeu_si512(queue.tail(), _mm512_maskz_compress_epi32(on, p));
    _mm512_storeu_si512(queue.payloadTail(), _mm512_maskz_compress_epi32(on, payload));
    queue.added(unsigned(__builtin_popcount(on)));
}

#include "kernels/generic/batchloop.h"

// The alias table's choice: for up to 8 maps its two columns sit in registers, one permute each; else
// they are gathered.
template <std::uint32_t MaxMaps> struct Chooser<WeightedChoice, MaxMaps> {
    static constexpr bool kInRegisters = MaxMaps <= 8;
    __m512i keep, alias;
    const std::uint64_t *keepTable, *aliasTable;
    QM_KERNEL explicit Chooser(const MapTable& t)
        : keep(_mm512_loadu_si512(t.keep.data())), alias(_mm512_loadu_si512(t.alias.data())),
          keepTable(t.keep.data()), aliasTable(t.alias.data()) {}
    QM_KERNEL __m512i operator()(U64 r, U64 n) const {
        const __m512i product = _mm512_mul_epu32(_mm512_srli_epi64(bits(r), 32), bits(n));
        const __m512i bucket = _mm512_srli_epi64(product, 32);
        const __m512i low = _mm512_and_si512(product, _mm512_set1_epi64(0xFFFFFFFFll));
        __m512i keeps, aliases;
        if constexpr (kInRegisters) {
            keeps = _mm512_permutexvar_epi64(bucket, keep);
            aliases = _mm512_permutexvar_epi64(bucket, alias);
        } else {
            keeps = _mm512_i64gather_epi64(bucket, keepTable, 8);
            aliases = _mm512_i64gather_epi64(bucket, aliasTable, 8);
        }
        return _mm512_mask_blend_epi64(_mm512_cmplt_epu64_mask(low, keeps), aliases, bucket);
    }
};

// Coefficient tables held in registers, `Regs` vectors of eight entries per coefficient. Reading
// them from memory at every step instead measured at half the speed.
// The colour column likewise, used only by targets with a colour payload.
template <int Regs> struct Tables {
    __m512d t[6][Regs];
    __m512i g[Regs];
    QM_KERNEL explicit Tables(const MapTable& m) {
        const double* column[6] = {m.a(), m.b(), m.e(), m.c(), m.d(), m.f()};
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < Regs; ++j)
                t[k][j] = _mm512_loadu_pd(column[k] + 8 * j);
        for (int j = 0; j < Regs; ++j)
            g[j] = _mm512_loadu_si512(m.colour.data() + 8 * j);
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
    QM_KERNEL U64 colour(__m512i m) const { return U64(_mm512_permutexvar_epi64(m, g[0])); }
};

// Up to 16 maps: a two-table permute per coefficient.
struct Select16 : Tables<2> {
    static constexpr std::uint32_t kMaxMaps = 16;
    QM_KERNEL explicit Select16(const MapTable& m) : Tables(m) {}
    QM_KERNEL Coefs operator()(__m512i m) const {
        return {pick(0, m), pick(1, m), pick(2, m), pick(3, m), pick(4, m), pick(5, m)};
    }
    QM_KERNEL __m512d pick(int k, __m512i m) const { return _mm512_permutex2var_pd(t[k][0], m, t[k][1]); }
    QM_KERNEL U64 colour(__m512i m) const { return U64(_mm512_permutex2var_epi64(g[0], m, g[1])); }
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
    QM_KERNEL U64 colour(__m512i m) const {
        const __mmask8 high = _mm512_test_epi64_mask(m, _mm512_set1_epi64(16));
        return U64(_mm512_mask_blend_epi64(high, _mm512_permutex2var_epi64(g[0], m, g[1]),
                                           _mm512_permutex2var_epi64(g[2], m, g[3])));
    }
};

// Any number of maps: one gather per coefficient.
struct SelectAny {
    static constexpr std::uint32_t kMaxMaps = UINT32_MAX;
    const double *a, *b, *e, *c, *d, *f;
    const std::uint64_t* g;
    QM_KERNEL explicit SelectAny(const MapTable& t)
        : a(t.a()), b(t.b()), e(t.e()), c(t.c()), d(t.d()), f(t.f()), g(t.colour.data()) {}
    QM_KERNEL U64 colour(__m512i m) const { return U64(_mm512_i64gather_epi64(m, g, 8)); }
    QM_KERNEL Coefs operator()(__m512i m) const {
        return {_mm512_i64gather_pd(m, a, 8), _mm512_i64gather_pd(m, b, 8), _mm512_i64gather_pd(m, e, 8),
                _mm512_i64gather_pd(m, c, 8), _mm512_i64gather_pd(m, d, 8), _mm512_i64gather_pd(m, f, 8)};
    }
};

// The flame step's functions: SLEEF's, and the instruction set's square root and roundings.
QM_KERNEL F64 vsqrt(F64 v) {
    return _mm512_sqrt_pd(v);
}
QM_KERNEL F64 vsin(F64 v) {
    return Sleef_sind8_u10avx512f(v);
}
QM_KERNEL F64 vcos(F64 v) {
    return Sleef_cosd8_u10avx512f(v);
}
QM_KERNEL F64 vexp(F64 v) {
    return Sleef_expd8_u10avx512f(v);
}
QM_KERNEL F64 vlog(F64 v) {
    return Sleef_logd8_u10avx512f(v);
}
QM_KERNEL F64 vtrunc(F64 v) {
    return _mm512_roundscale_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}
QM_KERNEL F64 vfloor(F64 v) {
    return _mm512_roundscale_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}
QM_KERNEL F64 vatan2(F64 y, F64 x) {
    return Sleef_atan2d8_u10avx512f(y, x);
}
QM_KERNEL F64 vpow(F64 x, F64 y) {
    return Sleef_powd8_u10avx512f(x, y);
}
QM_KERNEL void vsincos(F64 v, F64& s, F64& c) {
    const SleefPair8 both = Sleef_sincosd8_u10avx512f(v);
    s = both.s, c = both.c;
}
QM_KERNEL F64 vtan(F64 v) {
    return Sleef_tand8_u10avx512f(v);
}
QM_KERNEL F64 vsinh(F64 v) {
    return Sleef_sinhd8_u10avx512f(v);
}
QM_KERNEL F64 vcosh(F64 v) {
    return Sleef_coshd8_u10avx512f(v);
}
QM_KERNEL F64 vacos(F64 v) {
    return Sleef_acosd8_u10avx512f(v);
}
QM_KERNEL F64 vlog10(F64 v) {
    return Sleef_log10d8_u10avx512f(v);
}
QM_KERNEL F64 vround(F64 v) {
    return _mm512_roundscale_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

using M64 = decltype(F64{} < F64{});
QM_KERNEL bool anyLane(M64 m) {
    return _mm512_test_epi64_mask(__m512i(m), __m512i(m)) != 0;
}
// Up to 16 entries: two registers and one permute; more: a gather.
QM_KERNEL F64 lookup(const double* column, U64 i, int span) {
    if (span > 0 && span <= 16)
        return _mm512_permutex2var_pd(_mm512_loadu_pd(column), __m512i(i), _mm512_loadu_pd(column + 8));
    return _mm512_i64gather_pd(__m512i(i), column, 8);
}
// Field by field, from the columns; the record's padding past the last field as zeros (there is no
// column for it).
QM_KERNEL void lookupFields(const FlameTable& t, U64 i, int span, int count, F64* out) {
    for (int k = 0; k < count; ++k)
        out[k] = k < kFlameXformFields ? lookup(t.columns.data() + std::size_t(k) * t.stride, i, span)
                                       : splat(0.0);
}
QM_KERNEL U64 lookupChoice(const std::uint16_t* table, U64 i) {
    const __m256i words = _mm512_i64gather_epi32(__m512i(i), table, 2);
    return U64(_mm512_cvtepu32_epi64(_mm256_and_si256(words, _mm256_set1_epi32(0xFFFF))));
}

#include "kernels/generic/flamestep.h"

} // namespace avx512

namespace avx512 {
// Carries the instruction set from its first declaration, which the header's template does not.
template <class Choice, class T>
QM_AVX512 void roundsFor(const MapTable& t, Streams& st, T out, std::uint64_t count) {
    rounds<2, AffineStep, Choice, Select8, Select16, Select32, SelectAny>(t, st, out, count);
}
} // namespace avx512

namespace avx512 {
// Carry the instruction set from their first declarations, as roundsFor does.
QM_AVX512 void flameGroupsFor(const FlameTable& t, const FlameCells& cells, std::uint64_t first,
                              std::uint64_t last) {
    flameGroups<2>(t, cells, first, last);
}
QM_AVX512 void evaluateManyFor(VectorVariation kind, double weight, const double* params, const double* x,
                               const double* y, int n, std::uint64_t seed, double* outX, double* outY) {
    evaluateMany(kind, weight, params, x, y, n, seed, outX, outY);
}
} // namespace avx512

void flameGroupsAvx512(const FlameTable& t, const FlameCells& cells, std::uint64_t first,
                       std::uint64_t last) {
    static_assert(kFlameGroupAvx512 == 2 * avx512::kLanes);
    avx512::flameGroupsFor(t, cells, first, last);
}
void evaluateVectorAvx512(VectorVariation kind, double weight, const double* params, const double* x,
                          const double* y, int n, std::uint64_t seed, double* outX, double* outY) {
    avx512::evaluateManyFor(kind, weight, params, x, y, n, seed, outX, outY);
}

template <class Choice, class T>
void roundsAvx512(const MapTable& t, Streams& st, T out, std::uint64_t count) {
    avx512::roundsFor<Choice>(t, st, out, count);
}
#define QM_KERNELS_FOR(C, T) template void roundsAvx512<C, T>(const MapTable&, Streams&, T, std::uint64_t);
QM_FOR_EACH_KERNEL(QM_KERNELS_FOR)
#undef QM_KERNELS_FOR

} // namespace qm::batch

#undef QM_KERNEL
#undef QM_AVX512

#else

namespace qm::batch {
void flameGroupsAvx512(const FlameTable& t, const FlameCells& cells, std::uint64_t first,
                       std::uint64_t last) {
    flameGroupsScalar(t, cells, first, last);
}
void evaluateVectorAvx512(VectorVariation kind, double weight, const double* params, const double* x,
                          const double* y, int n, std::uint64_t seed, double* outX, double* outY) {
    evaluateVectorScalar(kind, weight, params, x, y, n, seed, outX, outY);
}
// Never chosen: the path is reported unsupported.
template <class Choice, class T>
void roundsAvx512(const MapTable& t, Streams& st, T out, std::uint64_t rounds) {
    roundsScalar<Choice>(t, st, out, rounds);
}
#define QM_KERNELS_FOR(C, T) template void roundsAvx512<C, T>(const MapTable&, Streams&, T, std::uint64_t);
QM_FOR_EACH_KERNEL(QM_KERNELS_FOR)
#undef QM_KERNELS_FOR
} // namespace qm::batch

#endif
