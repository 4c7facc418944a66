// The direct colour a variation gives its point (JWildfire's dc_ and glsl_ variations), through the flame
// orbit on every kernel this processor runs. dc_squares with ColorOnly 0 stamps its shader's square: each
// point lands at weight·uv for a uniform uv of [−0.5, 0.5)², coloured by the shader at uv. A cell that
// lies wholly in one of the shader's regions (the shader's colour the same at a fine grid of its points,
// computed here with ColorOnly 1, which colours the point where it is) must then hold exactly that colour
// for each of its hits, whatever the palette.

#include "flame/flame.h"
#include "flame/variations.h"
#include "kernels/renderpath.h"
#include "picture/flamehistogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace qm;
using flame::VariationId;

namespace {

std::vector<int> supportedPaths() {
    std::vector<int> paths;
    for (RenderPath p : allPaths())
        if (pathSupported(p)) paths.push_back(int(p));
    return paths;
}

void setParam(flame::VariationTerm& term, const char* name, double value) {
    const std::optional<int> at = flame::findParam(flame::variationInfo(term.id), name);
    ASSERT_TRUE(at) << name;
    term.params[std::size_t(*at)] = value;
}

// dc_squares at two carpet levels (regions a few cells wide) with `colourOnly` and `gradient`.
flame::VariationTerm squares(double weight, double colourOnly, double gradient) {
    flame::VariationTerm t = flame::makeTerm(VariationId::DcSquares, weight);
    setParam(t, "dc_squares_N", 2);
    setParam(t, "dc_squares_ColorOnly", colourOnly);
    setParam(t, "dc_squares_Gradient", gradient);
    flame::prepareTerm(t);
    return t;
}

flame::Xform xformOf(std::vector<flame::VariationTerm> terms, flame::Affine pre = {}) {
    flame::Xform x;
    x.pre = pre;
    x.variations = std::move(terms);
    return x;
}

// A flame seen over [−0.5, 0.5]², 64 cells across, a green palette, about 60 hits a cell.
flame::Flame squareView() {
    flame::Flame f;
    f.camera.width = f.camera.height = 64;
    f.camera.scale = 64;
    f.look.quality = 60;
    f.look.estimatorRadius = 0;
    f.palette.fill(flame::Rgb{0, 1, 0});
    return f;
}

picture::FlameHistogram histogramOf(const flame::Flame& f, int path, picture::FlameFrame& frame) {
    const picture::FlamePlanOrError plan = picture::makeFlamePlan(f);
    EXPECT_TRUE(plan.error.empty()) << plan.error;
    frame = picture::makeFlameFrame(f.camera, f.look, 1);
    std::optional<picture::FlameHistogram> h = picture::iterateFlameOn(path, plan.plan, frame, 3, 1, nullptr);
    EXPECT_TRUE(h);
    return h ? std::move(*h) : picture::FlameHistogram{};
}

// A cell's plane rectangle.
struct CellBox {
    double left, top, width, height;
};
CellBox cellBox(const picture::FlameFrame& frame, int i, int j) {
    const double w = (frame.right - frame.left) / frame.cellsWide,
                 h = (frame.bottom - frame.top) / frame.cellsHigh;
    return {frame.left + i * w, frame.top + j * h, w, h};
}

// The shader's colour at p (the whole numbers 0 to 255), as dc_squares with ColorOnly 1 gives it.
struct Whole {
    long r = 0, g = 0, b = 0;
    friend bool operator==(const Whole&, const Whole&) = default;
};
Whole shaderColourAt(const flame::VariationTerm& colourOnly, flame::Vec2 p) {
    flame::VariationRandom random(1);
    double colour = 0;
    flame::DirectColour d;
    flame::evaluate(colourOnly, flame::makeInput(p), random, &colour, &d);
    EXPECT_TRUE(d.set);
    return {std::lround(d.red * 255), std::lround(d.green * 255), std::lround(d.blue * 255)};
}

// The shader's one colour over the cell that the stamp of `weight` reaches (points p/weight of the shader's
// square), from a grid of 9 × 9 of its points, edges included, or nothing where they differ. The thinnest
// band of one colour the shader makes at two carpet levels is 0.23 cells wide: the grid cannot miss it.
std::optional<Whole> regionColour(const flame::VariationTerm& colourOnly, const CellBox& c, double weight) {
    std::optional<Whole> one;
    const auto at = [](int k) { return k == 8 ? 1 - 1e-9 : k / 8.0; };
    for (int u = 0; u <= 8; ++u)
        for (int v = 0; v <= 8; ++v) {
            const flame::Vec2 p{(c.left + c.width * at(u)) / weight, (c.top + c.height * at(v)) / weight};
            const Whole w = shaderColourAt(colourOnly, p);
            if (one && !(*one == w)) return std::nullopt;
            one = w;
        }
    return one;
}

// JWildfire adds a direct colour's bytes as they are and a palette colour's scaled by its white level,
// 200/256: a direct colour is 256/200 times as bright as the palette entry of the same bytes.
constexpr double kDirectGain = 256.0 / 200.0;

// What a cell holds for `hits` full hits of a direct colour of whole numbers (the kernels' fixed point).
picture::HistogramCell fullHits(long hits, Whole c) {
    const auto channel = [&](long v) {
        return picture::CellValue(hits * std::lround(v / 255.0 * (256 * kDirectGain)));
    };
    return {channel(c.r), channel(c.g), channel(c.b), picture::CellValue(hits * 256)};
}

// Checks that each cell of the stamp (of `weight`, within `within` of the origin on both axes) that lies in
// one of the shader's regions holds that region's colour, `plotted` of it (the palette's nearest entry, or
// the colour itself); returns how many cells it checked.
template <class Plotted>
int checkStampCells(const picture::FlameHistogram& h, const picture::FlameFrame& frame, double weight,
                    double within, Plotted plotted) {
    const flame::VariationTerm colourOnly = squares(1, 1, 0);
    int checked = 0;
    for (int j = 0; j < h.height; ++j)
        for (int i = 0; i < h.width; ++i) {
            const CellBox c = cellBox(frame, i, j);
            if (c.left < -within || c.left + c.width > within || c.top < -within || c.top + c.height > within)
                continue;
            const std::optional<Whole> colour = regionColour(colourOnly, c, weight);
            const picture::HistogramCell& got =
                h.cells[std::size_t(j) * std::size_t(h.width) + std::size_t(i)];
            if (!colour || got.a == 0) continue;
            const picture::HistogramCell want = fullHits(long(got.a / 256), plotted(*colour));
            EXPECT_EQ(got.a % 256, 0u);
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
                << "cell (" << i << ", " << j << ") holds " << got.r << " " << got.g << " " << got.b
                << " for " << got.a / 256 << " hits of " << colour->r << " " << colour->g << " " << colour->b;
            ++checked;
        }
    return checked;
}

Whole itself(Whole c) {
    return c;
}

flame::VariationTerm staged(flame::VariationTerm t, flame::VariationStage stage) {
    t.stage = stage;
    return t;
}

// Gradient 0: the cells of a stamp hold the shader's colours, not the palette's (green, or red below the
// middle and blue above: the histogram is the same), whether the stamp is summed, a pre_ term (whose
// value replaces the point before the sum) or a post_ term (replacing the sum).
TEST(FlameDirectColour, GradientZeroPlotsTheShadersColourWhereItsPointsLand) {
    const flame::VariationTerm linear = flame::makeTerm(VariationId::Linear, 1);
    const struct {
        const char* name;
        std::vector<flame::VariationTerm> terms;
    } rows[] = {
        {"summed", {squares(1, 0, 0)}},
        {"pre_ term", {staged(squares(1, 0, 0), flame::VariationStage::Pre), linear}},
        {"post_ term", {linear, staged(squares(1, 0, 0), flame::VariationStage::Post)}},
    };
    for (const auto& row : rows) {
        for (int path : supportedPaths()) {
            SCOPED_TRACE(std::string(row.name) + ", " + std::string(pathName(RenderPath(path))));
            flame::Flame f = squareView();
            f.xforms.push_back(xformOf(row.terms));
            picture::FlameFrame frame;
            const picture::FlameHistogram green = histogramOf(f, path, frame);
            EXPECT_GT(checkStampCells(green, frame, 1, 0.5, itself), 1000);
            for (std::size_t i = 0; i < 256; ++i)
                f.palette[i] = i < 128 ? flame::Rgb{1, 0, 0} : flame::Rgb{0, 0, 1};
            const picture::FlameHistogram redAndBlue = histogramOf(f, path, frame);
            ASSERT_EQ(redAndBlue.cells.size(), green.cells.size());
            EXPECT_EQ(std::memcmp(redAndBlue.cells.data(), green.cells.data(),
                                  green.cells.size() * sizeof(picture::HistogramCell)),
                      0);
        }
    }
}

// Gradient 1: every hit is a palette colour, the entry nearest the shader's colour (of red first and blue
// second, red where red is at least blue: a tie takes the first entry), never interpolated on a linear
// palette, and as bright as a direct colour.
TEST(FlameDirectColour, GradientOnePlotsThePalettesNearestEntry) {
    for (const flame::PaletteMode mode : {flame::PaletteMode::Step, flame::PaletteMode::Linear}) {
        for (int path : supportedPaths()) {
            SCOPED_TRACE(std::string(pathName(RenderPath(path))) +
                         (mode == flame::PaletteMode::Linear ? ", linear palette" : ", step palette"));
            flame::Flame f = squareView();
            f.look.paletteMode = mode;
            for (std::size_t i = 0; i < 256; ++i)
                f.palette[i] = i < 128 ? flame::Rgb{1, 0, 0} : flame::Rgb{0, 0, 1};
            f.xforms.push_back(xformOf({squares(1, 0, 1)}));
            picture::FlameFrame frame;
            const picture::FlameHistogram h = histogramOf(f, path, frame);
            for (const picture::HistogramCell& c : h.cells) {
                EXPECT_EQ(c.g, 0u);
                EXPECT_EQ(std::uint64_t(c.r + c.b) * 256,
                          std::uint64_t(c.a) * std::lround(256 * kDirectGain));
            }
            const auto nearest = [](Whole c) { return c.r >= c.b ? Whole{255, 0, 0} : Whole{0, 0, 255}; };
            EXPECT_GT(checkStampCells(h, frame, 1, 0.5, nearest), 1000);
        }
    }
}

// Which application's direct colour a hit plots: the final xform's where it sets one; else the xform's
// of the step, which each application starts without. In the first two rows every point comes through
// the stamp; in the third, xform B's points (sent to (0.4, 0.4), away from the stamp of weight 0.5) plot
// the palette's green, although the application before was the stamp's.
TEST(FlameDirectColour, AHitTakesTheLastApplicationsDirectColour) {
    const flame::Affine toCorner{0, 0, 0.4, 0, 0, 0.4};
    for (int path : supportedPaths()) {
        SCOPED_TRACE(std::string(pathName(RenderPath(path))));
        {
            SCOPED_TRACE("a final xform that sets one");
            flame::Flame f = squareView();
            f.xforms.push_back(xformOf({flame::makeTerm(VariationId::Linear, 1)}, toCorner));
            f.finalXform = xformOf({squares(1, 0, 0)});
            picture::FlameFrame frame;
            EXPECT_GT(checkStampCells(histogramOf(f, path, frame), frame, 1, 0.5, itself), 1000);
        }
        {
            SCOPED_TRACE("a final xform that sets none");
            flame::Flame f = squareView();
            f.xforms.push_back(xformOf({squares(1, 0, 0)}));
            f.finalXform = xformOf({flame::makeTerm(VariationId::Linear, 1)});
            picture::FlameFrame frame;
            EXPECT_GT(checkStampCells(histogramOf(f, path, frame), frame, 1, 0.5, itself), 1000);
        }
        {
            SCOPED_TRACE("an xform that sets none, after one that set one");
            flame::Flame f = squareView();
            f.xforms.push_back(xformOf({squares(0.5, 0, 0)}));
            f.xforms.push_back(xformOf({flame::makeTerm(VariationId::Linear, 1)}, toCorner));
            picture::FlameFrame frame;
            const picture::FlameHistogram h = histogramOf(f, path, frame);
            EXPECT_GT(checkStampCells(h, frame, 0.5, 0.25, itself), 200);
            const int i = int((0.4 - frame.left) / (frame.right - frame.left) * frame.cellsWide);
            const int j = int((0.4 - frame.top) / (frame.bottom - frame.top) * frame.cellsHigh);
            const picture::HistogramCell& corner =
                h.cells[std::size_t(j) * std::size_t(h.width) + std::size_t(i)];
            EXPECT_GT(corner.a, 0u);
            EXPECT_EQ(corner.g, corner.a);
            EXPECT_EQ(corner.r, 0u);
            EXPECT_EQ(corner.b, 0u);
        }
    }
}

} // namespace
