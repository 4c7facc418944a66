// The variation table: every row against values computed independently from the peers' published
// formulas (tests/flame/variation_reference*.py, Python transcriptions of flam3's C, JWildfire's Java and
// Fractorium's C++ that write the .inc files), the table's own promises (order, names, parameters,
// flags), and the random variations by their properties.
#include "flame/variations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qm::flame {
namespace {

struct ReferenceRow {
    const char* name;
    double weight, x, y;
    double coefs[6]; // pre-transform a, b, c, d, e, f
    std::uint64_t seed;
    const char* params; // "name=value ..." overriding the defaults
    double expectedX, expectedY;
};

const ReferenceRow kReference[] = {
#include "variation_reference.inc"
#include "variation_reference5.inc"
#include "variation_reference_apophysis2.inc"
#include "variation_reference_attractor_orbits.inc"
#include "variation_reference_jwildfire10.inc"
#include "variation_reference_jwildfire7.inc"
#include "variation_reference_jwildfire9.inc"
#include "variation_reference_jwildfire_curves.inc"
#include "variation_reference_jwildfire_engines.inc"
#include "variation_reference_jwildfire_patterns.inc"
#include "variation_reference_jwildfire_plots.inc"
#include "variation_reference_packs.inc"
#include "variation_reference_shaders_a.inc"
#include "variation_reference_shaders_b.inc"
#include "variation_reference_shaders_c.inc"
#include "variation_reference_shaders_d.inc"
#include "variation_reference_shaders_squares.inc"
#include "variation_reference_symmetry.inc"
#include "variation_reference_user_tail.inc"
};

// The value of a variation that keeps an orbit of its own (VariationInfo::orbitState) at its n-th call
// from the start, one state carried over the calls, as one JWildfire object gives it.
struct OrbitReferenceRow {
    const char* name;
    double weight;
    const char* params; // "name=value ..." overriding the defaults
    int calls;
    double expectedX, expectedY; // the last call's value
};

const OrbitReferenceRow kOrbitReference[] = {
#include "variation_orbit_reference_attractor_orbits.inc"
};

// The colour a variation gives its point, with the point it moves to (write_colour_rows of
// variation_reference.py): kind none (the colour coordinate and the direct colour untouched), index (the
// colour coordinate, which starts at 0.5, becomes `colour`), direct (red, green, blue) or nearest (the
// palette's entry nearest red, green, blue).
enum class ColourKind { None, Index, Direct, Nearest };
struct ColourReferenceRow {
    const char* name;
    double weight, x, y;
    std::uint64_t seed;
    const char* params;
    double expectedX, expectedY;
    ColourKind kind;
    double red, green, blue, colour;
};

const ColourReferenceRow kColourReference[] = {
// One file a family of shader variations.
#include "variation_colour_reference_jwildfire_engines.inc"
#include "variation_colour_reference_jwildfire_plots.inc"
#include "variation_colour_reference_shaders_a.inc"
#include "variation_colour_reference_shaders_b.inc"
#include "variation_colour_reference_shaders_c.inc"
#include "variation_colour_reference_shaders_d.inc"
#include "variation_colour_reference_shaders_squares.inc"
#include "variation_colour_reference_user_tail.inc"
// JWildfire's patterns, which set the colour coordinate.
#include "variation_colour_reference_jwildfire_patterns.inc"
    {nullptr, 0, 0, 0, 0, "", 0, 0, ColourKind::None, 0, 0, 0, 0}, // ends the table
};

std::vector<const ReferenceRow*> referenceRowsOf(std::string_view name) {
    std::vector<const ReferenceRow*> rows;
    for (const ReferenceRow& row : kReference)
        if (row.name == name) rows.push_back(&row);
    return rows;
}

} // namespace

// Test names and messages show a variation by its name.
void PrintTo(VariationId id, std::ostream* os) {
    *os << variationInfo(id).name;
}

