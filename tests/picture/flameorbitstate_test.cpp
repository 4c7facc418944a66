// The attractor variations that keep an orbit of their own (hopalong, gingerbread_man, macmillan, ...):
// each orbit of the renderer carries its own copy of each such term's state, started from the term's
// start values when the orbit starts, so that the picture is the map's own cloud and the same on any
// number of threads, on every kernel this processor runs.

#include "flame/flame.h"
#include "flame/variations.h"
#include "kernels/renderpath.h"
#include "picture/flamehistogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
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

flame::VariationTerm termOf(VariationId id, double weight,
                            std::vector<std::pair<const char*, double>> params) {
    flame::VariationTerm t = flame::makeTerm(id, weight);
    for (const auto& [name, value] : params) {
        const std::optional<int> at = flame::findParam(flame::variationInfo(id), name);
        EXPECT_TRUE(at) << name;
        if (at) t.params[std::size_t(*at)] = value;
    }
    flame::prepareTerm(t);
    return t;
}

flame::Xform xformOf(std::vector<flame::VariationTerm> terms, double weight = 1) {
    flame::Xform x;
    x.weight = weight;
    x.variations = std::move(terms);
    return x;
}

// A flame of the one xform `term`, seen over the square of half-width `half` about (cx, cy).
flame::Flame attractorFlame(const flame::VariationTerm& term, double cx, double cy, double half) {
    flame::Flame f;
    f.camera.width = f.camera.height = 96;
    f.camera.scale = 48 / half;
    f.camera.centerX = cx, f.camera.centerY = cy;
    f.look.quality = 20;
    f.look.estimatorRadius = 0;
    f.xforms.push_back(xformOf({term}));
    return f;
}

picture::FlameHistogram histogramOf(const flame::Flame& f, int path, int threads,
                                    picture::FlameFrame& frame) {
    const picture::FlamePlanOrError plan = picture::makeFlamePlan(f);
    EXPECT_TRUE(plan.error.empty()) << plan.error;
    frame = picture::makeFlameFrame(f.camera, f.look, 1);
    std::optional<picture::FlameHistogram> h =
        picture::iterateFlameOn(path, plan.plan, frame, 7, threads, nullptr);
    EXPECT_TRUE(h);
    return h ? std::move(*h) : picture::FlameHistogram{};
}

struct AttractorCase {
    const char* name;
    flame::VariationTerm term;
    double cx, cy, half; // the view
};

// The corpus's own parameters (sidwellr/Variations attractors), and the defaults.
std::vector<AttractorCase> attractorCases() {
    return {
        {"gingerbread_man", flame::makeTerm(VariationId::GingerbreadMan, 1), 1.5, 1.5, 6},
        {"hopalong of hopalong-2.flame",
         termOf(VariationId::Hopalong, 1,
                {{"hopalong_a", -0.1534},
                 {"hopalong_b", 0.8028952480601088},
                 {"hopalong_c", -0.03723563277925712},
                 {"hopalong_startx", 0.9717538664724032},
                 {"hopalong_starty", 0.9056045242859041}}),
         0, 0, 2},
        {"macmillan of macmillan-1.flame",
         termOf(VariationId::Macmillan, 1, {{"macmillan_a", 1.628}, {"macmillan_b", 1.176}}), 0, 0, 4},
        {"gumowski_mira", termOf(VariationId::GumowskiMira, 1, {{"gumowski_mira_random", 2}}), 0, 0, 12},
    };
}

// The cells the orbit of `term` from its start visits in its first `steps` calls.
std::set<std::pair<int, int>> orbitCells(const flame::VariationTerm& term, const picture::FlameFrame& frame,
                                         int steps) {
    double state[flame::kMaxTermOrbitState];
    flame::startOrbitState(term, state);
    flame::VariationRandom random(1);
    std::set<std::pair<int, int>> cells;
    for (int k = 0; k < steps; ++k) {
        const flame::Vec2 v =
            flame::evaluate(term, flame::makeInput({0, 0}), random, nullptr, nullptr, state);
        const double i = std::floor((v.x - frame.left) / (frame.right - frame.left) * frame.cellsWide);
        const double j = std::floor((v.y - frame.top) / (frame.bottom - frame.top) * frame.cellsHigh);
        if (i >= -1 && j >= -1 && i <= frame.cellsWide && j <= frame.cellsHigh)
            cells.insert({int(i), int(j)});
    }
    return cells;
}

