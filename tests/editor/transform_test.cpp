/*
 * Checks the editor's triangle transforms, each of which takes a triangle of whole-pixel points
 * and a pivot and returns a new triangle rounded back to whole pixels by roundToPixel. Pivots come
 * from pivotOf and are snapped by flipPivot or quarterTurnPivot, so that repeated flips and
 * quarter turns land back on the grid exactly. Pointer gestures turn into an angle or a scale
 * about the pivot, and snapping then rounds them to steps. A triangle's affine map splits into a
 * shape and is rebuilt from it, and fixedPoint finds the one point a map leaves in place.
 */
#include "editor/transform.h"
#include "platform/random.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace qm {

// Prints a triangle as {x o y}, in the order its points are constructed, so gtest failures show
// the three points.
void PrintTo(const Triangle& t, std::ostream* os) {
    *os << "{";
    PrintTo(t.x, os);
    *os << " ";
    PrintTo(t.o, os);
    *os << " ";
    PrintTo(t.y, os);
    *os << "}";
}

namespace {

constexpr double kPi = std::numbers::pi;
// Degrees to radians: 90 * kDeg is π/2.
constexpr double kDeg = kPi / 180;

// O at (100, 100), X 100 pixels right of it, Y 50 pixels below it.
constexpr Triangle kRight{{200, 100}, {100, 100}, {100, 150}};
// The O corner of kRight as a pivot, for the cases turned, scaled or flipped "about O".
constexpr PointF kAtO{100, 100};
// The first default triangle of the window.
constexpr Triangle kFirst{{138, 316}, {65, 212}, {284, 136}};

TEST(TrianglePivot, EachKindAndTheCycle) {
    EXPECT_EQ(pivotOf(kFirst, PivotKind::Origin), (PointF{65, 212}));
    // Mean of the three corners: x = (138 + 65 + 284) / 3 = 487/3, y = (316 + 212 + 136) / 3 =
    // 664/3.
    EXPECT_EQ(pivotOf(kFirst, PivotKind::Centroid), (PointF{487 / 3.0, 664 / 3.0}));
    EXPECT_EQ(pivotOf(kFirst, PivotKind::SurfaceCentre), (PointF{160.5, 160}));
    // With a size given, the surface centre is half of each side: 100 × 51 gives (50, 25.5).
    EXPECT_EQ(pivotOf(kFirst, PivotKind::SurfaceCentre, 100, 51), (PointF{50, 25.5}));
    // Coordinates at the ends of the 32-bit range do not overflow the centroid.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const Triangle far{{big, big}, {big, big}, {big, big}};
    // Three INT32_MAX coordinates summed as int32 would overflow; the expected result is the
    // coordinate itself.
    EXPECT_EQ(pivotOf(far, PivotKind::Centroid), (PointF{double(big), double(big)}));

    EXPECT_EQ(nextPivot(PivotKind::Origin), PivotKind::Centroid);
    EXPECT_EQ(nextPivot(PivotKind::Centroid), PivotKind::SurfaceCentre);
    // The cycle wraps: the third kind leads back to the first.
    EXPECT_EQ(nextPivot(PivotKind::SurfaceCentre), PivotKind::Origin);
}

// Halves round away from zero. Values past the int32 range, +infinity included, clamp to its ends,
// and NaN gives 0.
TEST(TriangleRounding, HalvesAwayFromZeroWithinThe32BitRange) {
    const struct {
        double v;
        std::int32_t expected;
    } rows[] = {{2.5, 3},
                {-2.5, -3},
                {2.4999, 2},
                {-0.4, 0},
                {1e12, std::numeric_limits<std::int32_t>::max()},
                {-1e12, std::numeric_limits<std::int32_t>::min()},
                {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
                {std::nan(""), 0}};
    for (const auto& r : rows)
        EXPECT_EQ(roundToPixel(r.v), r.expected) << r.v;
}

// A rotation by a positive angle is clockwise on screen, because y grows downwards. In Rotate45,
// X's offset (100, 0) becomes (70.7, 70.7), so X lands at (170.7, 170.7), which rounds to (171,
// 171).
TEST(TriangleTransform, KnownResults) {
    const struct {
        const char* name;
        Triangle result;
        Triangle expected;
    } rows[] = {
        // Clockwise on the screen: the X point, right of O, goes below it; Y, below O, goes left.
        {"Rotate90AboutO", rotated(kRight, kAtO, 90 * kDeg), {{100, 200}, {100, 100}, {50, 100}}},
        {"Rotate45AboutO", rotated(kRight, kAtO, 45 * kDeg), {{171, 171}, {100, 100}, {65, 135}}},
        {"RotateMinus30AboutO", rotated(kRight, kAtO, -30 * kDeg), {{187, 50}, {100, 100}, {125, 143}}},
        {"Rotate180AboutCentroid",
         rotated(kRight, pivotOf(kRight, PivotKind::Centroid), kPi),
         {{67, 133}, {167, 133}, {167, 83}}},
        {"HalveAboutO", scaled(kRight, kAtO, 0.5), {{150, 100}, {100, 100}, {100, 125}}},
        {"DoubleAboutSurfaceCentre", scaled(kRight, {160.5, 160}, 2), {{240, 40}, {40, 40}, {40, 140}}},
        {"ScaleToAPoint", scaled(kRight, kAtO, 0), {{100, 100}, {100, 100}, {100, 100}}},
        {"Move", moved(kRight, -110, 7), {{90, 107}, {-10, 107}, {-10, 157}}},
        {"MoveHeldWithin32Bits",
         moved(kRight, std::int64_t(1) << 40, -(std::int64_t(1) << 40)),
         {{INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}}},
        {"FlipHorizontallyAboutO", flippedHorizontally(kRight, kAtO), {{0, 100}, {100, 100}, {100, 150}}},
        {"FlipVerticallyAboutO", flippedVertically(kRight, kAtO), {{200, 100}, {100, 100}, {100, 50}}},
        // The surface's centre (160.5, 160) is a whole-or-half pixel point already: x → 321 − x.
        {"FlipHorizontallyAboutSurfaceCentre",
         flippedHorizontally(kRight, {160.5, 160}),
         {{121, 100}, {221, 100}, {221, 150}}},
        {"QuarterTurnClockwiseAboutO", quarterTurned(kRight, kAtO, 1), {{100, 200}, {100, 100}, {50, 100}}},
        {"QuarterTurnAnticlockwiseAboutO",
         quarterTurned(kRight, kAtO, -1),
         {{100, 0}, {100, 100}, {150, 100}}},
        {"HalfTurnIsTwoQuarters", quarterTurned(kRight, kAtO, 2), {{0, 100}, {100, 100}, {100, 50}}},
        {"FourQuartersAreNone", quarterTurned(kFirst, kAtO, 4), kFirst},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.result, r.expected) << r.name;
}

// The rounding rules that keep repeated gestures and keys stable, over many random triangles, each
// pivot kind and pivots off the pixel grid.
TEST(TriangleTransform, RepeatedOperationsComeBackExactly) {
    // A fixed seed keeps the 2000 triangles the same on every run, so a failure repeats.
    Random rng(20);
    // The −400 puts part of the range below zero, so negative coordinates are tested too.
    auto coordinate = [&] { return std::int32_t(rng.below(1200)) - 400; };
    for (int k = 0; k < 2000; ++k) {
        const Triangle t{
            {coordinate(), coordinate()}, {coordinate(), coordinate()}, {coordinate(), coordinate()}};
        // The centroid and surface centre usually lie off the pixel grid, unlike the origin.
        for (PivotKind kind : {PivotKind::Origin, PivotKind::Centroid, PivotKind::SurfaceCentre}) {
            const PointF p = pivotOf(t, kind);
            SCOPED_TRACE(::testing::Message() << "triangle " << k << " pivot " << int(kind));
            // A gesture back at its start: no turn, no scale, no move.
            ASSERT_EQ(rotated(t, p, 0), t);
            ASSERT_EQ(scaled(t, p, 1), t);
            ASSERT_EQ(moved(t, 0, 0), t);
            // Keys pressed again, each time about the pivot of the triangle they left.
            const Triangle h = flippedHorizontally(t, p);
            ASSERT_EQ(flippedHorizontally(h, pivotOf(h, kind)), t);
            const Triangle v = flippedVertically(t, p);
            ASSERT_EQ(flippedVertically(v, pivotOf(v, kind)), t);
            Triangle turned = t;
            for (int q = 0; q < 4; ++q) {
                turned = quarterTurned(turned, pivotOf(turned, kind), 1);
                // The snapped pivot stays put through every turn, so the four turns share one
                // centre and compose to no turn at all.
                ASSERT_EQ(quarterTurnPivot(pivotOf(turned, kind)), quarterTurnPivot(p)) << q;
            }
            ASSERT_EQ(turned, t);
            const Triangle r = quarterTurned(t, p, 1);
            ASSERT_EQ(quarterTurned(r, pivotOf(r, kind), -1), t);
            // A quarter turn keeps the triangle's shape: its sides keep their lengths.
            auto side = [](Point a, Point b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); };
            // Exact equality holds because a turn about a snapped pivot moves whole pixels to
            // whole pixels without rounding.
            ASSERT_DOUBLE_EQ(side(r.x, r.o), side(t.x, t.o));
            ASSERT_DOUBLE_EQ(side(r.y, r.o), side(t.y, t.o));
        }
    }
}

TEST(TriangleTransform, ExactPivotsLieWithinHalfAPixel) {
    Random rng(7);
    for (int k = 0; k < 1000; ++k) {
        const PointF p{rng.real() * 400 - 50, rng.real() * 400 - 50};
        // Flipping x about f gives 2·f.x − x, which is whole only when f lies on a half-pixel. The
        // nearest half-pixel is at most 0.25 away.
        const PointF f = flipPivot(p), q = quarterTurnPivot(p);
        EXPECT_LE(std::abs(f.x - p.x), 0.25);
        EXPECT_LE(std::abs(f.y - p.y), 0.25);
        EXPECT_LE(std::hypot(q.x - p.x, q.y - p.y), 0.5 + 1e-12);
        // A clockwise quarter turn about q sends (x, y) to (q.x + q.y − y, x − q.x + q.y). Whole
        // sums and differences of q's coordinates keep both results whole.
        EXPECT_EQ(q.x + q.y, std::round(q.x + q.y));
        EXPECT_EQ(q.x - q.y, std::round(q.x - q.y));
    }
}

TEST(GesturePointer, AngleAndScaleFromThePointersTravel) {
    const PointF pivot{100, 100};
    // The angle is measured from pivot to start pointer and then to end pointer. A positive angle
    // is clockwise, as in the rotations.
    EXPECT_NEAR(*pointerAngle(pivot, {110, 100}, {100, 110}), kPi / 2, 1e-12); // clockwise on screen
    EXPECT_NEAR(*pointerAngle(pivot, {110, 100}, {100, 90}), -kPi / 2, 1e-12); // anticlockwise
    // Across the ray at ±180°: 20°, not −340°.
    EXPECT_NEAR(
        *pointerAngle(pivot, {0, 100 - 100 * std::tan(10 * kDeg)}, {0, 100 + 100 * std::tan(10 * kDeg)}),
        -20 * kDeg, 1e-12);
    // Exactly opposite pointers give +π.
    EXPECT_NEAR(*pointerAngle(pivot, {110, 100}, {90, 100}), kPi, 1e-12);
    // A start or end pointer one or two pixels from the pivot gives no angle.
    EXPECT_FALSE(pointerAngle(pivot, {101, 101}, {150, 100}));
    EXPECT_FALSE(pointerAngle(pivot, {150, 100}, {100, 102}));

    // The ratio of distances from the pivot: end 30 away over start 10 away is 3.
    EXPECT_DOUBLE_EQ(*pointerScale(pivot, {110, 100}, {100, 130}), 3);
    // Start (40, 30) from the pivot is 50 away and end (20, 15) is 25 away, so the scale is 0.5.
    EXPECT_DOUBLE_EQ(*pointerScale(pivot, {140, 130}, {120, 115}), 0.5);
    // An end pointer on the pivot gives scale 0, while a start pointer near the pivot gives none.
    EXPECT_DOUBLE_EQ(*pointerScale(pivot, {110, 100}, {100, 100}), 0);
    EXPECT_FALSE(pointerScale(pivot, {102, 101}, {150, 150}));
}

// Angles snap to the nearest 15°, so −22.6° is 7.4° from −30° and 7.6° from −15°. Scales snap to
// tenths, never below 0.1.
TEST(GesturePointer, Snapping) {
    const struct {
        double value, expected;
    } angles[] = {{0, 0},
                  {7.4 * kDeg, 0},
                  {7.6 * kDeg, 15 * kDeg},
                  {-22.6 * kDeg, -30 * kDeg},
                  {91 * kDeg, 90 * kDeg},
                  {179 * kDeg, 180 * kDeg}},
      scales[] = {{1, 1}, {1.04, 1}, {1.06, 1.1}, {2.349, 2.3}, {0.26, 0.3}, {0.02, 0.1}, {0, 0.1}};
    for (const auto& a : angles)
        EXPECT_NEAR(snappedAngle(a.value), a.expected, 1e-12) << a.value / kDeg << "°";
    for (const auto& s : scales)
        EXPECT_NEAR(snappedScale(s.value), s.expected, 1e-12) << s.value;
}

// Each shape lists scaleX, scaleY, rotation, shear and translation. A mirror shows as a negative
// scaleY, and a zero first column as scaleX 0 with rotation 0.
TEST(MapShape, KnownShapesAndTheWayBack) {
    const struct {
        const char* name;
        AffineMap map;
        MapShape expected;
    } rows[] = {
        {"Identity", AffineMap{}, {1, 1, 0, 0, {0, 0}}},
        {"HalfAndTurned90", AffineMap{0, -0.5, 7, 0.5, 0, 9}, {0.5, 0.5, kPi / 2, 0, {7, 9}}},
        {"Mirror", AffineMap{0.5, 0, 0, 0, -0.25, 0}, {0.5, -0.25, 0, 0, {0, 0}}},
        {"Shear", AffineMap{0.5, 0.25, 0, 0, 0.5, 0}, {0.5, 0.5, 0, 0.5, {0, 0}}},
        {"FirstColumnGone", AffineMap{0, 0, 0, 0, 0.5, 0}, {0, 0.5, 0, 0, {0, 0}}},
    };
    for (const auto& r : rows) {
        const MapShape s = shapeOf(r.map);
        EXPECT_NEAR(s.scaleX, r.expected.scaleX, 1e-12) << r.name;
        EXPECT_NEAR(s.scaleY, r.expected.scaleY, 1e-12) << r.name;
        EXPECT_NEAR(s.rotation, r.expected.rotation, 1e-12) << r.name;
        EXPECT_NEAR(s.shear, r.expected.shear, 1e-12) << r.name;
        EXPECT_EQ(s.translation, r.expected.translation) << r.name;
    }
    // Every map of a random triangle comes back from its shape, and so does the triangle.
    Random rng(3);
    for (int k = 0; k < 1000; ++k) {
        auto coordinate = [&] { return std::int32_t(rng.below(900)) - 300; };
        const Triangle t{
            {coordinate(), coordinate()}, {coordinate(), coordinate()}, {coordinate(), coordinate()}};
        // Builds the map that carries the surface onto the random triangle, at the default surface
        // size.
        const AffineMap m = triangleMap(t.x, t.o, t.y, kSurfaceWidth, kSurfaceHeight);
        const AffineMap back = mapOfShape(shapeOf(m));
        for (auto [got, want] : {std::pair{back.a, m.a}, {back.b, m.b}, {back.c, m.c}, {back.d, m.d}})
            ASSERT_NEAR(got, want, 1e-12) << k;
        // Rounding the rebuilt map's triangle to whole pixels must give the integer corners back.
        ASSERT_EQ(triangleOfMap(back), t) << k;
    }
}

TEST(FixedPoint, TheMapLeavesItInPlace) {
    const struct {
        const char* name;
        AffineMap map;
        std::optional<PointF> expected; // checked when given; otherwise map(p) = p is
    } rows[] = {
        {"HalvingTowardsTheCorner", triangleMap({160, 0}, {0, 0}, {0, 160}, 320, 320), PointF{0, 0}},
        {"HalvingTowardsItsCornerAt200", triangleMap({260, 100}, {100, 100}, {100, 260}, 320, 320),
         PointF{200, 200}},
        {"ASpiral", triangleMap(kFirst.x, kFirst.o, kFirst.y, kSurfaceWidth, kSurfaceHeight), std::nullopt},
        {"AReflection", AffineMap{-1, 0, 50, 0, 0.5, 10}, PointF{25, 20}},
    };
    for (const auto& r : rows) {
        const auto p = fixedPoint(r.map);
        ASSERT_TRUE(p) << r.name;
        if (r.expected) {
            EXPECT_NEAR(p->x, r.expected->x, 1e-9) << r.name;
            EXPECT_NEAR(p->y, r.expected->y, 1e-9) << r.name;
        }
        double x = p->x, y = p->y;
        // Whether or not a point was expected, applying the map to the found point must leave it
        // where it was.
        r.map.apply(x, y);
        EXPECT_NEAR(x, p->x, 1e-9) << r.name;
        EXPECT_NEAR(y, p->y, 1e-9) << r.name;
    }
    // No single fixed point: the identity, a pure shift, a shear along x.
    EXPECT_FALSE(fixedPoint(AffineMap{}));
    EXPECT_FALSE(fixedPoint(AffineMap{1, 0, 5, 0, 1, -3}));
    EXPECT_FALSE(fixedPoint(AffineMap{1, 0.5, 0, 0, 1, 0}));
}

} // namespace
} // namespace qm
