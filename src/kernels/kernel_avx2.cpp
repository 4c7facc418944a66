// The AVX2 batch kernel: streams as vectors of four double lanes, two vectors stepped together so that
// one vector's fused multiply-adds fill the other's latency; the sixteen streams take two passes.
// Compiled for AVX2 function by function, never for the whole file.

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

#define QM_AVX2 __attribute__((target("avx2,fma,bmi,bmi2,popcnt")))
#define QM_KERNEL inline __attribute__((always_inline)) QM_AVX2
#define QM_KERNEL_APART __attribute__((noinline)) QM_AVX2 // a kernel function called, not inlined

// SLEEF's functions of 4 doubles (within 1 ULP), declared here with the instruction set they need:
// sleef.h declares them only in a file compiled for it as a whole.
struct SleefPair4 {
    __m256d s, c;
};
extern "C" {
QM_AVX2 __m256d Sleef_sind4_u10avx2(__m256d);
QM_AVX2 __m256d Sleef_cosd4_u10avx2(__m256d);
QM_AVX2 SleefPair4 Sleef_sincosd4_u10avx2(__m256d);
QM_AVX2 __m256d Sleef_expd4_u10avx2(__m256d);
QM_AVX2 __m256d Sleef_logd4_u10avx2(__m256d);
QM_AVX2 __m256d Sleef_atan2d4_u10avx2(__m256d, __m256d);
QM_AVX2 __m256d Sleef_powd4_u10avx2(__m256d, __m256d);
QM_AVX2 __m256d Sleef_tand4_u10avx2(__m256d);
QM_AVX2 __m256d Sleef_sinhd4_u10avx2(__m256d);
QM_AVX2 __m256d Sleef_coshd4_u10avx2(__m256d);
QM_AVX2 __m256d Sleef_acosd4_u10avx2(__m256d);
QM_AVX2 __m256d Sleef_log10d4_u10avx2(__m256d);
}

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

// The map number of each lane sits in the lane's high dword, the low dword being the product's low
// half: the selectors below shape it as they need, each with fewer instructions than a shift to the
// low dword would cost on top.
QM_KERNEL __m256i mapIndex(U64 r, U64 n) {
    return _mm256_mul_epu32(_mm256_srli_epi64(bits(r), 32), bits(n));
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

// The low dwords of two vectors' lanes, in lane order.
QM_KERNEL Pix payloads(const U64* c) {
    const __m256i lowDwords = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    return _mm256_set_m128i(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bits(c[1]), lowDwords)),
                            _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bits(c[0]), lowDwords)));
}

QM_KERNEL void storePix(std::uint32_t* p, Pix v) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(p), v);
}

QM_KERNEL unsigned maskBits(Mask m) {
    return unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(m)));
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

template <int PerStep, bool Payload> using Plots = PlotQueue<PerStep, Payload>;

// Queues the lanes of p that `on` selects, in order.
template <int PerStep, class Pixels>
QM_KERNEL void plot(PlotQueue<PerStep, false>& queue, const Pixels&, Pix p, Mask on) {
    const unsigned lanes = maskBits(on);
    const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(kCompress.lanes[lanes]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(queue.tail()), _mm256_permutevar8x32_epi32(p, order));
    queue.added(unsigned(__builtin_popcount(lanes)));
}

// The same, each lane's payload beside it.
template <int PerStep, class Pixels>
QM_KERNEL void plot(PlotQueue<PerStep, true>& queue, const Pixels&, Pix p, Pix payload, Mask on) {
    const unsigned lanes = maskBits(on);
    const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(kCompress.lanes[lanes]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(queue.tail()), _mm256_permutevar8x32_epi32(p, order));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(queue.payloadTail()),
                        _mm256_permutevar8x32_epi32(payload, order));
    queue.added(unsigned(__builtin_popcount(lanes)));
}

#include "kernels/generic/batchloop.h"

// The alias table's choice, its entries gathered; the map number shaped as mapIndex shapes it (in the
// lane's high dword).
template <std::uint32_t MaxMaps> struct Chooser<WeightedChoice, MaxMaps> {
    const long long *keep, *alias;
    QM_KERNEL explicit Chooser(const MapTable& t)
        : keep(reinterpret_cast<const long long*>(t.keep.data())),
          alias(reinterpret_cast<const long long*>(t.alias.data())) {}
    QM_KERNEL __m256i operator()(U64 r, U64 n) const {
        const __m256i product = mapIndex(r, n);
        const __m256i bucket = _mm256_srli_epi64(product, 32);
        const __m256i own = _mm256_cmpgt_epi64(_mm256_i64gather_epi64(keep, bucket, 8),
                                               _mm256_and_si256(product, _mm256_set1_epi64x(0xFFFFFFFFll)));
        const __m256i chosen = _mm256_blendv_epi8(_mm256_i64gather_epi64(alias, bucket, 8), bucket, own);
        return _mm256_slli_epi64(chosen, 32);
    }
};

