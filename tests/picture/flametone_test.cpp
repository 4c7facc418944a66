// The second half of a flame picture (log density with density estimation, filter, tone) on histograms
// made up here: against a plain sum of every cell's kernel, and the same picture by every way it can be
// computed (one pass or stages apart, any instruction set, any number of threads).

#include "picture/flamefilters.h"
#include "picture/flamehistogram.h"
#include "picture/flametone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

using picture::DensityKernels;
using picture::FlameHistogram;
using picture::HistogramCell;

// A histogram with empty cells, single hits and dense cores, hit cells on the edges included, taller than
// two strips of work so that the strips' seams and the ring of rows are crossed.
FlameHistogram madeUpHistogram(int width, int height, unsigned seed) {
    FlameHistogram h;
    h.width = width;
    h.height = height;
    h.cells.resize(std::size_t(width) * std::size_t(height));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    for (HistogramCell& cell : h.cells) {
        const double u = unit(random);
        if (u < 0.4) continue;
        const double hits = u < 0.7 ? 1 : u < 0.9 ? 1 + 30 * unit(random) : 100 + 4000 * unit(random);
        cell.a = picture::CellValue(hits * picture::kHitUnit);
        cell.r = picture::CellValue(cell.a * unit(random));
        cell.g = picture::CellValue(cell.a * unit(random));
        cell.b = picture::CellValue(cell.a * unit(random));
    }
    return h;
}

// flam3's density estimation written plainly (rect.c de_thread), in double: every hit cell at least
// ss − 1 from the edge adds its log-scaled value times its kernel's weight at every offset on the canvas.
std::vector<double> plainDensity(const FlameHistogram& h, const DensityKernels& de,
                                 picture::LogDensityScale scale, int ss) {
    // Four doubles per cell, in r, g, b, a order, so that sums[c] matches acc.cells[c / 4][c % 4]
    // in the test below.
    std::vector<double> sums(h.cells.size() * 4, 0.0);
    // box is the half-width of the neighbourhood whose hits choose the kernel. For example, ss = 2
    // gives edge 1 and box 1, a 3 × 3 neighbourhood, while ss = 1 gives edge 0 and box 0, the cell
    // alone.
    const int edge = ss - 1, box = ss / 2;
    // Even supersamples shrink the neighbourhood's hit count, for example (2 / 3)² ≈ 0.444 for ss
    // = 2; odd ones leave it as it is.
    const double boxScale = ss % 2 == 0 ? std::pow(ss / (ss + 1.0), 2.0) : 1.0;
    auto at = [&](int x, int y) -> const HistogramCell& { return h.cells[std::size_t(y * h.width + x)]; };
    // box never exceeds edge for ss ≥ 1, so the neighbourhood reads below stay on the canvas.
    for (int j = edge; j < h.height - edge; ++j)
        for (int i = edge; i < h.width - edge; ++i) {
            const HistogramCell& cell = at(i, j);
            // Empty cells add nothing, and skipping them keeps the division by a below away from
            // zero.
            if (cell.a == 0) continue;
            double hits = 0;
            for (int dy = -box; dy <= box; ++dy)
                for (int dx = -box; dx <= box; ++dx)
                    hits += at(i + dx, j + dy).a / picture::kHitUnit;
            const int k = de.indexFor(hits * boxScale);
            const double a = cell.a / picture::kHitUnit;
            // Log scale per raw cell unit: multiplying cell.a by it gives k1·log1p(k2·255·a), and
            // the colour channels scale by the same factor.
            const double ls = scale.k1 * std::log1p(scale.k2 * 255 * a) / a / picture::kHitUnit;
            const double value[4] = {cell.r * ls, cell.g * ls, cell.b * ls, cell.a * ls};
            const int reach = de.reach[std::size_t(k)];
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int x = i + dx, y = j + dy;
                    // Kernel taps that fall off the canvas are dropped, not folded back onto it.
                    if (x < 0 || y < 0 || x >= h.width || y >= h.height) continue;
                    // Weights depend only on the larger and smaller absolute offsets, stored as a
                    // triangle. For example, dx = −2, dy = 1 gives outer 2, inner 1 and index
                    // 2·3/2 + 1 = 4.
                    const int outer = std::max(std::abs(dx), std::abs(dy));
                    const int inner = std::min(std::abs(dx), std::abs(dy));
                    const double w = de.octants[std::size_t(k)][std::size_t(outer * (outer + 1) / 2 + inner)];
                    for (int c = 0; c < 4; ++c)
                        sums[std::size_t(y * h.width + x) * 4 + std::size_t(c)] += value[c] * w;
                }
        }
    return sums;
}

// Every render path that this processor can run, so that each test covers all of them.
std::vector<RenderPath> supportedPaths() {
    std::vector<RenderPath> paths;
    for (RenderPath path : allPaths())
        if (pathSupported(path)) paths.push_back(path);
    return paths;
}

