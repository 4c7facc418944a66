// The flame renderer against the field's renderer (flam3-render 3.1.1) and its own invariants.
//
// Comparisons render the same flame with flam3-render and with renderFlame at 200 pixels wide and
// quality 300 and measure the grey SSIM and the mean ΔE76 of the two pictures: two flam3-render runs
// with different seeds measure 0.97–1.00 and up to 1.4, a one-pixel shift 0.79 and 4.2, so the bar
// (SSIM ≥ 0.93, ΔE ≤ 2.5) allows the noise of two random sequences and no more.

#include "picture/flam3bridge.h"
#include "picture/flamefilters.h"
#include "picture/flamehistogram.h"
#include "picture/flamerender.h"
#include "picture/imagecompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <thread>

namespace qm {
namespace {

using flame::Affine;
using flame::Flame;
using flame::VariationId;
using flame::Xform;
using test::RgbImage;

constexpr double kMinSsim = 0.93;
constexpr double kMaxDeltaE = 2.5;

Xform linearXform(Affine pre, double weight, double color) {
    Xform x;
    x.pre = pre;
    x.variations = {flame::makeTerm(VariationId::Linear, 1)};
    x.weight = weight;
    x.color = color;
    return x;
}

// A palette that runs through hues, so that colour errors show; 8 bits a channel, as files hold them.
void rainbowPalette(Flame& f) {
    auto channel = [](double t) {
        return std::round(255 * (0.5 + 0.5 * std::cos(2 * std::numbers::pi * t))) / 255;
    };
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        f.palette[std::size_t(i)] = {channel(t), channel(t - 1.0 / 3), channel(t - 2.0 / 3)};
    }
}

// Sierpinski's triangle bent by a spherical term, at 200 × 200 and quality 300: dense cores, sparse
// fringes and every colour of the palette.
Flame testFlame() {
    Flame f;
    f.name = "test";
    f.camera.width = 200;
    f.camera.height = 200;
    f.camera.scale = 80;
    f.camera.centerX = 0.05;
    f.camera.centerY = 0.1;
    f.look.quality = 300;
    f.xforms.push_back(linearXform({0.5, 0, -0.5, 0, 0.5, -0.4}, 1, 0));
    f.xforms.push_back(linearXform({0.5, 0, 0.5, 0, 0.5, -0.4}, 1, 0.5));
    Xform top = linearXform({0.5, 0.1, 0, -0.1, 0.5, 0.5}, 0.7, 1);
    top.variations.push_back(flame::makeTerm(VariationId::Spherical, 0.25));
    f.xforms.push_back(top);
    rainbowPalette(f);
    return f;
}

struct Comparison {
    double ssim = 0, deltaE = 99;
};

Comparison compare(const RgbImage& a, const RgbImage& b) {
    return {test::greySsim(a, b), test::meanDeltaE(a, b)};
}

RgbImage renderOurs(const Flame& f, std::uint64_t seed = 1, int threads = 2) {
    FlameRenderOptions options;
    options.seed = seed;
    options.threads = threads;
    Result<Picture> picture = renderFlame(f, options);
    EXPECT_TRUE(picture.ok()) << (picture.ok() ? "" : picture.error().sentence());
    return picture.ok() ? test::rgbOf(picture.value()) : RgbImage{};
}

// Renders with both and records the measures; a failure keeps both pictures in the scratch folder.
Comparison compareWithFlam3(const Flame& f, const std::string& name,
                            std::map<std::string, std::string> env = {}) {
    env.emplace("nthreads", "2");
    const std::optional<RgbImage> theirs = test::renderWithFlam3(f, name, env);
    EXPECT_TRUE(theirs) << "flam3-render drew nothing for " << name;
    if (!theirs) return {};
    const RgbImage ours = renderOurs(f);
    if (ours.width != theirs->width || ours.height != theirs->height) {
        ADD_FAILURE() << name << ": sizes differ";
        return {};
    }
    const Comparison c = compare(ours, *theirs);
    std::cout << "| " << name << " | " << c.ssim << " | " << c.deltaE << " |\n";
    if (c.ssim < kMinSsim || c.deltaE > kMaxDeltaE)
        test::savePng(ours, test::scratchDir() + "/" + name + "-ours.png");
    return c;
}

class AgainstFlam3 : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::haveFlam3Tools()) GTEST_SKIP() << "flam3-render and flam3-genome are not installed";
    }
};

