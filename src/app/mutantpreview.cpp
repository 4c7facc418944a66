/*
 * Draws a mutant's sketch on a new surface until the picture stops gaining black pixels, or until
 * a round cap is reached or the job is cancelled. The same doubling loop drives either a flame's
 * own iteration or the chaos game of the triangle maps.
 */
#include "app/mutantpreview.h"

#include "app/idledrawing.h"
#include "document/document.h"
#include "geometry/affinemap.h"
#include "kernels/chaosgame.h"

#include <algorithm>
#include <vector>

namespace qm {
namespace {

// Counts pixels equal to kBlack over the whole width × height buffer; each round calls it once.
std::uint64_t blackPixels(const Surface& surface) {
    const Rgb* p = surface.bits();
    return std::uint64_t(
        std::count(p, p + std::size_t(surface.width()) * std::size_t(surface.height()), kBlack));
}

// Runs `draw(amount)` in doubling rounds from `first` up to `most` in all, until a round settles.
template <class Draw>
bool drawSettled(Surface& surface, std::uint64_t first, std::uint64_t most,
                 const std::atomic<bool>* cancelled, Draw draw) {
    std::uint64_t done = 0, black = 0;
    // Each round draws as much as everything drawn so far. With first 64 the rounds are 64, 64,
    // 128, 256…, and the last one is trimmed so the total never passes `most`.
    for (std::uint64_t round = first; done < most; round = done) {
        if (cancelled && cancelled->load(std::memory_order_relaxed)) return false;
        const std::uint64_t amount = std::min(round, most - done);
        draw(amount);
        done += amount;
        const std::uint64_t now = blackPixels(surface);
        // The first round can never settle, because done equals first after it. For example, with
        // 50 000 pixels now black, fewer than 50 new ones in that round ends the loop.
        const bool settled = done > first && (now - black) * kPreviewSettled < now;
        black = now;
        if (settled) break;
    }
    return true;
}

} // namespace

std::optional<Surface> drawMutantPreview(const SketchState& state, std::uint64_t seed,
                                         const std::atomic<bool>* cancelled, int w, int h) {
    Surface surface(w, h);
    // With fewer than three points there is nothing to draw. The fresh surface is returned as it
    // is, not as a failure.
    if (state.points.size() < 3) return surface;
    if (state.maps.isFlame()) {
        FlameDots dots(flameOfTriangles(*state.maps.flame(), state.points), w, h, seed);
        if (!dots.error().empty()) return std::nullopt;
        if (!drawSettled(surface, kPreviewFirstOrbits, kPreviewMaxOrbits, cancelled,
                         [&](std::uint64_t orbits) { dots.run(surface, orbits); }))
            return std::nullopt;
        return surface;
    }
    const std::vector<AffineMap> maps = triangleMaps(state.points, w, h);
    ChaosGame game(seed);
    if (!drawSettled(surface, kPreviewFirstBatches, kPreviewMaxBatches, cancelled,
                     [&](std::uint64_t batches) { game.run(maps, surface, batches); }))
        return std::nullopt;
    return surface;
}

} // namespace qm
