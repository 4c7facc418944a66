#include "app/idledrawing.h"
#include "editor/editor.h"

#include "render_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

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

// The window's Sierpinski: three halvings on a 64 × 64 surface, maps onto (0,0), (32,0) and (0,32).
void sierpinskiTriangles(Editor& e) {
    const Point corners[] = {{0, 0}, {32, 0}, {0, 32}};
    for (int m = 0; m < 3; ++m) {
        const Point o = corners[m];
        e.Pts[3 * m + 1] = {o.x + 32, o.y};
        e.Pts[3 * m + 2] = o;
        e.Pts[3 * m + 3] = {o.x, o.y + 32};
    }
    e.NumTri = 3;
    e.ShowFract = true;
}

// The pixels one call draws with `weights` from the game's seed 5.
std::set<std::pair<int, int>> drawnWith(std::vector<double> weights) {
    Editor e(64, 64);
    sierpinskiTriangles(e);
    ChaosGame game(5);
    EXPECT_FALSE(drawFract(e, game, 0ns, weights));
    EXPECT_EQ(game.stepsRun(), kBatchesPerCall * kBatchSteps);
    return testing::blackPixels(e.image());
}

// Equal weights, however written, run the unweighted game: the same pixels. Weights that differ choose
// by weight: a map chosen 98 times in 100 leaves the attractor's other corners thin, so the picture
// differs, and every pixel still lies on the attractor.
TEST(DrawFract, WeightsChooseMapsOnlyWhenTheyDiffer) {
    const auto equal = drawnWith({});
    const struct {
        const char* name;
        std::vector<double> weights;
        bool sameAsEqual;
    } cases[] = {
        {"all 2", {2, 2, 2}, true},          {"all tiny", {1e-300, 1e-300, 1e-300}, true},
        {"none positive", {0, -1, 0}, true}, {"not one a map", {1, 5}, true},
        {"one heavy", {98, 1, 1}, false},    {"one zero: the smallest positive", {0, 1, 3}, false},
    };
    for (const auto& c : cases) {
        const auto drawn = drawnWith(c.weights);
        EXPECT_EQ(drawn == equal, c.sameAsEqual) << c.name;
        for (const auto& [x, y] : drawn)
            EXPECT_FALSE(x < 32 && y < 32 && x + y > 32) << c.name << ": the hole at " << x << ", " << y;
    }
    // Which corner is thin shows that the weight chose: the heavy map's corner (0..31, 0..31) gets
    // almost every hit of a call.
    const auto heavy = drawnWith({98, 1, 1});
    const auto inCorner = [](const std::set<std::pair<int, int>>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(),
                             [](auto p) { return p.first < 32 && p.second < 32; });
    };
    EXPECT_LT(heavy.size() - std::size_t(inCorner(heavy)), equal.size() - std::size_t(inCorner(equal)));
}

TEST(DrawFract, WindowWeightsReplaceWhatCannotWeighAndDropEqualOnes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::vector<double> weights;
        std::size_t maps;
        std::vector<double> usable;
    } cases[] = {
        {"none", {}, 3, {}},
        {"equal", {0.5, 0.5}, 2, {}},
        {"different", {1, 3}, 2, {1, 3}},
        {"zero, negative, NaN and infinite take the smallest positive",
         {0, -2, nan, inf, 2, 4},
         6,
         {2, 2, 2, 2, 2, 4}},
        {"none positive", {0, 0}, 2, {}},
        {"wrong count", {1, 2}, 3, {}},
        {"a huge sum scaled down", {1e308, 2e307}, 2, {1, 0.2}},
    };
    for (const auto& c : cases) {
        const auto usable = windowWeights(c.weights, c.maps);
        ASSERT_EQ(usable.size(), c.usable.size()) << c.name;
        for (std::size_t i = 0; i < usable.size(); ++i)
            EXPECT_DOUBLE_EQ(usable[i], c.usable[i]) << c.name << ", weight " << i;
    }
}

} // namespace
} // namespace qm
