// Every shipped example is a real attractor that fits the window's surface: played on a surface with a
// wide margin around the window's, its pixels stay inside the window's part, and they are many.
#include "cli/renderjob.h"
#include "files/paramfile.h"
#include "geometry/contractivity.h"
#include "render/chaosgame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qm::cli {
namespace {

std::vector<std::string> exampleNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(QM_EXAMPLES_DIR))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Examples, AreTheClassicsAndNoFewer) {
    const std::vector<std::string> expected = {"dragon",     "fern",   "koch-curve", "koch-snowflake",
                                               "sierpinski", "spiral", "tree"};
    EXPECT_EQ(exampleNames(), expected);
}

class ExampleTest : public ::testing::TestWithParam<std::string> {
  protected:
    std::vector<Point> load() {
        const auto read = loadParams(std::string(QM_EXAMPLES_DIR) + "/" + GetParam() + ".txt");
        EXPECT_TRUE(read.ok() && read.value()) << (read.ok() ? "empty" : read.error().sentence());
        return read.ok() ? read.value().value_or(std::vector<Point>{}) : std::vector<Point>{};
    }
};

TEST_P(ExampleTest, IsWrittenAsTheWindowSavesIt) {
    const std::string path = std::string(QM_EXAMPLES_DIR) + "/" + GetParam() + ".txt";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, formatParams(load()));
}

TEST_P(ExampleTest, ContractsEveryMap) {
    const std::vector<AffineMap> maps = scaledMaps(load(), 1);
    ASSERT_FALSE(maps.empty());
    for (std::size_t i = 0; i < maps.size(); ++i)
        EXPECT_LT(largestStretch(maps[i]), 1) << "triangle " << i + 1;
}

TEST_P(ExampleTest, FitsInsideTheSurface) {
    constexpr int kMargin = 160; // pixels around the window's surface
    std::vector<AffineMap> maps = scaledMaps(load(), 1);
    // The same maps in coordinates shifted by the margin: p -> m(p - margin) + margin.
    for (AffineMap& m : maps) {
        m.e += kMargin - (m.a + m.b) * kMargin;
        m.f += kMargin - (m.c + m.d) * kMargin;
    }
    Surface wide(kSurfaceWidth + 2 * kMargin, kSurfaceHeight + 2 * kMargin);
    ChaosGame game(std::uint64_t(12345));
    game.run(maps, wide, 20000);

    int inside = 0, outside = 0;
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = 0; x < wide.width(); ++x) {
            if (wide.pixel(x, y) != kBlack) continue;
            const bool in =
                x >= kMargin && x < kMargin + kSurfaceWidth && y >= kMargin && y < kMargin + kSurfaceHeight;
            (in ? inside : outside) += 1;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 1000); // a picture, not a few dots
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleTest, ::testing::ValuesIn(exampleNames()), [](const auto& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
});

} // namespace
} // namespace qm::cli
