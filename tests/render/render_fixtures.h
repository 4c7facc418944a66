#pragma once
// Map sets and helpers shared by the renderer's tests.

#include "geometry/affinemap.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "render/renderpath.h"
#include "surface_art.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qm::testing {

struct Tri {
    Point x, o, y; // X point, origin, Y point
};

inline std::vector<AffineMap> mapsOf(const std::vector<Tri>& tris, int w, int h) {
    std::vector<AffineMap> maps;
    for (const Tri& t : tris)
        maps.push_back(triangleMap(t.x, t.o, t.y, w, h));
    return maps;
}

// On a 64 × 64 surface: the three halving maps onto the corners (0,0), (32,0) and (0,32). The attractor
// is the right-angled Sierpinski triangle with its hole where x < 32, y < 32 and x + y > 32.
inline std::vector<AffineMap> sierpinski64() {
    return mapsOf({{{32, 0}, {0, 0}, {0, 32}}, {{64, 0}, {32, 0}, {32, 32}}, {{32, 32}, {0, 32}, {0, 64}}},
                  64, 64);
}

// `count` random maps on a w × h surface, each shrinking by at least half.
inline std::vector<AffineMap> randomShrinking(int count, int w, int h, std::uint64_t seed) {
    Random r(seed);
    auto coord = [&](int size) { return int(r.below(std::uint32_t(size))); };
    auto side = [&](int size) { return int(r.below(std::uint32_t(size / 2))) - size / 4; };
    std::vector<Tri> tris;
    for (int i = 0; i < count; ++i) {
        const Point o{coord(w), coord(h)};
        tris.push_back({{o.x + side(w), o.y + side(h)}, o, {o.x + side(w), o.y + side(h)}});
    }
    return mapsOf(tris, w, h);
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
        for (int i = 0; i < 1001; ++i) {
            maps[r.below(std::uint32_t(maps.size()))].apply(x, y);
            if (i <= 50) continue;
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
