#include "editor/transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {
namespace {

constexpr double kInt32Min = double(std::numeric_limits<std::int32_t>::min());
constexpr double kInt32Max = double(std::numeric_limits<std::int32_t>::max());

// Applies `f` to each point of `t`, rounding each result once.
template <class F> Triangle eachPoint(const Triangle& t, F f) {
    auto one = [&](Point p) {
        const PointF r = f(PointF{double(p.x), double(p.y)});
        return Point{roundToPixel(r.x), roundToPixel(r.y)};
    };
    return {one(t.x), one(t.o), one(t.y)};
}

double distance(PointF a, PointF b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

PivotKind nextPivot(PivotKind kind) {
    switch (kind) {
    case PivotKind::Origin:
        return PivotKind::Centroid;
    case PivotKind::Centroid:
        return PivotKind::SurfaceCentre;
    case PivotKind::SurfaceCentre:
        break;
    }
    return PivotKind::Origin;
}

PointF pivotOf(const Triangle& t, PivotKind kind, int w, int h) {
    switch (kind) {
    case PivotKind::Origin:
        break;
    case PivotKind::Centroid:
        // Summed in double: three 32-bit values need 34 bits, which double holds exactly.
        return {(double(t.x.x) + double(t.o.x) + double(t.y.x)) / 3,
                (double(t.x.y) + double(t.o.y) + double(t.y.y)) / 3};
    case PivotKind::SurfaceCentre:
        return {w / 2.0, h / 2.0};
    }
    return {double(t.o.x), double(t.o.y)};
}

std::int32_t roundToPixel(double v) {
    if (std::isnan(v)) return 0;
    return std::int32_t(std::clamp(std::round(v), kInt32Min, kInt32Max));
}

Triangle rotated(const Triangle& t, PointF pivot, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return eachPoint(t, [&](PointF p) {
        const double dx = p.x - pivot.x, dy = p.y - pivot.y;
        return PointF{pivot.x + c * dx - s * dy, pivot.y + s * dx + c * dy};
    });
}

Triangle scaled(const Triangle& t, PointF pivot, double factor) {
    return eachPoint(t, [&](PointF p) {
        return PointF{pivot.x + factor * (p.x - pivot.x), pivot.y + factor * (p.y - pivot.y)};
    });
}

Triangle moved(const Triangle& t, std::int64_t dx, std::int64_t dy) {
    // Sums of a 32-bit coordinate and an offset far beyond any surface are exact in double.
    return eachPoint(t, [&](PointF p) { return PointF{p.x + double(dx), p.y + double(dy)}; });
}

PointF flipPivot(PointF pivot) {
    return {std::round(2 * pivot.x) / 2, std::round(2 * pivot.y) / 2};
}

PointF quarterTurnPivot(PointF pivot) {
    // On the lattice of whole sums u = x + y and differences v = x − y, a quarter turn maps whole
    // pixels to whole pixels: x' = px − (y − py) and y' = py + (x − px) need px + py and px − py whole.
    const double u = std::round(pivot.x + pivot.y), v = std::round(pivot.x - pivot.y);
    return {(u + v) / 2, (u - v) / 2};
}

Triangle flippedHorizontally(const Triangle& t, PointF pivot) {
    const double twice = 2 * flipPivot(pivot).x; // a whole number
    return eachPoint(t, [&](PointF p) { return PointF{twice - p.x, p.y}; });
}

Triangle flippedVertically(const Triangle& t, PointF pivot) {
    const double twice = 2 * flipPivot(pivot).y;
    return eachPoint(t, [&](PointF p) { return PointF{p.x, twice - p.y}; });
}

Triangle quarterTurned(const Triangle& t, PointF pivot, int quarters) {
    const PointF c = quarterTurnPivot(pivot);
    const int q = ((quarters % 4) + 4) % 4;
    return eachPoint(t, [&](PointF p) {
        double dx = p.x - c.x, dy = p.y - c.y;
        for (int k = 0; k < q; ++k) { // (dx, dy) → (−dy, dx): a quarter turn clockwise on the screen
            const double old = dx;
            dx = -dy;
            dy = old;
        }
        return PointF{c.x + dx, c.y + dy};
    });
}

std::optional<double> pointerAngle(PointF pivot, PointF from, PointF to) {
    if (distance(pivot, from) < kMinGestureRadius || distance(pivot, to) < kMinGestureRadius)
        return std::nullopt;
    double a = std::atan2(to.y - pivot.y, to.x - pivot.x) - std::atan2(from.y - pivot.y, from.x - pivot.x);
    if (a > std::numbers::pi) a -= 2 * std::numbers::pi;
    if (a <= -std::numbers::pi) a += 2 * std::numbers::pi;
    return a;
}

std::optional<double> pointerScale(PointF pivot, PointF from, PointF to) {
    const double r0 = distance(pivot, from);
    if (r0 < kMinGestureRadius) return std::nullopt;
    return distance(pivot, to) / r0;
}

double snappedAngle(double radians) {
    return std::round(radians / kAngleSnap) * kAngleSnap;
}

double snappedScale(double factor) {
    return std::max(kScaleSnap, std::round(factor / kScaleSnap) * kScaleSnap);
}

Triangle triangleOfMap(const AffineMap& m, int w, int h) {
    return {{roundToPixel(m.a * w + m.e), roundToPixel(m.c * w + m.f)},
            {roundToPixel(m.e), roundToPixel(m.f)},
            {roundToPixel(m.b * h + m.e), roundToPixel(m.d * h + m.f)}};
}

MapShape shapeOf(const AffineMap& m) {
    MapShape shape;
    shape.translation = {m.e, m.f};
    // The first column (a, c) is R·(scaleX, 0); turned back, the second column (b, d) is
    // (scaleX · shear, scaleY).
    shape.scaleX = std::hypot(m.a, m.c);
    if (shape.scaleX == 0) {
        // The first column is gone: the second alone sets the turn, as (0, scaleY).
        shape.rotation = std::atan2(-m.b, m.d);
        shape.scaleY = std::hypot(m.b, m.d);
        shape.shear = 0;
        return shape;
    }
    shape.rotation = std::atan2(m.c, m.a);
    const double c = std::cos(shape.rotation), s = std::sin(shape.rotation);
    shape.shear = (c * m.b + s * m.d) / shape.scaleX;
    shape.scaleY = -s * m.b + c * m.d;
    return shape;
}

AffineMap mapOfShape(const MapShape& shape) {
    const double c = std::cos(shape.rotation), s = std::sin(shape.rotation);
    const double k = shape.scaleX * shape.shear;
    AffineMap m;
    m.a = c * shape.scaleX;
    m.c = s * shape.scaleX;
    m.b = c * k - s * shape.scaleY;
    m.d = s * k + c * shape.scaleY;
    m.e = shape.translation.x;
    m.f = shape.translation.y;
    return m;
}

std::optional<PointF> fixedPoint(const AffineMap& m) {
    // Solve (I − A)·p = t: (1 − a)·x − b·y = e and −c·x + (1 − d)·y = f, by Cramer's rule.
    const double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
    const double scale = std::max({1.0, std::abs(m.a), std::abs(m.b), std::abs(m.c), std::abs(m.d)});
    if (!(std::abs(det) > 1e-9 * scale * scale)) return std::nullopt;
    const PointF p{(m.e * (1 - m.d) + m.b * m.f) / det, ((1 - m.a) * m.f + m.c * m.e) / det};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

} // namespace qm
