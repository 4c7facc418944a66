#pragma once
// Whole-triangle geometry for the transform tools: turn, scale, move, flip and reset a triangle about a
// pivot, the snapping of a gesture's angle and scale, and the fixed point of a map. Pure functions on
// values in surface pixels (x to the right, y downwards); nothing here draws or touches a table.
//
// Rounding. A result is rounded to whole pixels once, half away from zero, from the points the
// operation started with. A gesture therefore computes every step from the triangle it grabbed, never
// from the previous step, so a drag that comes back to where it began restores the triangle exactly.
// Flips and quarter turns use a pivot moved onto the nearest point about which they carry whole pixels
// onto whole pixels (flipPivot, quarterTurnPivot): they are exact, a flip twice and four quarter turns
// give back the same points, and the pivot of the result is the pivot they used.

#include "geometry/affinemap.h"
#include "geometry/point.h"

#include <cstdint>
#include <numbers>
#include <optional>

namespace qm {

// A position between pixels, in surface pixels.
struct PointF {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

// One triangle of the table: its X point, its origin O and its Y point, in table order.
struct Triangle {
    Point x, o, y;
    friend bool operator==(const Triangle&, const Triangle&) = default;
};

// The triangle "Add" appends and "reset" restores: a small map in the surface's top-left corner.
inline constexpr Triangle kDefaultTriangle{{10, 100}, {10, 10}, {100, 10}};
// How far a duplicate lies from its original, right and down.
inline constexpr int kDuplicateOffset = 10; // pixels

// The point a triangle turns, scales and flips about.
enum class PivotKind {
    Origin,        // the triangle's O handle
    Centroid,      // the mean of its three points
    SurfaceCentre, // the centre of the w × h surface, (w / 2, h / 2)
};
PivotKind nextPivot(PivotKind kind); // Origin → Centroid → SurfaceCentre → Origin
PointF pivotOf(const Triangle& t, PivotKind kind, int w = kSurfaceWidth, int h = kSurfaceHeight);

// A coordinate rounded to the nearest whole pixel, halves away from zero, held within the 32-bit range
// (NaN gives 0).
std::int32_t roundToPixel(double v);

// Each point p goes to pivot + R·(p − pivot), R the turn by `radians`: positive turns carry the x axis
// towards the y axis, which on the screen (y downwards) is clockwise.
Triangle rotated(const Triangle& t, PointF pivot, double radians);
// Each point p goes to pivot + factor·(p − pivot).
Triangle scaled(const Triangle& t, PointF pivot, double factor);
// Every point moved by (dx, dy), held within the 32-bit range.
Triangle moved(const Triangle& t, std::int64_t dx, std::int64_t dy);

// The nearest point to `pivot` whose coordinates are whole or half pixels: a mirror through it carries
// whole pixels onto whole pixels.
PointF flipPivot(PointF pivot);
// The nearest point to `pivot` whose coordinates' sum and difference are whole pixels: a quarter turn
// about it carries whole pixels onto whole pixels.
PointF quarterTurnPivot(PointF pivot);
// Mirrored left to right in the vertical line through flipPivot(pivot); exact.
Triangle flippedHorizontally(const Triangle& t, PointF pivot);
// Mirrored top to bottom in the horizontal line through flipPivot(pivot); exact.
Triangle flippedVertically(const Triangle& t, PointF pivot);
// Turned by quarters · 90° about quarterTurnPivot(pivot), in the sense of `rotated` (positive:
// clockwise on the screen); exact.
Triangle quarterTurned(const Triangle& t, PointF pivot, int quarters);

// Gestures: what the pointer's travel from `from` to `to` means about `pivot`.
inline constexpr double kAngleSnap = std::numbers::pi / 12; // 15°, in radians
inline constexpr double kScaleSnap = 0.1;                   // 10 % steps
// Pointer positions closer to the pivot than this say nothing about an angle or a distance ratio.
inline constexpr double kMinGestureRadius = 3; // pixels
// The angle the pointer turned about the pivot, in (−π, π], in the sense `rotated` takes; none when
// either position lies within kMinGestureRadius of the pivot.
std::optional<double> pointerAngle(PointF pivot, PointF from, PointF to);
// The ratio of the pointer's distances from the pivot, |to − pivot| / |from − pivot|; none when
// `from` lies within kMinGestureRadius of the pivot.
std::optional<double> pointerScale(PointF pivot, PointF from, PointF to);
double snappedAngle(double radians); // to the nearest multiple of 15°
double snappedScale(double factor);  // to the nearest multiple of 10 %, at least 10 %

// The triangle whose map on a w × h surface is `map`, rounded to whole pixels: the inverse of
// triangleMap up to that rounding.
Triangle triangleOfMap(const AffineMap& map, int w = kSurfaceWidth, int h = kSurfaceHeight);

// A map's linear part in the terms a user types: A = R(rotation) · [scaleX 0; 0 scaleY] · [1 shear; 0 1],
// rotation in radians in the sense of `rotated`. scaleX ≥ 0; a mirror shows as a negative scaleY. The
// translation is the map's (e, f), the image of the surface's top-left corner: the O handle.
struct MapShape {
    double scaleX = 1, scaleY = 1, rotation = 0, shear = 0;
    PointF translation;
};
MapShape shapeOf(const AffineMap& map);
AffineMap mapOfShape(const MapShape& shape);

// The point the map leaves in place, p = map(p); none when the map fixes no single point (its linear
// part has an eigenvalue 1, or too close to one for a position to mean anything).
std::optional<PointF> fixedPoint(const AffineMap& map);

} // namespace qm
