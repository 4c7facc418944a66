// The picture renderer's hot loop. Its logic lives once, in walkChains below; each public walk picks
// at run time between that loop compiled for the baseline instruction set and the same loop compiled
// for AVX2 with the processor's fused multiply-add (target attributes on the functions, never on the
// whole file). Both compute the same arithmetic, so they plot the same cells.

#include "picture/picturewalk.h"

#include "kernels/bitcanvas.h"
#include "kernels/countcanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__GNUC__)
#define QM_WALK_INLINE inline __attribute__((always_inline))
#else
#define QM_WALK_INLINE inline
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized" // GCC bug 105593, in the header
#include <immintrin.h>
#pragma GCC diagnostic pop
// Variants are built only on x86-64 with a GCC-compatible compiler, where the target attribute and
// __builtin_cpu_supports exist; elsewhere only the baseline loop is compiled.
#define QM_WALK_VARIANTS 1
#define QM_WALK_AVX2 __attribute__((target("avx2,fma,bmi,bmi2")))
#else
#define QM_WALK_VARIANTS 0
#endif

namespace qm::picture {

// When set, dispatch skips the four-lane vector loop even on a processor that has AVX2. It is read
// on every call, so set it before any walk starts.
bool forceScalarWalk = false;

namespace {

// One step of the xoshiro256+ generator. It returns the sum of words 0 and 3 taken before the
// update, then mixes the four words. nextLanes repeats these operations lane by lane, so both
// paths draw the same stream.
QM_WALK_INLINE std::uint64_t next(std::uint64_t* s) {
    const std::uint64_t result = s[0] + s[3];
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = (s[3] << 45) | (s[3] >> 19);
    return result;
}

// Puts the top 52 bits of r into the mantissa of a double whose exponent is that of 1.0, which
// gives a value in [1, 2); subtracting 1 gives [0, 1) in steps of 2^-52. For example, r >> 12 == 0
// gives 0, and all ones gives 1 - 2^-52.
QM_WALK_INLINE double unit(std::uint64_t r) {
    const std::uint64_t bits = (r >> 12) | 0x3FF0000000000000ull;
    double oneToTwo;
    std::memcpy(&oneToTwo, &bits, sizeof oneToTwo);
    return oneToTwo - 1.0;
}

// Rounds to nearest in the current rounding mode; out of range and NaN give INT32_MIN.
QM_WALK_INLINE std::int32_t toCell(double v) {
#if defined(__x86_64__) || defined(__SSE2__)
    // Rounds to nearest, ties to even in the default mode, so 2.5 gives 2 and 3.5 gives 4. Cell c
    // therefore covers about [c - 0.5, c + 0.5].
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    const double r = std::nearbyint(v);
    return (r >= -2147483648.0 && r < 2147483648.0) ? std::int32_t(r) : INT32_MIN;
#endif
}

// Raw pointers into a WalkMaps, which must outlive this object. They keep the vectors' bounds and
// size out of the hot loop.
struct MapPointers {
    const double *a, *b, *e, *c, *d, *f;
    const std::uint64_t* keep;
    const std::uint32_t* alias;
    const std::uint32_t* colour;
    std::uint32_t n;

    explicit MapPointers(const WalkMaps& m)
        : a(m.a.data()), b(m.b.data()), e(m.e.data()), c(m.c.data()), d(m.d.data()), f(m.f.data()),
          keep(m.keep.data()), alias(m.alias.data()), colour(m.colour.data()), n(m.n) {}