// The map number m (below 8) in both dwords of each 64-bit lane: an index for vpermd into a table that
// holds the low dwords of eight doubles and one that holds their high dwords.
QM_KERNEL __m256i bothDwords(__m256i number) {
    return _mm256_shuffle_epi32(number, 0xF5); // dwords 1, 1, 3, 3 of each half
}

// A table of up to eight doubles split into dwords: lo holds the low dwords of doubles 0..7, hi
// their high dwords. Up to four doubles fit one register: the low dwords of 0..3, then the high ones.
template <class Entry> QM_KERNEL __m256i splitDwords(const Entry* p) {
    static_assert(sizeof(Entry) == 8);
    return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                                       _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
}

// Up to 4 maps: every coefficient array sits in one register; one vpermd a coefficient.
struct Select4 {
    static constexpr std::uint32_t kMaxMaps = 4;
    __m256i t[7]; // a, b, e, c, d, f, colour
    QM_KERNEL explicit Select4(const MapTable& m)
        : t{splitDwords(m.a()), splitDwords(m.b()), splitDwords(m.e()),          splitDwords(m.c()),
            splitDwords(m.d()), splitDwords(m.f()), splitDwords(m.colour.data())} {}
    // Dwords (m, m + 4): the low and the high half of entry m.
    static QM_KERNEL __m256i halves(__m256i number) {
        return _mm256_or_si256(bothDwords(number), _mm256_set1_epi64x(0x400000000ll));
    }
    QM_KERNEL Coefs operator()(__m256i number) const {
        const __m256i q = halves(number);
        return {pick(0, q), pick(1, q), pick(2, q), pick(3, q), pick(4, q), pick(5, q)};
    }
    QM_KERNEL U64 colour(__m256i number) const { return U64(_mm256_castpd_si256(pick(6, halves(number)))); }
    QM_KERNEL __m256d pick(int k, __m256i q) const {
        return _mm256_castsi256_pd(_mm256_permutevar8x32_epi32(t[k], q));
    }
};

// Up to 8 maps: two registers per coefficient, its doubles' low dwords and high dwords; two vpermd and
// a dword blend a coefficient.
struct Select8 {
    static constexpr std::uint32_t kMaxMaps = 8;
    __m256i lo[7], hi[7]; // a, b, e, c, d, f, colour
    QM_KERNEL explicit Select8(const MapTable& m) {
        const double* column[6] = {m.a(), m.b(), m.e(), m.c(), m.d(), m.f()};
        for (int k = 0; k < 7; ++k) {
            const __m256i first = k < 6 ? splitDwords(column[k]) : splitDwords(m.colour.data());
            const __m256i second = k < 6 ? splitDwords(column[k] + 4) : splitDwords(m.colour.data() + 4);
            lo[k] = _mm256_permute2x128_si256(first, second, 0x20);
            hi[k] = _mm256_permute2x128_si256(first, second, 0x31);
        }
    }
    QM_KERNEL Coefs operator()(__m256i number) const {
        const __m256i q = bothDwords(number);
        return {pick(0, q), pick(1, q), pick(2, q), pick(3, q), pick(4, q), pick(5, q)};
    }
    QM_KERNEL U64 colour(__m256i number) const {
        return U64(_mm256_castpd_si256(pick(6, bothDwords(number))));
    }
    QM_KERNEL __m256d pick(int k, __m256i q) const {
        return _mm256_castsi256_pd(_mm256_blend_epi32(_mm256_permutevar8x32_epi32(lo[k], q),
                                                      _mm256_permutevar8x32_epi32(hi[k], q), 0xAA));
    }
};