// Every hit lies on the orbit's cloud (within a cell of a point the map visits in a unit's steps), and the
// cloud is drawn: many cells, not the few about one fixed point that a state restarted at each call
// would give.
TEST(FlameOrbitState, TheAttractorsCloudIsDrawn) {
    for (const AttractorCase& c : attractorCases()) {
        SCOPED_TRACE(c.name);
        const flame::Flame f = attractorFlame(c.term, c.cx, c.cy, c.half);
        for (int path : supportedPaths()) {
            SCOPED_TRACE(std::string(pathName(RenderPath(path))));
            picture::FlameFrame frame;
            const picture::FlameHistogram h = histogramOf(f, path, 2, frame);
            const std::set<std::pair<int, int>> cloud =
                orbitCells(c.term, frame, 15 + batch::kFlameUnitSamples);
            int hitCells = 0, offCloud = 0;
            for (int j = 0; j < h.height; ++j)
                for (int i = 0; i < h.width; ++i) {
                    if (h.cells[std::size_t(j) * std::size_t(h.width) + std::size_t(i)].a == 0) continue;
                    ++hitCells;
                    bool near = false;
                    for (int dj = -1; dj <= 1 && !near; ++dj)
                        for (int di = -1; di <= 1 && !near; ++di)
                            near = cloud.count({i + di, j + dj}) > 0;
                    offCloud += !near;
                }
            EXPECT_EQ(offCloud, 0);
            EXPECT_GT(hitCells, 150);
        }
    }
}

// The orbits' states are their own, not a thread's: 1 and 3 threads give the same histogram, for a flame
// whose attractor terms share the orbit with other xforms (their states step only when their xform is
// chosen) and sit in the final xform too.
TEST(FlameOrbitState, OneAndThreeThreadsGiveTheSamePicture) {
    flame::Flame f = attractorFlame(attractorCases()[1].term, 0, 0, 2);
    f.xforms.push_back(xformOf(
        {flame::makeTerm(VariationId::Julia, 0.6), flame::makeTerm(VariationId::GingerbreadMan, 0.1)}, 0.5));
    f.finalXform = xformOf({flame::makeTerm(VariationId::Linear, 1), termOf(VariationId::Threeply, 0.2, {})});
    f.look.quality = 60;
    for (int path : supportedPaths()) {
        SCOPED_TRACE(std::string(pathName(RenderPath(path))));
        picture::FlameFrame frame;
        const picture::FlameHistogram one = histogramOf(f, path, 1, frame);
        const picture::FlameHistogram three = histogramOf(f, path, 3, frame);
        ASSERT_EQ(one.cells.size(), three.cells.size());
        std::size_t differ = 0, hit = 0;
        for (std::size_t i = 0; i < one.cells.size(); ++i) {
            hit += one.cells[i].a > 0;
            differ += !(one.cells[i].r == three.cells[i].r && one.cells[i].g == three.cells[i].g &&
                        one.cells[i].b == three.cells[i].b && one.cells[i].a == three.cells[i].a);
        }
        EXPECT_EQ(differ, 0u);
        EXPECT_GT(hit, 500u);
    }
}

// The plain step carries the point's own copy of the state: a point stepped k times through hopalong's
// xform is at the map's k-th point, and a second point is not moved on by the first's steps.
TEST(FlameOrbitState, ThePlainStepCarriesThePointsState) {
    const flame::Flame f = attractorFlame(attractorCases()[1].term, 0, 0, 2);
    const picture::FlamePlanOrError plan = picture::makeFlamePlan(f);
    ASSERT_TRUE(plan.error.empty()) << plan.error;
    ASSERT_EQ(plan.plan.orbitStart.size(), 2u);
    const picture::XformPlan& xf = plan.plan.xforms[0];
    picture::FlamePoint point, other;
    std::copy(plan.plan.orbitStart.begin(), plan.plan.orbitStart.end(), point.state.begin());
    other.state = point.state;
    flame::VariationRandom random(3);
    double state[flame::kMaxTermOrbitState];
    flame::startOrbitState(f.xforms[0].variations[0], state);
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(picture::stepXform(xf, point, point, random));
        const flame::Vec2 want = flame::evaluate(f.xforms[0].variations[0], flame::makeInput({0, 0}), random,
                                                 nullptr, nullptr, state);
        EXPECT_EQ(point.x, want.x);
        EXPECT_EQ(point.y, want.y);
    }
    picture::FlamePoint once;
    ASSERT_TRUE(picture::stepXform(xf, other, once, random));
    const flame::Vec2 first = flame::evaluate(f.xforms[0].variations[0], flame::makeInput({0, 0}), random);
    EXPECT_EQ(once.x, first.x);
    EXPECT_EQ(once.y, first.y);
}

// A flame needing more orbit state than the kernels carry is refused with a sentence, not overrun.
TEST(FlameOrbitState, AFlameWithTooManyAttractorTermsIsRefused) {
    flame::Flame f = attractorFlame(flame::makeTerm(VariationId::GingerbreadMan, 1), 0, 0, 2);
    for (int k = 0; k < 4; ++k)
        f.xforms.push_back(xformOf({flame::makeTerm(VariationId::Hopalong, 1)}));
    const picture::FlamePlanOrError plan = picture::makeFlamePlan(f);
    EXPECT_NE(plan.error.find("at most 4"), std::string::npos) << plan.error;
}

} // namespace