namespace {

std::string caseName(const VariationInfo& info) {
    return std::string(info.name);
}

class VariationFormula : public ::testing::TestWithParam<VariationId> {};

// Each variation at four points, with its defaults and with parameters that reach its branches, the
// random ones with the same seeded sequence the reference drew from.
// A term of `info` with `weight` and the parameters a reference row gives ("name=value ...", over the
// defaults), prepared.
VariationTerm referenceTerm(const VariationInfo& info, double weight, const char* text) {
    VariationTerm term = makeTerm(info.id, weight);
    std::istringstream params(text);
    for (std::string item; params >> item;) {
        // JWildfire's names may hold blanks ("crop_trapezoid_Base Sup.=0.5").
        for (std::string more; item.find('=') == std::string::npos && params >> more;)
            item += " " + more;
        const std::size_t eq = item.find('=');
        // "stage=pre" or "stage=post": the half a row of both stages applies (VariationArgs::stage).
        if (item.substr(0, eq) == "stage") {
            term.stage = item.substr(eq + 1) == "pre" ? VariationStage::Pre : VariationStage::Post;
            continue;
        }
        if (const std::optional<int> textIndex = findTextParam(info, item.substr(0, eq))) {
            std::string text = item.substr(eq + 1);
            // "hex:" and the hexadecimal digits of its bytes: a text with blanks or line breaks.
            if (text.rfind("hex:", 0) == 0) {
                std::string bytes;
                for (std::size_t i = 4; i + 1 < text.size(); i += 2)
                    bytes += char(std::stoi(text.substr(i, 2), nullptr, 16));
                text = bytes;
            }
            term.texts[std::size_t(*textIndex)] = text;
            continue;
        }
        const std::optional<int> index = findParam(info, item.substr(0, eq));
        EXPECT_TRUE(index) << info.name << " has no parameter " << item;
        if (index) term.params[std::size_t(*index)] = std::stod(item.substr(eq + 1));
    }
    prepareTerm(term);
    return term;
}

// A variation that keeps state steps it at each call on one orbit: its n-th call's value from the
// start, against the Java object's, and an orbit's own state never touched by another's.
TEST(VariationOrbitState, TheNthCallOfOneOrbitMatchesTheIndependentReference) {
    std::set<std::string_view> covered;
    for (const OrbitReferenceRow& row : kOrbitReference) {
        const VariationInfo* info = findVariation(row.name);
        ASSERT_NE(info, nullptr) << row.name;
        ASSERT_GT(info->orbitState, 0) << row.name;
        covered.insert(info->name);
        SCOPED_TRACE(::testing::Message() << row.name << " \"" << row.params << "\", call " << row.calls);
        const VariationTerm term = referenceTerm(*info, row.weight, row.params);
        double state[kMaxTermOrbitState], other[kMaxTermOrbitState];
        startOrbitState(term, state);
        startOrbitState(term, other);
        VariationRandom random(1);
        Vec2 got;
        for (int call = 0; call < row.calls; ++call) {
            // The point it is handed changes nothing: the orbit is the term's own.
            got = evaluate(term, makeInput({0.1 * call, -0.3}), random, nullptr, nullptr, state);
        }
        const Vec2 firstOfOther = evaluate(term, makeInput({0, 0}), random, nullptr, nullptr, other);
        const Vec2 firstWithout = evaluate(term, makeInput({0, 0}), random);
        EXPECT_EQ(firstOfOther, firstWithout) << "without a state, a call is an orbit's first";
        const double tolerance = 1e-9;
        EXPECT_NEAR(got.x, row.expectedX, tolerance * std::max(1.0, std::fabs(row.expectedX)));
        EXPECT_NEAR(got.y, row.expectedY, tolerance * std::max(1.0, std::fabs(row.expectedY)));
    }
    for (const VariationInfo& info : variationTable()) {
        if (info.orbitState > 0) {
            EXPECT_TRUE(covered.count(info.name)) << "no orbit rows for " << info.name;
        }
    }
}

TEST_P(VariationFormula, MatchesTheIndependentReference) {
    const VariationInfo& info = variationInfo(GetParam());
    const std::vector<const ReferenceRow*> rows = referenceRowsOf(info.name);
    ASSERT_FALSE(rows.empty()) << "no reference values for " << info.name;
    for (const ReferenceRow* row : rows) {
        const VariationTerm term = referenceTerm(info, row->weight, row->params);
        VariationInput in = makeInput({row->x, row->y});
        in.a = row->coefs[0], in.b = row->coefs[1], in.c = row->coefs[2];
        in.d = row->coefs[3], in.e = row->coefs[4], in.f = row->coefs[5];
        VariationRandom random(row->seed);
        const Vec2 got = evaluate(term, in, random);
        const double tolerance = 1e-9;
        SCOPED_TRACE(::testing::Message() << "at (" << row->x << ", " << row->y << ") with \"" << row->params
                                          << "\", seed " << row->seed);
        EXPECT_NEAR(got.x, row->expectedX, tolerance * std::max(1.0, std::fabs(row->expectedX)));
        EXPECT_NEAR(got.y, row->expectedY, tolerance * std::max(1.0, std::fabs(row->expectedY)));
    }
}

// The shader variations' colours, against the same independent transcriptions: every variation that
// sets a direct colour has rows, and each row's point and colour match.
TEST(DirectColourVariations, MatchTheIndependentReference) {
    std::set<std::string_view> covered;
    for (const ColourReferenceRow& row : kColourReference) {
        if (!row.name) continue;
        const VariationInfo* info = findVariation(row.name);
        ASSERT_NE(info, nullptr) << row.name;
        covered.insert(info->name);
        const VariationTerm term = referenceTerm(*info, row.weight, row.params);
        VariationRandom random(row.seed);
        double colour = 0.5;
        DirectColour direct;
        const Vec2 got = evaluate(term, makeInput({row.x, row.y}), random, &colour, &direct);
        SCOPED_TRACE(::testing::Message() << row.name << " at (" << row.x << ", " << row.y << ") with \""
                                          << row.params << "\", seed " << row.seed);
        const double tolerance = 1e-9;
        EXPECT_NEAR(got.x, row.expectedX, tolerance * std::max(1.0, std::fabs(row.expectedX)));
        EXPECT_NEAR(got.y, row.expectedY, tolerance * std::max(1.0, std::fabs(row.expectedY)));
        const bool hasDirect = row.kind == ColourKind::Direct || row.kind == ColourKind::Nearest;
        EXPECT_EQ(direct.set, hasDirect);
        if (hasDirect) {
            EXPECT_EQ(direct.nearestInPalette, row.kind == ColourKind::Nearest);
            EXPECT_NEAR(direct.red, row.red, 1e-12);
            EXPECT_NEAR(direct.green, row.green, 1e-12);
            EXPECT_NEAR(direct.blue, row.blue, 1e-12);
        }
        EXPECT_NEAR(colour, row.kind == ColourKind::Index ? row.colour : 0.5, 1e-9);
    }
    for (const VariationInfo& info : variationTable())
        if (info.directColour) {
            EXPECT_TRUE(covered.count(info.name)) << "no colour rows for " << info.name;
        }
}

std::vector<VariationId> allIds() {
    std::vector<VariationId> ids;
    for (const VariationInfo& info : variationTable())
        ids.push_back(info.id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(EveryVariation, VariationFormula, ::testing::ValuesIn(allIds()),
                         [](const auto& info) { return caseName(variationInfo(info.param)); });

TEST(VariationTable, EveryReferenceRowNamesAVariation) {
    for (const ReferenceRow& row : kReference)
        EXPECT_NE(findVariation(row.name), nullptr) << row.name;
}

TEST(VariationTable, IsInIdOrderWithUniqueNames) {
    std::set<std::string_view> names;
    const auto table = variationTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(std::size_t(table[i].id), i) << table[i].name;
        EXPECT_TRUE(names.insert(table[i].name).second) << "two rows named " << table[i].name;
        EXPECT_EQ(findVariation(table[i].name), &table[i]);
    }
    EXPECT_EQ(findVariation("no_such_variation"), nullptr);
    EXPECT_EQ(findVariation("linear#1#"), nullptr); // the caller strips JWildfire's suffix
}

TEST(VariationTable, KeepsFlam3sNumbering) {
    EXPECT_EQ(variationTable()[13].name, "julia");
    EXPECT_EQ(variationTable()[67].name, "pre_blur");
    EXPECT_EQ(variationTable()[98].name, "mobius");
}

// Files name a parameter "<variation>_<parameter>": a row whose parameter lacks the prefix is a typo.
TEST(VariationTable, ParametersCarryTheirVariationsName) {
    for (const VariationInfo& info : variationTable()) {
        std::set<std::string_view> seen;
        EXPECT_LE(info.params.size(), std::size_t(kMaxVariationParams));
        for (const VariationParam& p : info.params) {
            EXPECT_EQ(p.name.substr(0, info.name.size() + 1), std::string(info.name) + "_") << p.name;
            EXPECT_TRUE(seen.insert(p.name).second) << p.name;
        }
    }
}

TEST(VariationTable, MakeTermTakesTheDefaults) {
    const VariationTerm t = makeTerm(VariationId::Ngon, 0.25);
    EXPECT_EQ(t.weight, 0.25);
    EXPECT_EQ(t.params[0], 5); // ngon_sides
    EXPECT_EQ(t.params[3], 2); // ngon_corners
    EXPECT_EQ(t.params[4], 0);
}

TEST(VariationTable, FindsParametersByNameAndByOlderAlias) {
    const VariationInfo& osc = *findVariation("oscilloscope");
    EXPECT_EQ(findParam(osc, "oscilloscope_damping"), 3);
    EXPECT_EQ(findParam(osc, "oscope_damping"), 3);
    EXPECT_EQ(findParam(osc, "damping"), std::nullopt);
    EXPECT_EQ(findParam(*findVariation("julian"), "julian_dist"), 1);
}

TEST(VariationTable, MarksPrePostAndZOnlyVariations) {
    std::set<std::string_view> pre, post, prePost, only3D;
    for (const VariationInfo& info : variationTable()) {
        if (info.isPre && info.isPost)
            prePost.insert(info.name);
        else if (info.isPre)
            pre.insert(info.name);
        else if (info.isPost)
            post.insert(info.name);
        if (info.only3D) only3D.insert(info.name);
    }
    EXPECT_EQ(pre, (std::set<std::string_view>{"pre_blur", "pre_gaussian_blur", "pre_disc3d"}));
    EXPECT_EQ(post, (std::set<std::string_view>{"post_axis_symmetry_wf", "post_point_symmetry_wf",
                                                "post_mirror_wf", "post_trig", "farblur"}));
    EXPECT_EQ(prePost, (std::set<std::string_view>{"prepost_circlize"}));
    EXPECT_EQ(only3D,
              (std::set<std::string_view>{"zblur", "zcone", "ztranslate", "zscale", "knots3D", "depth"}));
}

// The variations whose value ignores the point are found from the formulas themselves: each value at
// five scattered points, drawn from the same seed, with the defaults and with two other sets of
// parameters. ignoresThePoint must list exactly those whose values never differ.
TEST(VariationTable, ListsTheVariationsThatIgnoreThePoint) {
    const Vec2 points[] = {{0.3, 0.7}, {-1.2, 0.4}, {2.5, -3.1}, {0.01, -0.02}, {-0.6, -0.9}};
    const auto same = [](Vec2 p, Vec2 q) {
        return (p.x == q.x || (std::isnan(p.x) && std::isnan(q.x))) &&
               (p.y == q.y || (std::isnan(p.y) && std::isnan(q.y)));
    };
    for (const VariationInfo& info : variationTable()) {
        bool ignores = true;
        for (int set = 0; set < 3 && ignores; ++set) {
            VariationTerm t = makeTerm(info.id, 1);
            for (std::size_t i = 0; i < info.params.size(); ++i)
                t.params[i] += set * (0.37 * double(i + 1) + 0.5);
            prepareTerm(t); // a variation with tables gives a bad point (the same everywhere) without them
            for (std::uint64_t seed = 1; seed < 4 && ignores; ++seed) {
                VariationRandom first(seed);
                const Vec2 v = evaluate(t, makeInput(points[0]), first);
                for (const Vec2& at : points) {
                    VariationRandom random(seed);
                    if (!same(evaluate(t, makeInput(at), random), v)) ignores = false;
                }
            }
        }
        EXPECT_EQ(ignoresThePoint(info.id), ignores) << info.name;
    }
}

// Names with a stage's prefix, as Fractorium writes them, and the table's own pre rows.
TEST(VariationStages, NamesTakeTheirStagesPrefix) {
    const struct {
        const char* name;
        std::optional<VariationId> id; // nothing: the name means no variation
        VariationStage stage;
    } cases[] = {
        {"julian", VariationId::Julian, VariationStage::Normal},
        {"pre_julian", VariationId::Julian, VariationStage::Pre},
        {"post_curl", VariationId::Curl, VariationStage::Post},
        {"pre_blur", VariationId::PreBlur, VariationStage::Normal},                  // flam3's own row
        {"pre_gaussian_blur", VariationId::PreGaussianBlur, VariationStage::Normal}, // not pre_ gaussian_blur
        {"post_pre_blur", std::nullopt, VariationStage::Normal}, // a pre row takes no prefix
        {"pre_post_curl", std::nullopt, VariationStage::Normal},
        {"pre_", std::nullopt, VariationStage::Normal},
        {"prepost_circlize", VariationId::PrePostCirclize,
         VariationStage::Normal}, // its own row, not a stage
        {"pre_prepost_circlize", std::nullopt,
         VariationStage::Normal}, // a row of both stages takes no prefix
        {"post_nonsense", std::nullopt, VariationStage::Normal},
        {"post_mirror_wf", VariationId::PostMirrorWf, VariationStage::Normal}, // JWildfire's own post row
        {"pre_post_mirror_wf", std::nullopt, VariationStage::Normal},          // a post row takes no prefix
        {"post_post_mirror_wf", std::nullopt, VariationStage::Normal},
        {"mirror_wf", std::nullopt, VariationStage::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = findStagedVariation(c.name);
        ASSERT_EQ(found.has_value(), c.id.has_value());
        if (!found) continue;
        EXPECT_EQ(found->info->id, *c.id);
        EXPECT_EQ(found->stage, c.stage);
        VariationTerm t = makeTerm(*c.id, 1);
        t.stage = c.stage;
        EXPECT_EQ(termName(t), c.name);
    }
}

// A pre or post term replaces the point by its value, or moves it when the variation ignores it.
TEST(VariationStages, ATermInPlaceReplacesThePointUnlessItIgnoresIt) {
    const auto at = [](Vec2 t) { return makeInput(t); };
    VariationRandom random(7);
    VariationTerm linear = makeTerm(VariationId::Linear, 0.5);
    linear.stage = VariationStage::Pre;
    EXPECT_EQ(applyInPlace(linear, at({0.6, 0.2}), random), (Vec2{0.3, 0.1}));
    VariationTerm spherical = makeTerm(VariationId::Spherical, 1);
    spherical.stage = VariationStage::Post;
    const Vec2 s = applyInPlace(spherical, at({2, 0}), random);
    EXPECT_NEAR(s.x, 0.5, 1e-9); // 2 / (4 + EPS)
    EXPECT_EQ(s.y, 0);
    // flatten has no value in 2D: as a stage it leaves the point where it was.
    VariationTerm flatten = makeTerm(VariationId::Flatten, 1);
    flatten.stage = VariationStage::Post;
    EXPECT_EQ(applyInPlace(flatten, at({0.6, 0.2}), random), (Vec2{0.6, 0.2}));
    // A blur of weight 0.01 moves the point by less than that; its value alone lies near the origin.
    VariationTerm blur = makeTerm(VariationId::Blur, 0.01);
    blur.stage = VariationStage::Pre;
    for (int i = 0; i < 100; ++i) {
        const Vec2 b = applyInPlace(blur, at({0.6, 0.2}), random);
        EXPECT_LT(std::hypot(b.x - 0.6, b.y - 0.2), 0.01);
    }
}

// The variations that change the point's colour, against JWildfire's Java (PostMirrorWFFunc,
// PostAxisSymmetryWFFunc, PostPointSymmetryWFFunc): each case lists every copy the variation may make,
// the moved point with the colour JWildfire gives it, colour ← (colour + shift) % 1 (Java's %, so that
// a negative sum stays negative). Over many draws every result must be one of the copies, point and
// colour together, and every copy must come.
struct ColourCopy {
    Vec2 at;
    double colour;
};
struct ColourCase {
    const char* name;
    VariationId id;
    double weight;
    std::vector<std::pair<const char*, double>> params; // by name, the others at their defaults
    Vec2 point;
    double colour;
    std::vector<ColourCopy> copies;
};

const double kHalfRoot2 = std::sqrt(0.5);

const ColourCase kColourCases[] = {
    {"mirror in x shifts the mirrored copy",
     VariationId::PostMirrorWf,
     1,
     {{"xaxis", 1}, {"xshift", 0.2}, {"xcolorshift", 0.3}},
     {0.5, 0.25},
     0.6,
     {{{0.5, 0.25}, 0.6}, {{-0.7, 0.25}, 0.9}}},
    {"mirrors in x and y add their shifts, modulo 1",
     VariationId::PostMirrorWf,
     1,
     {{"xaxis", 1}, {"yaxis", 1}, {"yshift", 0.1}, {"xcolorshift", 0.3}, {"ycolorshift", 0.5}},
     {0.5, 0.25},
     0.6,
     {{{0.5, 0.25}, 0.6}, {{-0.5, 0.25}, 0.9}, {{0.5, -0.35}, 0.1}, {{-0.5, -0.35}, 0.4}}},
    {"mirror in z shifts the colour only, a negative sum staying negative",
     VariationId::PostMirrorWf,
     1,
     {{"xaxis", 0}, {"zaxis", 1}, {"zcolorshift", -0.25}},
     {0.5, 0.25},
     0.1,
     {{{0.5, 0.25}, 0.1}, {{0.5, 0.25}, -0.15}}},
    {"mirror of weight 0 changes nothing",
     VariationId::PostMirrorWf,
     0,
     {{"xaxis", 1}, {"xcolorshift", 0.3}},
     {0.5, 0.25},
     0.6,
     {{{0.5, 0.25}, 0.6}}},
    {"axis x: each copy its own shift",
     VariationId::PostAxisSymmetryWf,
     1,
     {{"axis", 0}, {"rotation", 0}, {"x1colorshift", 0.1}, {"x2colorshift", 0.4}},
     {0.5, 0.1},
     0.3,
     {{{1.0, 0.1}, 0.4}, {{-0.5, 0.1}, 0.7}}},
    {"axis y unturned: the second copy keeps its colour",
     VariationId::PostAxisSymmetryWf,
     1,
     {{"axis", 1}, {"rotation", 0}, {"y1colorshift", 0.2}, {"y2colorshift", 0.4}},
     {0.5, 0.1},
     0.3,
     {{{0.5, 0.6}, 0.5}, {{0.5, 0.4}, 0.3}}},
    // rotation 45: the copies turned by 45 · 2π / 180 / 2 = π/4, as JWildfire's init works it out.
    {"axis y turned: both copies shift",
     VariationId::PostAxisSymmetryWf,
     1,
     {{"axis", 1}, {"rotation", 45}, {"y1colorshift", 0.2}, {"y2colorshift", 0.4}},
     {0.5, 0.1},
     0.3,
     {{{0.25 + 0.35 * kHalfRoot2, 0.5 - 0.15 * kHalfRoot2}, 0.5},
      {{0.25 + 0.35 * kHalfRoot2, 0.5 + 0.15 * kHalfRoot2}, 0.7}}},
    {"axis z: the plane's point stays, the colour shifts",
     VariationId::PostAxisSymmetryWf,
     1,
     {{"axis", 2}, {"rotation", 0}, {"z1colorshift", 0.25}, {"z2colorshift", 0.5}},
     {0.5, 0.1},
     0.3,
     {{{0.5, 0.1}, 0.55}, {{0.5, 0.1}, 0.8}}},
    {"point symmetry: copy k shifts by k times the shift",
     VariationId::PostPointSymmetryWf,
     1,
     {{"centre_x", 0}, {"centre_y", 0}, {"order", 4}, {"colorshift", 0.3}},
     {1, 0},
     0.2,
     {{{1, 0}, 0.2}, {{0, -1}, 0.5}, {{-1, 0}, 0.8}, {{0, 1}, 0.1}}},
};

TEST(VariationColour, EachCopyShiftsTheColourAsJWildfiresDoes) {
    for (const ColourCase& c : kColourCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(changesColour(c.id));
        VariationTerm term = makeTerm(c.id, c.weight);
        const VariationInfo& info = variationInfo(c.id);
        for (const auto& [name, value] : c.params) {
            const auto index = findParam(info, std::string(info.name) + "_" + name);
            ASSERT_TRUE(index) << name;
            term.params[std::size_t(*index)] = value;
        }
        std::vector<int> seen(c.copies.size(), 0);
        VariationRandom random(11);
        for (int draw = 0; draw < 200; ++draw) {
            double colour = c.colour;
            const Vec2 v = evaluate(term, makeInput(c.point), random, &colour);
            const auto copy = std::find_if(c.copies.begin(), c.copies.end(), [&](const ColourCopy& k) {
                return std::fabs(v.x - k.at.x) < 1e-12 && std::fabs(v.y - k.at.y) < 1e-12 &&
                       std::fabs(colour - k.colour) < 1e-12;
            });
            ASSERT_NE(copy, c.copies.end()) << "(" << v.x << ", " << v.y << ") colour " << colour;
            ++seen[std::size_t(copy - c.copies.begin())];
        }
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_GT(seen[k], 0) << "copy " << k << " never came";
    }
}

// checkerboard_wf gives a point its checker's colour (CheckerboardWFFunc.getColor: checker_color1 where
// the checkers' whole coordinates sum to an even number, else checker_color2, clamped to 0..1) and a
// side's point side_color as it stands. A board 1 wide of checkers 0.5 in the plane (axis 0): the point
// is (u − 0.5, v − 0.5), the quadrants below-left and above-right are the first colour's; a side's
// point lies on a checker line, x or y one of −0.5, 0, 0.5.
TEST(VariationColour, CheckerboardColoursEachCheckerAndItsSides) {
    struct Case {
        const char* name;
        double displacement, color1, color2, side;
        double expected1, expected2; // the checkers' colours, clamped
    };
    const Case cases[] = {
        {"flat board, no sides", 0, 0.2, 0.7, 0.4, 0.2, 0.7},
        {"colours beyond 0..1 clamped, sides as they stand", 0.5, -0.3, 1.5, -0.2, 0.0, 1.0},
    };
    const VariationInfo& info = variationInfo(VariationId::CheckerboardWf);
    const auto set = [&](VariationTerm& t, const char* name, double v) {
        t.params[std::size_t(*findParam(info, std::string("checkerboard_wf_") + name))] = v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VariationTerm term = makeTerm(VariationId::CheckerboardWf, 1);
        set(term, "axis", 0);
        set(term, "size", 1);
        set(term, "checker_size", 0.5);
        set(term, "displ_amount", c.displacement);
        set(term, "with_sides", 1);
        set(term, "checker_color1", c.color1);
        set(term, "checker_color2", c.color2);
        set(term, "side_color", c.side);
        VariationRandom random(17);
        int sides = 0, checkers[2] = {0, 0};
        for (int draw = 0; draw < 400; ++draw) {
            double colour = 0.5;
            const Vec2 v = evaluate(term, makeInput({0.3, 0.1}), random, &colour);
            const auto onLine = [](double u) { return u == -0.5 || u == 0 || u == 0.5; };
            if (onLine(v.x) || onLine(v.y)) {
                ++sides;
                EXPECT_EQ(colour, c.side) << v.x << ", " << v.y;
                continue;
            }
            const bool first = (v.x < 0) == (v.y < 0);
            ++checkers[first ? 0 : 1];
            EXPECT_EQ(colour, first ? c.expected1 : c.expected2) << v.x << ", " << v.y;
        }
        EXPECT_GT(checkers[0], 0);
        EXPECT_GT(checkers[1], 0);
        EXPECT_EQ(sides > 0, c.displacement != 0);
    }
}

// pixel_flow's direct colour (PixelFlowFunc, enable_dc 1) is r, the random number whose fourth power
// fades the streak: at one point (one block, one streak length) the streak's length over colour⁴ stays
// the same from draw to draw. Without enable_dc the colour stays.
TEST(VariationColour, PixelFlowsDirectColourIsTheFadesRandomNumber) {
    const VariationInfo& info = variationInfo(VariationId::PixelFlow);
    for (const double enable : {1.0, 0.0}) {
        SCOPED_TRACE(enable);
        VariationTerm term = makeTerm(VariationId::PixelFlow, 1);
        term.params[std::size_t(*findParam(info, "pixel_flow_enable_dc"))] = enable;
        VariationRandom random(23);
        std::optional<double> ratio;
        double lowest = 1, highest = 0;
        for (int draw = 0; draw < 100; ++draw) {
            double colour = 0.5;
            const Vec2 v = evaluate(term, makeInput({0.3, 0.1}), random, &colour);
            if (enable == 0) {
                EXPECT_EQ(colour, 0.5);
                continue;
            }
            lowest = std::min(lowest, colour), highest = std::max(highest, colour);
            if (colour < 0.1) continue; // a streak too short to measure
            const double r = std::hypot(v.x, v.y) / std::pow(colour, 4);
            if (!ratio) ratio = r;
            EXPECT_NEAR(r, *ratio, 1e-9 * *ratio);
        }
        if (enable == 1) {
            EXPECT_LT(lowest, 0.2);
            EXPECT_GT(highest, 0.8);
        }
    }
}

// crown_js sets the colour to fmod(|x² + y²|, 1) of the point it gives (CrownFunc, with crown_js the
// xform's only summed variation): at weight 3 the squared radius passes 1, so the remainder shows.
TEST(VariationColour, CrownColoursByTheSquaredRadiusModuloOne) {
    const VariationTerm term = makeTerm(VariationId::CrownJs, 3);
    VariationRandom random(29);
    bool beyondOne = false;
    for (int draw = 0; draw < 100; ++draw) {
        double colour = 0.5;
        const Vec2 v = evaluate(term, makeInput({0.3, 0.1}), random, &colour);
        const double r2 = v.x * v.x + v.y * v.y;
        beyondOne = beyondOne || r2 > 1;
        EXPECT_EQ(colour, std::fmod(r2, 1.0));
    }
    EXPECT_TRUE(beyondOne);
}

// Without a colour to carry (a caller that passes none) the variation moves the point just as it does
// with one: the same draws, the same copies.
TEST(VariationColour, WithoutAColourThePointMovesTheSame) {
    VariationTerm mirror = makeTerm(VariationId::PostMirrorWf, 1);
    const VariationInfo& info = variationInfo(VariationId::PostMirrorWf);
    mirror.params[std::size_t(*findParam(info, "post_mirror_wf_yaxis"))] = 1;
    mirror.params[std::size_t(*findParam(info, "post_mirror_wf_zaxis"))] = 1;
    mirror.params[std::size_t(*findParam(info, "post_mirror_wf_xcolorshift"))] = 0.5;
    VariationRandom a(3), b(3);
    for (int draw = 0; draw < 50; ++draw) {
        double colour = 0.1;
        EXPECT_EQ(evaluate(mirror, makeInput({0.3, -0.4}), a, &colour),
                  evaluate(mirror, makeInput({0.3, -0.4}), b));
    }
}

// The random variations, over many draws: where their points may fall.
struct Draws {
    VariationTerm term;
    VariationInput in;
    VariationRandom random{12345};
    Vec2 next() { return evaluate(term, in, random); }
};

Draws draws(VariationId id, double weight, Vec2 at = {0.4, -0.3}) {
    return {makeTerm(id, weight), makeInput(at)};
}

TEST(RandomVariations, BlursStayWithinTheirRadius) {
    struct Case {
        VariationId id;
        double radius; // in units of the weight
    };
    for (const Case c :
         {Case{VariationId::Blur, 1}, Case{VariationId::GaussianBlur, 2}, Case{VariationId::Pie, 1},
          Case{VariationId::BlurCircle, 1}, Case{VariationId::Square, std::sqrt(0.5)}}) {
        Draws d = draws(c.id, 0.8);
        double largest = 0;
        for (int i = 0; i < 20000; ++i) {
            const Vec2 p = d.next();
            largest = std::max(largest, std::hypot(p.x, p.y));
        }
        EXPECT_LE(largest, 0.8 * c.radius + 1e-12) << variationInfo(c.id).name;
        EXPECT_GT(largest, 0.8 * c.radius * 0.75) << variationInfo(c.id).name << " never reaches its rim";
    }
}

TEST(RandomVariations, PreBlursMoveThePointByAtMostTwiceTheirWeight) {
    for (VariationId id : {VariationId::PreBlur, VariationId::PreGaussianBlur}) {
        Draws d = draws(id, 0.3);
        for (int i = 0; i < 5000; ++i) {
            const Vec2 p = d.next();
            EXPECT_LE(std::hypot(p.x - 0.4, p.y + 0.3), 0.6 + 1e-12);
        }
    }
}

// julian's value is one of the |power| roots: value^power = weight^power · z^dist.
TEST(RandomVariations, JulianPicksEveryRootOfTheSamePower) {
    Draws d = draws(VariationId::Julian, 0.9);
    d.term.params = {3, 1.0};
    const std::complex<double> z(0.4, -0.3), target = std::pow(0.9, 3) * z;
    std::set<long> roots;
    for (int i = 0; i < 300; ++i) {
        const Vec2 p = d.next();
        const std::complex<double> v(p.x, p.y);
        EXPECT_LT(std::abs(v * v * v - target), 1e-12);
        roots.insert(std::lround(std::arg(v) * 100));
    }
    EXPECT_EQ(roots.size(), 3u);
}

TEST(RandomVariations, JuliaTakesBothSquareRoots) {
    Draws d = draws(VariationId::Julia, 1.0);
    int positive = 0;
    for (int i = 0; i < 1000; ++i) {
        const Vec2 p = d.next();
        // v² = w²·r·e^{iθ}, with θ = atan2(x, y) measured from the y axis.
        const std::complex<double> v(p.x, p.y), square = v * v;
        EXPECT_NEAR(std::abs(square), 0.5, 1e-12);
        EXPECT_NEAR(std::arg(square), std::atan2(0.4, -0.3), 1e-12);
        positive += p.x > 0;
    }
    EXPECT_GT(positive, 400);
    EXPECT_LT(positive, 600);
}

TEST(RandomVariations, WaffleFillsItsGridInTheUnitSquareTimesItsWeight) {
    Draws d = draws(VariationId::Waffle, 0.5);
    for (int i = 0; i < 5000; ++i) {
        const Vec2 p = d.next();
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 0.5);
        EXPECT_GE(p.y, 0);
        EXPECT_LT(p.y, 0.5);
    }
}

TEST(RandomVariations, TheSameSeedGivesTheSameValues) {
    for (const VariationInfo& info : variationTable()) {
        Draws a = draws(info.id, 0.6), b = draws(info.id, 0.6);
        for (int i = 0; i < 20; ++i) {
            const Vec2 p = a.next(), q = b.next();
            EXPECT_TRUE((p.x == q.x || (std::isnan(p.x) && std::isnan(q.x))) &&
                        (p.y == q.y || (std::isnan(p.y) && std::isnan(q.y))))
                << info.name;
        }
    }
}

// mandala's settings where JWildfire's build never ends: num 8 over denom 17 (taken as 16) turns by half a
// circle, whose skews run off past the int range and JWildfire doubles its tables without end; here the
// tables stop at their limit and nothing is drawn (a bad point). A wobbling turn in the widest wrapped
// range walks orbits long enough to spend the turn budget: the rest of the pixels take the colour of a cycle
// not found, and every point still lands on the picture.
TEST(PatternVariations, MandalaBuildsEndForSettingsJWildfireNeverFinishes) {
    const VariationInfo* info = findVariation("mandala");
    ASSERT_NE(info, nullptr);
    VariationRandom random(5);
    const VariationTerm halfTurn = referenceTerm(*info, 1, "mandala_num=8 mandala_denom=17");
    const Vec2 bad = evaluate(halfTurn, makeInput({0, 0}), random);
    EXPECT_TRUE(std::isnan(bad.x) && std::isnan(bad.y));
    const VariationTerm wide = referenceTerm(
        *info, 1, "mandala_width=1000 mandala_num=7 mandala_denom=15 mandala_wobble=8 mandala_wrap_range=1");
    for (int i = 0; i < 1000; ++i) {
        const Vec2 v = evaluate(wide, makeInput({0, 0}), random);
        ASSERT_TRUE(std::fabs(v.x) <= 5.01 && std::fabs(v.y) <= 5.01) << v.x << ", " << v.y;
    }
}

} // namespace
} // namespace qm::flame
