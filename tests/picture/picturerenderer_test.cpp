// The picture renderer as a whole: the same picture for any thread count, the shape kept by
// supersampling, the maps' colours, weights, refusals, cancellation and progress.
#include "picture/pictureplan.h"
#include "picture/picturerenderer.h"
#include "picturefile/picturepng.h"
#include "platform/memory.h"
#include "render_fixtures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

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

std::string render(const PictureScene& scene, const PictureSettings& s, RenderControl& control) {
    const Result<Picture> picture = renderPicture(scene, s, control);
    EXPECT_TRUE(picture.ok()) << picture.error().sentence();
    if (!picture.ok()) return {};
    const auto png = encodePng(picture.value());
    EXPECT_TRUE(png.ok());
    return png.ok() ? png.value() : std::string();
}

std::string render(const PictureScene& scene, const PictureSettings& s) {
    RenderControl control;
    return render(scene, s, control);
}

using Streams = RenderRoute::Streams;

// A way through the renderer: each row names the streams, map choice and counting it must reach, and
// asserts that it did.
struct ModeCase {
    const char* name;
    PictureMode mode;
    int supersample;
    std::uint64_t batches; // dots: few enough that another seed inks other pixels
    bool weighted;
    Streams streams;
    bool countsInCache;
};
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

const ModeCase kModeCases[] = {
    {"Dots", PictureMode::Dots, 1, 35, false, Streams::Window, false},
    {"DotsSupersampled", PictureMode::Dots, 2, 35, false, Streams::Window, false},
    {"DotsWeighted", PictureMode::Dots, 2, 35, true, Streams::Window, false},
    {"Density", PictureMode::Density, 1, 2003, false, Streams::DensityUnits, true},
    // 768² cells: hits queued, not counted in cache
    {"DensityQueued", PictureMode::Density, 3, 2003, false, Streams::DensityUnits, false},
    {"DensityWeighted", PictureMode::Density, 3, 2003, true, Streams::StreamGroups, false},
    {"Colour", PictureMode::Colour, 2, 2003, false, Streams::StreamGroups, false},
    {"ColourWeighted", PictureMode::Colour, 1, 2003, true, Streams::StreamGroups, false},
};

// Weights for `maps` maps when the case has them: unequal, one of them zero.
std::vector<double> weightsFor(const ModeCase& c, int maps) {
    std::vector<double> weights;
    if (c.weighted)
        for (int m = 0; m < maps; ++m)
            weights.push_back(m == 1 ? 0.0 : 0.5 + m % 3);
    return weights;
}

void expectRoute(const RenderControl& control, const ModeCase& c) {
    const RenderRoute& route = control.route();
    EXPECT_EQ(route.streams, c.streams);
    EXPECT_EQ(route.weighted, c.weighted);
    EXPECT_EQ(route.countsInCache, c.countsInCache);
}

class ThreadsTest : public ::testing::TestWithParam<ModeCase> {};

// 2003 batches: units of work of every length; 35 in dots: two rounds of the window's streams and a
// remainder. Dots run on one thread whatever is asked (the window's sixteen streams are one vector
// kernel's work); the rows say so.
TEST_P(ThreadsTest, GiveTheSamePictureForOneTwoAndThreeThreads) {
    const ModeCase& c = GetParam();
    const PictureScene scene{testing::randomShrinking(5, 256, 256, 11), weightsFor(c, 5)};
    PictureSettings s = small(c.mode, c.batches);
    s.width = s.height = 256;
    s.supersample = c.supersample;
    RenderControl first;
    const std::string one = render(scene, s, first);
    ASSERT_FALSE(one.empty());
    expectRoute(first, c);
    for (int threads : {2, 3}) {
        s.threads = threads;
        RenderControl control;
        EXPECT_EQ(render(scene, s, control), one) << threads << " threads";
        expectRoute(control, c);
        EXPECT_EQ(control.route().threads, c.mode == PictureMode::Dots ? 1 : threads);
    }
    EXPECT_EQ(render(scene, s), one) << "the same seed again";
    s.seed = 8;
    EXPECT_NE(render(scene, s), one) << "another seed";
}