    // The high 32 bits of the draw times n put the bucket in the high half of the product and a
    // uniform 32-bit fraction in the low half. For example, with n = 3 and draw >> 32 = 2^31, the
    // product is 3 · 2^31, so the bucket is 1 and the fraction is 2^31. The bucket keeps its own
    // map when the fraction is below keep[bucket]; otherwise it gives the map in alias[bucket]. A
    // keep of 2^32 always keeps the bucket's own map.
    QM_WALK_INLINE std::uint32_t pick(std::uint64_t draw) const {
        const std::uint64_t product = (draw >> 32) * n;
        const std::uint32_t bucket = std::uint32_t(product >> 32);
        return std::uint32_t(product) < keep[bucket] ? bucket : alias[bucket];
    }
};

// K chains, `batches` batches each, their steps interleaved so that the processor overlaps the chains'
// dependent arithmetic.
template <int K, class Sink>
QM_WALK_INLINE void walkChains(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size,
                               Sink& sink) {
    // The chains' generators and colours are copied into locals so they can stay in registers.
    // They are written back at the end, so the next call continues each chain's stream where this
    // one stopped.
    const MapPointers m(maps);
    const double w = size.width, h = size.height;
    std::uint64_t s[K][4];
    std::uint32_t colour[K];
    double x[K], y[K];
    for (int k = 0; k < K; ++k) {
        std::copy(chains[k].s, chains[k].s + 4, s[k]);
        colour[k] = chains[k].colour;
    }
    // Applies x' = a·x + b·y + e and y' = c·x + d·y + f with fused multiply-adds, whose single
    // rounding fixes the bits the vector path must match. The colour coordinate moves halfway
    // toward the map's colour; both values are at most 65535, so the sum cannot overflow.
    const auto step = [&](int k) {
        const std::uint32_t i = m.pick(next(s[k]));
        const double nx = std::fma(m.a[i], x[k], std::fma(m.b[i], y[k], m.e[i]));
        const double ny = std::fma(m.c[i], x[k], std::fma(m.d[i], y[k], m.f[i]));
        x[k] = nx;
        y[k] = ny;
        colour[k] = (colour[k] + m.colour[i]) >> 1;
    };
    // Each batch restarts every chain at a random point in [0, width) × [0, height). It runs
    // kWarmup unplotted steps so the point can settle, then plots once per remaining step.
    for (std::uint64_t batch = 0; batch < batches; ++batch) {
        for (int k = 0; k < K; ++k) {
            x[k] = unit(next(s[k])) * w;
            y[k] = unit(next(s[k])) * h;
        }
        for (int i = 0; i < kWarmup; ++i)
            for (int k = 0; k < K; ++k)
                step(k);
        for (int i = kWarmup; i < kSteps; ++i) {
            for (int k = 0; k < K; ++k)
                step(k);
            for (int k = 0; k < K; ++k) {
                // Negative cells become huge unsigned values, and INT32_MIN becomes 2^31. A single
                // unsigned compare against each side therefore drops points off either edge. Plots
                // happen in chain order at each step, and the cell index is row-major in 64 bits.
                const std::uint32_t cx = std::uint32_t(toCell(x[k])), cy = std::uint32_t(toCell(y[k]));
                if (cx < size.width && cy < size.height)
                    sink.plot(std::uint64_t(cy) * size.width + cx, colour[k]);
            }
        }
    }
    for (int k = 0; k < K; ++k) {
        std::copy(s[k], s[k] + 4, chains[k].s);
        chains[k].colour = colour[k];
    }
}

#if QM_WALK_VARIANTS
// Checked once and cached in a function-local static, whose initialisation is thread-safe.
bool avx2Supported() {
    static const bool supported =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("bmi2");
    return supported;
}

// The same walkChains body, forced inline into a function built for AVX2 and FMA, so the scalar
// loop itself gets those instructions.
template <int K, class Sink>
QM_WALK_AVX2 void walkAvx2(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size,
                           Sink& sink) {
    walkChains<K>(maps, chains, batches, size, sink);
}
#endif

#if QM_WALK_VARIANTS
// ---- AVX2: the kChains chains as the four 64-bit lanes of one vector ----
//
// The same arithmetic as walkChains, lane by lane: the generator's words, the map picked, both fused
// multiply-adds, the colour coordinate and the conversion (cvtpd2dq rounds in the current mode and
// gives INT32_MIN out of range, as cvtsd2si does). The maps' coefficients come from one register by a
// permute when there are at most four maps, else from gathers. Plotted cells go through memory to the
// sink, one lane at a time.

#define QM_WALK_AVX2_INLINE inline __attribute__((always_inline)) QM_WALK_AVX2

// Lane k of sN holds word N of chain k's generator: four chains laid out as structure-of-arrays.
struct Lanes {
    __m256i s0, s1, s2, s3;
};

QM_WALK_AVX2_INLINE __m256i nextLanes(Lanes& g) {
    const __m256i result = _mm256_add_epi64(g.s0, g.s3);
    const __m256i t = _mm256_slli_epi64(g.s1, 17);
    g.s2 = _mm256_xor_si256(g.s2, g.s0);
    g.s3 = _mm256_xor_si256(g.s3, g.s1);
    g.s1 = _mm256_xor_si256(g.s1, g.s2);
    g.s0 = _mm256_xor_si256(g.s0, g.s3);
    g.s2 = _mm256_xor_si256(g.s2, t);
    g.s3 = _mm256_or_si256(_mm256_slli_epi64(g.s3, 45), _mm256_srli_epi64(g.s3, 19));
    return result;
}

QM_WALK_AVX2_INLINE __m256d unitLanes(__m256i r) {
    const __m256i bits = _mm256_or_si256(_mm256_srli_epi64(r, 12), _mm256_set1_epi64x(0x3FF0000000000000ll));
    return _mm256_sub_pd(_mm256_castsi256_pd(bits), _mm256_set1_pd(1.0));
}

// Double m of a four-entry table in each lane: the dword pair (2m, 2m + 1).
QM_WALK_AVX2_INLINE __m256d fromRegister(__m256d table, __m256i m) {
    const __m256i twice = _mm256_add_epi64(m, m);
    const __m256i pair = _mm256_or_si256(_mm256_or_si256(twice, _mm256_slli_epi64(twice, 32)),
                                         _mm256_set1_epi64x(0x100000000ll));
    return _mm256_castsi256_pd(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(table), pair));
}

// Pads with zeros up to four entries. Only indices below n are ever picked, so the padding is
// never read as a coefficient.
QM_WALK_AVX2_INLINE __m256d loadTable(const std::vector<double>& v) {
    double t[4] = {0, 0, 0, 0};
    std::copy(v.begin(), v.begin() + std::min<std::size_t>(4, v.size()), t);
    return _mm256_loadu_pd(t);
}

// The maps' coefficients, for at most four maps, one register each.
struct LaneTables {
    __m256d a, b, e, c, d, f;
};

// This is an aligned load, so p must be 32-byte aligned, as the alignas(32) arrays in walkLanes
// are.
QM_WALK_AVX2_INLINE __m256i loadLanes(const std::uint64_t* p) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
}

