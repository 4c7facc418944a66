// Every variation at extreme and random inputs, parameters and weights: zero, the smallest and largest
// doubles, infinities, NaN, values past the range of a 64-bit integer, negative powers and zero
// divisors, and for text parameters odd bytes. The values may be NaN or infinite (the caller replaces a bad
// point); what this test guards is that no formula has undefined behaviour on the way, which the sanitizer
// build (ASan, UBSan with float-cast-overflow) turns into a failure here.
#include "flame/variations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace qm::flame {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

const double kExtremes[] = {0.0,   -0.0,   5e-324, -1e-300, 1e-10, 0.5,   -0.5,     1.0,
                            -1.0,  2.0,    -3.0,   7.0,     1e10,  -1e10, 9.3e18,   -9.3e18,
                            1e300, -1e300, kInf,   -kInf,   kNan,  M_PI,  -2 * M_PI};

const double kWeights[] = {0.7, 0.0, -1.0, 1e300, kNan};

// Text parameters: empty, one byte, bytes outside ASCII, a zero byte.
const std::string kTexts[] = {"", "I", "\xff\x80\xc3\xa9", std::string("a\0b", 3), "Quillmere 123 ~{|}"};

} // namespace

void PrintTo(VariationId id, std::ostream* os);

namespace {

class VariationRobustness : public ::testing::TestWithParam<VariationId> {};

// The variations whose tables take the work JWildfire's own builds take (a diffusion-limited aggregate,
// a cellular automaton grown step by step): up to a few tenths of a second a build.
bool buildsHeavyTables(VariationId id) {
    return id == VariationId::DlaWf || id == VariationId::SnowflakeWf;
}

double sink = 0; // keeps the values alive so that the formulas are not optimised away

void evaluateAt(const VariationTerm& term, double x, double y, double coef, VariationRandom& random) {
    VariationInput in = makeInput({x, y});
    in.b = in.c = in.e = in.f = coef; // waves, popcorn, rings and fan read these
    const Vec2 v = evaluate(term, in, random);
    sink += v.x + v.y;
}

TEST_P(VariationRobustness, HasNoUndefinedBehaviourAnywhere) {
    const VariationInfo& info = variationInfo(GetParam());
    VariationRandom random(7);
    std::vector<std::shared_ptr<const VariationTables>> heavyBuilt;
    for (double weight : kWeights) {
        // Every parameter at its default, then every parameter at once at each extreme.
        std::vector<VariationTerm> terms{makeTerm(info.id, weight)};
        for (double p : kExtremes) {
            VariationTerm t = makeTerm(info.id, weight);
            for (std::size_t i = 0; i < info.params.size(); ++i)
                t.params[i] = p;
            terms.push_back(t);
        }
        // The tables of the few that build them, from the extreme parameters too; a heavy build, which
        // reads the parameters alone, once for every weight.
        for (std::size_t k = 0; k < terms.size(); ++k) {
            if (buildsHeavyTables(info.id) && weight != kWeights[0]) {
                terms[k].tables = heavyBuilt[k];
                continue;
            }
            prepareTerm(terms[k]);
            if (buildsHeavyTables(info.id)) heavyBuilt.push_back(terms[k].tables);
        }
        for (const VariationTerm& term : terms)
            for (double x : kExtremes)
                for (double y : kExtremes)
                    evaluateAt(term, x, y, term.params[0], random);
    }
    // Random mixtures: each parameter, weight and coordinate drawn from the extremes or an ordinary value.
    auto pick = [&random] {
        const double u = random.unit();
        if (u < 0.5) return kExtremes[std::size_t(random.unit() * std::size(kExtremes))];
        return (random.unit() - 0.5) * std::ldexp(1.0, int(random.unit() * 16) - 4);
    };
    // A term whose variation builds tables (some build a picture of a million pixels, or grow a crystal for
    // half a second) is evaluated at ten points for one build (the heaviest at a thousand), so that the
    // sanitizer suite spends its time on the formulas; the evaluations stay 20000.
    const int pointsPerBuild = buildsHeavyTables(info.id) ? 1000 : 10;
    for (int i = 0; i < 20000;) {
        VariationTerm term = makeTerm(info.id, pick());
        for (std::size_t k = 0; k < info.params.size(); ++k)
            if (random.unit() < 0.7) term.params[k] = pick();
        for (std::string& text : term.texts)
            text = kTexts[std::size_t(random.unit() * std::size(kTexts))];
        prepareTerm(term);
        for (int points = term.tables ? pointsPerBuild : 1; points > 0 && i < 20000; --points, ++i)
            evaluateAt(term, pick(), pick(), pick(), random);
    }
    SUCCEED() << sink;
}

std::vector<VariationId> allIds() {
    std::vector<VariationId> ids;
    for (const VariationInfo& info : variationTable())
        ids.push_back(info.id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(EveryVariation, VariationRobustness, ::testing::ValuesIn(allIds()),
                         [](const auto& info) { return std::string(variationInfo(info.param).name); });

} // namespace
} // namespace qm::flame
