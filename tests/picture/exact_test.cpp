// The exact measure: its properties (the total mass, a single map's fixed point, a tiling's uniform
// picture, the same canvas for any thread count), its refusals, and its pictures against the chaos game's
// at high quality on the classic sketches, Fractint's td081 and a random overlapping set.
#include "document/document.h"
#include "picture/exactmeasure.h"
#include "picture/pictureplan.h"
#include "picture/picturerenderer.h"
#include "render_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>

namespace qm {
namespace {

PictureSettings densityOn(int width, int height) {
    PictureSettings s;
    s.width = width;
    s.height = height;
    s.mode = PictureMode::Density;
    s.threads = 2;
    return s;
}

ExactCanvas computed(const PictureScene& scene, const PictureSettings& s, ExactLimits limits = {}) {
    RenderControl control;
    Result<ExactCanvas> canvas = computeExactCanvas(scene, s, control, limits);
    EXPECT_TRUE(canvas.ok()) << canvas.error().sentence();
    return canvas.ok() ? std::move(canvas.value()) : ExactCanvas{};
}

double hitsOfAll(const ExactCanvas& c) {
    double sum = 0;
    for (std::size_t i = 0; i < c.words.size(); i += std::size_t(c.wordsPerCell))
        sum += c.words[i];
    return sum;
}

double totalHits(const ExactCanvas& c) {
    return double(c.batches) * kBatchPlots;
}

// ---- exact properties ----

TEST(ExactMeasure, TotalMassIsOneWhenTheAttractorIsOnTheCanvas) {
    const ExactCanvas c = computed({mapsets::sierpinski(31, 64, 64), {}}, densityOn(64, 64));
    // Each cell's count is rounded once: at most half a hit each.
    EXPECT_NEAR(hitsOfAll(c), totalHits(c), 0.5 * 64 * 64);
    EXPECT_NEAR(c.report.exactMass + c.report.sharedMass + c.report.estimatedMass, 1.0, 1e-9);
    EXPECT_LT(c.report.outsideMass, 1e-6);
    EXPECT_GT(c.report.exactMass, 0.0);
    EXPECT_GT(c.report.sharedMass, 0.0); // both stopping rules reached
}

TEST(ExactMeasure, MassBeyondTheCanvasIsDroppedAsTheChaosGameDropsIt) {
    // The same triangle twice as large: three quarters of its mass lie beyond a 64 × 64 canvas.
    const ExactCanvas c = computed({mapsets::sierpinski(64, 128, 128), {}}, densityOn(64, 64));
    EXPECT_NEAR(c.report.outsideMass, 2.0 / 3.0, 0.02); // the corner square holds 1/3 of the mass
    // The report counts masses before each cell's count is rounded: at most half a hit a cell apart.
    EXPECT_NEAR(hitsOfAll(c) / totalHits(c), 1.0 - c.report.outsideMass, 0.5 * 64 * 64 / totalHits(c));
}

struct FixedPointCase {
    const char* name;
    AffineMap map;
    double x, y; // the fixed point
};
void PrintTo(const FixedPointCase& c, std::ostream* os) {
    *os << c.name;
}

AffineMap shrinkingTowards(double a, double b, double c, double d, double x, double y) {
    return {a, b, x - a * x - b * y, c, d, y - c * x - d * y};
}

const FixedPointCase kFixedPoints[] = {
    {"Halving", shrinkingTowards(0.5, 0, 0, 0.5, 20.3, 40.7), 20.3, 40.7},
    {"TurningBy100Degrees", shrinkingTowards(-0.104, -0.591, 0.591, -0.104, 50.2, 9.9), 50.2, 9.9},
    {"OntoALine", shrinkingTowards(0, 0, 0, 0.16, 31.0, 12.45), 31.0, 12.45},
    {"ToAPoint", shrinkingTowards(0, 0, 0, 0, 7.5001, 63.2), 7.5001, 63.2},
};

class SingleMap : public ::testing::TestWithParam<FixedPointCase> {};

TEST_P(SingleMap, PutsAllItsMassOnItsFixedPoint) {
    const FixedPointCase& c = GetParam();
    const ExactCanvas canvas = computed({{c.map}, {}}, densityOn(64, 64));
    const std::size_t at = std::size_t(std::lround(c.y)) * 64 + std::size_t(std::lround(c.x));
    EXPECT_NEAR(canvas.words[at], totalHits(canvas), 1.0);
    EXPECT_NEAR(hitsOfAll(canvas), totalHits(canvas), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Maps, SingleMap, ::testing::ValuesIn(kFixedPoints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExactMeasure, MapsThatTileTheCanvasGiveAUniformPicture) {
    // Four halving maps onto the quarters of the square [-1/2, 63 1/2]²: its measure is the area, a
    // 4096th of the whole in every cell. The quarters' borders are cell borders, the hardest case for
    // the stopping rules.
    std::vector<AffineMap> quarters;
    for (double qy : {0.0, 32.0})
        for (double qx : {0.0, 32.0})
            quarters.push_back({0.5, 0, qx - 0.25, 0, 0.5, qy - 0.25});
    const ExactCanvas c = computed({quarters, {}}, densityOn(64, 64));
    const double mean = totalHits(c) / 4096;
    for (std::size_t i = 0; i < c.words.size(); ++i)
        ASSERT_NEAR(c.words[i], mean, 0.01 * mean) << "cell " << i % 64 << ", " << i / 64;
    // And the tone map turns equal counts into one grey.
    RenderControl control;
    const Result<Picture> p = renderExactPicture({quarters, {}}, densityOn(64, 64), control);
    ASSERT_TRUE(p.ok());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(p.value().bytes[std::size_t(y) * p.value().bytesPerLine() + std::size_t(x)],
                      p.value().bytes[0]);
}

TEST(ExactMeasure, AnIsometryThatKeepsTheMeasureLeavesThePictureAsItWas) {
    // The tiling's area measure is kept by a quarter turn about the square's middle and by the mirror
    // across its vertical middle line, so either, added with any weight, leaves the uniform picture. Its
    // words keep their size through the isometry: the run must fold it away into maps that shrink
    // rather than enumerate ever longer runs of it.
    std::vector<AffineMap> quarters;
    for (double qy : {0.0, 32.0})
        for (double qx : {0.0, 32.0})
            quarters.push_back({0.5, 0, qx - 0.25, 0, 0.5, qy - 0.25});
    const std::pair<const char*, AffineMap> isometries[] = {{"quarter turn", {0, -1, 63, 1, 0, 0}},
                                                            {"mirror", {-1, 0, 63, 0, 1, 0}}};
    for (const auto& [name, isometry] : isometries) {
        SCOPED_TRACE(name);
        PictureScene scene{quarters, {1, 1, 1, 1, 2.5}};
        scene.maps.push_back(isometry);
        ExactLimits limits;
        limits.maxSteps = 400'000'000;
        const ExactCanvas c = computed(scene, densityOn(64, 64), limits);
        ASSERT_EQ(c.words.size(), 4096u);
        EXPECT_NEAR(hitsOfAll(c), totalHits(c), 0.5 * 64 * 64);
        const double mean = totalHits(c) / 4096;
        for (std::size_t i = 0; i < c.words.size(); ++i)
            ASSERT_NEAR(c.words[i], mean, 0.02 * mean) << "cell " << i % 64 << ", " << i / 64;
    }
}

TEST(ExactMeasure, TheCanvasIsTheSameForAnyNumberOfThreads) {
    // The thread count also changes the bands the rows are cut into; masses add as integers.
    PictureScene scene{mapsets::randomShrinking(5, 96, 80, 3), {1, 2, 3, 0.5, 4}};
    for (PictureMode mode : {PictureMode::Density, PictureMode::Colour}) {
        PictureSettings s = densityOn(96, 80);
        s.mode = mode;
        s.supersample = 2;
        s.threads = 1;
        const ExactCanvas one = computed(scene, s);
        for (int threads : {2, 3, 7}) {
            s.threads = threads;
            EXPECT_EQ(computed(scene, s).words, one.words) << threads << " threads";
        }
    }
}

// ---- refusals ----

TEST(ExactMeasure, RefusesWhatItCannotCompute) {
    RenderControl control;
    const PictureScene stretching{{AffineMap{1.5, 0, 0, 0, 0.5, 0}, AffineMap{0.5, 0, 1, 0, 0.5, 1}}, {}};
    const Result<ExactCanvas> grows = computeExactCanvas(stretching, densityOn(64, 64), control);
    ASSERT_FALSE(grows.ok());
    EXPECT_NE(grows.error().sentence().find("do not shrink"), std::string::npos);

    const PictureScene badWeights{testing::sierpinski64(), {1, -1, 1}};
    EXPECT_FALSE(computeExactCanvas(badWeights, densityOn(64, 64), control).ok());

    PictureSettings dots = densityOn(64, 64);
    dots.mode = PictureMode::Dots;
    EXPECT_FALSE(computeExactCanvas({testing::sierpinski64(), {}}, dots, control).ok());

    ExactLimits few;
    few.maxSteps = 1000;
    const Result<ExactCanvas> tooMany =
        computeExactCanvas({testing::sierpinski64(), {}}, densityOn(64, 64), control, few);
    ASSERT_FALSE(tooMany.ok());

    RenderControl cancelled;
    cancelled.cancel();
    EXPECT_FALSE(computeExactCanvas({testing::sierpinski64(), {}}, densityOn(64, 64), cancelled).ok());
}

TEST(ExactMeasure, NoMapsGiveABlankPicture) {
    const ExactCanvas c = computed({{}, {}}, densityOn(32, 32));
    EXPECT_EQ(hitsOfAll(c), 0.0);
}

// ---- against the chaos game ----

double meanToneError(const Picture& a, const Picture& b) {
    double sum = 0;
    const int samples = a.samplesPerPixel();
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width * samples; ++x) {
            const std::size_t i = std::size_t(y) * a.bytesPerLine() + std::size_t(x);
            sum += std::abs(int(a.bytes[i]) - int(b.bytes[i]));
        }
    return sum / 255.0 / (double(a.width) * a.height * samples);
}

struct SketchCase {
    const char* name;
    const char* file; // under the source tree
    const char* entry;
    bool fileWeights;
    int shrink;               // the sketch drawn `shrink` times smaller, on a canvas as much smaller
    double spread;            // ExactLimits::spreadResolution; 0: the default
    bool stopsByMass = false; // overlapping maps: light words carry nearly all the mass
};
void PrintTo(const SketchCase& c, std::ostream* os) {
    *os << c.name;
}

const SketchCase kSketches[] = {
    // Sierpinski's top edge lies on a cell border: a share of mass taken from anything coarser than the
    // attractor's own extent put the edge's heavy mass into the empty row beside it.
    {"SierpinskiEdgeOnACellBorder", "examples/sierpinski.txt", "", false, 1, 0},
    {"SierpinskiFineSpread", "examples/sierpinski.txt", "", false, 1, 0.004},
    {"FernEqualWeights", "examples/fern.txt", "", false, 1, 0},
    {"FractintFernFileWeights", "tests/data/exact/fractint-samples.ifs", "fern", true, 1, 0},
    {"Dragon", "examples/dragon.txt", "", false, 1, 0},
    {"Spiral", "examples/spiral.txt", "", false, 1, 0},
    // Images that overlap many times over: words stop by mass, and their points carry the measure.
    {"RandomOverlapping30", nullptr, "", false, 1, 0, true},
};

// Thirty maps shrinking by 0.3 to 0.55, turned at random, centred anywhere on the middle of the
// window's surface: their images overlap many times over.
PictureScene randomOverlapping() {
    Random r(20261215);
    PictureScene scene;
    for (int i = 0; i < 30; ++i) {
        const double s = 0.3 + 0.25 * r.real(), turn = 6.283185307179586 * r.real();
        const double squash = 0.6 + 0.4 * r.real();
        AffineMap m{s * std::cos(turn), -s * squash * std::sin(turn), 0,
                    s * std::sin(turn), s * squash * std::cos(turn),  0};
        const double tx = 40 + 240 * r.real(), ty = 40 + 240 * r.real();
        m.e = tx - m.a * 160.5 - m.b * 160;
        m.f = ty - m.c * 160.5 - m.d * 160;
        scene.maps.push_back(m);
    }
    return scene;
}

PictureScene sceneOf(const SketchCase& c) {
    PictureScene scene;
    if (!c.file) {
        scene = randomOverlapping();
    } else {
        const auto opened = openFile(std::string(QM_SOURCE_DIR) + "/" + c.file);
        EXPECT_TRUE(opened.ok());
        if (!opened.ok()) return scene;
        const auto names = opened.value()->entryNames();
        const auto at = std::find(names.begin(), names.end(), std::string(c.entry));
        const auto sketch = opened.value()->sketch(std::size_t(at - names.begin()));
        EXPECT_TRUE(sketch.ok());
        if (!sketch.ok()) return scene;
        scene.maps = scaledMaps(sketch.value().points, 1);
        if (c.fileWeights) scene.weights = sketch.value().weights;
        EXPECT_EQ(scene.weights.empty(), !c.fileWeights);
    }
    for (AffineMap& m : scene.maps) {
        m.e /= c.shrink;
        m.f /= c.shrink;
    }
    return scene;
}

class AgainstTheChaosGame : public ::testing::TestWithParam<SketchCase> {};

// The exact picture is compared in tone levels with a chaos-game reference of quality Q: it must lie
// closer to it than another chaos-game picture of the same quality does. That one's error is the
// noise of two pictures of quality Q; the exact picture's, with no noise of its own, is the
// reference's noise plus the method's error, so this holds while that error stays under about 40 % of
// the noise of quality Q (here 1500 hits a pixel: the target sits at quality 2000).
TEST_P(AgainstTheChaosGame, LiesCloserToAReferenceThanAnotherSampleOfItsQuality) {
    const SketchCase& c = GetParam();
    const PictureScene scene = sceneOf(c);
    ASSERT_FALSE(scene.maps.empty());
    PictureSettings s = densityOn(321 / c.shrink, 320 / c.shrink);
    ExactLimits limits;
    limits.maxSteps = 400'000'000; // a runaway enumeration fails the test instead of hanging it
    if (c.spread > 0) limits.spreadResolution = c.spread;
    RenderControl control;
    ExactReport report;
    const Result<Picture> exact = renderExactPicture(scene, s, control, limits, {}, &report);
    ASSERT_TRUE(exact.ok()) << exact.error().sentence();
    EXPECT_GT(report.words, 0u);
    if (c.stopsByMass)
        EXPECT_GT(report.estimatedMass, 0.9);
    else
        EXPECT_GT(report.exactMass + report.sharedMass, 0.99);

    constexpr double kQuality = 1500;
    s.batches = batchesForQuality(kQuality, s.width, s.height);
    s.seed = 11;
    const Result<Picture> reference = renderPicture(scene, s, control);
    s.seed = 12;
    const Result<Picture> another = renderPicture(scene, s, control);
    ASSERT_TRUE(reference.ok() && another.ok());
    const double exactError = meanToneError(exact.value(), reference.value());
    const double samplingError = meanToneError(another.value(), reference.value());
    EXPECT_LT(exactError, samplingError) << "misplaced mass at most " << report.misplacedBound();
}

INSTANTIATE_TEST_SUITE_P(Sketches, AgainstTheChaosGame, ::testing::ValuesIn(kSketches),
                         [](const auto& info) { return std::string(info.param.name); });

// Auto takes the exact picture where it costs no more than the chaos game, and the chaos game's
// picture, byte for byte, where it would cost more. Fractint's td081 and the random overlapping set are
// such sketches at quality 500: td081's point reflection (weight 0.48) does not shrink, so its words
// shrink only through the other maps, and its images overlap; thirty maps overlapping many times over
// have far more words of a cell's size than the picture has cells, and even stopped by mass they place
// about 10^8 points.
TEST(AutoMethod, ChoosesTheExactPictureOnlyWhereItIsCheaper) {
    struct Row {
        const char* name;
        SketchCase sketch;
        double quality;
        bool exact;
    };
    const Row rows[] = {
        {"SpiralAtQuality2000", {"", "examples/spiral.txt", "", false, 1, 0}, 2000, true},
        {"SpiralAtQuality5", {"", "examples/spiral.txt", "", false, 1, 0}, 5, false},
        {"FernAtQuality2000", {"", "examples/fern.txt", "", false, 1, 0}, 2000, true},
        {"DragonAtQuality500", {"", "examples/dragon.txt", "", false, 1, 0}, 500, false},
        {"Td081AtQuality500", {"", "tests/data/exact/fractint-samples.ifs", "td081", true, 1, 0}, 500, false},
        {"RandomOverlapping30AtQuality500", {"", nullptr, "", false, 1, 0}, 500, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PictureScene scene = sceneOf(row.sketch);
        PictureSettings s = densityOn(321, 320);
        s.batches = batchesForQuality(row.quality, s.width, s.height);
        s.seed = 5;
        RenderControl control;
        const Result<Picture> chosen = renderPictureBy(PictureMethod::Auto, scene, s, control);
        ASSERT_TRUE(chosen.ok());
        const Result<Picture> expected =
            row.exact ? renderExactPicture(scene, s, control) : renderPicture(scene, s, control);
        ASSERT_TRUE(expected.ok());
        EXPECT_EQ(chosen.value(), expected.value());
    }
}

TEST(AutoMethod, PlaysTheChaosGameWhereTheMeasureWouldBeLaidByEstimate) {
    // Sixteen quarters of a square, each also turned by a quarter: images that overlap four times over,
    // whose words stop by mass and are laid through the coarse estimate. At a quality whose budget the
    // exact run fits in, auto still plays the chaos game.
    std::vector<AffineMap> maps;
    for (double qy : {0.0, 16.0, 32.0, 48.0})
        for (double qx : {0.0, 16.0, 32.0, 48.0})
            maps.push_back({0.25, 0, qx, 0, 0.25, qy});
    for (std::size_t i = 0, n = maps.size(); i < n; ++i)
        maps.push_back({0, -0.25, maps[i].e + 16, 0.25, 0, maps[i].f});
    const PictureScene scene{maps, {}};
    PictureSettings s = densityOn(64, 64);
    s.batches = batchesForQuality(20000, s.width, s.height);
    s.seed = 3;
    RenderControl control;
    ExactReport report;
    ASSERT_TRUE(renderExactPicture(scene, s, control, {}, {}, &report).ok());
    ASSERT_GT(report.estimatedMass, kAutoEstimatedMass);
    ASSERT_LE(report.steps, exactStepBudget(s));
    MethodUsed used;
    const Result<Picture> chosen = renderPictureBy(PictureMethod::Auto, scene, s, control, {}, &used);
    const Result<Picture> sampled = renderPicture(scene, s, control);
    ASSERT_TRUE(chosen.ok() && sampled.ok());
    EXPECT_EQ(used.method, PictureMethod::Sampled);
    EXPECT_EQ(chosen.value(), sampled.value());
}

TEST(ExactMeasure, ColourPictureMatchesTheChaosGamesColours) {
    // The colour sums come from the colour chain's stationary distribution, not from points: a colour
    // picture against a chaos-game one, channel by channel, closer than another sample.
    const PictureScene scene{testing::sierpinski64(), {1, 3, 2}};
    PictureSettings s = densityOn(64, 64);
    s.mode = PictureMode::Colour;
    RenderControl control;
    const Result<Picture> exact = renderExactPicture(scene, s, control);
    ASSERT_TRUE(exact.ok()) << exact.error().sentence();
    s.batches = batchesForQuality(2000, s.width, s.height);
    s.seed = 21;
    const Result<Picture> reference = renderPicture(scene, s, control);
    s.seed = 22;
    const Result<Picture> another = renderPicture(scene, s, control);
    ASSERT_TRUE(reference.ok() && another.ok());
    ASSERT_EQ(exact.value().format, reference.value().format);
    EXPECT_LT(meanToneError(exact.value(), reference.value()),
              meanToneError(another.value(), reference.value()));
}

} // namespace
} // namespace qm