TEST(FlameDensity, EveryCellHoldsTheSumOfTheKernelsOverIt) {
    struct Row {
        const char* name;
        double radius, minimum;
        int supersample;
    };
    const Row rows[] = {
        {"radius 9, supersample 1 (kernels up to 19 cells wide)", 9, 0, 1},
        {"radius 3, minimum 1, supersample 2 (a 3 × 3 neighbourhood chooses)", 3, 1, 2},
        {"radius 2, supersample 3 (odd: no scale of the neighbourhood)", 2, 0, 3},
    };
    const picture::LogDensityScale scale{4 * 255 * 268.0 / 256, 0.002};
    for (const Row& row : rows) {
        const DensityKernels de =
            picture::makeDensityKernels(row.radius, row.minimum, 0.4, row.supersample).kernels;
        // A last index above 0 means the kernels vary with density; otherwise the comparison would
        // not exercise the choice of kernel.
        ASSERT_GT(de.lastIndex, 0) << row.name; // estimation on
        // Height 300 exceeds two strips of work, so the strips' seams and the ring of rows are
        // crossed.
        const FlameHistogram h = madeUpHistogram(61, 300, 7);
        const std::vector<double> plain = plainDensity(h, de, scale, row.supersample);
        for (RenderPath path : supportedPaths()) {
            // Two threads, so the strips are split between workers, compared against the
            // single-threaded plain sum.
            const picture::FlameAccumulator acc = picture::logDensity(h, de, scale, row.supersample, 2, path);
            int wrong = 0;
            for (std::size_t c = 0; c < plain.size(); ++c) {
                const double ours = acc.cells[c / 4][c % 4];
                // Relative tolerance plus a small absolute term, so cells whose plain sum is 0
                // must stay within 1e-6.
                if (std::fabs(ours - plain[c]) > 1e-4 * plain[c] + 1e-6) ++wrong;
            }
            EXPECT_EQ(wrong, 0) << row.name << ", " << pathName(path);
        }
    }
}

TEST(FlameDensity, PictureIsTheSameInOnePassOrInStagesOnAnyPathAndThreadCount) {
    struct Row {
        const char* name;
        double estimatorRadius;
        int supersample;
        double filter;
        bool earlyClip;
    };
    const Row rows[] = {
        {"estimation, supersample 1", 9, 1, 0.5, false},
        {"estimation, supersample 2, a filter 8 cells wide", 4, 2, 1, false},
        {"no estimation", 0, 1, 0.5, false},
        {"estimation and early clip", 9, 1, 0.5, true},
    };
    for (const Row& row : rows) {
        flame::Camera camera;
        camera.width = 57;
        camera.height = 300; // three strips of output rows
        flame::Look look;
        look.supersample = row.supersample;
        look.filter = row.filter;
        look.estimatorRadius = row.estimatorRadius;
        look.earlyClip = row.earlyClip;
        look.quality = 50;
        const picture::SpatialFilter filter =
            *picture::makeSpatialFilter(look.filterShape, look.filter, row.supersample);
        const DensityKernels de =
            picture::makeDensityKernels(look.estimatorRadius, 0, 0.4, row.supersample).kernels;
        // Estimation is on exactly when the row gives a positive radius; the "no estimation" row
        // checks the path without kernels.
        ASSERT_EQ(de.lastIndex > 0, row.estimatorRadius > 0) << row.name;
        // The histogram is sized from the frame, so its cells match what logDensity and toneFlame
        // expect for this filter width.
        const picture::FlameFrame frame = picture::makeFlameFrame(camera, look, filter.width);
        const FlameHistogram h = madeUpHistogram(frame.cellsWide, frame.cellsHigh, 11);
        const picture::LogDensityScale scale = picture::logDensityScale(frame, look);
        const picture::ToneSettings settings = picture::toneSettingsOf(look, false, 8);
        // Checks that the look's early clip reaches the tone settings, so that row really tests
        // it.
        ASSERT_EQ(settings.earlyClip, row.earlyClip) << row.name;

        // The reference is the scalar path, one thread, with density and tone run as separate
        // stages.
        picture::FlameAccumulator acc =
            picture::logDensity(h, de, scale, row.supersample, 1, RenderPath::Scalar);
        const Picture reference = picture::toneFlame(acc, frame, filter, settings, 1);
        // More than 20 distinct byte values, so the picture is not near-flat and byte equality
        // below says something.
        EXPECT_GT(std::set<std::uint8_t>(reference.bytes.begin(), reference.bytes.end()).size(), 20u)
            << row.name;
        for (RenderPath path : supportedPaths())
            for (int threads : {1, 3}) {
                const std::string way = std::string(row.name) + ", " + std::string(pathName(path)) + ", " +
                                        std::to_string(threads) + " threads";
                // One pass straight from the histogram must give the same bytes as the reference,
                // not merely close ones.
                EXPECT_EQ(picture::toneHistogram(h, de, scale, frame, filter, settings, threads, path),
                          reference)
                    << way << ", one pass";
                // The same stages as the reference, but with this path and thread count for the
                // density step.
                picture::FlameAccumulator apart =
                    picture::logDensity(h, de, scale, row.supersample, threads, path);
                EXPECT_EQ(picture::toneFlame(apart, frame, filter, settings, threads), reference)
                    << way << ", stages apart";
            }
    }
}

} // namespace
} // namespace qm
