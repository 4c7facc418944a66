// The picture renderer's hot loop. Its logic lives once, in walkChains below; each public walk picks
// at run time between that loop compiled for the baseline instruction set and the same loop compiled
// for AVX2 with the processor's fused multiply-add (target attributes on the functions, never on the
// whole file). Both compute the same arithmetic, so they plot the same cells.

#include "render/picturewalk.h"

#include "render/bitcanvas.h"
#include "render/countcanvas.h"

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
// With GCC on x86-64, each walk is built twice: once for the baseline and once for AVX2 with FMA.
// Elsewhere only the baseline loop exists.
#define QM_WALK_VARIANTS 1
#define QM_WALK_AVX2 __attribute__((target("avx2,fma,bmi,bmi2")))
#else
#define QM_WALK_VARIANTS 0
#endif

namespace qm::picture {
namespace {

QM_WALK_INLINE std::uint64_t next(std::uint64_t* s) {
    const std::uint64_t result = s[0] + s[3];
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    // This is the 45-bit left rotate of xoshiro256+, written as shifts by 45 and 64 − 45 = 19.
    s[3] = (s[3] << 45) | (s[3] >> 19);
    return result;
}

QM_WALK_INLINE double unit(std::uint64_t r) {
    // The top 52 bits of the draw become the mantissa of a double in [1, 2), and subtracting 1
    // gives [0, 1) in steps of 2^-52. A draw whose top 52 bits are all ones gives 1 − 2^-52.
    const std::uint64_t bits = (r >> 12) | 0x3FF0000000000000ull;
    double oneToTwo;
    std::memcpy(&oneToTwo, &bits, sizeof oneToTwo);
    return oneToTwo - 1.0;
}

// Rounds to nearest in the current rounding mode; out of range and NaN give INT32_MIN.
QM_WALK_INLINE std::int32_t toCell(double v) {
#if defined(__x86_64__) || defined(__SSE2__)
    // The conversion uses the MXCSR rounding mode. A value out of range or NaN gives INT32_MIN.
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    const double r = std::nearbyint(v);
    return (r >= -2147483648.0 && r < 2147483648.0) ? std::int32_t(r) : INT32_MIN;
#endif
}

// The vectors' data pointers are copied once so that the hot loop indexes plain arrays. They stay
// valid only while the WalkMaps lives and none of its vectors grows.
struct MapPointers {
    const double *a, *b, *e, *c, *d, *f;
    const std::uint64_t* keep;
    const std::uint32_t* alias;
    const std::uint32_t* colour;
    std::uint32_t n;

    explicit MapPointers(const WalkMaps& m)
        : a(m.a.data()), b(m.b.data()), e(m.e.data()), c(m.c.data()), d(m.d.data()), f(m.f.data()),
          keep(m.keep.data()), alias(m.alias.data()), colour(m.colour.data()), n(m.n) {}

