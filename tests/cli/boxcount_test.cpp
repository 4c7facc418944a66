// The box-counting estimate on pictures whose dimension is known.
#include "cli/boxcount.h"
#include "geometry/point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace qm::cli {
namespace {

Surface drawn(int w, int h, const std::function<bool(int, int)>& inked) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inked(x, y)) s.setPixel(x, y, kBlack);
    return s;
}

// Pascal's triangle modulo 2: the pixels with x AND y == 0 form a Sierpinski triangle whose boxes of
// 2^k pixels number exactly 3^(n - k) on a 2^n square.
bool sierpinski(int x, int y) {
    return (x & y) == 0;
}

TEST(BoxCounts, CountExactlyOnTheSierpinskiPattern) {
    const std::vector<BoxCount> counts = boxCounts(drawn(64, 64, sierpinski), kBlack);
    const std::vector<BoxCount> expected = {{1, 729}, {2, 243}, {4, 81}, {8, 27}, {16, 9}, {32, 3}, {64, 1}};
    EXPECT_EQ(counts, expected);
}

TEST(BoxCounts, CountPartBoxesAtTheRightAndBottomEdges) {
    // One pixel in the last column and row of a 5 × 3 picture: the boxes there hang over the edge.
    const std::vector<BoxCount> counts =
        boxCounts(drawn(5, 3, [](int x, int y) { return x == 4 && y == 2; }), kBlack);
    const std::vector<BoxCount> expected = {{1, 1}, {2, 1}, {4, 1}, {8, 1}};
    EXPECT_EQ(counts, expected);
}

TEST(BoxCounts, CountOnlyTheGivenColour) {
    Surface s(8, 8);
    s.setPixel(1, 1, kLime);
    EXPECT_EQ(boxCounts(s, kBlack).front().boxes, 0u);
    EXPECT_EQ(boxCounts(s, kLime).front().boxes, 1u);
}

struct DimensionCase {
    const char* name;
    int w, h;
    std::function<bool(int, int)> inked;
    double dimension;
    double tolerance;
};
void PrintTo(const DimensionCase& c, std::ostream* os) {
    *os << c.name;
}
class DimensionTest : public ::testing::TestWithParam<DimensionCase> {};

TEST_P(DimensionTest, EstimatesTheKnownDimension) {
    const DimensionCase& c = GetParam();
    const DimensionEstimate e = boxCountingDimension(drawn(c.w, c.h, c.inked), kBlack);
    ASSERT_TRUE(e.valid);
    EXPECT_NEAR(e.dimension, c.dimension, c.tolerance);
    EXPECT_EQ(e.fitted.front().size, kSmallestBox);
    EXPECT_LE(e.fitted.back().size, std::min(c.w, c.h) / kLargestBoxDivisor);
}

const DimensionCase kDimensionCases[] = {
    {"FilledSquare", 512, 512, [](int, int) { return true; }, 2, 1e-12},
    {"FilledWindowSurface", kSurfaceWidth, kSurfaceHeight, [](int, int) { return true; }, 2,
     0.03}, // boxes cut by the edges
    {"HorizontalLine", kSurfaceWidth, kSurfaceHeight, [](int, int y) { return y == 100; }, 1, 0.03},
    {"Diagonal", 512, 512, [](int x, int y) { return x == y; }, 1, 1e-12},
    {"SierpinskiPattern", 1024, 1024, sierpinski, std::log2(3.0), 1e-12},
    {"Point", kSurfaceWidth, kSurfaceHeight, [](int x, int y) { return x == 7 && y == 9; }, 0, 1e-12},
};
INSTANTIATE_TEST_SUITE_P(Pictures, DimensionTest, ::testing::ValuesIn(kDimensionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DimensionEstimate, IsInvalidForABlankPicture) {
    EXPECT_FALSE(boxCountingDimension(Surface(kSurfaceWidth, kSurfaceHeight), kBlack).valid);
}

TEST(DimensionEstimate, NeedsThreeBoxSizes) {
    // A shorter side of 127 pixels leaves sizes 2 and 4 only; 128 adds 8.
    const auto full = [](int, int) { return true; };
    EXPECT_FALSE(boxCountingDimension(drawn(400, 127, full), kBlack).valid);
    EXPECT_TRUE(boxCountingDimension(drawn(400, 128, full), kBlack).valid);
}

} // namespace
} // namespace qm::cli
