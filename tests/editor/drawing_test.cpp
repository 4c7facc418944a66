#include "editor/editor.h"
#include "surface_art.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using testing::count;
using testing::countIn;

// One triangle with its origin at (100, 100), X to the left and Y above, so that the edges run along
// row 100 and column 100 and stay clear of the label box, which hangs right and down from the point.
class HandleDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        e.NumTri = 1;
        e.Pts[1] = {40, 100};
        e.Pts[2] = {100, 100};
        e.Pts[3] = {100, 40};
    }
    Rgb at(int x, int y) const { return e.image().pixel(x, y); }
    Editor e;
};

TEST_F(HandleDrawing, NormalOriginHasOutlinedWhiteSquareLabelAndBothEdges) {
    e.SetPenNormal();
    e.DrawPt(2);
    for (int k = 96; k <= 103; ++k) { // the 8 × 8 outline, 96..103
        EXPECT_EQ(at(k, 96), kBlack) << k;
        EXPECT_EQ(at(96, k), kBlack) << k;
    }
    EXPECT_EQ(at(98, 98), kWhite); // inside the square, off the edges
    EXPECT_EQ(at(104, 96), kWhite);
    const TextExtent box = e.image().textExtent("0");
    EXPECT_GT(countIn(e.image(), kBlack, 101, 101, 100 + box.width, 100 + box.height), 5); // the glyph
    EXPECT_EQ(countIn(e.image(), kLime, 0, 0, kSurfaceWidth, kSurfaceHeight), 0);
    EXPECT_EQ(at(70, 100), kBlack); // O–X
    EXPECT_EQ(at(100, 70), kBlack); // O–Y
    EXPECT_EQ(at(41, 100), kBlack);
    EXPECT_EQ(at(40, 100), kWhite); // the far end is not drawn from this side
    EXPECT_EQ(at(70, 70), kWhite);  // X and Y are never joined
}

TEST_F(HandleDrawing, EachRoleDrawsOnlyItsOwnEdgesAndLabel) {
    struct Case {
        int point;
        const char* label;
        bool toX, toY; // which edges of the triangle this point draws
    } cases[] = {{1, "x", true, false}, {2, "0", true, true}, {3, "y", false, true}};
    for (const auto& c : cases) {
        Editor fresh;
        fresh.NumTri = 1;
        for (int i = 1; i <= 3; ++i)
            fresh.Pts[i] = e.Pts[i];
        fresh.SetPenNormal();
        fresh.DrawPt(c.point);
        EXPECT_EQ(Editor::labelOf(c.point), c.label);
        EXPECT_EQ(fresh.image().pixel(70, 100) == kBlack, c.toX) << c.label;
        EXPECT_EQ(fresh.image().pixel(100, 70) == kBlack, c.toY) << c.label;
    }
}

TEST_F(HandleDrawing, SelectStyleIsBlackSquareLimeOutlineAndNoLabel) {
    e.SetPenSelect();
    EXPECT_EQ(e.PenMode, psSelect);
    e.DrawPt(2);
    EXPECT_EQ(at(96, 96), kLime);
    EXPECT_EQ(at(103, 103), kLime);
    EXPECT_EQ(at(98, 98), kBlack);
    EXPECT_EQ(at(102, 102), kBlack);
    EXPECT_EQ(countIn(e.image(), kBlack, 104, 100, 110, 113), 0); // no label beside the square
    EXPECT_EQ(at(70, 100), kLime);
    EXPECT_EQ(at(100, 70), kLime);
}

TEST_F(HandleDrawing, EraseWhitensThe44SquareBoxAndTheEdges) {
    e.image().fill(kBlack); // dots everywhere
    e.SetPenErase();
    EXPECT_EQ(e.PenMode, psErase);
    e.DrawPt(2);
    EXPECT_EQ(countIn(e.image(), kWhite, 78, 78, 122, 122), 44 * 44); // 100 - 22 .. 100 + 21
    EXPECT_EQ(at(77, 90), kBlack);
    EXPECT_EQ(at(122, 90), kBlack);
    EXPECT_EQ(at(90, 122), kBlack);
    EXPECT_EQ(at(60, 100), kWhite);
    EXPECT_EQ(at(100, 60), kWhite);
    EXPECT_EQ(at(60, 60), kBlack);
}

TEST_F(HandleDrawing, HandlesOffTheSurfaceAreClippedAndEdgesReachTheBorder) {
    e.Pts[1] = {-500, 100};
    e.Pts[3] = {100, INT32_MIN};
    e.DrawAll();
    EXPECT_EQ(at(0, 100), kBlack);
    EXPECT_EQ(at(100, 0), kBlack);
}

TEST(DrawAll, WithNoTrianglesOnlySetsTheNormalStyle) {
    Editor e;
    e.SetPenErase();
    e.DrawAll();
    EXPECT_EQ(e.PenMode, psNormal);
    EXPECT_EQ(count(e.image(), kWhite), kSurfaceWidth * kSurfaceHeight);
}

TEST(Clean, WhitensTheDotsAndRedrawsTheHandles) {
    Editor handlesOnly;
    handlesOnly.startWithDefaults();
    Editor e;
    e.startWithDefaults();
    for (int k = 0; k < 320; k += 3)
        e.image().setPixel(k, k, kBlack); // fractal dots
    e.SetPenSelect();
    e.DrawPt(2); // and a highlight
    e.cleanPicture();
    EXPECT_EQ(e.PenMode, psNormal);
    EXPECT_EQ(testing::art(e.image()), testing::art(handlesOnly.image()));
}

TEST(Clean, WithNoTrianglesLeavesAPlainWhiteSurface) {
    Editor e;
    e.image().fill(kBlack);
    e.cleanPicture();
    EXPECT_EQ(count(e.image(), kWhite), kSurfaceWidth * kSurfaceHeight);
}

} // namespace
} // namespace qm
