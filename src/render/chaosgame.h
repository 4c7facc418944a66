#pragma once
// The chaos game: from a random start, apply randomly chosen maps again and again and blacken the
// pixels visited. A batch is 1001 steps from a fresh random start; the first 51 are warm-up, the
// other 950 are plotted at (round(x), round(y)), halves to even. Positions off the surface, not
// finite, or beyond 32-bit integers are not plotted.

#include "editor/affinemap.h"
#include "platform/random.h"
#include "platform/surface.h"

#include <chrono>
#include <cstdint>
#include <span>

namespace qm {

class Editor;

inline constexpr int kBatchSteps = 1001;
inline constexpr int kWarmupSteps = 51;

class ChaosGame {
  public:
    // The game's generators are seeded from `seedSource`, the program's one generator.
    explicit ChaosGame(Random& seedSource);

    // Runs `batches` independent batches with `maps` (every map equally likely) on `surface`.
    // Returns the number of steps run. With no maps it runs nothing.
    std::uint64_t run(std::span<const AffineMap> maps, Surface& surface, std::uint64_t batches);

  private:
    Random rng_;
};

// The idle handler's work: with drawing on and at least one triangle, runs batches with the editor's
// current maps for about `budget` and returns false (not done: call again when idle). Otherwise plots
// nothing and returns true (done: sleep until the next event).
bool drawFract(Editor& editor, ChaosGame& game, std::chrono::nanoseconds budget);

} // namespace qm