INSTANTIATE_TEST_SUITE_P(Modes, ThreadsTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every kernel path against the plain scalar one, in every way through the renderer: 3 maps (tables in
// registers), 12 (wider tables, rows or gathers for the weights) and 40 (gathered), equal and weighted.
TEST_P(ThreadsTest, EveryKernelPathGivesTheSamePicture) {
    const ModeCase& c = GetParam();
    for (const int maps : {3, 12, 40}) {
        const PictureScene scene{testing::randomShrinking(maps, 256, 256, 3), weightsFor(c, maps)};
        PictureSettings s = small(c.mode, c.batches);
        s.width = s.height = 256;
        s.supersample = c.supersample;
        RenderControl plainControl;
        ASSERT_TRUE(plainControl.usePath(RenderPath::Scalar));
        const std::string plain = render(scene, s, plainControl);
        ASSERT_FALSE(plain.empty());
        expectRoute(plainControl, c);
        EXPECT_EQ(plainControl.route().path, RenderPath::Scalar);
        for (RenderPath path : testing::supportedPaths()) {
            RenderControl control;
            ASSERT_TRUE(control.usePath(path));
            EXPECT_TRUE(render(scene, s, control) == plain) << maps << " maps, " << pathName(path);
            expectRoute(control, c);
            EXPECT_EQ(control.route().path, path);
        }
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

// Cancelling and progress in every way through the renderer.
struct ControlCase {
    const char* name;
    PictureMode mode;
    std::vector<double> weights;
    Streams streams;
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
    EXPECT_EQ(control.route().streams, GetParam().streams);
    EXPECT_GT(control.clearingWork(), 0u);
    EXPECT_EQ(last, (RenderProgress{3000 + control.clearingWork(), 3000 + control.clearingWork()}));
    RenderControl cancelled;
    cancelled.cancel();
    const Result<Picture> stopped = renderPicture(scene, s, cancelled);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().sentence(), "The render was cancelled.");
    EXPECT_EQ(cancelled.route().streams, Streams::None);
}

// A billion batches would take hours: cancelled at its first progress report after the game has
// started, the render stops between two slices of its work.
TEST_P(Control, StopsMidRunWhenCancelled) {
    const PictureScene scene{testing::sierpinski64(), GetParam().weights};
    const PictureSettings s = small(GetParam().mode, 1000000000);
    RenderControl control;
    std::uint64_t doneAtCancel = 0;
    const Result<Picture> stopped = renderPicture(scene, s, control, [&](RenderProgress p) {
        if (p.batchesDone > control.clearingWork() && !control.cancelled()) {
            doneAtCancel = p.batchesDone;
            control.cancel();
        }
    });
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().sentence(), "The render was cancelled.");
    EXPECT_EQ(control.route().streams, GetParam().streams);
    EXPECT_GT(doneAtCancel, control.clearingWork()) << "cancelled mid-run";
    EXPECT_LT(control.progress().batchesDone, control.progress().batchesTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Control,
    ::testing::Values(ControlCase{"Dots", PictureMode::Dots, {}, Streams::Window},
                      ControlCase{"DotsWeighted", PictureMode::Dots, {1, 2, 3}, Streams::Window},
                      ControlCase{"Density", PictureMode::Density, {}, Streams::DensityUnits},
                      ControlCase{"DensityWeighted", PictureMode::Density, {1, 2, 3}, Streams::StreamGroups},
                      ControlCase{"Colour", PictureMode::Colour, {}, Streams::StreamGroups},
                      ControlCase{"ColourWeighted", PictureMode::Colour, {3, 2, 1}, Streams::StreamGroups}),
    [](const auto& info) { return std::string(info.param.name); });

// A scale-32 colour render with supersampling 2 has a canvas of 6.7 GB. Cancelled at its first progress
// report, while that canvas is still being cleared, it stops clearing, gives the memory back and
// returns: the game never starts, and the clearing is left unfinished. (bench/picture_bench.sh measures
// how soon it returns; a test does not time it.)
TEST(Control, CancelStopsTheClearingOfAHugeCanvas) {
    PictureSettings s = small(PictureMode::Colour, 1000000);
    s.width = 32 * 321;
    s.height = 32 * 320;
    s.supersample = 2;
    s.threads = 2;
    if (refusePicture(s, availableMemory())) GTEST_SKIP() << "not enough memory for the canvas";
    const PictureScene scene{scaledMaps(std::vector<Point>{{160, 0}, {0, 0}, {0, 160}}, 32), {}};
    RenderControl control;
    RenderProgress atCancel;
    const Result<Picture> stopped = renderPicture(scene, s, control, [&](RenderProgress p) {
        if (control.cancelled()) return;
        atCancel = p;
        control.cancel();
    });
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().sentence(), "The render was cancelled.");
    EXPECT_GT(atCancel.batchesTotal, s.batches) << "the clearing counts in the progress";
    EXPECT_LT(atCancel.batchesDone, control.clearingWork()) << "cancelled while clearing";
    EXPECT_EQ(control.route().streams, Streams::None) << "the game never started";
    EXPECT_LT(control.progress().batchesDone, control.clearingWork()) << "the clearing stopped unfinished";
}

} // namespace
} // namespace qm
