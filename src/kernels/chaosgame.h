#pragma once
// The chaos game: from a random start, apply randomly chosen maps again and again and plot the points
// visited. A batch is kBatchSteps steps from a fresh random start; the first kWarmupSteps are warm-up,
// the other kBatchPlots are plotted at (round(x), round(y)), halves to even. Positions off the canvas,
// not finite, or beyond 32-bit integers are not plotted.
//
// Batches are independent, so the game runs kStreams of them side by side, each stream with its own
// generator, in whatever vector lanes the processor offers. For a given seed and sequence of calls the
// picture is the same on every path (see RenderPath). The one batch loop behind every call is
// kernels/generic/batchloop.h; what a call varies (map choice, plot target) is chosen at compile time.

#include "geometry/affinemap.h"
#include "kernels/batchkernels.h"
#include "kernels/batchlength.h"
#include "kernels/bitcanvas.h"
#include "kernels/renderpath.h"
#include "platform/random.h"
#include "platform/surface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace qm {

// Maps prepared for the game once: coefficients, each map's colour coordinate and, when made with
// weights, the alias table that picks each map by its weight.
using GameMaps = batch::MapTable;
// `maps` not empty; `weights` empty (every map equally likely) or one a map, each finite and >= 0 with
// a positive finite sum.
inline GameMaps gameMaps(std::span<const AffineMap> maps, std::span<const double> weights = {}) {
    return batch::makeMapTable(maps, weights);
}

class ChaosGame {
  public:
    static constexpr int kStreams = batch::kStreams; // batches run side by side
    // Batches for each stream.
    using StreamBatches = std::array<std::uint64_t, kStreams>;

    // The streams' generators are seeded from `seedSource`, the program's one generator.
    explicit ChaosGame(Random& seedSource);
    // Seeded from a number: the same seed gives the same pictures (tests, benchmarks).
    explicit ChaosGame(std::uint64_t seed);
    // Seeds every stream anew: stream k's four words are splitmix64 draws 4k .. 4k + 3 from `seed`, its
    // colour coordinate 0.
    void reseed(std::uint64_t seed);

    // `batches` spread over the streams as one call runs them: whole rounds, and one more batch on each
    // of the first batches % kStreams streams.
    static StreamBatches evenly(std::uint64_t batches);

    // Runs `batches` independent batches with `maps` (every map equally likely) on `surface`. Whole
    // rounds of kStreams batches run on the current path; a remainder runs one stream at a time, slowly,
    // so bulk callers pass multiples of kStreams. Returns the number of steps run. With no maps, or on
    // a surface of 2^31 pixels or more, it runs nothing.
    std::uint64_t run(std::span<const AffineMap> maps, Surface& surface, std::uint64_t batches);
    // The same batches, drawing the same pixels, as set bits of `canvas` (the picture renderer's dots).
    std::uint64_t run(std::span<const AffineMap> maps, picture::BitCanvas& canvas, std::uint64_t batches);
    // The same batches, each plotted pixel adding one hit to `counts`, width × height cells row-major
    // (the density mode's canvas), fewer than 2^32; a count stops at 2^32 - 1. Meant for a canvas that
    // stays in cache.
    std::uint64_t run(std::span<const AffineMap> maps, std::uint32_t* counts, std::uint32_t width,
                      std::uint32_t height, std::uint64_t batches);
    // The same batches, each plotted pixel queued as a hit in `sink`, whose canvas is width × height.
    std::uint64_t run(std::span<const AffineMap> maps, picture::CountSink& sink, std::uint32_t width,
                      std::uint32_t height, std::uint64_t batches);

    // With prepared maps, weighted when they carry weights, stream k running batches[k] batches: the
    // whole rounds they share on the current path, the rest one stream at a time.
    // Dots on a canvas of any size (offsets in 64 bits from 2^32 cells on).
    std::uint64_t run(const GameMaps& maps, picture::BitCanvas& canvas, const StreamBatches& batches);
    // Density hits queued in `sink`; colour hits with their colour coordinates queued in `sink`. The
    // canvas is width × height, fewer than 2^32 cells.
    std::uint64_t run(const GameMaps& maps, picture::CountSink& sink, std::uint32_t width,
                      std::uint32_t height, const StreamBatches& batches);
    std::uint64_t run(const GameMaps& maps, picture::ColourSink& sink, std::uint32_t width,
                      std::uint32_t height, const StreamBatches& batches);

    RenderPath path() const { return path_; }
    // Chooses the path the batches run on; returns false, changing nothing, if the processor lacks it.
    bool setPath(RenderPath path);

    // Steps run since construction.
    std::uint64_t stepsRun() const { return steps_; }

  private:
    // Runs batches[k] batches of stream k with `maps` on `out`.
    template <class Target>
    std::uint64_t runOn(const GameMaps& maps, Target out, const StreamBatches& batches);

    RenderPath path_ = fastestPath();
    std::unique_ptr<batch::Streams> streams_; // 64-byte aligned
    GameMaps table_;                          // the last maps given as a span
    std::uint64_t steps_ = 0;
};

} // namespace qm
