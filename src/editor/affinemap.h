#pragma once
// The affine map a triangle stands for: it carries the surface's corners (0, 0), (W, 0) and (0, H)
// onto the triangle's O, X and Y points.

#include "editor/point.h"

#include <cmath>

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

} // namespace qm
