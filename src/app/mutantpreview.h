#pragma once
// A mutant's picture, as the window would draw its sketch: the chaos game of its triangles (every map
// equally likely), or for a flame sketch the flame's own iteration seen through its camera, as black
// dots on a white surface. Plain C++: the Mutations window runs it on a worker thread.

#include "editor/editsession.h"
#include "platform/surface.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace qm {

// Full quality: the game runs in rounds, each as long as all before it together, until a round
// blackens fewer than one new pixel in kPreviewSettled of those already black, or the points reach
// the cap. A uniform attractor settles within a few rounds. One with parts the maps visit rarely goes
// on finding a few pixels a round for ever: the cap stops it once those are a few hundredths of the
// picture (the two default triangles: 96 % of the pixels 8 times as many points reach), which the
// preview's reduction to two thirds hides. A flame's iteration costs some hundred times a map's step
// (variations, final xform), so its cap is lower: 98 % of the pixels of the test flame at 64 times
// as many points.
inline constexpr std::uint64_t kPreviewSettled = 1000;
inline constexpr std::uint64_t kPreviewFirstBatches = 64;     // ~61 000 points in the first round
inline constexpr std::uint64_t kPreviewMaxBatches = 64 * 128; // ~7.8 million points at most
inline constexpr std::uint64_t kPreviewFirstOrbits = 4;       // a flame's orbits of 10 000 points
inline constexpr std::uint64_t kPreviewMaxOrbits = 4 * 8;     // 320 000 points at most

// Draws `state` on a fresh w × h surface at full quality, from `seed`. Nothing when `cancelled` turned
// true between two rounds (then the work stops within one round), or when a flame cannot be drawn.
std::optional<Surface> drawMutantPreview(const SketchState& state, std::uint64_t seed,
                                         const std::atomic<bool>* cancelled = nullptr, int w = kSurfaceWidth,
                                         int h = kSurfaceHeight);

} // namespace qm