// The yardstick itself: a picture against itself moved by one pixel must fail the bar, so that the bar
// pins the camera to the pixel.
TEST_F(AgainstFlam3, OnePixelShiftFailsTheBar) {

    const std::optional<RgbImage> theirs = test::renderWithFlam3(testFlame(), "shift", {{"nthreads", "2"}});
    ASSERT_TRUE(theirs);
    const Comparison c = compare(*theirs, test::shifted(*theirs, 1, 0));
    std::cout << "| one-pixel shift | " << c.ssim << " | " << c.deltaE << " |\n";
    EXPECT_TRUE(c.ssim < kMinSsim || c.deltaE > kMaxDeltaE);
}

// The noise floor: flam3-render against itself with another seed, with and without density estimation
// (without it, sparse regions are speckled and two random sequences differ more).
TEST_F(AgainstFlam3, Flam3AgainstItselfGivesTheNoiseFloor) {
    for (double radius : {9.0, 0.0}) {
        Flame f = testFlame();
        f.look.estimatorRadius = radius;
        const std::optional<RgbImage> a = test::renderWithFlam3(f, "self_a", {{"nthreads", "2"}});
        const std::optional<RgbImage> b =
            test::renderWithFlam3(f, "self_b", {{"nthreads", "2"}, {"isaac_seed", "another"}});
        ASSERT_TRUE(a && b);
        const Comparison c = compare(*a, *b);
        std::cout << "| flam3 against itself, estimator " << radius << " | " << c.ssim << " | " << c.deltaE
                  << " |\n";
        if (radius > 0) {
            EXPECT_TRUE(c.ssim >= kMinSsim && c.deltaE <= kMaxDeltaE);
        }
    }
}

struct SettingRow {
    const char* name;
    std::function<void(Flame&)> change;
    std::map<std::string, std::string> flam3Env; // what flam3-render takes from its environment
};

// Each pipeline setting alone on the test flame.
const SettingRow kSettings[] = {
    {"defaults", [](Flame&) {}, {}},
    // Without estimation sparse regions are speckled: at quality 300 flam3 against itself measures ΔE 3.6.
    {"estimation_off", [](Flame& f) { f.look.estimatorRadius = 0, f.look.quality = 1500; }, {}},
    {"estimation_wide", [](Flame& f) { f.look.estimatorRadius = 15, f.look.estimatorCurve = 0.6; }, {}},
    {"estimation_minimum", [](Flame& f) { f.look.estimatorMinimum = 2; }, {}},
    {"vibrancy_0", [](Flame& f) { f.look.vibrancy = 0; }, {}},
    {"vibrancy_half", [](Flame& f) { f.look.vibrancy = 0.5; }, {}},
    {"highlight_power_1", [](Flame& f) { f.look.highlightPower = 1, f.look.brightness = 20; }, {}},
    {"highlight_power_-1_bright", [](Flame& f) { f.look.highlightPower = -1, f.look.brightness = 20; }, {}},
    {"highlight_power_-0.5_bright",
     [](Flame& f) { f.look.highlightPower = -0.5, f.look.brightness = 20; },
     {}},
    {"gamma_2_threshold_0.1", [](Flame& f) { f.look.gamma = 2, f.look.gammaThreshold = 0.1; }, {}},
    {"brightness_10_contrast_2", [](Flame& f) { f.look.brightness = 10, f.look.contrast = 2; }, {}},
    {"background",
     [](Flame& f) {
         f.look.background = {0.2, 0.4, 0.9};
     },
     {}},
    {"early_clip", [](Flame& f) { f.look.earlyClip = true; }, {{"earlyclip", "1"}}},
    {"supersample_2", [](Flame& f) { f.look.supersample = 2; }, {}},
    {"supersample_3_filter_1", [](Flame& f) { f.look.supersample = 3, f.look.filter = 1; }, {}},
    {"palette_linear", [](Flame& f) { f.look.paletteMode = flame::PaletteMode::Linear; }, {}},
    {"rotate_30", [](Flame& f) { f.camera.rotate = 30; }, {}},
    {"zoom_0.5", [](Flame& f) { f.camera.zoom = 0.5; }, {}},
    {"wide_picture", [](Flame& f) { f.camera.width = 240, f.camera.height = 160; }, {}},
    {"post", [](Flame& f) { f.xforms[1].post = Affine{0.9, -0.3, 0.1, 0.3, 0.9, 0}; }, {}},
    {"final",
     [](Flame& f) {
         Xform fin;
         fin.pre = {1, 0, 0, 0, 1, 0};
         fin.variations = {flame::makeTerm(VariationId::Sinusoidal, 0.8),
                           flame::makeTerm(VariationId::Linear, 0.3)};
         fin.colorSpeed = 0;
         f.finalXform = fin;
     },
     {}},
    {"final_half_opacity",
     [](Flame& f) {
         Xform fin;
         fin.variations = {flame::makeTerm(VariationId::Spherical, 0.5)};
         fin.color = 0.8, fin.colorSpeed = 0.5, fin.opacity = 0.5;
         f.finalXform = fin;
     },
     {}},
    {"xaos",
     [](Flame& f) {
         f.xforms[0].xaos = {0, 1, 1};
         f.xforms[1].xaos = {1, 3, 0.2};
         f.xforms[2].xaos = {1, 1, 0};
     },
     {}},
    {"opacity_and_colour_speed",
     [](Flame& f) {
         f.xforms[2].opacity = 0.3;
         f.xforms[0].colorSpeed = 0.9;
         f.xforms[1].colorSpeed = 0.1;
     },
     {}},
    {"julian_and_pre_blur",
     [](Flame& f) {
         f.xforms[2].variations = {flame::makeTerm(VariationId::Julian, 0.6),
                                   flame::makeTerm(VariationId::Linear, 0.4)};
         f.xforms[2].variations[0].params = {3, 1};
         f.xforms[0].variations.push_back(flame::makeTerm(VariationId::PreBlur, 0.05));
     },
     {}},
};

