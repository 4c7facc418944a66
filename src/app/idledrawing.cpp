#include "app/idledrawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace qm {

std::vector<double> windowWeights(std::span<const double> weights, std::size_t maps) {
    if (weights.size() != maps || maps == 0) return {};
    double smallest = std::numeric_limits<double>::infinity();
    for (const double w : weights)
        if (std::isfinite(w) && w > 0) smallest = std::min(smallest, w);
    if (!std::isfinite(smallest)) return {};
    std::vector<double> usable(weights.begin(), weights.end());
    for (double& w : usable)
        if (!(std::isfinite(w) && w > 0)) w = smallest;
    if (std::all_of(usable.begin(), usable.end(), [&](double w) { return w == usable.front(); })) return {};
    // Weights so large that their sum overflows are scaled down together: only their ratios count.
    const double largest = *std::max_element(usable.begin(), usable.end());
    if (!std::isfinite(largest * double(maps)))
        for (double& w : usable)
            w /= largest;
    return usable;
}

namespace {

// The weighted game plots into a bit canvas of the surface's size (the kernels plot weighted batches
// only there), whose hits are then blackened on the surface: the same pixels the game would have set.
void runWeighted(ChaosGame& game, const GameMaps& table, Surface& surface,
                 std::chrono::steady_clock::time_point deadline) {
    picture::BitCanvas hits(std::uint32_t(surface.width()), std::uint32_t(surface.height()));
    do {
        game.run(table, hits, ChaosGame::evenly(kBatchesPerCall));
    } while (std::chrono::steady_clock::now() < deadline);
    const std::uint64_t cells = std::uint64_t(surface.width()) * std::uint64_t(surface.height());
    const std::uint64_t* words = hits.words();
    Rgb* pixels = surface.bits();
    for (std::uint64_t word = 0; word * 64 < cells; ++word)
        for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1)
            pixels[word * 64 + std::uint64_t(std::countr_zero(bits))] = kBlack;
    surface.markChanged();
}

} // namespace

bool drawFract(Editor& editor, ChaosGame& game, std::chrono::nanoseconds budget,
               std::span<const double> weights) {
    // With no triangles there is no map to apply: stale slots must not be drawn.
    if (!editor.ShowFract || editor.NumTri <= 0) return true;
    const std::vector<AffineMap> maps = triangleMaps(editor.livePoints(), editor.W(), editor.H());
    const auto deadline = std::chrono::steady_clock::now() + budget;
    const std::vector<double> usable = windowWeights(weights, maps.size());
    if (!usable.empty()) {
        runWeighted(game, gameMaps(maps, usable), editor.image(), deadline);
        return false;
    }
    do {
        game.run(maps, editor.image(), kBatchesPerCall);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

FlameDots::FlameDots(const flame::Flame& flame, int width, int height, std::uint64_t seed) : random_(seed) {
    picture::FlamePlanOrError made = picture::makeFlamePlan(flame);
    plan_ = std::move(made.plan);
    error_ = std::move(made.error);
    placement_ = surfacePlacement(flame.camera, width, height);
    if (error_.empty() && !placement_) error_ = "The flame's camera shows no region.";
}

std::uint64_t FlameDots::run(Surface& surface, std::uint64_t orbits) {
    if (!error_.empty()) return 0;
    const SurfacePlacement& place = *placement_;
    const int width = surface.width(), height = surface.height();
    Rgb* pixels = surface.bits();
    const std::uint16_t* choice = plan_.choice.data();
    const picture::XformPlan* xforms = plan_.xforms.data();
    const picture::XformPlan* finalXform = plan_.finalXform ? &*plan_.finalXform : nullptr;
    std::uint64_t plotted = 0;
    for (std::uint64_t orbit = 0; orbit < orbits; ++orbit) {
        picture::FlamePoint p{picture::uniformSigned(random_), picture::uniformSigned(random_),
                              random_.unit()};
        picture::FlamePoint q, shown;
        std::size_t row = 0; // the choice row: 0 at the start, then 1 + the last xform when xaos counts
        int badInARow = 0;
        for (int i = -plan_.fuse; i < kFlameStepsPerOrbit;) {
            // The top 14 bits: an entry of the kXformChoiceGrain-long row.
            const int fn = choice[row * picture::kXformChoiceGrain + std::size_t(random_.next() >> 50)];
            const picture::XformPlan& xf = xforms[fn];
            // A bad step is retried from its fresh point up to four times in a row; the fifth is kept.
            if (!picture::stepXform(xf, p, q, random_) && ++badInARow < 5) {
                p = q;
                continue;
            }
            badInARow = 0;
            if (plan_.xaos) row = std::size_t(fn) + 1;
            p = q;
            if (i >= 0 && xf.plotWeight > 0) {
                shown = q;
                if (finalXform && (finalXform->opacity == 1 || random_.unit() < finalXform->opacity))
                    picture::stepXform(*finalXform, q, shown, random_);
                const auto [sx, sy] = place.toSurface(shown.x, shown.y);
                // NaN and far points fail the range test before any conversion.
                if (sx > -0.5 && sy > -0.5 && sx < width - 0.5 && sy < height - 0.5) {
                    const long px = std::lrint(sx), py = std::lrint(sy);
                    if (px < width && py < height) {
                        pixels[std::size_t(py) * std::size_t(width) + std::size_t(px)] = kBlack;
                        ++plotted;
                    }
                }
            }
            ++i;
        }
    }
    surface.markChanged();
    return plotted;
}

bool drawFlame(Editor& editor, FlameDots& dots, std::chrono::nanoseconds budget) {
    if (!editor.ShowFract || editor.NumTri <= 0 || !dots.error().empty()) return true;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    do {
        dots.run(editor.image(), 1);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace qm
