#pragma once
// Map sets the renderer is tested and measured on: the tests use small surfaces, the benchmarks the
// window's 321 × 320 one. Every set is made from a fixed seed, so runs are repeatable.

#include "geometry/affinemap.h"
#include "platform/random.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::mapsets {

struct Tri {
    Point x, o, y; // X point, origin, Y point
};

inline std::vector<AffineMap> mapsOf(const std::vector<Tri>& tris, int w, int h) {
    std::vector<AffineMap> maps;
    for (const Tri& t : tris)
        maps.push_back(triangleMap(t.x, t.o, t.y, w, h));
    return maps;
}

// The three maps onto the halves of the corner triangle whose legs are 2·half long: on a square of side
// 2·half, the right-angled Sierpinski triangle with its hole where x < half, y < half, x + y > half.
inline std::vector<AffineMap> sierpinski(int half, int w, int h) {
    return mapsOf({{{half, 0}, {0, 0}, {0, half}},
                   {{2 * half, 0}, {half, 0}, {half, half}},
                   {{half, half}, {0, half}, {0, 2 * half}}},
                  w, h);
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

// A map that grows to infinity and then NaN within a few steps, beside a halving one: must cost no
// more than a sane set.
inline std::vector<AffineMap> blowsUp(int half, int w, int h) {
    return mapsOf({{{INT_MAX, 0}, {0, 0}, {0, INT_MAX}}, {{half, 0}, {0, 0}, {0, half}}}, w, h);
}

// Maps shrinking onto the origin, through the denormal range in every batch.
inline std::vector<AffineMap> toOrigin(int w, int h) {
    return mapsOf({{{2, 0}, {0, 0}, {0, 2}}, {{0, 3}, {0, 0}, {3, 0}}}, w, h);
}

// The two triangles the window starts with.
inline std::vector<AffineMap> defaultTable() {
    return mapsOf({{{138, 316}, {65, 212}, {284, 136}}, {{54, 230}, {17, 16}, {303, 7}}}, kSurfaceWidth,
                  kSurfaceHeight);
}

// A named set on the window's surface, for the benchmarks.
struct MapSet {
    std::string name;
    std::vector<AffineMap> maps;
};

inline std::vector<MapSet> windowSets() {
    constexpr int w = kSurfaceWidth, h = kSurfaceHeight;
    std::vector<MapSet> sets = {{"sierpinski3", sierpinski(160, w, h)}, {"default2", defaultTable()}};
    for (int count : {30, 8, 12, 16, 32, 1000})
        sets.push_back(
            {"random" + std::to_string(count), randomShrinking(count, w, h, std::uint64_t(count))});
    sets.push_back({"blowup2", blowsUp(160, w, h)});
    sets.push_back({"origin2", toOrigin(w, h)});
    return sets;
}

} // namespace qm::mapsets