// The alias table of up to 8 maps held in registers as Select4 and Select8 hold their coefficients
// (its keep and alias entries fetched by vpermd): two gathers a step cost more than all the rest of
// the choice. The same numbers as the gathering choice, so the same picture.
template <std::uint32_t MaxMaps>
requires(MaxMaps <= 8) struct Chooser<WeightedChoice, MaxMaps> {
    __m256i keepLo, keepHi, aliasLo, aliasHi; // entries 0..3 and 4..7, split as splitDwords splits them
    QM_KERNEL explicit Chooser(const MapTable& t) {
        const __m256i keepFirst = splitDwords(t.keep.data()), aliasFirst = splitDwords(t.alias.data());
        if constexpr (MaxMaps <= 4) {
            keepLo = keepFirst;
            aliasLo = aliasFirst;
            keepHi = aliasHi = _mm256_setzero_si256();
        } else { // the tables are padded to a multiple of kStreams entries
            const __m256i keepSecond = splitDwords(t.keep.data() + 4);
            const __m256i aliasSecond = splitDwords(t.alias.data() + 4);
            keepLo = _mm256_permute2x128_si256(keepFirst, keepSecond, 0x20);
            keepHi = _mm256_permute2x128_si256(keepFirst, keepSecond, 0x31);
            aliasLo = _mm256_permute2x128_si256(aliasFirst, aliasSecond, 0x20);
            aliasHi = _mm256_permute2x128_si256(aliasFirst, aliasSecond, 0x31);
        }
    }
    // Entry `bucket` (in both dwords of each lane) of the table split into lo and hi.
    static QM_KERNEL __m256i entry(__m256i lo, __m256i hi, __m256i bucket) {
        if constexpr (MaxMaps <= 4)
            return _mm256_permutevar8x32_epi32(lo, Select4::halves(bucket));
        else
            return _mm256_blend_epi32(_mm256_permutevar8x32_epi32(lo, bucket),
                                      _mm256_permutevar8x32_epi32(hi, bucket), 0xAA);
    }
    QM_KERNEL __m256i operator()(U64 r, U64 n) const {
        const __m256i product = mapIndex(r, n);
        const __m256i bucket = bothDwords(product);
        const __m256i own = _mm256_cmpgt_epi64(entry(keepLo, keepHi, bucket),
                                               _mm256_and_si256(product, _mm256_set1_epi64x(0xFFFFFFFFll)));
        const __m256i ownNumber = _mm256_andnot_si256(_mm256_set1_epi64x(0xFFFFFFFFll), product);
        const __m256i aliasNumber = _mm256_slli_epi64(entry(aliasLo, aliasHi, bucket), 32);
        return _mm256_blendv_epi8(aliasNumber, ownNumber, own);
    }
};

// Any number of maps: each lane loads its map's row of coefficients (MapTable::rows) as three pairs,
// and unpacks turn four lanes' pairs into coefficient vectors. Six gathers of four doubles measured
// slower: a gather costs a load and more for every element.
struct SelectRows {
    static constexpr std::uint32_t kMaxMaps = UINT32_MAX;
    const double* rows;
    QM_KERNEL explicit SelectRows(const MapTable& t) : rows(t.rows.data()) {}
    QM_KERNEL Coefs operator()(__m256i number) const {
        const double *r0, *r1, *r2, *r3;
        rowsOf(number, r0, r1, r2, r3);
        Coefs k;
        unpack(r0, r1, r2, r3, 0, k.a, k.c);
        unpack(r0, r1, r2, r3, 2, k.b, k.d);
        unpack(r0, r1, r2, r3, 4, k.e, k.f);
        return k;
    }
    // The row's seventh entry holds the colour's bits; unpacking moves them unchanged.
    QM_KERNEL U64 colour(__m256i number) const {
        const double *r0, *r1, *r2, *r3;
        rowsOf(number, r0, r1, r2, r3);
        __m256d colours, padding;
        unpack(r0, r1, r2, r3, 6, colours, padding);
        return U64(_mm256_castpd_si256(colours));
    }
    QM_KERNEL void rowsOf(__m256i number, const double*& r0, const double*& r1, const double*& r2,
                          const double*& r3) const {
        alignas(32) std::uint64_t offset[4]; // of each lane's row, in doubles
        _mm256_store_si256(reinterpret_cast<__m256i*>(offset),
                           _mm256_slli_epi64(_mm256_srli_epi64(number, 32), 3));
        r0 = rows + offset[0], r1 = rows + offset[1], r2 = rows + offset[2], r3 = rows + offset[3];
    }
    // The pairs at row[at], row[at + 1] of lanes 0..3 as two vectors: the firsts and the seconds.
    static QM_KERNEL void unpack(const double* r0, const double* r1, const double* r2, const double* r3,
                                 int at, __m256d& first, __m256d& second) {
        const __m256d even =
            _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(r0 + at)), _mm_load_pd(r2 + at), 1);
        const __m256d odd =
            _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(r1 + at)), _mm_load_pd(r3 + at), 1);
        first = _mm256_unpacklo_pd(even, odd);
        second = _mm256_unpackhi_pd(even, odd);
    }
};

