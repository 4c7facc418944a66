#pragma once
// Map sets and helpers shared by the renderer's tests.

#include "geometry/affinemap.h"
#include "kernels/chaosgame.h"
#include "kernels/renderpath.h"
#include "mapsets.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "surface_art.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qm::testing {

using mapsets::mapsOf;
using mapsets::randomShrinking;
using mapsets::Tri;

// On a 64 × 64 surface: the three halving maps onto the corners (0,0), (32,0) and (0,32). The attractor
// is the right-angled Sierpinski triangle with its hole where x < 32, y < 32 and x + y > 32.
inline std::vector<AffineMap> sierpinski64() {
    return mapsets::sierpinski(32, 64, 64);
}

// The plotted pixels of a surface that started white.
inline std::set<std::pair<int, int>> blackPixels(const Surface& s) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == kBlack) out.insert({x, y});
    return out;
}

// The chaos game as a single chain, written as plainly as possible: the yardstick for the fast kernels.
inline void referenceBatches(const std::vector<AffineMap>& maps, Surface& s, Random& r, int batches) {
    for (int b = 0; b < batches; ++b) {
        double x = r.real() * s.width();
        double y = r.real() * s.height();
        for (int i = 0; i < kBatchSteps; ++i) {
            maps[r.below(std::uint32_t(maps.size()))].apply(x, y);
            if (i < kWarmupSteps) continue;
            const double rx = std::nearbyint(x), ry = std::nearbyint(y);
            if (rx >= 0 && ry >= 0 && rx < s.width() && ry < s.height()) s.setPixel(int(rx), int(ry), kBlack);
        }
    }
}

inline std::vector<RenderPath> supportedPaths() {
    std::vector<RenderPath> out;
    for (RenderPath p : allPaths())
        if (pathSupported(p)) out.push_back(p);
    return out;
}

inline std::string pathTestName(RenderPath p) {
    std::string s(pathName(p));
    for (char& c : s)
        if (c == '+') c = '_';
    return s;
}

} // namespace qm::testing

namespace qm {
inline void PrintTo(RenderPath p, std::ostream* os) {
    *os << pathName(p);
}
} // namespace qm