    // This is the alias draw. The top 32 bits of the draw times n give the bucket in the high
    // word, and the low word is compared with that bucket's keep value. For example, with n = 3
    // and draw >> 32 = 2^31, the product is 2^32 + 2^31. That picks bucket 1 with a low word of
    // 2^31, so map 1 is kept only if keep[1] > 2^31. A keep of 2^32 always keeps the bucket's own
    // map.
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
    const MapPointers m(maps);
    const double w = size.width, h = size.height;
    std::uint64_t s[K][4];
    std::uint32_t colour[K];
    double x[K], y[K];
    // Each chain's generator state and colour are copied into locals and written back at the end.
    // The next call then continues the same sequences.
    for (int k = 0; k < K; ++k) {
        std::copy(chains[k].s, chains[k].s + 4, s[k]);
        colour[k] = chains[k].colour;
    }
    const auto step = [&](int k) {
        const std::uint32_t i = m.pick(next(s[k]));
        const double nx = std::fma(m.a[i], x[k], std::fma(m.b[i], y[k], m.e[i]));
        const double ny = std::fma(m.c[i], x[k], std::fma(m.d[i], y[k], m.f[i]));
        x[k] = nx;
        y[k] = ny;
        // The colour moves halfway toward the chosen map's colour at each step, so 0 followed by a
        // map coloured 65535 gives 32767. Colours of at most 65535 keep the sum below 2^17.
        colour[k] = (colour[k] + m.colour[i]) >> 1;
    };
    for (std::uint64_t batch = 0; batch < batches; ++batch) {
        // Every batch restarts x and y uniformly in [0, w) × [0, h). The colour is not reset, so
        // it carries over from the previous batch.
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
                // Casting to uint32 turns negative cells and INT32_MIN into values of at least
                // 2^31. For any canvas narrower and shorter than 2^31 cells, one unsigned compare
                // rejects them along with cells past the edge.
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
bool avx2Supported() {
    // The function-local static runs the CPU checks once; C++ makes that initialisation
    // thread-safe.
    static const bool supported =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("bmi2");
    return supported;
}

template <int K, class Sink>
QM_WALK_AVX2 void walkAvx2(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size,
                           Sink& sink) {
    // Because walkChains is always inlined, it is compiled here with FMA and AVX2 enabled.
    walkChains<K>(maps, chains, batches, size, sink);
}
#endif

template <int K, class Sink>
void walkBaseline(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, Sink& sink) {
    walkChains<K>(maps, chains, batches, size, sink);
}

template <int K, class Sink>
void dispatch(const WalkMaps& maps, Chain* chains, std::uint64_t batches, CanvasSize size, Sink& sink) {
#if QM_WALK_VARIANTS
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
void walkOne(const WalkMaps& maps, Chain& chain, CanvasSize size, BitSink& sink) {
    // walkOne runs a single chain for a single batch.
    dispatch<1>(maps, &chain, 1, size, sink);
}
void walkOne(const WalkMaps& maps, Chain& chain, CanvasSize size, CountSink& sink) {
    dispatch<1>(maps, &chain, 1, size, sink);
}
void walkOne(const WalkMaps& maps, Chain& chain, CanvasSize size, ColourSink& sink) {
    dispatch<1>(maps, &chain, 1, size, sink);
}

const char* walkPathName() {
#if QM_WALK_VARIANTS
    // This reports the same test that dispatch uses, so the name matches the loop that runs.
    if (avx2Supported()) return "avx2+fma";
#endif
    return "baseline";
}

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
    // A keep of 2^32 means a bucket never uses its alias. With no weights this gives every map
    // equal odds, and it also covers buckets left over at the end.
    w.keep.assign(n, std::uint64_t(1) << 32);
    w.alias.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        w.alias[i] = std::uint32_t(i);
    // Non-empty weights must have one entry per map, since weights[i] is read for every i < n.
    if (weights.empty()) return w;
    double total = 0;
    for (double p : weights)
        total += p;
    std::vector<double> share(n);
    std::vector<std::uint32_t> small, large;
    for (std::size_t i = 0; i < n; ++i) {
        // Weights {1, 1, 2} give total 4 and shares 0.75, 0.75 and 1.5, so the small list is {0,
        // 1} and the large list is {2}.
        share[i] = weights[i] / total * double(n);
        (share[i] < 1.0 ? small : large).push_back(std::uint32_t(i));
    }
    while (!small.empty() && !large.empty()) {
        const std::uint32_t s = small.back(), l = large.back();
        small.pop_back();
        // The clamp keeps the value within [0, 2^32] before the conversion to uint64.
        w.keep[s] = std::uint64_t(std::clamp(share[s] * kWhole, 0.0, kWhole));
        w.alias[s] = l;
        // Map l pays for the rest of bucket s. In the example, share[2] goes from 1.5 to 1.25 and
        // then to 1.0, so it stays large and map 2 ends with odds of 1/3 + 2 · 1/3 · 0.25 = 1/2.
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
