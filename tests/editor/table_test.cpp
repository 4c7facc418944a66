/*
 * Tests the Editor's triangle table: points live in Pts from slot 1, three per triangle in the
 * order X, O, Y, with NumTri counting the live triangles. It covers starting with the defaults,
 * adding into empty, stale and full tables, and deleting with later triangles shifted down. It
 * also checks the affine map that ApplyMap and triangleMap build from a triangle, which carries
 * the surface's corners onto it.
 */
#include "editor/editor.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Fills slots 1..n with distinct points (i, 10·i) and sets the triangle count.
void fill(Editor& e, int triangles, int slots) {
    for (int i = 1; i <= slots; ++i)
        e.Pts[i] = {i, 10 * i};
    // The count is set apart from the slots, so slots beyond the live range hold stale but
    // recognisable values.
    e.NumTri = triangles;
}

TEST(TriangleTable, StartsWithTheTwoDefaultTriangles) {
    Editor e;
    e.startWithDefaults();
    EXPECT_EQ(e.NumTri, 2);
    EXPECT_EQ(e.SelPt, kNoSelection);
    EXPECT_FALSE(e.ShowFract);
    EXPECT_EQ(e.PenMode, psNormal);
    const Point expected[] = {{138, 316}, {65, 212}, {284, 136}, {54, 230}, {17, 16}, {303, 7}};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(e.Pts[i], expected[i - 1]) << i;
}

TEST(TriangleTable, AddAppendsTheCornerTriangleAndKeepsSelection) {
    Editor e;
    e.startWithDefaults();
    e.SelPt = 4;
    e.ShowFract = true;
    ASSERT_TRUE(e.addTriangle());
    EXPECT_EQ(e.NumTri, 3);
    // The added triangle is fixed: X (10, 100), O (10, 10), Y (100, 10).
    EXPECT_EQ(e.Pts[7], (Point{10, 100}));
    EXPECT_EQ(e.Pts[8], (Point{10, 10}));
    EXPECT_EQ(e.Pts[9], (Point{100, 10}));
    EXPECT_EQ(e.SelPt, 4);
    EXPECT_TRUE(e.ShowFract);
    EXPECT_EQ(e.PenMode, psNormal); // redrawn in full
}

// With NumTri 0 the new triangle goes into slots 1 to 3 whatever they held. Slot 4 keeps its fill
// value.
TEST(TriangleTable, AddToAnEmptyTableOverwritesStaleSlots) {
    Editor e;
    fill(e, 0, 9);
    ASSERT_TRUE(e.addTriangle());
    EXPECT_EQ(e.NumTri, 1);
    EXPECT_EQ(e.Pts[1], (Point{10, 100}));
    EXPECT_EQ(e.Pts[4], (Point{4, 40})); // beyond the live range: untouched
}

// Regression: the table holds 1000 triangles; a 1001st Add used to write past its end.
TEST(TriangleTable, AddToAFullTableChangesNothing) {
    Editor e;
    fill(e, kMaxTriangles, kMaxPoints);
    const PointTable before = e.Pts;
    // A full table refuses the add and reports it with false.
    EXPECT_FALSE(e.addTriangle());
    EXPECT_EQ(e.NumTri, kMaxTriangles);
    EXPECT_EQ(e.Pts, before);
}

struct DeleteCase {
    const char* name;
    int triangles;
    int point;                // any point of the triangle to delete
    std::vector<Point> slots; // expected slots 1..slots.size() afterwards
};

TEST(TriangleTable, DeleteMovesLaterTrianglesDown) {
    const DeleteCase cases[] = {
        {"FirstOfThree",
         3,
         2,
         {{4, 40}, {5, 50}, {6, 60}, {7, 70}, {8, 80}, {9, 90}, {7, 70}, {8, 80}, {9, 90}}},
        {"MiddleByItsYPoint",
         3,
         6,
         {{1, 10}, {2, 20}, {3, 30}, {7, 70}, {8, 80}, {9, 90}, {7, 70}, {8, 80}, {9, 90}}},
        {"LastMovesNothing",
         3,
         7,
         {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}, {7, 70}, {8, 80}, {9, 90}}},
        {"OnlyTriangle", 1, 3, {{1, 10}, {2, 20}, {3, 30}, {4, 40}}},
    };
    // Deleting the triangle that holds a point moves later slots down by three. Point 2 removes
    // slots 1 to 3, so 4 to 9 move to 1 to 6, and slots 7 to 9 keep their old copies. Deleting the
    // last triangle moves nothing.
    for (const auto& c : cases) {
        Editor e;
        fill(e, c.triangles, 12);
        e.SelPt = 5;
        e.deleteTriangle(c.point);
        EXPECT_EQ(e.NumTri, c.triangles - 1) << c.name;
        EXPECT_EQ(e.SelPt, 5) << c.name;
        for (std::size_t k = 0; k < c.slots.size(); ++k)
            EXPECT_EQ(e.Pts[int(k) + 1], c.slots[k]) << c.name << " slot " << k + 1;
    }
}

TEST(TriangleMap, CarriesTheSurfaceCornersOntoTheTriangle) {
    Editor e;
    e.startWithDefaults();
    for (int m = 1; m <= 2; ++m) {
        // Triangle m occupies slots 3m-2, 3m-1 and 3m as X, O and Y.
        const Point X = e.Pts[3 * m - 2], O = e.Pts[3 * m - 1], Y = e.Pts[3 * m];
        const struct {
            double x, y;
            Point to;
        } corners[] = {{0, 0, O}, {321, 0, X}, {0, 320, Y}};
        for (const auto& c : corners) {
            double x = c.x, y = c.y;
            e.ApplyMap(m, x, y);
            EXPECT_NEAR(x, c.to.x, 1e-9);
            EXPECT_NEAR(y, c.to.y, 1e-9);
        }
    }
}

TEST(TriangleMap, AddedTriangleMirrorsAboutTheDiagonal) {
    Editor e;
    ASSERT_TRUE(e.addTriangle());
    double x = 160.5, y = 64;
    e.ApplyMap(1, x, y);
    // With O (10, 10), X (10, 100) and Y (100, 10), the map sends (x, y) to (10 + 90·y/320, 10 +
    // 90·x/321). So (160.5, 64) goes to (28, 55), swapping the axes.
    EXPECT_NEAR(x, 10 + 90 * 64 / 320.0, 1e-12);
    EXPECT_NEAR(y, 10 + 90 * 160.5 / 321, 1e-12);
}

TEST(TriangleMap, CoincidentPointsCollapseTheSurface) {
    Editor e;
    e.NumTri = 1;
    e.Pts[1] = e.Pts[2] = e.Pts[3] = {77, -5};
    double x = 300, y = 12;
    // With all three points equal, the map has no linear part, so every input lands on that point.
    e.ApplyMap(1, x, y);
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, -5);
}

TEST(TriangleMap, ExtremeCoordinatesStayExact) {
    // Differences of 32-bit extremes need 33 bits; they must not wrap.
    const AffineMap m =
        triangleMap({INT32_MAX, 0}, {INT32_MIN, 0}, {INT32_MIN, INT32_MAX}, kSurfaceWidth, kSurfaceHeight);
    // The coefficient a is X.x minus O.x over the width 321, computed in double. This gives
    // 4294967295 / 321 rather than a wrapped value.
    EXPECT_EQ(m.a, (double(INT32_MAX) - double(INT32_MIN)) / 321);
    EXPECT_GT(m.d, 0);
}

} // namespace
} // namespace qm