TEST_F(AgainstFlam3, EachSettingAloneLooksLikeFlam3s) {
    const RgbImage defaults = renderOurs(testFlame());
    for (const SettingRow& row : kSettings) {
        SCOPED_TRACE(row.name);
        Flame f = testFlame();
        row.change(f);
        if (std::string(row.name) != "defaults") {
            EXPECT_NE(renderOurs(f).rgb, defaults.rgb) << "the setting changed nothing";
        }
        const Comparison c = compareWithFlam3(f, row.name, row.flam3Env);
        EXPECT_GE(c.ssim, kMinSsim);
        EXPECT_LE(c.deltaE, kMaxDeltaE);
    }
}

TEST_F(AgainstFlam3, EachFilterShapeLooksLikeFlam3s) {
    for (int shape = 0; shape < 14; ++shape) {
        Flame f = testFlame();
        f.look.filterShape = flame::SpatialFilterShape(shape);
        f.look.filter = 1;
        f.look.supersample = 2;
        const std::string name = "filter_" + std::to_string(shape);
        SCOPED_TRACE(name);
        const Comparison c = compareWithFlam3(f, name);
        EXPECT_GE(c.ssim, kMinSsim);
        EXPECT_LE(c.deltaE, kMaxDeltaE);
    }
}

// flam3-genome's random genomes, made 200 wide and quality 300 as flam3-render's ss and qs would. A
// genome whose picture is mostly a faint haze is noisy at quality 300: where flam3-render against
// itself (another seed) misses the bar too, ours passes when it is within that noise of flam3's.
void compareRandomGenomes(const std::string& useVars, int count, int firstSeed) {
    int compared = 0, withinNoise = 0;
    for (int seed = firstSeed; compared < count && seed < firstSeed + 4 * count; ++seed) {
        const std::string xml = test::runFlam3Genome(
            {{"random", "1"}, {"seed", std::to_string(seed)}, {"use_vars", useVars}, {"tries", "50"}});
        std::string why;
        std::optional<Flame> f = test::readFlam3Genome(xml, &why);
        if (!f) continue; // uses something the test reader or the variation table lacks
        const double sizeScale = 200.0 / f->camera.width;
        f->camera.width = 200;
        f->camera.height = int(f->camera.height * sizeScale);
        f->camera.scale *= sizeScale;
        f->look.quality = 300;
        const std::string name = "genome_" + useVars + "_" + std::to_string(seed);
        SCOPED_TRACE(name);
        ++compared;
        const Comparison c = compareWithFlam3(*f, name);
        if (c.ssim >= kMinSsim && c.deltaE <= kMaxDeltaE) continue;
        const std::optional<RgbImage> a = test::renderWithFlam3(*f, name, {{"nthreads", "2"}});
        const std::optional<RgbImage> b =
            test::renderWithFlam3(*f, name + "_again", {{"nthreads", "2"}, {"isaac_seed", "another"}});
        ASSERT_TRUE(a && b);
        const Comparison self = compare(*a, *b);
        std::cout << "| " << name << ", flam3 against itself | " << self.ssim << " | " << self.deltaE
                  << " |\n";
        EXPECT_TRUE(self.ssim < kMinSsim || self.deltaE > kMaxDeltaE) << "flam3 meets the bar, we do not";
        EXPECT_GE(c.ssim, self.ssim - 0.01);
        EXPECT_LE(c.deltaE, self.deltaE + 0.3);
        ++withinNoise;
    }
    EXPECT_EQ(compared, count) << "too few genomes could be read";
    EXPECT_LE(withinNoise * 10, compared) << "more than a tenth of the genomes are too noisy to judge";
}