// One step of every lane: pick a map, apply it, move the colour coordinate.
template <bool Few, bool Weighted, bool Colour>
QM_WALK_AVX2_INLINE void stepLanes(const MapPointers& m, const LaneTables& t, Lanes& g, __m256d& x,
                                   __m256d& y, __m256i& colour) {
    // mul_epu32 multiplies the low 32 bits of each lane. After the shift these hold the draw's
    // high half and n, so this matches pick's product.
    const __m256i product = _mm256_mul_epu32(_mm256_srli_epi64(nextLanes(g), 32), _mm256_set1_epi64x(m.n));
    __m256i i = _mm256_srli_epi64(product, 32);
    if constexpr (Weighted) {
        const __m256i keep = _mm256_i64gather_epi64(reinterpret_cast<const long long*>(m.keep), i, 8);
        const __m256i alias =
            _mm256_cvtepu32_epi64(_mm256_i64gather_epi32(reinterpret_cast<const int*>(m.alias), i, 4));
        // The compare is signed, but keep is at most 2^32 and the masked fraction is below 2^32.
        // Both are non-negative as 64-bit values, so the signed compare orders them as pick does.
        const __m256i own =
            _mm256_cmpgt_epi64(keep, _mm256_and_si256(product, _mm256_set1_epi64x(0xFFFFFFFFll)));
        i = _mm256_blendv_epi8(alias, i, own);
    }
    __m256d a, b, e, c, d, f;
    if constexpr (Few) {
        a = fromRegister(t.a, i), b = fromRegister(t.b, i), e = fromRegister(t.e, i);
        c = fromRegister(t.c, i), d = fromRegister(t.d, i), f = fromRegister(t.f, i);
    } else {
        a = _mm256_i64gather_pd(m.a, i, 8), b = _mm256_i64gather_pd(m.b, i, 8),
        e = _mm256_i64gather_pd(m.e, i, 8);
        c = _mm256_i64gather_pd(m.c, i, 8), d = _mm256_i64gather_pd(m.d, i, 8),
        f = _mm256_i64gather_pd(m.f, i, 8);
    }
    const __m256d nx = _mm256_fmadd_pd(a, x, _mm256_fmadd_pd(b, y, e));
    const __m256d ny = _mm256_fmadd_pd(c, x, _mm256_fmadd_pd(d, y, f));
    x = nx;
    y = ny;
    // The colour gather is compiled only for sinks that read colour, so other sinks avoid that
    // memory access.
    if constexpr (Colour) {
        const __m256i mapColour =
            _mm256_cvtepu32_epi64(_mm256_i64gather_epi32(reinterpret_cast<const int*>(m.colour), i, 4));
        colour = _mm256_srli_epi64(_mm256_add_epi64(colour, mapColour), 1);
    }
}

