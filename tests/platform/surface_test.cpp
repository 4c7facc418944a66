/*
 * Checks Surface's drawing down to single pixels. A parameterised table draws each case on a fresh
 * white 8 × 6 surface with a black pen and a lime brush, then compares the result, turned into
 * rows of art characters, with the expected rows. Separate tests check that clipped lines cost
 * little and keep their cells, that text fills its box with brush and black glyphs, and that a
 * surface starts white and reports each change once.
 */
#include "geometry/point.h"
#include "surface_art.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>

namespace qm {
namespace {

using testing::art;
using Art = std::vector<std::string>;

// One row of the table: the name becomes the test's suffix, the function does the drawing, and
// expected holds one string per surface row, from top to bottom.
struct DrawCase {
    const char* name;
    std::function<void(Surface&)> draw; // on an 8 × 6 surface, pen black, brush lime
    Art expected;
};

// Lets gtest show a failing parameter by its name rather than as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class SurfaceDrawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(SurfaceDrawing, DrawsExactPixels) {
    Surface s(8, 6);
    s.setPenColor(kBlack);
    s.setBrushColor(kLime);
    GetParam().draw(s);
    EXPECT_EQ(art(s), GetParam().expected);
}

// These are held as 64-bit so that kMin - 22 and kMax + 22 below are computed without int
// overflow, giving corners beyond the 32-bit range.
constexpr std::int64_t kMax = INT_MAX, kMin = INT_MIN;

// Corners (1,1) and (6,5) give an outline on columns 1 to 5 and rows 1 to 4, with lime filling
// columns 2 to 4 on rows 2 and 3. With corners -2, -1, 10, 5, only the bottom edge on row 4 lies
// on the surface, so rows 0 to 3 are all fill.
INSTANTIATE_TEST_SUITE_P(
    Table, SurfaceDrawing,
    ::testing::Values(DrawCase{"RectangleOutlinesAndFillsUpToButNotIncludingTheSecondCorner",
                               [](Surface& s) { s.rectangle(1, 1, 6, 5); },
                               {"........", ".#####..", ".#ggg#..", ".#ggg#..", ".#####..", "........"}},
                      DrawCase{"RectangleCornersInAnyOrder",
                               [](Surface& s) { s.rectangle(6, 5, 1, 1); },
                               {"........", ".#####..", ".#ggg#..", ".#ggg#..", ".#####..", "........"}},
                      DrawCase{"EmptyRectangleDrawsNothing",
                               [](Surface& s) { s.rectangle(2, 2, 2, 5); },
                               {"........", "........", "........", "........", "........", "........"}},
                      DrawCase{"RectangleOneWideIsAllOutline",
                               [](Surface& s) { s.rectangle(3, 1, 4, 4); },
                               {"........", "...#....", "...#....", "...#....", "........", "........"}},
                      DrawCase{"RectangleClippedAtEveryEdge",
                               [](Surface& s) { s.rectangle(-2, -1, 10, 5); },
                               {"gggggggg", "gggggggg", "gggggggg", "gggggggg", "########", "........"}},
                      DrawCase{"RectangleFromHugeCorners",
                               [](Surface& s) { s.rectangle(kMin - 22, kMin, kMax + 22, kMax); },
                               {"gggggggg", "gggggggg", "gggggggg", "gggggggg", "gggggggg", "gggggggg"}},
                      DrawCase{"HorizontalLineStopsBeforeItsEnd",
                               [](Surface& s) {
                                   // Lines leave out their end pixel: going from x 1 to x 5 on row
                                   // 2 draws only x 1 to 4.
                                   s.moveTo(1, 2);
                                   s.lineTo(5, 2);
                               },
                               {"........", "........", ".####...", "........", "........", "........"}},
                      DrawCase{"LineLeftwardsAndUpwards",
                               [](Surface& s) {
                                   // Traced from (6,5) towards (1,0), the cells are (6,5), (5,4),
                                   // (4,3), (3,2) and (2,1); the end cell (1,0) stays white.
                                   s.moveTo(6, 5);
                                   s.lineTo(1, 0);
                               },
                               {"........", "..#.....", "...#....", "....#...", ".....#..", "......#."}},
                      DrawCase{"ShallowLineSteps",
                               [](Surface& s) {
                                   // Across 8 columns and 2 rows, the line takes two cells on row
                                   // 0, four on row 1 and two on row 2, and stops before x 8.
                                   s.moveTo(0, 0);
                                   s.lineTo(8, 2);
                               },
                               {"##......", "..####..", "......##", "........", "........", "........"}},
                      DrawCase{"SteepLineSteps",
                               [](Surface& s) {
                                   s.moveTo(0, 0);
                                   s.lineTo(1, 6);
                               },
                               {"#.......", "#.......", "#.......", ".#......", ".#......", ".#......"}},
                      DrawCase{"LineToItsOwnStartDrawsNothing",
                               [](Surface& s) {
                                   s.moveTo(3, 3);
                                   s.lineTo(3, 3);
                               },
                               {"........", "........", "........", "........", "........", "........"}},
                      DrawCase{"LineEnteringFromFarOffIsClippedWithoutChangingItsPixels",
                               [](Surface& s) {
                                   // Only x 0 to 3 appear: the far-left start is clipped away and
                                   // the end at x 4 is left out, as with every line.
                                   s.moveTo(-1000, 3);
                                   s.lineTo(4, 3);
                               },
                               {"........", "........", "........", "####....", "........", "........"}},
                      DrawCase{"LineBetweenExtremeCornersCrossesOnlyItsDiagonalCells",
                               [](Surface& s) {
                                   // From corner to corner the slope is exactly 1, so the cells on
                                   // the surface run from (0,0) to (5,5).
                                   s.moveTo(kMin, kMin);
                                   s.lineTo(kMax, kMax);
                               },
                               {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#.."}},
                      DrawCase{"LineMissingTheSurfaceDrawsNothing",
                               [](Surface& s) {
                                   // Every y from kMin up to the excluded end at -1 lies above the
                                   // surface, so nothing is drawn.
                                   s.moveTo(0, kMin);
                                   s.lineTo(kMax, -1);
                               },
                               {"........", "........", "........", "........", "........", "........"}},
                      DrawCase{"PixelsOnAndOffTheSurface",
                               [](Surface& s) {
                                   s.setPixel(0, 0, kBlack);
                                   s.setPixel(7, 5, kLime);
                                   // Writes off the surface, including those at int's extremes,
                                   // have no effect.
                                   s.setPixel(8, 5, kBlack);
                                   s.setPixel(-1, 0, kBlack);
                                   s.setPixel(kMax, kMin, kBlack);
                               },
                               {"#.......", "........", "........", "........", "........", ".......g"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurfaceLine, CostsNothingOutsideTheSurface) {
    // A line across the whole 32-bit plane touches only the pixels on the surface; stepping through
    // the rest would take seconds, so a slow clip shows as a hang here.
    Surface s(kSurfaceWidth, kSurfaceHeight);
    s.moveTo(0, 0);
    s.lineTo(kMax, kMin);
    s.moveTo(kMin, kMax);
    s.lineTo(kMax, kMin);
    // The first line starts at (0,0), so a black pixel there shows that line's start was drawn.
    EXPECT_EQ(s.pixel(0, 0), kBlack);
}

TEST(SurfaceLine, StaysOnTheSameCellsWhenClipped) {
    // The pixels drawn on the surface are those the unclipped line passes through.
    Surface clipped(40, 30), whole(400, 300);
    clipped.moveTo(-170, -90);
    clipped.lineTo(230, 210);
    whole.moveTo(30, 10);
    whole.lineTo(430, 310);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (x + 200 < 400 && y + 100 < 300) {
                // The clipped surface is a 40 × 30 window on the whole one at offset (200,100):
                // both lines run 400 across and 300 down, and the clipped line starts at (30,10)
                // minus that offset.
                ASSERT_EQ(clipped.pixel(x, y), whole.pixel(x + 200, y + 100)) << x << "," << y;
            }
}

TEST(SurfaceText, FillsItsBoxWithTheBrushAndWritesBlackGlyphs) {
    Surface s(40, 20);
    s.setBrushColor(kLime);
    const TextExtent box = s.textExtent("x0y");
    EXPECT_EQ(box, (TextExtent{18, 13}));
    s.textOut(5, 3, "x0y");
    const int area = box.width * box.height;
    const int ink = testing::countIn(s, kBlack, 5, 3, 5 + box.width, 3 + box.height);
    EXPECT_GT(ink, 10);
    // Every pixel in the box is either lime brush or black glyph, and the ink count above 10 shows
    // that glyphs were drawn.
    EXPECT_EQ(testing::countIn(s, kLime, 5, 3, 5 + box.width, 3 + box.height) + ink, area);
    EXPECT_EQ(testing::count(s, kWhite), 40 * 20 - area); // nothing outside the box
}

TEST(SurfaceText, ClipsAtTheEdge) {
    Surface s(10, 10);
    s.setBrushColor(kLime);
    s.textOut(7, 4, "0");
    // Text placed at (7,4) runs off the 10 × 10 surface; the three counts add to 100 only if every
    // pixel outside the box is white and every pixel inside it is lime or black.
    EXPECT_EQ(testing::count(s, kWhite) + testing::countIn(s, kLime, 7, 4, 10, 10) +
                  testing::countIn(s, kBlack, 7, 4, 10, 10),
              100);
    s.textOut(INT_MAX, INT_MIN, "0"); // far off: nothing, no overflow
}

TEST(Surface, StartsWhiteAndReportsItsFont) {
    Surface s(kSurfaceWidth, kSurfaceHeight);
    EXPECT_EQ(testing::count(s, kWhite), kSurfaceWidth * kSurfaceHeight);
    EXPECT_EQ(s.fontHeight(), -11);
}

TEST(Surface, TracksChangesForTheDisplay) {
    Surface s(4, 4);
    EXPECT_TRUE(s.takeChanged()); // new: never shown
    // Taking the flag clears it, so a second call straight after reports no change.
    EXPECT_FALSE(s.takeChanged());
    s.setPixel(9, 9, kBlack); // off the surface
    EXPECT_FALSE(s.takeChanged());
    s.setPixel(1, 1, kBlack);
    EXPECT_TRUE(s.takeChanged());
}

} // namespace
} // namespace qm
