#include "editor/randomsketch.h"

#include "editor/transform.h"
#include "geometry/boxcount.h"
#include "geometry/contractivity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace qm {
namespace {

constexpr int kWarmUp = 50;         // steps before the first plotted point
constexpr double kMaxStretch = 0.9; // a candidate map stretches no direction more than this
constexpr double kEscapeFactor = 4; // an orbit beyond this many surface sizes has run off

// A contraction with a random turn, scales, shear and (sometimes) mirror, placed so that it carries the
// surface's centre to a random point well inside the surface.
AffineMap randomMap(Random& rng, int w, int h) {
    for (;;) {
        const double turn = rng.real() * 2 * std::numbers::pi;
        const double sx = 0.2 + 0.55 * rng.real();
        const double sy = (0.2 + 0.55 * rng.real()) * (rng.below(4) == 0 ? -1 : 1);
        const double shear = 0.6 * rng.real() - 0.3;
        const double c = std::cos(turn), s = std::sin(turn);
        // A = R(turn) · [sx shear; 0 sy]
        AffineMap m;
        m.a = c * sx;
        m.b = c * shear - s * sy;
        m.c = s * sx;
        m.d = s * shear + c * sy;
        if (!(largestStretch(m) < kMaxStretch)) continue;
        const double qx = w * (0.15 + 0.7 * rng.real()), qy = h * (0.15 + 0.7 * rng.real());
        m.e = qx - (m.a * w / 2 + m.b * h / 2);
        m.f = qy - (m.c * w / 2 + m.d * h / 2);
        return m;
    }
}

} // namespace

AttractorFootprint footprintOf(std::span<const AffineMap> maps, Random& rng, int w, int h, int points) {
    AttractorFootprint f;
    if (maps.empty() || w <= 0 || h <= 0 || points <= 0) return f;
    std::vector<std::uint8_t> cells(std::size_t(w) * std::size_t(h));
    double x = rng.real() * w, y = rng.real() * h;
    int onSurface = 0;
    int minX = w, minY = h, maxX = -1, maxY = -1;
    const double limit = kEscapeFactor * std::max(w, h);
    for (int i = 0; i < kWarmUp + points; ++i) {
        maps[rng.below(std::uint32_t(maps.size()))].apply(x, y);
        if (!(std::abs(x) < limit && std::abs(y) < limit)) return f; // NaN included
        if (i < kWarmUp) continue;
        const double px = std::floor(x), py = std::floor(y);
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        const int ix = int(px), iy = int(py);
        ++onSurface;
        cells[std::size_t(iy) * std::size_t(w) + std::size_t(ix)] = 1;
        minX = std::min(minX, ix);
        maxX = std::max(maxX, ix);
        minY = std::min(minY, iy);
        maxY = std::max(maxY, iy);
    }
    f.bounded = true;
    f.onSurface = double(onSurface) / points;
    if (onSurface == 0) return f;
    f.spanX = double(maxX - minX + 1) / w;
    f.spanY = double(maxY - minY + 1) / h;
    // Boxes of 1 to 16 pixels: 16 is the largest that still leaves a 321 × 320 surface detail to count.
    const std::vector<BoxCount> counts = boxCounts(std::move(cells), w, h, 16);
    const double boxes4 = double((w + 3) / 4) * double((h + 3) / 4);
    f.coverage = double(counts[2].boxes) / boxes4;
    f.dimension = fitDimension(std::span(counts).subspan(1)); // boxes of 2 to 16 pixels
    return f;
}

double shortfall(const AttractorFootprint& f, const SketchCriteria& c) {
    if (!f.bounded) return 1e9;
    auto below = [](double v, double min) { return std::max(0.0, min - v) / min; };
    auto above = [](double v, double max) { return std::max(0.0, v - max) / max; };
    return below(f.onSurface, c.minOnSurface) + below(f.spanX, c.minSpan) + below(f.spanY, c.minSpan) +
           below(f.coverage, c.minCoverage) + above(f.coverage, c.maxCoverage) +
           below(f.dimension, c.minDimension) + above(f.dimension, c.maxDimension);
}

bool meets(const AttractorFootprint& f, const SketchCriteria& c) {
    return f.bounded && shortfall(f, c) == 0;
}

Table randomSketch(Random& rng, const SketchCriteria& criteria, int w, int h) {
    Table best;
    double bestShortfall = 0;
    for (int candidate = 0; candidate < kRandomMaxCandidates; ++candidate) {
        const int n = kRandomMinMaps + int(rng.below(kRandomMaxMaps - kRandomMinMaps + 1));
        std::vector<AffineMap> maps;
        Table points;
        for (int k = 0; k < n; ++k) {
            const Triangle t = triangleOfMap(randomMap(rng, w, h), w, h);
            points.insert(points.end(), {t.x, t.o, t.y});
            // Judged as the table will draw it: from the rounded points.
            maps.push_back(triangleMap(t.x, t.o, t.y, w, h));
        }
        const double miss = shortfall(footprintOf(maps, rng, w, h), criteria);
        if (miss == 0) return points;
        if (best.empty() || miss < bestShortfall) {
            best = std::move(points);
            bestShortfall = miss;
        }
    }
    return best;
}

} // namespace qm