template <bool Few, bool Weighted, class Sink>
QM_WALK_AVX2 void walkLanes(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size,
                            Sink& sink) {
    const MapPointers m(maps);
    const LaneTables t{loadTable(maps.a), loadTable(maps.b), loadTable(maps.e),
                       loadTable(maps.c), loadTable(maps.d), loadTable(maps.f)};
    // Transposes the chains into word-major arrays so each generator word loads as one vector.
    // This needs kChains to equal the four 64-bit lanes, which dispatch guarantees by calling this
    // only with K == kChains.
    alignas(32) std::uint64_t words[4][kChains];
    alignas(32) std::uint64_t colours[kChains];
    for (int k = 0; k < kChains; ++k) {
        for (int w = 0; w < 4; ++w)
            words[w][k] = chains[k].s[w];
        colours[k] = chains[k].colour;
    }
    Lanes g{loadLanes(words[0]), loadLanes(words[1]), loadLanes(words[2]), loadLanes(words[3])};
    __m256i colour = loadLanes(colours);
    const __m256d w = _mm256_set1_pd(size.width), h = _mm256_set1_pd(size.height);
    // XOR-ing with 2^31 maps unsigned order onto signed order. With width 640, cx = 5 becomes 5 -
    // 2^31 < 640 - 2^31 and passes. Both -1 and INT32_MIN fail, because they become 2^31 - 1 and
    // 0, which are not below a negative bound.
    const __m128i bias = _mm_set1_epi32(INT32_MIN);
    const __m128i widthBiased = _mm_set1_epi32(std::int32_t(size.width ^ 0x80000000u));
    const __m128i heightBiased = _mm_set1_epi32(std::int32_t(size.height ^ 0x80000000u));
    const __m256i width64 = _mm256_set1_epi64x(size.width);
    __m256d x, y;
    alignas(32) std::uint64_t cells[kChains];
    alignas(32) std::uint64_t plotColours[kChains];
    for (std::uint64_t batch = 0; batch < batches; ++batch) {
        x = _mm256_mul_pd(unitLanes(nextLanes(g)), w);
        y = _mm256_mul_pd(unitLanes(nextLanes(g)), h);
        for (int i = 0; i < kWarmup; ++i)
            stepLanes<Few, Weighted, Sink::kUsesColour>(m, t, g, x, y, colour);
        for (int i = kWarmup; i < kSteps; ++i) {
            stepLanes<Few, Weighted, Sink::kUsesColour>(m, t, g, x, y, colour);
            const __m128i cx = _mm256_cvtpd_epi32(x), cy = _mm256_cvtpd_epi32(y);
            // Unsigned cx < width and cy < height, as signed compares of the values biased by 2^31.
            const __m128i inside = _mm_and_si128(_mm_cmplt_epi32(_mm_xor_si128(cx, bias), widthBiased),
                                                 _mm_cmplt_epi32(_mm_xor_si128(cy, bias), heightBiased));
            // Bit k of the mask is set when chain k's cell lies inside the canvas. The sink plots
            // only those lanes, so cells computed for outside lanes are ignored.
            int mask = _mm_movemask_ps(_mm_castsi128_ps(inside));
            if (!mask) continue;
            // The coordinates are zero-extended to 64 bits before the cy · width + cx product, so
            // large canvases do not wrap at 32 bits.
            const __m256i cell = _mm256_add_epi64(_mm256_mul_epu32(_mm256_cvtepu32_epi64(cy), width64),
                                                  _mm256_cvtepu32_epi64(cx));
            _mm256_store_si256(reinterpret_cast<__m256i*>(cells), cell);
            _mm256_store_si256(reinterpret_cast<__m256i*>(plotColours), colour);
            sink.plotLanes(cells, plotColours, unsigned(mask));
        }
    }
    // Writes the generators and colours back in chain order. The colour fits in 32 bits because it
    // never exceeds 65535.
    _mm256_store_si256(reinterpret_cast<__m256i*>(words[0]), g.s0);
    _mm256_store_si256(reinterpret_cast<__m256i*>(words[1]), g.s1);
    _mm256_store_si256(reinterpret_cast<__m256i*>(words[2]), g.s2);
    _mm256_store_si256(reinterpret_cast<__m256i*>(words[3]), g.s3);
    _mm256_store_si256(reinterpret_cast<__m256i*>(colours), colour);
    for (int k = 0; k < kChains; ++k) {
        for (int wd = 0; wd < 4; ++wd)
            chains[k].s[wd] = words[wd][k];
        chains[k].colour = std::uint32_t(colours[k]);
    }
}

