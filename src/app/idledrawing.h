#pragma once
// The window's idle work: while "Show" is ticked, the chaos game with the table's current maps.

#include "editor/editor.h"
#include "kernels/chaosgame.h"

#include <chrono>
#include <cstdint>

namespace qm {

// Batches run between two looks at the clock: about 30 µs of work on a fast path.
inline constexpr std::uint64_t kBatchesPerCall = 4 * ChaosGame::kStreams;

// With drawing on and at least one triangle, runs batches with the editor's current maps for about
// `budget` (overshooting by at most one call of kBatchesPerCall batches) and returns false (not done:
// call again when idle). Otherwise plots nothing and returns true (done: sleep until the next event).
// The maps are read once per call: no event runs inside it.
bool drawFract(Editor& editor, ChaosGame& game, std::chrono::nanoseconds budget);

} // namespace qm
