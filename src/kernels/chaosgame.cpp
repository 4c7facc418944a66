#include "kernels/chaosgame.h"

#include <algorithm>
#include <climits>
#include <iterator>

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace qm {
namespace {

// Flushes denormal results and inputs to zero while it lives, so that maps whose points converge on
// the origin do not drop into the processor's slow denormal arithmetic. Such values are below any
// pixel; the rounding mode, which the plotting relies on, is left as it was (nearest).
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

} // namespace

ChaosGame::ChaosGame(Random& seedSource) : streams_(std::make_unique<batch::Streams>()) {
    seedStreams(seedSource.next());
}

ChaosGame::ChaosGame(std::uint64_t seed) : streams_(std::make_unique<batch::Streams>()) {
    seedStreams(seed);
}

void ChaosGame::seedStreams(std::uint64_t seed) {
    // splitmix64 never yields four zero words in a row, the one state xoshiro256+ cannot leave.
    for (int k = 0; k < kStreams; ++k)
        for (auto& word : streams_->s)
            word[k] = splitmix64(seed);
}

bool ChaosGame::setPath(RenderPath path) {
    if (!pathSupported(path)) return false;
    path_ = path;
    return true;
}

void ChaosGame::loadMaps(std::span<const AffineMap> maps) {
    const auto n = std::uint32_t(maps.size());
    const std::uint32_t stride = (n + kStreams - 1) / kStreams * kStreams;
    table_.n = n;
    table_.stride = stride;
    table_.coef.assign(6 * std::size_t(stride), 0.0);
    double* c = table_.coef.data();
    for (std::uint32_t m = 0; m < n; ++m) {
        c[m] = maps[m].a;
        c[stride + m] = maps[m].b;
        c[2 * stride + m] = maps[m].e;
        c[3 * stride + m] = maps[m].c;
        c[4 * stride + m] = maps[m].d;
        c[5 * stride + m] = maps[m].f;
    }
    table_.rows.assign(std::size_t(n) * batch::MapTable::kRow, 0.0);
    for (std::uint32_t m = 0; m < n; ++m) {
        const AffineMap& map = maps[m];
        const double row[] = {map.a, map.c, map.b, map.d, map.e, map.f};
        std::copy(std::begin(row), std::end(row),
                  table_.rows.begin() + std::ptrdiff_t(m * batch::MapTable::kRow));
    }
}

namespace {

// Pixel offsets are 32-bit in every kernel; a surface this large (8 GB in RGB32) is never made.
bool offsetsFit(std::uint64_t width, std::uint64_t height) {
    return width * height <= std::uint64_t(INT32_MAX);
}

} // namespace

std::uint64_t ChaosGame::run(std::span<const AffineMap> maps, Surface& surface, std::uint64_t batches) {
    if (maps.empty() || batches == 0) return 0;
    if (!offsetsFit(std::uint64_t(surface.width()), std::uint64_t(surface.height()))) return 0;
    runOn(maps, batch::SurfaceTarget{{surface.bits()}, surface.width(), surface.height()}, batches);
    surface.markChanged();
    return batches * kBatchSteps;
}

std::uint64_t ChaosGame::run(std::span<const AffineMap> maps, picture::BitCanvas& canvas,
                             std::uint64_t batches) {
    if (maps.empty() || batches == 0) return 0;
    if (!offsetsFit(canvas.width(), canvas.height())) return 0;
    runOn(maps, batch::BitTarget{{canvas.words()}, int(canvas.width()), int(canvas.height())}, batches);
    return batches * kBatchSteps;
}

std::uint64_t ChaosGame::run(std::span<const AffineMap> maps, std::uint32_t* counts, std::uint32_t width,
                             std::uint32_t height, std::uint64_t batches) {
    if (maps.empty() || batches == 0) return 0;
    if (!offsetsFit(width, height)) return 0;
    runOn(maps, batch::CountTarget{{counts}, int(width), int(height)}, batches);
    return batches * kBatchSteps;
}

std::uint64_t ChaosGame::run(std::span<const AffineMap> maps, picture::CountSink& sink, std::uint32_t width,
                             std::uint32_t height, std::uint64_t batches) {
    if (maps.empty() || batches == 0) return 0;
    if (!offsetsFit(width, height)) return 0;
    runOn(maps, batch::QueuedCountTarget{{&sink}, int(width), int(height)}, batches);
    return batches * kBatchSteps;
}

template <class Pixels>
void ChaosGame::runOn(std::span<const AffineMap> maps, batch::Target<Pixels> out, std::uint64_t batches) {
    loadMaps(maps);
    const std::uint64_t rounds = batches / kStreams;
    const int rest = int(batches % kStreams);
    {
        FlushDenormals flush;
        switch (path_) {
        case RenderPath::Scalar:
            batch::roundsScalar(table_, *streams_, out, rounds);
            break;
        case RenderPath::ScalarFma:
            batch::roundsScalarFma(table_, *streams_, out, rounds);
            break;
        case RenderPath::Avx2:
            batch::roundsAvx2(table_, *streams_, out, rounds);
            break;
        case RenderPath::Avx512:
            batch::roundsAvx512(table_, *streams_, out, rounds);
            break;
        }
        for (int k = 0; k < rest; ++k)
            batch::oneStream(table_, *streams_, k, out);
    }
    steps_ += batches * kBatchSteps;
}

} // namespace qm