// Up to four maps, the coefficients come from a register permute instead of six gathers a step.
// Weighted scenes add the alias gathers. Each combination is its own instantiation, so no branch
// stays inside the loop.
template <class Sink>
void walkVector(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, Sink& sink) {
    const bool few = maps.n <= 4;
    if (maps.weighted) {
        if (few) return walkLanes<true, true>(maps, chains, batches, size, sink);
        return walkLanes<false, true>(maps, chains, batches, size, sink);
    }
    if (few) return walkLanes<true, false>(maps, chains, batches, size, sink);
    walkLanes<false, false>(maps, chains, batches, size, sink);
}
#endif

template <int K, class Sink>
void walkBaseline(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, Sink& sink) {
    walkChains<K>(maps, chains, batches, size, sink);
}

// Only full groups of kChains chains can take the four-lane loop. A single chain, or a
// forced-scalar run, still uses the AVX2-compiled scalar loop when the processor supports it.
template <int K, class Sink>
void dispatch(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, Sink& sink) {
#if QM_WALK_VARIANTS
    if constexpr (K == kChains)
        if (avx2Supported() && !forceScalarWalk) return walkVector(maps, chains, batches, size, sink);
    if (avx2Supported()) return walkAvx2<K>(maps, chains, batches, size, sink);
#endif
    walkBaseline<K>(maps, chains, batches, size, sink);
}

} // namespace

