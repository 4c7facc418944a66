#include "editor/randomsketch.h"
#include "geometry/contractivity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace qm {
namespace {

TEST(RandomSketch, ContractiveMapsWhoseAttractorFillsAGoodPartOfTheSurface) {
    std::vector<Table> seen;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Random rng(seed);
        const Table t = randomSketch(rng);
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        ASSERT_EQ(t.size() % 3, 0u);
        const std::size_t maps = t.size() / 3;
        EXPECT_GE(maps, std::size_t(kRandomMinMaps));
        EXPECT_LE(maps, std::size_t(kRandomMaxMaps));
        const std::vector<AffineMap> affine = triangleMaps(t);
        for (const AffineMap& m : affine)
            EXPECT_LT(largestStretch(m), 1);
        // Measured again from another start with more points, the picture meets the criteria with a
        // little room for the game's chance.
        Random judge(seed + 1000);
        const AttractorFootprint f = footprintOf(affine, judge, kSurfaceWidth, kSurfaceHeight, 200000);
        SketchCriteria loose;
        loose.minOnSurface -= 0.01;
        loose.minSpan -= 0.02;
        loose.minCoverage *= 0.9;
        loose.maxCoverage *= 1.1;
        loose.minDimension -= 0.05;
        loose.maxDimension += 0.05;
        EXPECT_TRUE(meets(f, loose)) << "on surface " << f.onSurface << " span " << f.spanX << " × "
                                     << f.spanY << " coverage " << f.coverage << " dimension " << f.dimension;
        for (const Table& earlier : seen)
            EXPECT_NE(earlier, t);
        seen.push_back(t);
        // The same generator state gives the same sketch.
        Random again(seed);
        EXPECT_EQ(randomSketch(again), t);
    }
}

// The footprint tells the kinds of picture apart that the criteria reject.
TEST(RandomSketch, FootprintOfKnownPictures) {
    const int w = kSurfaceWidth, h = kSurfaceHeight;
    auto maps = [&](std::vector<Point> points) { return triangleMaps(points, w, h); };
    const struct {
        const char* name;
        std::vector<AffineMap> maps;
        bool meets;
    } rows[] = {
        // The Sierpinski triangle over the whole surface: dimension log 3 / log 2 ≈ 1.58.
        {"Sierpinski",
         maps({{160, 0}, {0, 0}, {0, 160}, {321, 0}, {160, 0}, {160, 160}, {160, 160}, {0, 160}, {0, 320}}),
         true},
        // Two maps shrinking to a single point: a speck.
        {"Speck", maps({{40, 100}, {20, 100}, {20, 120}, {41, 100}, {21, 100}, {21, 120}}), false},
        // Four quarters of the surface: the whole square, a blur.
        {"Blur",
         maps({{160, 0},
               {0, 0},
               {0, 160},
               {321, 0},
               {160, 0},
               {160, 160},
               {160, 160},
               {0, 160},
               {0, 320},
               {321, 160},
               {160, 160},
               {160, 320}}),
         false},
        // A map that grows: the orbit runs off.
        {"Unbounded", maps({{642, 0}, {0, 0}, {0, 640}}), false},
        // Most of the attractor lies off the surface.
        {"OffTheSurface",
         maps({{300, 200},
               {140, 200},
               {140, 360},
               {460, 200},
               {300, 200},
               {300, 360},
               {300, 360},
               {140, 360},
               {140, 520}}),
         false},
    };
    for (const auto& r : rows) {
        Random rng(5);
        const AttractorFootprint f = footprintOf(r.maps, rng, w, h, 200000);
        EXPECT_EQ(meets(f), r.meets) << r.name << ": on surface " << f.onSurface << " span " << f.spanX
                                     << " × " << f.spanY << " coverage " << f.coverage << " dimension "
                                     << f.dimension;
    }
    Random rng(5);
    const AttractorFootprint sierpinski = footprintOf(rows[0].maps, rng, w, h, 200000);
    EXPECT_NEAR(sierpinski.dimension, std::log2(3.0), 0.1);
    EXPECT_GT(sierpinski.spanX, 0.95);
}

} // namespace
} // namespace qm
