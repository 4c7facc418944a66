#pragma once
// The chaos game: from a random start, apply randomly chosen maps again and again and blacken the
// pixels visited. A batch is 1001 steps from a fresh random start; the first 51 are warm-up, the
// other 950 are plotted at (round(x), round(y)), halves to even. Positions off the surface, not
// finite, or beyond 32-bit integers are not plotted.
//
// Batches are independent, so the game runs kStreams of them side by side, each stream with its own
// generator, in whatever vector lanes the processor offers. For a given seed and sequence of calls the
// picture is the same on every path (see RenderPath).

#include "geometry/affinemap.h"
#include "kernels/batchkernels.h"
#include "kernels/bitcanvas.h"
#include "kernels/renderpath.h"
#include "platform/random.h"
#include "platform/surface.h"

#include <cstdint>
#include <memory>
#include <span>

namespace qm {

inline constexpr int kBatchSteps = batch::kSteps;
inline constexpr int kWarmupSteps = batch::kWarmup;

class ChaosGame {
  public:
    static constexpr int kStreams = batch::kStreams; // batches run side by side

    // The streams' generators are seeded from `seedSource`, the program's one generator.
    explicit ChaosGame(Random& seedSource);
    // Seeded from a number: the same seed gives the same pictures (tests, benchmarks).
    explicit ChaosGame(std::uint64_t seed);

    // Runs `batches` independent batches with `maps` (every map equally likely) on `surface`. Whole
    // rounds of kStreams batches run on the current path; a remainder runs one stream at a time, slowly,
    // so bulk callers pass multiples of kStreams. Returns the number of steps run. With no maps, or on
    // a surface of 2^31 pixels or more, it runs nothing.
    std::uint64_t run(std::span<const AffineMap> maps, Surface& surface, std::uint64_t batches);
    // The same batches, drawing the same pixels, as set bits of `canvas` (the picture renderer's dots).
    std::uint64_t run(std::span<const AffineMap> maps, picture::BitCanvas& canvas, std::uint64_t batches);
    // The same batches, each plotted pixel adding one hit to `counts`, width × height cells row-major
    // (the density mode's canvas); a count stops at 2^32 - 1. Meant for a canvas that stays in cache.
    std::uint64_t run(std::span<const AffineMap> maps, std::uint32_t* counts, std::uint32_t width,
                      std::uint32_t height, std::uint64_t batches);
    // The same batches, each plotted pixel queued as a hit in `sink`, whose canvas is width × height.
    std::uint64_t run(std::span<const AffineMap> maps, picture::CountSink& sink, std::uint32_t width,
                      std::uint32_t height, std::uint64_t batches);

    RenderPath path() const { return path_; }
    // Chooses the path the batches run on; returns false, changing nothing, if the processor lacks it.
    bool setPath(RenderPath path);

    // Steps run since construction.
    std::uint64_t stepsRun() const { return steps_; }

  private:
    void seedStreams(std::uint64_t seed);
    void loadMaps(std::span<const AffineMap> maps);
    // Runs `batches` with `maps` on `out`, whose w · h the caller has checked below 2^31.
    template <class Pixels>
    void runOn(std::span<const AffineMap> maps, batch::Target<Pixels> out, std::uint64_t batches);

    RenderPath path_ = fastestPath();
    std::unique_ptr<batch::Streams> streams_; // 64-byte aligned
    batch::MapTable table_;
    std::uint64_t steps_ = 0;
};

} // namespace qm