// The flame step's functions: SLEEF's, and the instruction set's square root and roundings.
QM_KERNEL F64 vsqrt(F64 v) {
    return _mm256_sqrt_pd(v);
}
QM_KERNEL F64 vsin(F64 v) {
    return Sleef_sind4_u10avx2(v);
}
QM_KERNEL F64 vcos(F64 v) {
    return Sleef_cosd4_u10avx2(v);
}
QM_KERNEL F64 vexp(F64 v) {
    return Sleef_expd4_u10avx2(v);
}
QM_KERNEL F64 vlog(F64 v) {
    return Sleef_logd4_u10avx2(v);
}
QM_KERNEL F64 vtrunc(F64 v) {
    return _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}
QM_KERNEL F64 vfloor(F64 v) {
    return _mm256_round_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}
QM_KERNEL F64 vatan2(F64 y, F64 x) {
    return Sleef_atan2d4_u10avx2(y, x);
}
QM_KERNEL F64 vpow(F64 x, F64 y) {
    return Sleef_powd4_u10avx2(x, y);
}
QM_KERNEL void vsincos(F64 v, F64& s, F64& c) {
    const SleefPair4 both = Sleef_sincosd4_u10avx2(v);
    s = both.s, c = both.c;
}
QM_KERNEL F64 vtan(F64 v) {
    return Sleef_tand4_u10avx2(v);
}
QM_KERNEL F64 vsinh(F64 v) {
    return Sleef_sinhd4_u10avx2(v);
}
QM_KERNEL F64 vcosh(F64 v) {
    return Sleef_coshd4_u10avx2(v);
}
QM_KERNEL F64 vacos(F64 v) {
    return Sleef_acosd4_u10avx2(v);
}
QM_KERNEL F64 vlog10(F64 v) {
    return Sleef_log10d4_u10avx2(v);
}
QM_KERNEL F64 vround(F64 v) {
    return _mm256_round_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

using M64 = decltype(F64{} < F64{});
QM_KERNEL bool anyLane(M64 m) {
    return _mm256_movemask_pd(_mm256_castsi256_pd(__m256i(m))) != 0;
}
// column[i] lane by lane. Within a span of 16 (i < span ≤ 16, the column at least 16 long) the entries
// come out of registers: a lane-crossing permute of 32-bit halves picks each double's two halves from
// four entries, and blends on the index's bits 2 and 3 choose among the fours. Zen 2's gathers are
// microcoded, about twice as slow as these few permutes; beyond 16 entries the gather it is.
QM_KERNEL __m256d fourEntries(const double* four, __m256i halves) {
    return _mm256_castps_pd(
        _mm256_permutevar8x32_ps(_mm256_loadu_ps(reinterpret_cast<const float*>(four)), halves));
}
QM_KERNEL F64 lookup(const double* column, U64 i, int span) {
    if (span == 0 || span > 16) return _mm256_i64gather_pd(column, bits(i), 8);
    const __m256i twice = _mm256_slli_epi64(bits(i), 1);
    const __m256i halves =
        _mm256_or_si256(twice, _mm256_slli_epi64(_mm256_or_si256(twice, _mm256_set1_epi64x(1)), 32));
    const auto four = [&](int at) QM_AVX2 { return fourEntries(column + at, halves); };
    const __m256d bit2 = _mm256_castsi256_pd(_mm256_slli_epi64(bits(i), 61));
    const __m256d low = four(0);
    if (span <= 4) return low;
    const __m256d low8 = _mm256_blendv_pd(low, four(4), bit2);
    if (span <= 8) return low8;
    const __m256d high8 = _mm256_blendv_pd(four(8), four(12), bit2);
    return _mm256_blendv_pd(low8, high8, _mm256_castsi256_pd(_mm256_slli_epi64(bits(i), 60)));
}
// The four lanes' records, four fields at a time: one load a lane, then a 4 × 4 transpose (two
// unpacks and two swaps of halves), whatever the number of xforms.
QM_KERNEL void lookupFields(const FlameTable& t, U64 i, int, int count, F64* out) {
    alignas(32) std::uint64_t at[4];
    storeWords(at, i);
    const double* base = t.records.data();
    const double *r0 = base + at[0] * kFlameRecord, *r1 = base + at[1] * kFlameRecord,
                 *r2 = base + at[2] * kFlameRecord, *r3 = base + at[3] * kFlameRecord;
    for (int k = 0; k < count; k += 4) {
        const __m256d a = _mm256_loadu_pd(r0 + k), b = _mm256_loadu_pd(r1 + k);
        const __m256d c = _mm256_loadu_pd(r2 + k), d = _mm256_loadu_pd(r3 + k);
        const __m256d ab0 = _mm256_unpacklo_pd(a, b),
                      ab1 = _mm256_unpackhi_pd(a, b); // a0 b0 a2 b2, a1 b1 a3 b3
        const __m256d cd0 = _mm256_unpacklo_pd(c, d), cd1 = _mm256_unpackhi_pd(c, d);
        out[k] = _mm256_permute2f128_pd(ab0, cd0, 0x20);
        out[k + 1] = _mm256_permute2f128_pd(ab1, cd1, 0x20);
        out[k + 2] = _mm256_permute2f128_pd(ab0, cd0, 0x31);
        out[k + 3] = _mm256_permute2f128_pd(ab1, cd1, 0x31);
    }
}
QM_KERNEL U64 lookupChoice(const std::uint16_t* table, U64 i) {
    const __m128i words = _mm256_i64gather_epi32(reinterpret_cast<const int*>(table), bits(i), 2);
    return U64(_mm256_cvtepu32_epi64(_mm_and_si128(words, _mm_set1_epi32(0xFFFF))));
}

#include "kernels/generic/flamestep.h"

} // namespace avx2

