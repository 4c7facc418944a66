#include "app/idledrawing.h"

#include <vector>

namespace qm {

bool drawFract(Editor& editor, ChaosGame& game, std::chrono::nanoseconds budget) {
    // With no triangles there is no map to apply: stale slots must not be drawn.
    if (!editor.ShowFract || editor.NumTri <= 0) return true;
    const std::vector<AffineMap> maps = triangleMaps(editor.livePoints(), editor.W(), editor.H());
    const auto deadline = std::chrono::steady_clock::now() + budget;
    do {
        game.run(maps, editor.image(), kBatchesPerCall);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace qm