TEST_F(AgainstFlam3, RandomLinearGenomesLookLikeFlam3s) {
    compareRandomGenomes("0", 10, 100);
}

TEST_F(AgainstFlam3, RandomGenomesOfTheVariationTableLookLikeFlam3s) {
    compareRandomGenomes("0,1,2,32", 10, 200); // linear, sinusoidal, spherical, julian
}

// The variations that read their xform's pre-transform coefficients (waves, popcorn, rings, fan), whose
// vector forms take them from the xform's own column.
TEST_F(AgainstFlam3, RandomGenomesOfVariationsReadingThePreTransformLookLikeFlam3s) {
    compareRandomGenomes("0,15,17,21,22", 6, 300);
}

// ---------------------------------------------------------------------------------------------------
// Invariants of our own.

TEST(FlameRender, PictureDoesNotDependOnTheThreadCount) {
    Flame f = testFlame();
    f.look.quality = 20;
    f.look.supersample = 2;
    FlameRenderOptions one, three;
    three.threads = 3;
    const Result<Picture> a = renderFlame(f, one), b = renderFlame(f, three);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.value(), b.value());
    // A variation that changes the points' colours (each of post_point_symmetry_wf's three turned copies
    // shifts it) carries each orbit's colour in its own lane: the same on any number of threads, and a
    // picture of other colours than without the shift.
    Xform& top = f.xforms[2];
    top.variations.push_back(flame::makeTerm(VariationId::PostPointSymmetryWf, 1));
    const flame::VariationInfo& info = flame::variationInfo(VariationId::PostPointSymmetryWf);
    const auto shift = std::size_t(*flame::findParam(info, "post_point_symmetry_wf_colorshift"));
    const Result<Picture> unshifted = renderFlame(f, one);
    top.variations.back().params[shift] = 0.3;
    const Result<Picture> c = renderFlame(f, one), d = renderFlame(f, three);
    ASSERT_TRUE(unshifted.ok() && c.ok() && d.ok());
    EXPECT_EQ(c.value(), d.value());
    EXPECT_NE(c.value(), unshifted.value());
    // Variations that give their points a direct colour (dc_squares stamping its shader's colours in one
    // xform, glsl_squares in the final xform, where it applies with the chance of its opacity): each lane
    // carries its own, the same on any number of threads, and a picture of other colours than the
    // palette's.
    const Result<Picture> paletteOnly = renderFlame(f, one);
    f.xforms[1].variations.push_back(flame::makeTerm(VariationId::DcSquares, 0.4));
    Xform final;
    final.variations.push_back(flame::makeTerm(VariationId::Linear, 1));
    final.variations.push_back(flame::makeTerm(VariationId::GlslSquares, 0.1));
    final.opacity = 0.5;
    f.finalXform = final;
    const Result<Picture> e = renderFlame(f, one), g = renderFlame(f, three);
    ASSERT_TRUE(paletteOnly.ok() && e.ok() && g.ok());
    EXPECT_EQ(e.value(), g.value());
    EXPECT_NE(e.value(), paletteOnly.value());
}

