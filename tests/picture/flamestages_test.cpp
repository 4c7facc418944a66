// Pre and post variations in the flame orbit, on every kernel this processor runs: an xform whose
// pre-transform sends every point to one place (its linear part zero) makes the orbit's every point the
// same, so the histogram's hits must all fall in the cell of a point computed here by hand.

#include "flame/flame.h"
#include "flame/variations.h"
#include "kernels/renderpath.h"
#include "picture/flamehistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace qm;
using flame::VariationId;
using flame::VariationStage;

namespace {

// A term as the rows give it; made (flame::makeTerm) only once the table is there, after start.
struct TermSpec {
    VariationId id;
    double weight;
    VariationStage stage = VariationStage::Normal;
};
TermSpec term(VariationId id, double weight, VariationStage stage = VariationStage::Normal) {
    return {id, weight, stage};
}
std::vector<flame::VariationTerm> made(const std::vector<TermSpec>& specs) {
    std::vector<flame::VariationTerm> terms;
    for (const TermSpec& s : specs) {
        terms.push_back(flame::makeTerm(s.id, s.weight));
        terms.back().stage = s.stage;
    }
    return terms;
}
constexpr VariationStage kPre = VariationStage::Pre, kPost = VariationStage::Post;

struct StageRow {
    const char* name;
    flame::Vec2 start; // where the pre-transform sends every point
    std::vector<TermSpec> terms;
    flame::Vec2 expected; // where the step then plots it, by hand
    std::optional<flame::Affine> post = std::nullopt;
    std::vector<TermSpec> finalTerms = {}; // a final xform's, when not empty
};

const StageRow kRows[] = {
    // 0.5·(0.6, 0.2), then summed by linear. Added to the point instead (JWildfire's own pre stage)
    // it would be (0.9, 0.3).
    {"PreTermReplacesThePoint",
     {0.6, 0.2},
     {term(VariationId::Linear, 1), term(VariationId::Linear, 0.5, kPre)},
     {0.3, 0.1}},
    // (2, 0) summed, then (2, 0)/|(2, 0)|² = (0.5, 0).
    {"PostTermActsOnTheSum",
     {1, 0},
     {term(VariationId::Linear, 2), term(VariationId::Spherical, 1, kPost)},
     {0.5, 0}},
    // (4, 0) → 0.5·(4, 0) = (2, 0) → spherical (0.5, 0); the other order would give (0.125, 0).
    {"PreTermsRunInFileOrder",
     {4, 0},
     {term(VariationId::Linear, 0.5, kPre), term(VariationId::Spherical, 1, kPre),
      term(VariationId::Linear, 1)},
     {0.5, 0}},
    // julia-free pre and post around a sum of two: pre (1, 1) → spherical (0.5, 0.5); sum
    // 1·(0.5, 0.5) + 0.5·sin(0.5, 0.5); post bubble 4/(r² + 4)·p.
    {"PreSumAndPostTogether",
     {1, 1},
     {term(VariationId::Spherical, 1, kPre), term(VariationId::Linear, 1), term(VariationId::Sinusoidal, 0.5),
      term(VariationId::Bubble, 1, kPost)},
     [] {
         const double s = 0.5 + 0.5 * std::sin(0.5), k = 4 / (2 * s * s + 4);
         return flame::Vec2{k * s, k * s};
     }()},
    // 2·(0.5, 0.25) = (1, 0.5), then the post-transform's shift: (1.25, 0). Shifted first, the post
    // term would give (1.5, −0.5).
    {"PostTermsComeBeforeThePostTransform",
     {0.5, 0.25},
     {term(VariationId::Linear, 1), term(VariationId::Linear, 2, kPost)},
     {1.25, 0},
     flame::Affine{1, 0, 0.25, 0, 1, -0.5}},
    // No normal term: the sum is the origin, as flam3 and JWildfire have it (Fractorium passes the pre
    // terms' point on), the post term keeps it there, the post-transform shifts it.
    {"WithoutNormalTermsTheSumIsTheOrigin",
     {0.5, 0.5},
     {term(VariationId::Linear, 1, kPre), term(VariationId::Cylinder, 1, kPost)},
     {0.3, 0.2},
     flame::Affine{1, 0, 0.3, 0, 1, 0.2}},
    // prepost_circlize acts twice: before the sum it bends the square onto its circle, after the sum it
    // bends back, so that around linear the point comes back where it was. Applied after the sum alone it
    // would land at about 0.745·(0.3, 0.1), twice after at 0.555·(0.3, 0.1).
    {"PrePostRowActsBeforeAndAfterTheSum",
     {0.3, 0.1},
     {term(VariationId::PrePostCirclize, 1), term(VariationId::Linear, 1)},
     {0.3, 0.1}},
    // The final xform's own stages, on the plotted copy: (1, 1) → 2·(1, 1) → 0.5·(2, 2).
    {"FinalXformHasItsOwnStages",
     {1, 1},
     {term(VariationId::Linear, 1)},
     {1, 1},
     std::nullopt,
     {term(VariationId::Linear, 2, kPre), term(VariationId::Linear, 1),
      term(VariationId::Linear, 0.5, kPost)}},
};

void PrintTo(const StageRow& row, std::ostream* os) {
    *os << row.name;
}

std::vector<int> supportedPaths() {
    std::vector<int> paths;
    for (RenderPath p : allPaths())
        if (pathSupported(p)) paths.push_back(int(p));
    return paths;
}

// A flame of one xform that sends every point to `start`, seen 0.064 units wide about `centre`.
flame::Flame constantFlame(const StageRow& row, flame::Vec2 centre) {
    flame::Flame f;
    f.camera.width = f.camera.height = 64;
    f.camera.scale = 1000; // a cell is 0.001 units
    f.camera.centerX = centre.x, f.camera.centerY = centre.y;
    f.look.quality = 5;
    f.look.estimatorRadius = 0;
    flame::Xform x;
    x.pre = {0, 0, row.start.x, 0, 0, row.start.y};
    x.variations = made(row.terms);
    x.post = row.post;
    f.xforms.push_back(x);
    if (!row.finalTerms.empty()) {
        flame::Xform final;
        final.variations = made(row.finalTerms);
        f.finalXform = final;
    }
    return f;
}

// The hits of `f` on `path`, and the largest distance (in cells) of a hit cell from the picture's centre.
struct Spread {
    double hits = 0, farthest = 0;
};
Spread hitSpread(const flame::Flame& f, int path) {
    const picture::FlamePlanOrError plan = picture::makeFlamePlan(f);
    EXPECT_TRUE(plan.error.empty()) << plan.error;
    const picture::FlameFrame frame = picture::makeFlameFrame(f.camera, f.look, 1);
    const auto h = picture::iterateFlameOn(path, plan.plan, frame, 1, 1, nullptr);
    Spread s;
    if (!h) return s;
    const double cx = frame.cellsWide / 2.0, cy = frame.cellsHigh / 2.0;
    for (int y = 0; y < h->height; ++y)
        for (int x = 0; x < h->width; ++x) {
            const auto& c = h->cells[std::size_t(y) * std::size_t(h->width) + std::size_t(x)];
            if (c.a == 0) continue;
            s.hits += c.a;
            s.farthest = std::max(s.farthest, std::hypot(x + 0.5 - cx, y + 0.5 - cy));
        }
    return s;
}

class FlameStages : public testing::TestWithParam<StageRow> {};

TEST_P(FlameStages, EveryPointLandsWhereTheStagesSendIt) {
    const StageRow& row = GetParam();
    const flame::Flame f = constantFlame(row, row.expected);
    for (int path : supportedPaths()) {
        SCOPED_TRACE(std::string(pathName(RenderPath(path))));
        const Spread s = hitSpread(f, path);
        EXPECT_GT(s.hits, 0) << "no point fell in the picture";
        EXPECT_LE(s.farthest, 1.5) << "a point fell beyond the cell of the expected one";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FlameStages, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<StageRow>& info) {
                             return std::string(info.param.name);
                         });

// A variation that ignores the point (a blur) moves it as a pre or post term: the points spread about
// the sum (0.5, 0.5) within the blur's radius, 0.01 (ten cells), instead of about the origin.
TEST(FlameStagesOfBlurs, ABlurMovesThePointInsteadOfReplacingIt) {
    for (const VariationStage stage : {kPre, kPost}) {
        SCOPED_TRACE(std::string(flame::stagePrefix(stage)));
        const StageRow row{"blur",
                           {0.5, 0.5},
                           {term(VariationId::Linear, 1), term(VariationId::Blur, 0.01, stage)},
                           {0.5, 0.5}};
        const flame::Flame f = constantFlame(row, row.expected);
        for (int path : supportedPaths()) {
            SCOPED_TRACE(std::string(pathName(RenderPath(path))));
            const Spread s = hitSpread(f, path);
            EXPECT_GT(s.hits, 0);
            EXPECT_LE(s.farthest, 11.5);
            EXPECT_GT(s.farthest, 5) << "the blur spread nothing";
        }
    }
}

// A post row (JWildfire's post_point_symmetry_wf) acts on the sum wherever the file lists it, as a post
// term does, and before the post-transform: (1, 0.5) summed by linear, then moved from the centre
// (0.25, 0.5) twice as far, (1.75, 0.5), then shifted to (2, 0.25). Summed like a normal term it would
// land at (3, 0.75).
TEST(FlameStagesOfPostRows, APostRowActsOnTheSumWhereverTheFileListsIt) {
    const StageRow row{"post row",
                       {1, 0.5},
                       {term(VariationId::PostPointSymmetryWf, 2), term(VariationId::Linear, 1)},
                       {2, 0.25},
                       flame::Affine{1, 0, 0.25, 0, 1, -0.25}};
    flame::Flame f = constantFlame(row, row.expected);
    flame::VariationTerm& symmetry = f.xforms[0].variations[0];
    symmetry.params[std::size_t(
        *flame::findParam(flame::variationInfo(symmetry.id), "post_point_symmetry_wf_order"))] = 1;
    for (int path : supportedPaths()) {
        SCOPED_TRACE(std::string(pathName(RenderPath(path))));
        const Spread s = hitSpread(f, path);
        EXPECT_GT(s.hits, 0) << "no point fell in the picture";
        EXPECT_LE(s.farthest, 1.5) << "a point fell beyond the cell of the expected one";
    }
}

// A variation that changes the colour (post_mirror_wf's mirror in z: the point stays, the colour shifts
// by zcolorshift with the chance one half) recolours half the points, in an xform and in the final xform
// alike, on every kernel: on a palette red below 0.5 and blue above, colour 0.25 shifted by 0.5 turns
// blue. Without the shift every point stays red.
TEST(FlameStagesOfColour, AColourShiftRecoloursTheCopiesItMakes) {
    for (const bool inFinal : {false, true}) {
        for (const double shift : {0.5, 0.0}) {
            SCOPED_TRACE(std::string(inFinal ? "final xform" : "xform") + ", shift " + std::to_string(shift));
            const std::vector<TermSpec> mirror = {term(VariationId::Linear, 1),
                                                  term(VariationId::PostMirrorWf, 1)};
            const StageRow row{
                "colour",    {0.5, 0.25},  inFinal ? std::vector{term(VariationId::Linear, 1)} : mirror,
                {0.5, 0.25}, std::nullopt, inFinal ? mirror : std::vector<TermSpec>{}};
            flame::Flame f = constantFlame(row, row.expected);
            f.xforms[0].color = 0.25;
            f.xforms[0].colorSpeed = 1;
            if (inFinal) f.finalXform->colorSpeed = 0;
            flame::Xform& x = inFinal ? *f.finalXform : f.xforms[0];
            flame::VariationTerm& m = x.variations[1];
            const flame::VariationInfo& info = flame::variationInfo(m.id);
            m.params[std::size_t(*flame::findParam(info, "post_mirror_wf_xaxis"))] = 0;
            m.params[std::size_t(*flame::findParam(info, "post_mirror_wf_zaxis"))] = 1;
            m.params[std::size_t(*flame::findParam(info, "post_mirror_wf_zcolorshift"))] = shift;
            for (std::size_t i = 0; i < 256; ++i)
                f.palette[i] = i < 128 ? flame::Rgb{1, 0, 0} : flame::Rgb{0, 0, 1};
            for (int path : supportedPaths()) {
                SCOPED_TRACE(std::string(pathName(RenderPath(path))));
                const picture::FlamePlanOrError plan = picture::makeFlamePlan(f);
                ASSERT_TRUE(plan.error.empty()) << plan.error;
                const picture::FlameFrame frame = picture::makeFlameFrame(f.camera, f.look, 1);
                const auto h = picture::iterateFlameOn(path, plan.plan, frame, 1, 1, nullptr);
                ASSERT_TRUE(h);
                double red = 0, blue = 0;
                for (const auto& c : h->cells)
                    red += c.r, blue += c.b;
                ASSERT_GT(red + blue, 0);
                if (shift == 0) {
                    EXPECT_EQ(blue, 0);
                } else {
                    EXPECT_GT(blue / (red + blue), 0.45);
                    EXPECT_LT(blue / (red + blue), 0.55);
                }
            }
        }
    }
}

} // namespace
