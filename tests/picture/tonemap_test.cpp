// The tone mapping against levels worked out by hand from the formula in the README: a canvas of two
// pixels with known hits, rendered to PNG and read back.
#include "kernels/bitcanvas.h"
#include "kernels/countcanvas.h"
#include "picture/tonemap.h"
#include "picturefile/picturepng.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm {
namespace {

using picture::CountCanvas;

// With two output pixels and two batches, q = 2 · kBatchPlots / 2 = kBatchPlots hits a pixel. So that
// many hits is a density of 1: strength ln 2 / ln 33 = 0.198240 at gamma 1, 0.445241 at gamma 2; 32
// times as many is full ink.
constexpr std::uint32_t kDensityOne = kBatchPlots;
constexpr std::uint32_t kFullInk = 32 * kBatchPlots;

struct ToneCase {
    const char* name;
    PictureMode mode;
    Background background;
    int depth;
    double gamma;
    std::uint32_t hits;            // on the second pixel; the first has none
    std::array<int, 4> hitPixel;   // r, g, b, a expected, in 0..2^depth - 1
    std::array<int, 4> emptyPixel; // likewise, for the pixel without hits
};
void PrintTo(const ToneCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr Background kWhite{Background::Kind::White, 0xFFFFFF};
constexpr Background kBlackBg{Background::Kind::Black, 0x000000};
constexpr Background kClear{Background::Kind::Transparent, 0};
constexpr Background kOrange{Background::Kind::Colour, 0xFF8000}; // luma 0.594: light, so black ink

const ToneCase kToneCases[] = {
    // 255 · (1 - 0.198240) = 204.45
    {"DensityOnWhite",
     PictureMode::Density,
     kWhite,
     8,
     1.0,
     kDensityOne,
     {204, 204, 204, 255},
     {255, 255, 255, 255}},
    // 255 · 0.445241 of ink taken off: 141.46
    {"DensityGammaTwo",
     PictureMode::Density,
     kWhite,
     8,
     2.0,
     kDensityOne,
     {141, 141, 141, 255},
     {255, 255, 255, 255}},
    {"DensityFullInk", PictureMode::Density, kWhite, 8, 1.0, kFullInk, {0, 0, 0, 255}, {255, 255, 255, 255}},
    // White ink on black: 255 · 0.198240 = 50.55
    {"DensityOnBlack",
     PictureMode::Density,
     kBlackBg,
     8,
     1.0,
     kDensityOne,
     {51, 51, 51, 255},
     {0, 0, 0, 255}},
    // Black ink, alpha the strength.
    {"DensityOnTransparent", PictureMode::Density, kClear, 8, 1.0, kDensityOne, {0, 0, 0, 51}, {0, 0, 0, 0}},
    // 255 · 0.801760 = 204.45 and 128 · 0.801760 = 102.63
    {"DensityOnOrange",
     PictureMode::Density,
     kOrange,
     8,
     1.0,
     kDensityOne,
     {204, 103, 0, 255},
     {255, 128, 0, 255}},
    // 65535 · 0.801760 = 52543.35
    {"DensitySixteenBits",
     PictureMode::Density,
     kWhite,
     16,
     1.0,
     kDensityOne,
     {52543, 52543, 52543, 65535},
     {65535, 65535, 65535, 65535}},
    {"DotsOnWhite", PictureMode::Dots, kWhite, 8, 1.0, 1, {0, 0, 0, 255}, {255, 255, 255, 255}},
    {"DotsOnBlack", PictureMode::Dots, kBlackBg, 8, 1.0, 1, {255, 255, 255, 255}, {0, 0, 0, 255}},
    {"DotsOnTransparent", PictureMode::Dots, kClear, 8, 1.0, 1, {0, 0, 0, 255}, {0, 0, 0, 0}},
};

PictureSettings twoPixels(PictureMode mode, Background background, int depth, double gamma) {
    PictureSettings s;
    s.width = 2;
    s.height = 1;
    s.batches = 2;
    s.mode = mode;
    s.background = background;
    s.depth = depth;
    s.gamma = gamma;
    return s;
}

// The levels of a PNG's pixel, in 0..2^depth - 1.
std::array<int, 4> levels(const std::string& png, int x, int depth) {
    QImage image;
    EXPECT_TRUE(image.loadFromData(QByteArray::fromStdString(png), "png"));
    const QRgba64 c = image.pixelColor(x, 0).rgba64();
    if (depth == 16) return {c.red(), c.green(), c.blue(), c.alpha()};
    return {c.red() / 257, c.green() / 257, c.blue() / 257, c.alpha() / 257};
}

class ToneTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneTest, GivesTheLevelsOfTheFormula) {
    const ToneCase& c = GetParam();
    const PictureSettings s = twoPixels(c.mode, c.background, c.depth, c.gamma);
    Picture picture;
    if (c.mode == PictureMode::Dots) {
        picture::BitCanvas canvas(2, 1);
        canvas.words()[0] |= 1u << 1; // cell 1
        picture = pictureFromBits(canvas, s);
    } else {
        CountCanvas canvas(2, 1, CountCanvas::Kind::Density);
        {
            picture::CountSink sink(canvas, 100, false);
            for (std::uint32_t i = 0; i < c.hits; ++i)
                sink.plot(1, 0);
        }
        picture = pictureFromCounts(canvas, s);
    }
    const auto png = encodePng(picture);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(levels(png.value(), 1, c.depth), c.hitPixel);
    EXPECT_EQ(levels(png.value(), 0, c.depth), c.emptyPixel);
}

INSTANTIATE_TEST_SUITE_P(Modes, ToneTest, ::testing::ValuesIn(kToneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Colour: a pixel is the mean of its hits' colours; at full strength on white nothing of the background
// shows. Half the hits at the rainbow's first colour (220, 20, 60), half at its last (130, 40, 200).
TEST(ColourTone, IsTheMeanOfTheHitsColours) {
    PictureSettings s = twoPixels(PictureMode::Colour, kWhite, 8, 1.0);
    CountCanvas canvas(2, 1, CountCanvas::Kind::Colour);
    {
        picture::ColourSink sink(canvas, makePalette(PaletteName::Rainbow), 64, false);
        for (std::uint32_t i = 0; i < kFullInk; ++i)
            sink.plot(1, i % 2 ? 65535 : 0);
    }
    const auto png = encodePng(pictureFromCounts(canvas, s));
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(levels(png.value(), 1, 8), (std::array<int, 4>{175, 30, 130, 255}));
    EXPECT_EQ(levels(png.value(), 0, 8), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(InkStrength, RisesWithTheHitsAndDependsOnlyOnTheirRatioToTheMean) {
    double previous = 0;
    for (std::uint64_t hits : {1, 2, 5, 10, 100, 1000, 10000}) {
        const double s = inkStrength(hits, 100.0, 2.2, 1.0);
        EXPECT_GT(s, previous) << hits;
        previous = s;
        EXPECT_DOUBLE_EQ(s, inkStrength(hits * 4, 400.0, 2.2, 1.0)) << hits;
    }
    EXPECT_EQ(inkStrength(0, 100.0, 2.2, 1.0), 0.0);
    EXPECT_EQ(inkStrength(1u << 30, 1.0, 2.2, 1.0), 1.0);
}

} // namespace
} // namespace qm
