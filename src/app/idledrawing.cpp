#include "app/idledrawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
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

FlameDots::FlameDots(const flame::Flame& flame, int width, int height, std::uint64_t seed) : seed_(seed) {
    picture::FlamePlanOrError made = picture::makeFlamePlan(flame);
    plan_ = std::move(made.plan);
    error_ = std::move(made.error);
    if (error_.empty() && !surfacePlacement(flame.camera, width, height))
        error_ = "The flame's camera shows no region.";
    if (!error_.empty()) return;
    // The placement turns the point about the centre by the camera's rotation and scales it by
    // k · pixels-a-unit, k fitting the camera's picture into the surface; pixel i of the surface then
    // holds the turned points whose offset from the centre, in pixels, lies in [i − W/2, i + 1 − W/2).
    const flame::Camera& c = flame.camera;
    const double k = std::min(double(width) / c.width, double(height) / c.height);
    const double pixelsPerUnit = k * c.scale * std::exp2(c.zoom);
    const double theta = c.rotate * std::numbers::pi / 180;
    picture::FlameFrame& f = frame_;
    f.width = f.cellsWide = width;
    f.height = f.cellsHigh = height;
    f.pixelsPerUnit = pixelsPerUnit;
    f.centerX = c.centerX, f.centerY = c.centerY;
    f.cosRotate = std::cos(theta), f.sinRotate = std::sin(theta);
    f.left = c.centerX - width / (2 * pixelsPerUnit);
    f.right = f.left + width / pixelsPerUnit;
    f.top = c.centerY - height / (2 * pixelsPerUnit);
    f.bottom = f.top + height / pixelsPerUnit;
    f.samples = std::numeric_limits<std::uint64_t>::max() / 2; // units never run short
    histogram_.width = width;
    histogram_.height = height;
    histogram_.cells.assign(std::size_t(width) * std::size_t(height), picture::HistogramCell{});
}

std::uint64_t FlameDots::run(Surface& surface, std::uint64_t orbits) {
    if (!error_.empty() || orbits == 0) return 0;
    const std::uint64_t group = std::uint64_t(picture::flameGroupUnits());
    const std::uint64_t units = (orbits + group - 1) / group * group;
    picture::runFlameUnits(plan_, frame_, seed_, nextUnit_, nextUnit_ + units, histogram_);
    nextUnit_ += units;
    Rgb* pixels = surface.bits();
    std::uint64_t weight = 0;
    for (std::size_t i = 0; i < histogram_.cells.size(); ++i) {
        picture::HistogramCell& cell = histogram_.cells[i];
        if (cell.a == 0) continue;
        pixels[i] = kBlack;
        weight += cell.a;
        cell = {};
    }
    surface.markChanged();
    return std::uint64_t(std::llround(double(weight) / picture::kHitUnit));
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
