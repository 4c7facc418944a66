/*
 * Runs the chaos game on a Surface. ChaosGame::run starts each batch at a uniformly random point
 * and applies maps chosen with equal odds. After the warm-up steps it blackens the pixel at each
 * rounded position. drawFract builds the maps from the editor's triangles and calls run in groups
 * of eight batches until the time budget passes.
 */
#include "render/chaosgame.h"

#include "editor/editor.h"

#include <cmath>
#include <vector>

namespace qm {

ChaosGame::ChaosGame(Random& seedSource) : rng_(seedSource.next()) {}

std::uint64_t ChaosGame::run(std::span<const AffineMap> maps, Surface& surface, std::uint64_t batches) {
    if (maps.empty()) return 0;
    const int w = surface.width(), h = surface.height();
    Rgb* bits = surface.bits();
    const auto n = std::uint32_t(maps.size());
    for (std::uint64_t b = 0; b < batches; ++b) {
        double x = rng_.real() * w;
        double y = rng_.real() * h;
        for (int i = 0; i < kBatchSteps; ++i) {
            maps[rng_.below(n)].apply(x, y);
            if (i < kWarmupSteps) continue;
            const double rx = std::nearbyint(x), ry = std::nearbyint(y);
            // Comparing the doubles first keeps NaN and huge values away from the integer conversion.
            if (rx >= 0 && ry >= 0 && rx < w && ry < h) bits[int(ry) * w + int(rx)] = kBlack;
        }
    }
    surface.markChanged();
    // Warm-up steps are counted too: 8 batches report 8 × 1001 = 8008 steps.
    return batches * kBatchSteps;
}

bool drawFract(Editor& editor, ChaosGame& game, std::chrono::nanoseconds budget) {
    if (!editor.ShowFract || editor.NumTri == 0) return true;
    std::vector<AffineMap> maps;
    maps.reserve(std::size_t(editor.NumTri));
    for (int m = 1; m <= editor.NumTri; ++m) maps.push_back(editor.mapOf(m));
    const auto deadline = std::chrono::steady_clock::now() + budget;
    // A do-while loop runs at least one group of eight batches, even when the budget is zero or
    // already spent.
    do {
        game.run(maps, editor.image(), 8);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace qm