// Progress comes on the calling thread, never goes back, and ends at its total; a render on three threads
// tells it too.
TEST(FlameRender, ProgressRisesToItsTotalOnTheCallingThread) {
    Flame f = testFlame();
    f.look.quality = 20;
    for (int threads : {1, 3}) {
        FlameRenderOptions options;
        options.threads = threads;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
        bool elsewhere = false;
        const std::thread::id caller = std::this_thread::get_id();
        const Result<Picture> p =
            renderFlame(f, options, nullptr, [&](std::uint64_t done, std::uint64_t total) {
                elsewhere |= std::this_thread::get_id() != caller;
                told.emplace_back(done, total);
            });
        ASSERT_TRUE(p.ok()) << threads;
        ASSERT_FALSE(told.empty()) << threads;
        EXPECT_FALSE(elsewhere) << threads;
        for (std::size_t i = 1; i < told.size(); ++i)
            EXPECT_LE(told[i - 1].first, told[i].first) << threads;
        EXPECT_EQ(told.back().first, told.back().second) << threads;
    }
}

// k1/k2: a plane of even density (four half-size maps tile the square [−1, 1]², which fills the
// picture) has one brightness at quality 100 and 400, size 100 and 200 and supersample 1 and 2.
TEST(FlameRender, BrightnessDoesNotDependOnQualitySizeOrSupersample) {
    Flame base = testFlame();
    base.xforms.clear();
    for (double cx : {-0.5, 0.5})
        for (double cy : {-0.5, 0.5})
            base.xforms.push_back(linearXform({0.5, 0, cx, 0, 0.5, cy}, 1, 0.5));
    base.camera = {100, 100, 0, 0, 100, 0, 0}; // shows [−0.5, 0.5]²
    base.look.estimatorRadius = 0;
    base.look.quality = 100;
    auto meanGrey = [](const Flame& f) {
        const RgbImage im = renderOurs(f);
        double sum = 0;
        for (std::uint8_t v : im.rgb)
            sum += v;
        return sum / double(im.rgb.size());
    };
    const double reference = meanGrey(base);
    EXPECT_GT(reference, 20);
    Flame higher = base;
    higher.look.quality = 400;
    Flame larger = base;
    larger.camera.width = larger.camera.height = 200;
    larger.camera.scale *= 2;
    Flame supersampled = base;
    supersampled.look.supersample = 2;
    for (const Flame* f : {&higher, &larger, &supersampled})
        EXPECT_NEAR(meanGrey(*f), reference, 0.02 * reference)
            << "quality " << f->look.quality << ", width " << f->camera.width;
}

TEST(FlameRender, TransparentPictureHasDensityAsAlphaAnd16BitsWork) {
    Flame f = testFlame();
    f.look.quality = 30;
    f.look.background = {1, 1, 1};
    FlameRenderOptions options;
    options.transparent = true;
    options.depth = 16;
    const Result<Picture> p = renderFlame(f, options);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.value().format, Picture::Format::Rgba);
    EXPECT_EQ(p.value().depth, 16);
    // A corner far from the attractor: transparent, not the white background.
    const auto* corner = reinterpret_cast<const std::uint16_t*>(p.value().bytes.data());
    EXPECT_EQ(corner[3], 0);
    EXPECT_EQ(corner[0], 0);
}

TEST(FlameRender, RefusesWhatCannotBeDrawn) {
    struct Row {
        const char* name;
        std::function<void(Flame&)> change;
    };
    const Row rows[] = {
        {"no xform", [](Flame& f) { f.xforms.clear(); }},
        {"weights sum to zero",
         [](Flame& f) {
             for (Xform& x : f.xforms)
                 x.weight = 0;
         }},
        {"negative weight", [](Flame& f) { f.xforms[0].weight = -1; }},
        {"negative xaos weight",
         [](Flame& f) {
             f.xforms[1].xaos = {1, -1, 1};
         }},
        {"zero size", [](Flame& f) { f.camera.width = 0; }},
        {"zero quality", [](Flame& f) { f.look.quality = 0; }},
        {"supersample 0", [](Flame& f) { f.look.supersample = 0; }},
        {"estimator curve 0", [](Flame& f) { f.look.estimatorCurve = 0; }},
        {"estimator minimum above radius", [](Flame& f) { f.look.estimatorMinimum = 20; }},
        {"NaN scale", [](Flame& f) { f.camera.scale = std::nan(""); }},
    };
    for (const Row& row : rows) {
        Flame f = testFlame();
        row.change(f);
        const Result<Picture> p = renderFlame(f, {});
        EXPECT_FALSE(p.ok()) << row.name;
        if (!p.ok()) {
            EXPECT_FALSE(p.error().sentence().empty()) << row.name;
        }
    }
}

