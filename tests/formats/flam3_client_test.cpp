// flam3-render as a real client of the flame files: what it draws of a file must cover the pixels
// Quillmere draws of the same maps. The sketches are asymmetric, so that a flipped axis fails.
#include "document/document.h"
#include "geometry/affinemap.h"
#include "kernels/chaosgame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qm {
namespace {

// Pixels lit in a picture, row by row.
struct Coverage {
    int width = 0, height = 0;
    std::vector<bool> lit;
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && lit[std::size_t(y) * width + x];
    }
    bool near(int x, int y) const { // within one pixel
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy)) return true;
        return false;
    }
    int count() const { return int(std::count(lit.begin(), lit.end(), true)); }
};

// The share of `a`'s lit pixels that have a lit pixel of `b` within one pixel.
double coveredShare(const Coverage& a, const Coverage& b) {
    int covered = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) && b.near(x, y)) ++covered;
    return a.count() ? double(covered) / a.count() : 0;
}

Coverage ourRender(const std::vector<Point>& points, int scale) {
    std::vector<AffineMap> maps = triangleMaps(points);
    for (AffineMap& m : maps)
        m.e *= scale, m.f *= scale;
    Surface surface(kSurfaceWidth * scale, kSurfaceHeight * scale);
    ChaosGame game(std::uint64_t(7));
    game.run(maps, surface, std::uint64_t(ChaosGame::kStreams) * 64 * scale * scale);
    Coverage c{surface.width(), surface.height(), {}};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            c.lit.push_back(surface.pixel(x, y) == kBlack);
    return c;
}

bool haveFlam3Render() {
    return std::system("command -v flam3-render >/dev/null 2>&1") == 0;
}

// flam3-render's picture of `flamePath` as a PPM, any non-black pixel lit; quick: a fifth of the
// file's quality, one thread.
Coverage flam3Render(const std::string& flamePath, const std::string& ppmPath) {
    const std::string command =
        "env in='" + flamePath + "' out='" + ppmPath +
        "' format=ppm qs=0.2 seed=1 isaac_seed=quillmere nthreads=1 flam3-render >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(ppmPath, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    EXPECT_EQ(magic, "P6");
    Coverage c{width, height, {}};
    std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        c.lit.push_back(rgb[i] > 0 || rgb[i + 1] > 0 || rgb[i + 2] > 0);
    return c;
}

class Flam3Client : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("qm_flam3_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()));
    void SetUp() override {
        if (!haveFlam3Render()) GTEST_SKIP() << "flam3-render is not installed (Debian package flam3-utils)";
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// Three half-size copies in the top-left, top-right and bottom-left quarters, the last turned a quarter.
const std::vector<Point> kCorners = {{160, 0},   {0, 0},   {0, 160}, {320, 0},  {160, 0},
                                     {160, 160}, {0, 160}, {0, 320}, {160, 320}};

TEST_F(Flam3Client, DrawsTheSamePixelsAsQuillmereOfAnExportedSketch) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const std::string flame = (dir / "corners.flam3").string();
        ASSERT_TRUE(writeSketch(flame, kCorners, scale).ok());
        const Coverage theirs = flam3Render(flame, (dir / "corners.ppm").string());
        const Coverage ours = ourRender(kCorners, scale);
        ASSERT_EQ(theirs.width, ours.width);
        ASSERT_EQ(theirs.height, ours.height);
        ASSERT_GT(ours.count(), 1000);
        EXPECT_GT(coveredShare(ours, theirs), 0.95);
        EXPECT_GT(coveredShare(theirs, ours), 0.95);
    }
}

TEST_F(Flam3Client, AFlameImportsToTheShapeFlam3RenderDraws) {
    // A turned, shifted and zoomed camera over four linear xforms whose attractor is lopsided; the
    // picture is the surface's size, so the import lays it pixel for pixel on the surface.
    const std::string flame = (dir / "lopsided.flam3").string();
    std::ofstream(flame) << R"(<flames><flame name="lopsided" size="321 320" center="0.3 0.2" scale="90"
        zoom="0.4" rotate="25" quality="50" filter="0.5" estimator_radius="0" brightness="4" gamma="4">
      <xform weight="1" color="0" linear="1" coefs="0.5 0 0 0.5 0 0"/>
      <xform weight="1" color="0.3" linear="1" coefs="0.5 0 0 0.5 1 0"/>
      <xform weight="1" color="0.6" linear="1" coefs="0 0.5 -0.5 0 0 1.5"/>
      <xform weight="1" color="1" linear="0.8" coefs="0.3 0.1 0 0.3 1.2 1.1"/>
      <color index="0" rgb="255 255 255"/><color index="255" rgb="255 200 0"/>
    </flame></flames>)";
    const auto opened = openFile(flame);
    ASSERT_TRUE(opened.ok()) << opened.error().sentence();
    const auto sketch = opened.value()->sketch(0);
    ASSERT_TRUE(sketch.ok()) << sketch.error().sentence();
    const Coverage ours = ourRender(sketch.value().points, 1);
    const Coverage theirs = flam3Render(flame, (dir / "lopsided.ppm").string());
    ASSERT_EQ(theirs.width, ours.width);
    ASSERT_GT(ours.count(), 1000);
    // The triangles' corners are whole pixels, so the maps move by up to a pixel or so.
    EXPECT_GT(coveredShare(ours, theirs), 0.9);
    EXPECT_GT(coveredShare(theirs, ours), 0.9);
}

} // namespace
} // namespace qm
