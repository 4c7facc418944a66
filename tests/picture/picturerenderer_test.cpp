// The picture renderer as a whole: the same picture for any thread count, the shape kept by
// supersampling, the maps' colours, weights, refusals, cancellation and progress.
#include "picture/picturerenderer.h"
#include "picture/picturewalk.h"
#include "picturefile/picturepng.h"
#include "render_fixtures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace qm {
namespace {

PictureSettings small(PictureMode mode, std::uint64_t batches) {
    PictureSettings s;
    s.width = 64;
    s.height = 64;
    s.mode = mode;
    s.batches = batches;
    s.seed = 7;
    return s;
}

std::string render(const PictureScene& scene, const PictureSettings& s) {
    RenderControl control;
    const Result<Picture> picture = renderPicture(scene, s, control);
    EXPECT_TRUE(picture.ok()) << picture.error().sentence();
    if (!picture.ok()) return {};
    const auto png = encodePng(picture.value());
    EXPECT_TRUE(png.ok());
    return png.ok() ? png.value() : std::string();
}

struct ModeCase {
    const char* name;
    PictureMode mode;
    int supersample;
    std::uint64_t batches; // dots: few enough that another seed inks other pixels
    std::vector<double> weights;
};
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

const ModeCase kModeCases[] = {
    {"Dots", PictureMode::Dots, 1, 35, {}},
    {"DotsSupersampled", PictureMode::Dots, 2, 35, {}},
    {"Density", PictureMode::Density, 1, 2003, {}},
    {"DensityQueued", PictureMode::Density, 3, 2003, {}}, // 768² cells: hits queued, not counted in cache
    {"DensityWeighted", PictureMode::Density, 3, 2003, {1, 2, 3, 0.5, 4}},
    {"Colour", PictureMode::Colour, 2, 2003, {}},
};

class ThreadsTest : public ::testing::TestWithParam<ModeCase> {};

// 2003 batches: units of work of every length; 35 in dots: two rounds of the window's streams and a
// remainder.
TEST_P(ThreadsTest, GiveTheSamePictureForOneTwoAndThreeThreads) {
    const ModeCase& c = GetParam();
    const PictureScene scene{testing::randomShrinking(5, 256, 256, 11), c.weights};
    PictureSettings s = small(c.mode, c.batches);
    s.width = s.height = 256;
    s.supersample = c.supersample;
    const std::string one = render(scene, s);
    ASSERT_FALSE(one.empty());
    for (int threads : {2, 3}) {
        s.threads = threads;
        EXPECT_EQ(render(scene, s), one) << threads << " threads";
    }
    EXPECT_EQ(render(scene, s), one) << "the same seed again";
    s.seed = 8;
    EXPECT_NE(render(scene, s), one) << "another seed";
}

INSTANTIATE_TEST_SUITE_P(Modes, ThreadsTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The vector walk against the plain one: equal and weighted maps, a few (from registers) and many
// (gathered), in every mode.
TEST_P(ThreadsTest, VectorAndScalarWalksGiveTheSamePicture) {
    const ModeCase& c = GetParam();
    for (const int maps : {3, 7}) {
        std::vector<double> weights;
        if (!c.weights.empty())
            for (int m = 0; m < maps; ++m)
                weights.push_back(0.5 + m % 3);
        const PictureScene scene{testing::randomShrinking(maps, 256, 256, 3), weights};
        PictureSettings s = small(c.mode, c.batches);
        s.width = s.height = 256;
        s.supersample = c.supersample;
        const std::string vector = render(scene, s);
        picture::forceScalarWalk = true;
        const std::string scalar = render(scene, s);
        picture::forceScalarWalk = false;
        EXPECT_TRUE(vector == scalar) << maps << " maps";
    }
}

Result<Picture> renderOrFail(const PictureScene& scene, const PictureSettings& s) {
    RenderControl control;
    return renderPicture(scene, s, control);
}

bool ink(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) != QColor(Qt::white);
}

// Supersampled dots land in the same pixels, give or take one at the edges of what is drawn, and keep
// out of the Sierpinski triangle's hole.
TEST(Supersampling, KeepsTheShape) {
    const PictureScene scene{testing::sierpinski64(), {}};
    QImage plain, fine;
    PictureSettings s = small(PictureMode::Dots, 4000);
    plain = pictureImage(renderOrFail(scene, s).value());
    s.supersample = 3;
    fine = pictureImage(renderOrFail(scene, s).value());
    const auto near = [](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(x + dx, y + dy) && ink(image, x + dx, y + dy)) return true;
        return false;
    };
    int inked = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (ink(fine, x, y)) ++inked;
            if (ink(fine, x, y)) {
                EXPECT_TRUE(near(plain, x, y)) << x << "," << y;
            }
            if (ink(plain, x, y)) {
                EXPECT_TRUE(near(fine, x, y)) << x << "," << y;
            }
            if (x < 30 && y < 30 && x + y > 35) {
                EXPECT_FALSE(ink(fine, x, y)) << "in the hole: " << x << "," << y;
            }
        }
    EXPECT_GT(inked, 500);
}