// Fractorium's example pack b33rheart_examples.flame ("Loopholes") has an xform whose xaos row is all
// zeros, which used to refuse the flame. Fractorium follows such an xform with the first one.
TEST(FlameRender, XaosRowOfZerosIsFollowedByTheFirstXform) {
    Flame f = testFlame();
    f.xforms[1].xaos = {0, 0, 0};
    const picture::FlamePlanOrError made = picture::makeFlamePlan(f);
    ASSERT_TRUE(made.error.empty()) << made.error;
    ASSERT_TRUE(made.plan.xaos);
    const std::uint16_t* afterSecond = made.plan.choice.data() + 2 * picture::kXformChoiceGrain;
    EXPECT_TRUE(std::all_of(afterSecond, afterSecond + picture::kXformChoiceGrain,
                            [](std::uint16_t i) { return i == 0; }));
    // The rows of the other xforms keep their choice among all three.
    const std::uint16_t* afterFirst = made.plan.choice.data() + picture::kXformChoiceGrain;
    EXPECT_EQ(afterFirst[picture::kXformChoiceGrain - 1], 2);
    EXPECT_TRUE(renderFlame(f, {}).ok());
}

// A cell's channels stop at their largest value, as flam3-render's 32-bit buckets do, in any order of
// addition: a saturated sum must not wrap round to a dark cell.
TEST(FlameHistogram, CellsSaturateInsteadOfWrapping) {
    picture::HistogramCell a{0xFFFFFF00u, 1, 2, 0xFFFFFFFFu};
    picture::addSaturating(a, {0x200u, 1, 0, 1});
    EXPECT_EQ(a.r, 0xFFFFFFFFu);
    EXPECT_EQ(a.g, 2u);
    EXPECT_EQ(a.b, 2u);
    EXPECT_EQ(a.a, 0xFFFFFFFFu);
}

// Values of flam3's tables worked out by hand from filters.c.
TEST(FlameFilters, TablesHaveFlam3sShape) {
    // Gaussian, radius 0.5, supersample 1: fw = 1.5, n = 3 (parity of 1), weights sum to 1.
    const auto g = picture::makeSpatialFilter(flame::SpatialFilterShape::Gaussian, 0.5, 1);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 3);
    double sum = 0;
    for (double k : g->coefficients)
        sum += k;
    EXPECT_NEAR(sum, 1, 1e-12);
    // Supersample 2, radius 1: fw = 6, n = 7 → 8 (even like the supersample).
    EXPECT_EQ(picture::makeSpatialFilter(flame::SpatialFilterShape::Gaussian, 1, 2)->width, 8);
    // Estimator 9, curve 0.4, supersample 1: Rmax = 10, Rmin = 1, ceil(10^2.5) = 317 kernels, compressed
    // to ceil(100 + 217^0.4) + 1 = 103 entries; the first is 10 wide, the last 1 wide and writes only itself.
    const picture::DensityKernelsOrError de = picture::makeDensityKernels(9, 0, 0.4, 1);
    ASSERT_TRUE(de.error.empty());
    EXPECT_DOUBLE_EQ(de.kernels.halfWidths[0], 10);
    EXPECT_DOUBLE_EQ(de.kernels.halfWidths[std::size_t(de.kernels.lastIndex)], 1);
    EXPECT_EQ(de.kernels.reach[std::size_t(de.kernels.lastIndex)], 0);
    EXPECT_EQ(de.kernels.indexFor(1), 0);
    EXPECT_EQ(de.kernels.indexFor(10), 9);
    EXPECT_EQ(de.kernels.indexFor(1e9), de.kernels.lastIndex);
    EXPECT_EQ(picture::makeDensityKernels(0, 0, 0.4, 1).kernels.lastIndex, 0); // radius 0: off
}

} // namespace
} // namespace qm