void walk(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, BitSink& sink) {
    dispatch<kChains>(maps, chains, batches, size, sink);
}
void walk(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, CountSink& sink) {
    dispatch<kChains>(maps, chains, batches, size, sink);
}
void walk(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, ColourSink& sink) {
    dispatch<kChains>(maps, chains, batches, size, sink);
}
// Walks one chain for one batch. Since K is 1, this never uses the vector loop.
void walkOne(const WalkMaps& maps, Chain& chain, CanvasSize size, BitSink& sink) {
    dispatch<1>(maps, &chain, 1, size, sink);
}
void walkOne(const WalkMaps& maps, Chain& chain, CanvasSize size, CountSink& sink) {
    dispatch<1>(maps, &chain, 1, size, sink);
}
void walkOne(const WalkMaps& maps, Chain& chain, CanvasSize size, ColourSink& sink) {
    dispatch<1>(maps, &chain, 1, size, sink);
}

// Reports only whether the processor supports the AVX2 build; it does not look at forceScalarWalk.
const char* walkPathName() {
#if QM_WALK_VARIANTS
    if (avx2Supported()) return "avx2+fma";
#endif
    return "baseline";
}

// Expects weights either empty or as usableWeights accepts them, one per map. The colour
// coordinate spreads the maps evenly over 0..65535, rounded to nearest: for n = 3 they are 0,
// 32768 and 65535. A single map gets 0.
WalkMaps makeWalkMaps(std::span<const AffineMap> maps, std::span<const double> weights) {
    WalkMaps w;
    const std::size_t n = maps.size();
    w.n = std::uint32_t(n);
    for (const AffineMap& map : maps) {
        w.a.push_back(map.a);
        w.b.push_back(map.b);
        w.e.push_back(map.e);
        w.c.push_back(map.c);
        w.d.push_back(map.d);
        w.f.push_back(map.f);
    }
    for (std::size_t i = 0; i < n; ++i)
        w.colour.push_back(n < 2 ? 0 : std::uint32_t((65535 * i + (n - 1) / 2) / (n - 1)));
    // Vose's alias table: bucket i keeps its own map for a share p_i · n of its 2^32 low values and
    // gives the rest to a map with more than its share.
    constexpr double kWhole = 4294967296.0;
    // Every bucket starts by keeping all 2^32 fractions for its own map, which makes an unweighted
    // pick uniform over the maps.
    w.keep.assign(n, std::uint64_t(1) << 32);
    w.alias.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        w.alias[i] = std::uint32_t(i);
    if (weights.empty()) return w;
    w.weighted = true;
    double total = 0;
    for (double p : weights)
        total += p;
    std::vector<double> share(n);
    std::vector<std::uint32_t> small, large;
    for (std::size_t i = 0; i < n; ++i) {
        // Share is the map's weight scaled so that a fair share is 1. Shares below 1 need a donor;
        // shares of 1 or more can give.
        share[i] = weights[i] / total * double(n);
        (share[i] < 1.0 ? small : large).push_back(std::uint32_t(i));
    }
    // For weights 1 and 3 the shares are 0.5 and 1.5. Bucket 0 keeps 2^31 fractions and aliases
    // map 1, and map 1's share drops to 1.0. So map 0 is drawn with probability 1/2 · 1/2 = 1/4.
    // The clamp bounds the scaled share, and a zero weight gets keep 0, so its bucket always gives
    // its alias.
    while (!small.empty() && !large.empty()) {
        const std::uint32_t s = small.back(), l = large.back();
        small.pop_back();
        w.keep[s] = std::uint64_t(std::clamp(share[s] * kWhole, 0.0, kWhole));
        w.alias[s] = l;
        share[l] -= 1.0 - share[s];
        if (share[l] < 1.0) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // What is left has its full share, up to rounding.
    return w;
}

} // namespace qm::picture
