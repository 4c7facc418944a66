#pragma once
// The window's idle work: while "Show" is ticked, the chaos game with the table's current maps, or for
// a flame sketch the flame's own iteration with its points seen through its camera on the surface.

#include "editor/editor.h"
#include "flame/flame.h"
#include "formats/flam3.h"
#include "kernels/chaosgame.h"
#include "picture/flamehistogram.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

// Batches run between two looks at the clock: about 30 µs of work on a fast path.
inline constexpr std::uint64_t kBatchesPerCall = 4 * ChaosGame::kStreams;

// With drawing on and at least one triangle, runs batches with the editor's current maps for about
// `budget` (overshooting by at most one call of kBatchesPerCall batches) and returns false (not done:
// call again when idle). Otherwise plots nothing and returns true (done: sleep until the next event).
// The maps are read once per call: no event runs inside it.
//
// `weights` (one a triangle, or empty) choose the maps by weight; when they are empty, all equal, or
// cannot weigh anything (windowWeights), every map is equally likely and the game runs exactly the
// unweighted batches, so the surface is the same pixel for pixel.
bool drawFract(Editor& editor, ChaosGame& game, std::chrono::nanoseconds budget,
               std::span<const double> weights = {});

// The weights the window's game uses for `weights` of `maps` maps: empty (every map equally likely)
// when they are empty, not one a map, all equal, or none is positive and finite. A weight that is
// zero, negative or not finite takes the smallest positive one: a map with no weight would still be
// part of the attractor, only never drawn, which the sketch's handles would then misrepresent.
std::vector<double> windowWeights(std::span<const double> weights, std::size_t maps);

// A flame made ready to draw as black dots on a surface: the picture renderer's own orbit (its units,
// on the fastest kernel) counted into a grid of cells that are the surface's pixels as the camera's
// placement shows them (pixel i covers [i − ½, i + ½) of the placed point), and every cell with a hit
// drawn black. A point moved by an xform of opacity 0 plots nothing. Each unit of
// kFlameStepsPerOrbit plotted points starts from a fresh uniform point in [−1, 1]² and discards the
// flame's fuse of steps first; successive runs go on with fresh units.
class FlameDots {
  public:
    static constexpr int kFlameStepsPerOrbit = picture::kSamplesPerUnit;

    // `flame`'s plan for a width × height surface; check error() before drawing.
    FlameDots(const flame::Flame& flame, int width, int height, std::uint64_t seed);
    // Why the flame cannot be drawn ("Xform 2 has a negative xaos weight."), or empty.
    const std::string& error() const { return error_; }
    // Runs at least `orbits` orbits of kFlameStepsPerOrbit plotted points into `surface` (of the size
    // given), in whole groups of the kernel's lanes; returns the weight they plotted on the surface, in
    // points of full weight.
    std::uint64_t run(Surface& surface, std::uint64_t orbits);

  private:
    picture::FlamePlan plan_;
    picture::FlameFrame frame_;         // the surface's pixels as cells
    picture::FlameHistogram histogram_; // hits since the last run, cleared by each
    std::string error_;
    std::uint64_t seed_ = 0;
    std::uint64_t nextUnit_ = 0;
};

// The flame sketch's idle work, as drawFract's: with drawing on, at least one triangle and a flame that
// can be drawn, runs orbits of `dots` for about `budget` and returns false; otherwise returns true.
bool drawFlame(Editor& editor, FlameDots& dots, std::chrono::nanoseconds budget);

} // namespace qm
