#include "kernels/chaosgame.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <iterator>

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace qm {
namespace batch {

void fillMapTable(MapTable& t, std::span<const AffineMap> maps, std::span<const double> weights) {
    const auto n = std::uint32_t(maps.size());
    const std::uint32_t stride = (n + kStreams - 1) / kStreams * kStreams;
    t.n = n;
    t.stride = stride;
    t.coef.assign(6 * std::size_t(stride), 0.0);
    t.colour.assign(stride, 0);
    t.rows.assign(std::size_t(n) * MapTable::kRow, 0.0);
    // Map m's colour, round(65535 · m / (n - 1)) with halves up, as (65535 · m + (n - 1) / 2) / (n - 1)
    // kept as quotient and remainder from one map to the next: the window's game refills the table at
    // every call, and a division a map would cost a table of a thousand maps more than its steps.
    const std::uint64_t divisor = n < 2 ? 1 : n - 1;
    std::uint64_t colour = n < 2 ? 0 : (divisor / 2) / divisor, rest = n < 2 ? 0 : (divisor / 2) % divisor;
    const std::uint64_t step = n < 2 ? 0 : 65535 / divisor, stepRest = n < 2 ? 0 : 65535 % divisor;
    for (std::uint32_t m = 0; m < n; ++m) {
        const AffineMap& map = maps[m];
        const double column[] = {map.a, map.b, map.e, map.c, map.d, map.f};
        for (std::size_t k = 0; k < std::size(column); ++k)
            t.coef[k * stride + m] = column[k];
        t.colour[m] = colour;
        const double row[] = {map.a, map.c, map.b, map.d, map.e, map.f, std::bit_cast<double>(colour)};
        std::copy(std::begin(row), std::end(row), t.rows.begin() + std::ptrdiff_t(m * MapTable::kRow));
        colour += step;
        rest += stepRest;
        if (rest >= divisor) {
            ++colour;
            rest -= divisor;
        }
    }
    t.weighted = !weights.empty();
    if (!t.weighted) { // the equal choice reads no alias table
        t.keep.clear();
        t.alias.clear();
        return;
    }
    // Vose's alias table: bucket i keeps its own map for a share p_i · n of its 2^32 low values and
    // gives the rest to a map with more than its share.
    constexpr std::uint64_t kAlways = std::uint64_t(1) << 32;
    constexpr double kWhole = 4294967296.0;
    t.keep.assign(stride, kAlways);
    t.alias.assign(stride, 0);
    for (std::uint32_t m = 0; m < n; ++m)
        t.alias[m] = m;
    double total = 0;
    for (double p : weights)
        total += p;
    std::vector<double> share(n);
    std::vector<std::uint32_t> small, large;
    for (std::uint32_t m = 0; m < n; ++m) {
        share[m] = weights[m] / total * double(n);
        (share[m] < 1.0 ? small : large).push_back(m);
    }
    while (!small.empty() && !large.empty()) {
        const std::uint32_t s = small.back(), l = large.back();
        small.pop_back();
        t.keep[s] = std::uint64_t(std::clamp(share[s] * kWhole, 0.0, kWhole));
        t.alias[s] = l;
        share[l] -= 1.0 - share[s];
        if (share[l] < 1.0) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // What is left has its full share, up to rounding, and keeps kAlways.
}

MapTable makeMapTable(std::span<const AffineMap> maps, std::span<const double> weights) {
    MapTable t;
    fillMapTable(t, maps, weights);
    return t;
}

} // namespace batch

namespace {

// Flushes denormal results and inputs to zero while it lives, so that maps whose points converge on
// the origin do not drop into the processor's slow denormal arithmetic. Such values are below any
// pixel; the rounding mode, which the plotting relies on, is left as it was (nearest). The setting
// belongs to the thread.
class FlushDenormals {
  public:
#if defined(__x86_64__) || defined(__SSE__)
    FlushDenormals() : saved_(_mm_getcsr()) {
        _mm_setcsr(saved_ | kFtz | kDaz);
    }
    ~FlushDenormals() {
        _mm_setcsr(saved_);
    }

  private:
    static constexpr unsigned kFtz = 0x8000, kDaz = 0x0040;
    unsigned saved_;
#endif
};

// Targets the kernels are compiled for with weights as well.
template <class Target>
constexpr bool kTakesWeights =
    !std::is_same_v<Target, batch::SurfaceTarget> && !std::is_same_v<Target, batch::CountTarget>;

// Pixel offsets of the window's surface are 32-bit and signed in Surface; one this large (8 GB in
// RGB32) is never made.
bool surfaceFits(std::uint64_t width, std::uint64_t height) {
    return width * height <= std::uint64_t(INT32_MAX);
}

bool offsetsFit(std::uint64_t width, std::uint64_t height) {
    return width * height <= std::uint64_t(UINT32_MAX);
}

} // namespace

ChaosGame::ChaosGame(Random& seedSource) : streams_(std::make_unique<batch::Streams>()) {
    reseed(seedSource.next());
}

ChaosGame::ChaosGame(std::uint64_t seed) : streams_(std::make_unique<batch::Streams>()) {
    reseed(seed);
}

void ChaosGame::reseed(std::uint64_t seed) {
    // splitmix64 never yields four zero words in a row, the one state xoshiro256+ cannot leave.
    for (int k = 0; k < kStreams; ++k) {
        for (auto& word : streams_->s)
            word[k] = splitmix64(seed);
        streams_->colour[k] = 0;
    }
}

ChaosGame::StreamBatches ChaosGame::evenly(std::uint64_t batches) {
    StreamBatches each;
    for (int k = 0; k < kStreams; ++k)
        each[std::size_t(k)] = batches / kStreams + (std::uint64_t(k) < batches % kStreams ? 1 : 0);
    return each;
}

bool ChaosGame::setPath(RenderPath path) {
    if (!pathSupported(path)) return false;
    path_ = path;
    return true;
}

std::uint64_t ChaosGame::run(std::span<const AffineMap> maps, Surface& surface, std::uint64_t batches) {
    if (maps.empty() || batches == 0) return 0;
    if (!surfaceFits(std::uint64_t(surface.width()), std::uint64_t(surface.height()))) return 0;
    batch::fillMapTable(table_, maps, {});
    const std::uint64_t steps =
        runOn(table_, batch::SurfaceTarget{{{}, surface.bits()}, surface.width(), surface.height()},
              evenly(batches));
    surface.markChanged();
    return steps;
}

std::uint64_t ChaosGame::run(std::span<const AffineMap> maps, picture::BitCanvas& canvas,
                             std::uint64_t batches) {
    if (maps.empty() || batches == 0) return 0;
    batch::fillMapTable(table_, maps, {});
    return run(table_, canvas, evenly(batches));
}

std::uint64_t ChaosGame::run(std::span<const AffineMap> maps, std::uint32_t* counts, std::uint32_t width,
                             std::uint32_t height, std::uint64_t batches) {
    if (maps.empty() || batches == 0) return 0;
    if (!offsetsFit(width, height)) return 0;
    batch::fillMapTable(table_, maps, {});
    return runOn(table_, batch::CountTarget{{{}, counts}, int(width), int(height)}, evenly(batches));
}

std::uint64_t ChaosGame::run(std::span<const AffineMap> maps, picture::CountSink& sink, std::uint32_t width,
                             std::uint32_t height, std::uint64_t batches) {
    if (maps.empty() || batches == 0) return 0;
    batch::fillMapTable(table_, maps, {});
    return run(table_, sink, width, height, evenly(batches));
}

std::uint64_t ChaosGame::run(const GameMaps& maps, picture::BitCanvas& canvas, const StreamBatches& batches) {
    if (maps.n == 0) return 0;
    const int w = int(canvas.width()), h = int(canvas.height());
    if (offsetsFit(canvas.width(), canvas.height()))
        return runOn(maps, batch::BitTarget{{{}, canvas.words()}, w, h}, batches);
    return runOn(maps, batch::WideBitTarget{{{}, canvas.words()}, w, h}, batches);
}

std::uint64_t ChaosGame::run(const GameMaps& maps, picture::CountSink& sink, std::uint32_t width,
                             std::uint32_t height, const StreamBatches& batches) {
    if (maps.n == 0 || !offsetsFit(width, height)) return 0;
    return runOn(maps, batch::QueuedCountTarget{{{}, &sink}, int(width), int(height)}, batches);
}

std::uint64_t ChaosGame::run(const GameMaps& maps, picture::ColourSink& sink, std::uint32_t width,
                             std::uint32_t height, const StreamBatches& batches) {
    if (maps.n == 0 || !offsetsFit(width, height)) return 0;
    return runOn(maps, batch::QueuedColourTarget{{{}, &sink}, int(width), int(height)}, batches);
}

namespace {

template <class Choice, class Target>
void runRounds(RenderPath path, const batch::MapTable& t, batch::Streams& st, Target out,
               std::uint64_t rounds) {
    switch (path) {
    case RenderPath::Scalar:
        batch::roundsScalar<Choice>(t, st, out, rounds);
        break;
    case RenderPath::ScalarFma:
        batch::roundsScalarFma<Choice>(t, st, out, rounds);
        break;
    case RenderPath::Avx2:
        batch::roundsAvx2<Choice>(t, st, out, rounds);
        break;
    case RenderPath::Avx512:
        batch::roundsAvx512<Choice>(t, st, out, rounds);
        break;
    }
}

template <class Choice, class Target>
void runStreams(RenderPath path, const batch::MapTable& t, batch::Streams& st, Target out,
                const ChaosGame::StreamBatches& batches) {
    const std::uint64_t rounds = *std::min_element(batches.begin(), batches.end());
    if (rounds > 0) runRounds<Choice>(path, t, st, out, rounds);
    for (int k = 0; k < ChaosGame::kStreams; ++k)
        for (std::uint64_t b = rounds; b < batches[std::size_t(k)]; ++b)
            batch::oneStream<Choice>(t, st, k, out);
}

} // namespace

template <class Target>
std::uint64_t ChaosGame::runOn(const GameMaps& maps, Target out, const StreamBatches& batches) {
    std::uint64_t total = 0;
    for (std::uint64_t b : batches)
        total += b;
    if (total == 0) return 0;
    {
        FlushDenormals flush;
        if constexpr (kTakesWeights<Target>) {
            if (maps.weighted) {
                runStreams<batch::WeightedChoice>(path_, maps, *streams_, out, batches);
            } else {
                runStreams<batch::EqualChoice>(path_, maps, *streams_, out, batches);
            }
        } else {
            runStreams<batch::EqualChoice>(path_, maps, *streams_, out, batches);
        }
    }
    steps_ += total * kBatchSteps;
    return total * kBatchSteps;
}

} // namespace qm