// On the Sierpinski triangle, the corner at a map's fixed point is reached only by that map applied
// again and again, so there the colour coordinate has settled on the map's colour: the palette's
// first, middle and last colours for the three maps.
TEST(ColourMode, ARegionOnlyOneMapReachesTakesThatMapsColour) {
    const PictureScene scene{mapsets::sierpinski(128, 256, 256), {}};
    PictureSettings s = small(PictureMode::Colour, 20000);
    s.width = s.height = 256; // the corner pixel lies within 1/256 of the triangle's side of the corner
    s.brightness = 100;       // full strength: no background in the colour
    s.palette = PaletteName::Rainbow;
    const QImage image = pictureImage(renderOrFail(scene, s).value());
    const Palette palette = makePalette(PaletteName::Rainbow);
    struct Corner {
        int x, y;
        PaletteColour colour;
    };
    for (const Corner& c :
         {Corner{0, 0, palette[0]}, Corner{255, 0, palette[127]}, Corner{0, 255, palette[255]}}) {
        const QColor got = image.pixelColor(c.x, c.y);
        EXPECT_NEAR(got.red(), c.colour.r, 4) << c.x << "," << c.y;
        EXPECT_NEAR(got.green(), c.colour.g, 4) << c.x << "," << c.y;
        EXPECT_NEAR(got.blue(), c.colour.b, 4) << c.x << "," << c.y;
    }
}

// Map 2 of the Sierpinski triangle draws its lower third; with weight 0 it is never applied.
TEST(Weights, AMapOfWeightZeroIsNeverAppliedAndEqualWeightsChangeNothing) {
    PictureScene scene{testing::sierpinski64(), {1, 1, 0}};
    const PictureSettings s = small(PictureMode::Dots, 2000);
    const QImage image = pictureImage(renderOrFail(scene, s).value());
    int lower = 0, upper = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            (y >= 33 ? lower : upper) += ink(image, x, y);
    EXPECT_EQ(lower, 0);
    EXPECT_GE(upper, 60); // maps 0 and 1 alone draw the top edge
    const std::string equal = render({testing::sierpinski64(), {}}, s);
    EXPECT_EQ(render({testing::sierpinski64(), {2.5, 2.5, 2.5}}, s), equal);
}

TEST(Weights, ThatCannotBeUsedAreRefusedBeforeAnyWork) {
    const PictureSettings s = small(PictureMode::Density, 100);
    const std::vector<std::vector<double>> refused = {
        {1, -1, 1}, {0, 0, 0}, {1, 1}, {1, std::nan(""), 1}, {1, HUGE_VAL, 1}};
    for (const std::vector<double>& weights : refused) {
        const Result<Picture> picture = renderOrFail({testing::sierpinski64(), weights}, s);
        ASSERT_FALSE(picture.ok()) << weights.size() << " weights";
        EXPECT_NE(picture.error().sentence().find("weights"), std::string::npos);
    }
}

TEST(Refusal, SaysHowMuchMemoryIsNeededAndHowMuchThereIs) {
    PictureSettings s = small(PictureMode::Density, 10);
    s.width = 4000;
    s.height = 4000;
    const auto refused = refusePicture(s, std::uint64_t(1) << 20);
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(
        refused->sentence().find("needs " + std::to_string((pictureMemoryNeeded(s) + (1 << 20) - 1) >> 20)),
        std::string::npos)
        << refused->sentence();
    EXPECT_NE(refused->sentence().find("only 1 MB are available"), std::string::npos) << refused->sentence();
    EXPECT_FALSE(refusePicture(s, pictureMemoryNeeded(s)).has_value());
    s.width = s.height = 70000;
    EXPECT_TRUE(refusePicture(s, std::nullopt).has_value()) << "more than 2^32 cells";
}

// Dots with equal weights run on the window's game, weighted dots and density on the picture walk.
struct ControlCase {
    const char* name;
    PictureMode mode;
    std::vector<double> weights;
};
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

class Control : public ::testing::TestWithParam<ControlCase> {};

TEST_P(Control, ReportsProgressToTheEndAndStopsWhenCancelled) {
    const PictureScene scene{testing::sierpinski64(), GetParam().weights};
    const PictureSettings s = small(GetParam().mode, 3000);
    RenderControl control;
    RenderProgress last;
    ASSERT_TRUE(renderPicture(scene, s, control, [&](RenderProgress p) { last = p; }).ok());
    EXPECT_EQ(last, (RenderProgress{3000, 3000}));
    RenderControl cancelled;
    cancelled.cancel();
    const Result<Picture> stopped = renderPicture(scene, s, cancelled);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().sentence(), "The render was cancelled.");
}

// A billion batches would take hours: cancelled at its first progress report, the render stops
// between two slices of its work.
TEST_P(Control, StopsMidRunWhenCancelled) {
    const PictureScene scene{testing::sierpinski64(), GetParam().weights};
    const PictureSettings s = small(GetParam().mode, 1000000000);
    RenderControl control;
    const Result<Picture> stopped =
        renderPicture(scene, s, control, [&](RenderProgress) { control.cancel(); });
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().sentence(), "The render was cancelled.");
    EXPECT_LT(control.progress().batchesDone, s.batches);
}

INSTANTIATE_TEST_SUITE_P(Modes, Control,
                         ::testing::Values(ControlCase{"Dots", PictureMode::Dots, {}},
                                           ControlCase{"DotsWeighted", PictureMode::Dots, {1, 2, 3}},
                                           ControlCase{"Density", PictureMode::Density, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qm