namespace avx2 {
// Carries the instruction set from its first declaration, which the header's template does not.
template <class Choice, class T>
QM_AVX2 void roundsFor(const MapTable& t, Streams& st, T out, std::uint64_t count) {
    rounds<2, AffineStep, Choice, Select4, Select8, SelectRows>(t, st, out, count);
}
} // namespace avx2

namespace avx2 {
// Carry the instruction set from their first declarations, as roundsFor does.
QM_AVX2 void flameGroupsFor(const FlameTable& t, const FlameCells& cells, std::uint64_t first,
                            std::uint64_t last) {
    flameGroups<2>(t, cells, first, last);
}
QM_AVX2 void evaluateManyFor(VectorVariation kind, double weight, const double* params, const double* x,
                             const double* y, int n, std::uint64_t seed, double* outX, double* outY) {
    evaluateMany(kind, weight, params, x, y, n, seed, outX, outY);
}
} // namespace avx2

void flameGroupsAvx2(const FlameTable& t, const FlameCells& cells, std::uint64_t first, std::uint64_t last) {
    static_assert(kFlameGroupAvx2 == 2 * avx2::kLanes);
    avx2::flameGroupsFor(t, cells, first, last);
}
void evaluateVectorAvx2(VectorVariation kind, double weight, const double* params, const double* x,
                        const double* y, int n, std::uint64_t seed, double* outX, double* outY) {
    avx2::evaluateManyFor(kind, weight, params, x, y, n, seed, outX, outY);
}

template <class Choice, class T> void roundsAvx2(const MapTable& t, Streams& st, T out, std::uint64_t count) {
    avx2::roundsFor<Choice>(t, st, out, count);
}
#define QM_KERNELS_FOR(C, T) template void roundsAvx2<C, T>(const MapTable&, Streams&, T, std::uint64_t);
QM_FOR_EACH_KERNEL(QM_KERNELS_FOR)
#undef QM_KERNELS_FOR

} // namespace qm::batch

#undef QM_KERNEL
#undef QM_AVX2

#else

namespace qm::batch {
void flameGroupsAvx2(const FlameTable& t, const FlameCells& cells, std::uint64_t first, std::uint64_t last) {
    flameGroupsScalar(t, cells, first, last);
}
void evaluateVectorAvx2(VectorVariation kind, double weight, const double* params, const double* x,
                        const double* y, int n, std::uint64_t seed, double* outX, double* outY) {
    evaluateVectorScalar(kind, weight, params, x, y, n, seed, outX, outY);
}
// Never chosen: the path is reported unsupported.
template <class Choice, class T>
void roundsAvx2(const MapTable& t, Streams& st, T out, std::uint64_t rounds) {
    roundsScalar<Choice>(t, st, out, rounds);
}
#define QM_KERNELS_FOR(C, T) template void roundsAvx2<C, T>(const MapTable&, Streams&, T, std::uint64_t);
QM_FOR_EACH_KERNEL(QM_KERNELS_FOR)
#undef QM_KERNELS_FOR
} // namespace qm::batch

#endif
