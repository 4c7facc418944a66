// How much a map stretches: the largest singular value, and the spectral radius that tells whether
// repeating the map alone stays bounded.
#include "geometry/contractivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace qm {
namespace {

struct StretchCase {
    const char* name;
    AffineMap map;
    double stretch;
};
void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.name;
}
class LargestStretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(LargestStretch, IsTheLargestSingularValue) {
    EXPECT_NEAR(largestStretch(GetParam().map), GetParam().stretch, 1e-12);
}

const double kC = std::cos(0.5), kS = std::sin(0.5);
const StretchCase kStretchCases[] = {
    {"Identity", {}, 1},
    {"Halving", {0.5, 0, 3, 0, 0.5, 4}, 0.5},
    {"UnevenAxes", {0.2, 0, 0, 0, -0.9, 0}, 0.9},
    {"TurnAndShrink", {0.8 * kC, -0.8 * kS, 0, 0.8 * kS, 0.8 * kC, 0}, 0.8},
    {"Shear", {1, 1, 0, 0, 1, 0}, (1 + std::sqrt(5.0)) / 2},
    {"Collapse", {0, 0, 9, 0, 0, 9}, 0},
    {"OntoALine", {0.3, 0.4, 0, 0, 0, 0}, 0.5},
    {"AxesSwapped", {0, 1.5, 0, 0.25, 0, 0}, 1.5},
};
INSTANTIATE_TEST_SUITE_P(Maps, LargestStretch, ::testing::ValuesIn(kStretchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpectralRadius, SeesThroughAShearThatStretches) {
    // One step of a shear with halved axes stretches some direction, but its repeats shrink everything.
    const AffineMap shear{0.5, 1, 0, 0, 0.5, 0};
    EXPECT_GT(largestStretch(shear), 1);
    EXPECT_NEAR(spectralRadius(shear), 0.5, 1e-12);
    EXPECT_NEAR(spectralRadius({0, -1, 0, 1, 0, 0}), 1, 1e-12); // a quarter turn
}

} // namespace
} // namespace qm
