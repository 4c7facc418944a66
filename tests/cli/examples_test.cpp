// Every shipped example is a real attractor that fits the window's surface: played on a surface with a
// wide margin around the window's, its pixels stay inside the window's part, and they are many.
#include "cli/renderjob.h"
#include "formats/paramfile.h"
#include "geometry/contractivity.h"
#include "kernels/chaosgame.h"
#include "picture/picturerenderer.h"
#include "picturefile/picturepng.h"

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

// Dots mode is the window's picture: the window's game on an RGB32 surface, written one bit a pixel as
// quillmere-render wrote it before the picture renderer, byte for byte, at any scale and thread count.
TEST_P(ExampleTest, DotsAreTodaysPictureByteForByte) {
    const std::vector<Point> points = load();
    for (const int scale : {1, 3}) {
        const std::vector<AffineMap> maps = scaledMaps(points, scale);
        constexpr std::uint64_t kSeed = 2024, kBatches = 3001;
        Surface surface(kSurfaceWidth * scale, kSurfaceHeight * scale);
        Random seedSource(kSeed);
        ChaosGame(seedSource).run(maps, surface, kBatches);
        const auto before = encodePng(surface); // black and white: one bit a pixel
        ASSERT_TRUE(before.ok());
        for (const int threads : {1, 3}) {
            PictureSettings s;
            s.width = surface.width();
            s.height = surface.height();
            s.batches = kBatches;
            s.seed = kSeed;
            s.threads = threads;
            RenderControl control;
            const Result<Picture> picture = renderPicture({maps, {}}, s, control);
            ASSERT_TRUE(picture.ok());
            const auto now = encodePng(picture.value());
            ASSERT_TRUE(now.ok());
            EXPECT_TRUE(now.value() == before.value()) << "scale " << scale << ", " << threads << " threads";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleTest, ::testing::ValuesIn(exampleNames()), [](const auto& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
});

} // namespace
} // namespace qm::cli
