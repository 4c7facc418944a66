#pragma once
// The map sets the renderer is measured on, on the window's 321 × 320 surface.

#include "editor/editor.h"
#include "geometry/affinemap.h"
#include "platform/random.h"

#include <string>
#include <vector>

namespace qm::bench {

inline constexpr int kW = kSurfaceWidth, kH = kSurfaceHeight;

struct MapSet {
    std::string name;
    std::vector<AffineMap> maps;
};

inline AffineMap tri(Point x, Point o, Point y) {
    return triangleMap(x, o, y, kW, kH);
}

// The three maps onto the halves of the surface's corner triangle.
inline MapSet sierpinski() {
    return {"sierpinski3",
            {tri({160, 0}, {0, 0}, {0, 160}), tri({320, 0}, {160, 0}, {160, 160}),
             tri({160, 160}, {0, 160}, {0, 320})}};
}

// The two triangles the window starts with.
inline MapSet defaultTable() {
    const Point* p = Editor::kDefaultPoints;
    return {"default2", {tri(p[0], p[1], p[2]), tri(p[3], p[4], p[5])}};
}

// `count` random triangles, each shrinking the surface by at least half, from a fixed seed.
inline MapSet randomShrinking(int count) {
    Random r{std::uint64_t(count)};
    auto side = [&](int size) { return int(r.below(std::uint32_t(size / 2))) - size / 4; };
    MapSet set{"random" + std::to_string(count), {}};
    for (int i = 0; i < count; ++i) {
        const Point o{int(r.below(kW)), int(r.below(kH))};
        set.maps.push_back(tri({o.x + side(kW), o.y + side(kH)}, o, {o.x + side(kW), o.y + side(kH)}));
    }
    return set;
}

// A map that grows to infinity and NaN within a batch, beside a sane one: must cost no more than normal.
inline MapSet blowsUp() {
    return {"blowup2", {tri({2147483647, 0}, {0, 0}, {0, 2147483647}), tri({160, 0}, {0, 0}, {0, 160})}};
}

// Maps shrinking onto the origin, through the denormal range in every batch.
inline MapSet toOrigin() {
    return {"origin2", {tri({3, 0}, {0, 0}, {0, 3}), tri({0, 3}, {0, 0}, {3, 0})}};
}

} // namespace qm::bench
