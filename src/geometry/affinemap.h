#pragma once
// The affine map a triangle stands for: it carries the surface's corners (0, 0), (W, 0) and (0, H)
// onto the triangle's O, X and Y points.

#include "geometry/point.h"

#include <cmath>
#include <span>
#include <vector>

namespace qm {

// x' = a·x + b·y + e,  y' = c·x + d·y + f, in surface pixels.
struct AffineMap {
    double a = 1, b = 0, e = 0;
    double c = 0, d = 1, f = 0;
    friend bool operator==(const AffineMap&, const AffineMap&) = default;

    // One step of the chaos game. Both results come from the old x and y. Fused multiply-adds keep the
    // result within a few 1e-13 pixel of exact arithmetic; every renderer path computes exactly this.
    void apply(double& x, double& y) const {
        const double nx = std::fma(a, x, std::fma(b, y, e));
        const double ny = std::fma(c, x, std::fma(d, y, f));
        x = nx;
        y = ny;
    }
};

// The map of the triangle with origin o, X point px and Y point py on a w × h surface.
inline AffineMap triangleMap(Point px, Point o, Point py, int w, int h) {
    // Differences of two 32-bit values need 33 bits: form them in double, where they are exact.
    AffineMap m;
    m.a = (double(px.x) - double(o.x)) / w;
    m.b = (double(py.x) - double(o.x)) / h;
    m.e = double(o.x);
    m.c = (double(px.y) - double(o.y)) / w;
    m.d = (double(py.y) - double(o.y)) / h;
    m.f = double(o.y);
    return m;
}

// The maps of the triangles in `points`, three points (X, O, Y) each, on a w × h surface.
inline std::vector<AffineMap> triangleMaps(std::span<const Point> points, int w = kSurfaceWidth,
                                           int h = kSurfaceHeight) {
    std::vector<AffineMap> maps;
    maps.reserve(points.size() / 3);
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        maps.push_back(triangleMap(points[i], points[i + 1], points[i + 2], w, h));
    return maps;
}

} // namespace qm
