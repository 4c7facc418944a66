#include "app/idledrawing.h"
#include "editor/editor.h"

#include "render_fixtures.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace std::chrono_literals;

// A 64 × 64 editor whose only triangle is the halving map with its fixed point at `fixed` (even
// coordinates): every plotted pixel is that point.
void oneHalvingTriangle(Editor& e, Point fixed) {
    const Point o{fixed.x / 2, fixed.y / 2};
    e.Pts[1] = {o.x + 32, o.y};
    e.Pts[2] = o;
    e.Pts[3] = {o.x, o.y + 32};
    e.NumTri = 1;
}

TEST(DrawFract, WithShowOffIsDoneAndLeavesThePictureAlone) {
    Editor e(64, 64);
    oneHalvingTriangle(e, {20, 12});
    ChaosGame game(1);
    e.ShowFract = true;
    ASSERT_FALSE(drawFract(e, game, 0ns));
    const Surface before = e.image();
    e.ShowFract = false;
    EXPECT_TRUE(drawFract(e, game, 1ms));
    EXPECT_EQ(testing::art(e.image()), testing::art(before));
    EXPECT_EQ(game.stepsRun(), kBatchesPerCall * kBatchSteps);
}

// Regression: with every triangle deleted, a batch still applied the map held in the first slot and
// drew the attractor of a triangle that no longer exists. It must plot nothing and report done, so
// that the program sleeps.
TEST(DrawFract, NoTrianglesDrawsNoStaleTriangleAndIsDone) {
    Editor e(64, 64);
    oneHalvingTriangle(e, {20, 12});
    e.NumTri = 0; // slots 1..3 keep the deleted triangle
    e.ShowFract = true;
    ChaosGame game(1);
    EXPECT_TRUE(drawFract(e, game, 1ms));
    EXPECT_TRUE(testing::blackPixels(e.image()).empty());
    EXPECT_EQ(game.stepsRun(), 0u);
}

TEST(DrawFract, WithShowOnPlotsAndAsksToBeCalledAgain) {
    Editor e(64, 64);
    oneHalvingTriangle(e, {20, 12});
    e.ShowFract = true;
    ChaosGame game(1);
    e.image().takeChanged();
    EXPECT_FALSE(drawFract(e, game, 0ns));
    EXPECT_EQ(game.stepsRun(), kBatchesPerCall * kBatchSteps); // a spent budget still runs one call
    EXPECT_EQ(testing::blackPixels(e.image()), (std::set<std::pair<int, int>>{{20, 12}}));
    EXPECT_TRUE(e.image().takeChanged());
}

// Every call reads the table afresh: an edit between two calls shows in the very next one.
TEST(DrawFract, TheNextCallUsesTheEditedTable) {
    Editor e(64, 64);
    oneHalvingTriangle(e, {20, 12});
    e.ShowFract = true;
    ChaosGame game(1);
    drawFract(e, game, 0ns);
    e.image().fill(kWhite);
    oneHalvingTriangle(e, {40, 30});
    drawFract(e, game, 0ns);
    EXPECT_EQ(testing::blackPixels(e.image()), (std::set<std::pair<int, int>>{{40, 30}}));
}

} // namespace
} // namespace qm
