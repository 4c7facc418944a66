// The flame orbit's vector kernels against the flame library's scalar formulas: each vector form of a
// variation value by value (deterministic ones) or in distribution (random ones) on every kernel this
// processor runs, and whole pictures of the vector kernels against the one-lane kernel.

#include "flame/variations.h"
#include "kernels/flameorbit.h"
#include "kernels/renderpath.h"
#include "picture/flamehistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace qm;
using batch::VectorVariation;
using flame::VariationId;

namespace {

enum class Draws {
    None,      // compared value by value
    Random,    // compared in distribution: the mean distance moved
    HeavyTail, // compared in distribution by the median distance (its mean does not settle)
};

struct VariationRow {
    const char* name;
    VariationId id;
    VectorVariation kind;
    std::vector<double> params; // empty: the defaults
    Draws draws = Draws::None;
    std::vector<double> pre = {}; // the xform's pre-transform, flam3 order; empty: the identity
    // The grid's points compared, by their radius. A wedge's swirl turns the point by an angle that
    // grows with the radius (wedge_sph: with its inverse, which also scales the point, so that near the
    // origin the smaller coordinate carries the rounding of the larger): beyond these radii one
    // rounding moves the point by more than the tolerance.
    double smallestRadius = 0, largestRadius = 1e300;
};

constexpr Draws kRandom = Draws::Random, kHeavyTail = Draws::HeavyTail;
// A pre-transform whose coefficients waves, popcorn, rings and fan read.
const std::vector<double> kSkewedPre = {0.9, 0.3, -0.4, 0.2, 1.1, 0.7};

// Parameters at their defaults and at edges (a julian power of −3 and 1, a zero shift, big frequencies).
const VariationRow kRows[] = {
    {"linear", VariationId::Linear, VectorVariation::Linear, {}},
    {"linear3D", VariationId::Linear3D, VectorVariation::Linear, {}},
    {"sinusoidal", VariationId::Sinusoidal, VectorVariation::Sinusoidal, {}},
    {"spherical", VariationId::Spherical, VectorVariation::Spherical, {}},
    {"swirl", VariationId::Swirl, VectorVariation::Swirl, {}},
    {"polar", VariationId::Polar, VectorVariation::Polar, {}},
    {"disc", VariationId::Disc, VectorVariation::Disc, {}},
    {"spiral", VariationId::Spiral, VectorVariation::Spiral, {}},
    {"hyperbolic", VariationId::Hyperbolic, VectorVariation::Hyperbolic, {}},
    {"eyefish", VariationId::Eyefish, VectorVariation::Eyefish, {}},
    {"bubble", VariationId::Bubble, VectorVariation::Bubble, {}},
    {"cylinder", VariationId::Cylinder, VectorVariation::Cylinder, {}},
    {"bipolar", VariationId::Bipolar, VectorVariation::Bipolar, {}},
    {"bipolar_shifted", VariationId::Bipolar, VectorVariation::Bipolar, {1.7}},
    {"elliptic", VariationId::Elliptic, VectorVariation::Elliptic, {}},
    {"foci", VariationId::Foci, VectorVariation::Foci, {}},
    {"splits", VariationId::Splits, VectorVariation::Splits, {0.3, -0.2}},
    {"waves2", VariationId::Waves2, VectorVariation::Waves2, {0.5, -0.3, 7.0, 1e3}},
    {"mobius", VariationId::Mobius, VectorVariation::Mobius, {1, 0.5, -0.2, 0.1, 0.3, -1, 1, 0}},
    {"horseshoe", VariationId::Horseshoe, VectorVariation::Horseshoe, {}},
    {"handkerchief", VariationId::Handkerchief, VectorVariation::Handkerchief, {}},
    {"heart", VariationId::Heart, VectorVariation::Heart, {}},
    {"diamond", VariationId::Diamond, VectorVariation::Diamond, {}},
    {"ex", VariationId::Ex, VectorVariation::Ex, {}},
    {"bent", VariationId::Bent, VectorVariation::Bent, {}},
    {"fisheye", VariationId::Fisheye, VectorVariation::Fisheye, {}},
    {"exponential", VariationId::Exponential, VectorVariation::Exponential, {}},
    {"power", VariationId::Power, VectorVariation::Power, {}},
    {"rings2", VariationId::Rings2, VectorVariation::Rings2, {}},
    {"rings2_zero", VariationId::Rings2, VectorVariation::Rings2, {0}},
    {"pdj", VariationId::Pdj, VectorVariation::Pdj, {1.1, -2.3, 0.7, 3}},
    {"curl", VariationId::Curl, VectorVariation::Curl, {0.5, -0.25}},
    {"julia", VariationId::Julia, VectorVariation::Julia, {}, kRandom},
    {"noise", VariationId::Noise, VectorVariation::Noise, {}, kRandom},
    {"julian", VariationId::Julian, VectorVariation::Julian, {}, kRandom},
    {"julian_negative_power", VariationId::Julian, VectorVariation::Julian, {-3, 0.5}, kRandom},
    {"blur", VariationId::Blur, VectorVariation::Blur, {}, kRandom},
    {"gaussian_blur", VariationId::GaussianBlur, VectorVariation::GaussianBlur, {}, kRandom},
    {"radial_blur", VariationId::RadialBlur, VectorVariation::RadialBlur, {0.3}, kRandom},
    {"pre_blur", VariationId::PreBlur, VectorVariation::PreBlur, {}, kRandom},
    {"pre_gaussian_blur", VariationId::PreGaussianBlur, VectorVariation::PreGaussianBlur, {}, kRandom},
    {"sinusoidal3D", VariationId::Sinusoidal3D, VectorVariation::Sinusoidal, {}},
    {"waves", VariationId::Waves, VectorVariation::Waves, {}, Draws::None, kSkewedPre},
    {"waves_identity_pre", VariationId::Waves, VectorVariation::Waves, {}},
    {"popcorn", VariationId::Popcorn, VectorVariation::Popcorn, {}, Draws::None, kSkewedPre},
    {"rings", VariationId::Rings, VectorVariation::Rings, {}, Draws::None, kSkewedPre},
    {"fan", VariationId::Fan, VectorVariation::Fan, {}, Draws::None, kSkewedPre},
    {"fan2", VariationId::Fan2, VectorVariation::Fan2, {0.4, 1.2}},
    {"rectangles", VariationId::Rectangles, VectorVariation::Rectangles, {0.3, 0.7}},
    {"rectangles_zero_x", VariationId::Rectangles, VectorVariation::Rectangles, {0, 0.5}},
    {"cross", VariationId::Cross, VectorVariation::Cross, {}},
    {"perspective", VariationId::Perspective, VectorVariation::Perspective, {0.4, 2}},
    {"ngon", VariationId::Ngon, VectorVariation::Ngon, {}},
    {"ngon_odd", VariationId::Ngon, VectorVariation::Ngon, {7, 2.5, 0.5, 0.3}},
    {"secant2", VariationId::Secant2, VectorVariation::Secant2, {}},
    {"blob", VariationId::Blob, VectorVariation::Blob, {0.2, 1.1, 5}},
    {"loonie", VariationId::Loonie, VectorVariation::Loonie, {}},
    {"auger", VariationId::Auger, VectorVariation::Auger, {1.5, 0.5, 0.3, 1.2}},
    {"log", VariationId::Log, VectorVariation::Log, {}},
    {"edisc", VariationId::Edisc, VectorVariation::Edisc, {}},
    {"disc2", VariationId::Disc2, VectorVariation::Disc2, {0.7, 1.3}},
    {"disc2_big_twist", VariationId::Disc2, VectorVariation::Disc2, {0.7, 8}},
    {"disc2_negative_twist", VariationId::Disc2, VectorVariation::Disc2, {-0.4, -7}},
    {"curve", VariationId::Curve, VectorVariation::Curve, {0.4, -0.3, 1.2, 0.8}},
    {"escher", VariationId::Escher, VectorVariation::Escher, {0.6}},
    {"cosine", VariationId::Cosine, VectorVariation::Cosine, {}},
    {"oscilloscope", VariationId::Oscilloscope, VectorVariation::Oscilloscope, {}},
    {"oscilloscope_damped", VariationId::Oscilloscope, VectorVariation::Oscilloscope, {1, 3, 1, 0.5}},
    {"whorl", VariationId::Whorl, VectorVariation::Whorl, {0.3, 0.8}},
    {"cell", VariationId::Cell, VectorVariation::Cell, {0.6}},
    {"lazysusan", VariationId::Lazysusan, VectorVariation::Lazysusan, {0.5, 0.3, 0.2, 0.1, -0.2}},
    {"polar2", VariationId::Polar2, VectorVariation::Polar2, {}},
    {"wedge", VariationId::Wedge, VectorVariation::Wedge, {0.4, 0.2, 3, 0.1}, Draws::None, {}, 0, 100},
    {"wedge_unswirled", VariationId::Wedge, VectorVariation::Wedge, {0.4, 0.2, 3, 0}},
    {"wedge_sph",
     VariationId::WedgeSph,
     VectorVariation::WedgeSph,
     {0.4, 3, 0.2, 0.1},
     Draws::None,
     {},
     1e-3},
    {"tangent", VariationId::Tangent, VectorVariation::Tangent, {}},
    {"bent2", VariationId::Bent2, VectorVariation::Bent2, {0.5, 2}},
    {"butterfly", VariationId::Butterfly, VectorVariation::Butterfly, {}},
    {"scry", VariationId::Scry, VectorVariation::Scry, {}},
    {"modulus", VariationId::Modulus, VectorVariation::Modulus, {0.7, 1.3}},
    {"stripes", VariationId::Stripes, VectorVariation::Stripes, {0.3, 0.5}},
    {"split", VariationId::Split, VectorVariation::Split, {0.6, 1.4}},
    {"separation", VariationId::Separation, VectorVariation::Separation, {0.3, 0.5, 0.2, 0.4}},
    {"popcorn2", VariationId::Popcorn2, VectorVariation::Popcorn2, {0.3, 0.5, 2}},
    {"exp", VariationId::Exp, VectorVariation::Exp, {}},
    {"sin", VariationId::Sin, VectorVariation::Sin, {}},
    {"cos", VariationId::Cos, VectorVariation::Cos, {}},
    {"tan", VariationId::Tan, VectorVariation::Tan, {}},
    {"sec", VariationId::Sec, VectorVariation::Sec, {}},
    {"csc", VariationId::Csc, VectorVariation::Csc, {}},
    {"cot", VariationId::Cot, VectorVariation::Cot, {}},
    {"sinh", VariationId::Sinh, VectorVariation::Sinh, {}},
    {"cosh", VariationId::Cosh, VectorVariation::Cosh, {}},
    {"tanh", VariationId::Tanh, VectorVariation::Tanh, {}},
    {"sech", VariationId::Sech, VectorVariation::Sech, {}},
    {"csch", VariationId::Csch, VectorVariation::Csch, {}},
    {"coth", VariationId::Coth, VectorVariation::Coth, {}},
    {"flux", VariationId::Flux, VectorVariation::Flux, {0.3}},
    {"spherical3D", VariationId::Spherical3D, VectorVariation::Spherical3D, {}},
    {"hemisphere", VariationId::Hemisphere, VectorVariation::Hemisphere, {}},
    {"unpolar", VariationId::Unpolar, VectorVariation::Unpolar, {}},
    {"curl3D", VariationId::Curl3D, VectorVariation::Curl3D, {0.2, 0.05, 0.1}},
    {"juliascope", VariationId::Juliascope, VectorVariation::Juliascope, {}, kRandom},
    {"juliascope_negative_power", VariationId::Juliascope, VectorVariation::Juliascope, {-3, 0.5}, kRandom},
    {"super_shape",
     VariationId::SuperShape,
     VectorVariation::SuperShape,
     {0.3, 5, 2, 1.5, 0.8, 0.1},
     kRandom},
    {"arch", VariationId::Arch, VectorVariation::Arch, {}, kHeavyTail},
    {"flower", VariationId::Flower, VectorVariation::Flower, {3, 0.2}, kRandom},
    {"pie", VariationId::Pie, VectorVariation::Pie, {}, kRandom},
    {"boarders", VariationId::Boarders, VectorVariation::Boarders, {}, kRandom},
    {"parabola", VariationId::Parabola, VectorVariation::Parabola, {1.2, 0.8}, kRandom},
    {"wedge_julia", VariationId::WedgeJulia, VectorVariation::WedgeJulia, {0.5, 3, 2, 1}, kRandom},
    {"square", VariationId::Square, VectorVariation::Square, {}, kRandom},
    {"rays", VariationId::Rays, VectorVariation::Rays, {}, kHeavyTail},
    {"blade", VariationId::Blade, VectorVariation::Blade, {}, kRandom},
    {"twintrian", VariationId::Twintrian, VectorVariation::Twintrian, {}, kRandom},
    {"cpow", VariationId::Cpow, VectorVariation::Cpow, {1.5, 0.3, 3}, kRandom},
    {"conic", VariationId::Conic, VectorVariation::Conic, {0.8, 0.1}, kRandom},
    {"julia3D", VariationId::Julia3D, VectorVariation::Julia3D, {}, kRandom},
    {"julia3D_negative_power", VariationId::Julia3D, VectorVariation::Julia3D, {-3}, kRandom},
    {"julian2",
     VariationId::Julian2,
     VectorVariation::Julian2,
     {3, 0.7, 1, 0.2, -0.1, 0.9, 0.3, -0.2},
     kRandom},
    {"julian2_zero_power", VariationId::Julian2, VectorVariation::Julian2, {0.5}, kRandom},
    {"juliaq", VariationId::Juliaq, VectorVariation::Juliaq, {}, kRandom},
};

std::vector<int> vectorPaths() {
    std::vector<int> paths;
    for (RenderPath p : allPaths())
        if (pathSupported(p) && p != RenderPath::ScalarFma) paths.push_back(int(p));
    return paths;
}

flame::VariationTerm termOf(const VariationRow& row, double weight) {
    flame::VariationTerm t = flame::makeTerm(row.id, weight);
    for (std::size_t i = 0; i < row.params.size(); ++i)
        t.params[i] = row.params[i];
    return t;
}

std::vector<double> preOf(const VariationRow& row) {
    return row.pre.empty() ? std::vector<double>{1, 0, 0, 0, 1, 0} : row.pre;
}

// The scalar formula's input at (x, y) under the row's pre-transform.
flame::VariationInput inputOf(const VariationRow& row, double x, double y) {
    flame::VariationInput in = flame::makeInput({x, y});
    const std::vector<double> pre = preOf(row);
    in.a = pre[0], in.b = pre[1], in.c = pre[2], in.d = pre[3], in.e = pre[4], in.f = pre[5];
    return in;
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Distance in units in the last place; 0 for equal values and for two NaNs.
double ulps(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : 1e300;
    if (a == b) return 0;
    if (std::isinf(a) || std::isinf(b)) return 1e300;
    return std::fabs(a - b) / std::numeric_limits<double>::epsilon() / std::max(std::fabs(a), std::fabs(b));
}

// The grid: zero, tiny, ordinary, negative and huge coordinates.
std::vector<std::pair<double, double>> grid() {
    const double values[] = {0, 1e-300, -1e-12, 0.25, -0.5, 1, -1, 1.5, -3.75, 10, -100, 1e6, -1e9};
    std::vector<std::pair<double, double>> g;
    for (double x : values)
        for (double y : values)
            g.push_back({x, y});
    return g;
}

class VectorVariationTest : public testing::TestWithParam<VariationRow> {};

TEST_P(VectorVariationTest, MatchesTheScalarFormula) {
    const VariationRow& row = GetParam();
    const double weight = 0.7;
    const flame::VariationTerm term = termOf(row, weight);
    const auto points = grid();
    const std::vector<double> pre = preOf(row);
    std::vector<double> xs, ys;
    for (auto [x, y] : points)
        xs.push_back(x), ys.push_back(y);
    for (int path : vectorPaths()) {
        SCOPED_TRACE(std::string(pathName(RenderPath(path))));
        if (row.draws != Draws::None) {
            // In distribution: the mean (or median) distance moved over many draws at a few points.
            for (auto [x, y] : std::vector<std::pair<double, double>>{{0.3, -0.4}, {2, 1}, {-0.01, 0.02}}) {
                const int n = 40000;
                std::vector<double> px(n, x), py(n, y), ox(n), oy(n);
                batch::evaluateVectorVariation(path, row.kind, weight, term.params.data(), pre.data(),
                                               px.data(), py.data(), n, 7, ox.data(), oy.data());
                flame::VariationRandom random(11);
                // The distances of the good values; bad ones (NaN) counted apart.
                std::vector<double> vectorDistance, scalarDistance;
                for (std::size_t i = 0; i < std::size_t(n); ++i) {
                    const flame::Vec2 s = flame::evaluate(term, inputOf(row, x, y), random);
                    if (const double d = std::hypot(s.x, s.y); !std::isnan(d)) scalarDistance.push_back(d);
                    if (const double d = std::hypot(ox[i], oy[i]); !std::isnan(d))
                        vectorDistance.push_back(d);
                }
                EXPECT_NEAR(double(vectorDistance.size()) / n, double(scalarDistance.size()) / n, 0.02)
                    << "the share of good values at " << x << ", " << y;
                if (vectorDistance.empty() || scalarDistance.empty()) continue;
                double vectorMean = 0, scalarMean = 0;
                if (row.draws == Draws::HeavyTail) {
                    vectorMean = median(vectorDistance), scalarMean = median(scalarDistance);
                } else {
                    for (double d : vectorDistance)
                        vectorMean += d / double(vectorDistance.size());
                    for (double d : scalarDistance)
                        scalarMean += d / double(scalarDistance.size());
                }
                EXPECT_NEAR(vectorMean, scalarMean, 0.02 * scalarMean + 1e-12) << "at " << x << ", " << y;
            }
            continue;
        }
        std::vector<double> ox(xs.size()), oy(xs.size());
        batch::evaluateVectorVariation(path, row.kind, weight, term.params.data(), pre.data(), xs.data(),
                                       ys.data(), int(xs.size()), 1, ox.data(), oy.data());
        flame::VariationRandom random(1);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const flame::Vec2 s = flame::evaluate(term, inputOf(row, xs[i], ys[i]), random);
            const double radius = std::hypot(xs[i], ys[i]);
            if (radius < row.smallestRadius || radius > row.largestRadius) continue;
            // A few ULP of the result, or of the terms it was summed from where they cancel.
            const double scale = weight * (1 + std::fabs(xs[i]) + std::fabs(ys[i]));
            const auto close = [&](double v, double r) {
                return ulps(v, r) <= 8 ||
                       std::fabs(v - r) <= 8 * std::numeric_limits<double>::epsilon() * scale;
            };
            EXPECT_TRUE(close(ox[i], s.x) && close(oy[i], s.y))
                << "at (" << xs[i] << ", " << ys[i] << "): vector (" << ox[i] << ", " << oy[i]
                << "), scalar (" << s.x << ", " << s.y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variations, VectorVariationTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<VariationRow>& info) {
                             return std::string(info.param.name);
                         });

// A small flame whose xforms use the vector forms, a term without one (fallback, lane by lane), a pre
// variation, a post transform, xaos and a final xform with an opacity.
flame::Flame mixedFlame() {
    flame::Flame f;
    f.camera.width = f.camera.height = 64;
    f.camera.scale = 20;
    f.look.quality = 400;
    auto xform = [](flame::Affine pre, std::vector<flame::VariationTerm> terms, double color) {
        flame::Xform x;
        x.pre = pre;
        x.variations = std::move(terms);
        x.color = color;
        return x;
    };
    f.xforms.push_back(
        xform({0.5, 0, -0.5, 0, 0.5, -0.4},
              {flame::makeTerm(VariationId::Linear, 0.8), flame::makeTerm(VariationId::Swirl, 0.2)}, 0));
    f.xforms.push_back(xform(
        {0.5, 0.2, 0.5, -0.1, 0.5, -0.4},
        {flame::makeTerm(VariationId::Spherical, 0.6), flame::makeTerm(VariationId::Xheart, 0.3)}, 0.5));
    f.xforms.push_back(
        xform({0.4, 0.1, 0, -0.1, 0.4, 0.5},
              {flame::makeTerm(VariationId::PreBlur, 0.05), flame::makeTerm(VariationId::Julian, 1)}, 1));
    f.xforms[1].post = flame::Affine{0.9, 0.1, 0.05, -0.1, 0.9, 0};
    f.xforms[0].xaos = {1, 2, 0.5};
    f.finalXform = xform({1, 0, 0, 0, 1, 0}, {flame::makeTerm(VariationId::Bubble, 1)}, 0.3);
    f.finalXform->opacity = 0.6;
    for (int i = 0; i < 256; ++i)
        f.palette[std::size_t(i)] = {i / 255.0, 1 - i / 255.0, 0.5};
    return f;
}

// The vector kernels' histograms of `f` are the one-lane kernel's in distribution: each channel's cells,
// summed into 8 × 8 blocks, agree within the noise of two different random sequences.
void expectVectorPathsDrawTheOneLanePicture(const flame::Flame& f) {
    const picture::FlamePlan plan = picture::makeFlamePlan(f).plan;
    const picture::FlameFrame frame = picture::makeFlameFrame(f.camera, f.look, 3);
    const auto reference = picture::iterateFlameOn(int(RenderPath::Scalar), plan, frame, 1, 1, nullptr);
    ASSERT_TRUE(reference);
    for (int path : vectorPaths()) {
        if (path == int(RenderPath::Scalar)) continue;
        SCOPED_TRACE(std::string(pathName(RenderPath(path))));
        const auto h = picture::iterateFlameOn(path, plan, frame, 2, 1, nullptr);
        ASSERT_TRUE(h);
        const int bw = (h->width + 7) / 8, bh = (h->height + 7) / 8;
        std::vector<double> a(std::size_t(bw * bh) * 4), b(a.size());
        double total = 0;
        for (int y = 0; y < h->height; ++y)
            for (int x = 0; x < h->width; ++x) {
                const std::size_t c = std::size_t(y) * std::size_t(h->width) + std::size_t(x);
                const std::size_t at = (std::size_t(y / 8) * std::size_t(bw) + std::size_t(x / 8)) * 4;
                const auto& p = reference->cells[c];
                const auto& q = h->cells[c];
                a[at] += p.r, a[at + 1] += p.g, a[at + 2] += p.b, a[at + 3] += p.a;
                b[at] += q.r, b[at + 1] += q.g, b[at + 2] += q.b, b[at + 3] += q.a;
                total += p.a;
            }
        double difference = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            difference += std::fabs(a[i] - b[i]);
        ASSERT_GT(total, 0);
        // Sum of |differences| over all four channels relative to the hits: a few per cent of noise.
        EXPECT_LT(difference / (4 * total), 0.03);
    }
}

TEST(FlameVectorKernels, DrawTheOneLaneKernelsPicture) {
    expectVectorPathsDrawTheOneLanePicture(mixedFlame());
}

// A term may hold more parameters than a vector form reads (synth has 35): the plan once copied them
// all into the kernels' eight columns, writing past them. Such a term runs its scalar formula, and the
// xforms beside it keep their own parameters.
TEST(FlameVectorKernels, DrawATermWithMoreParametersThanTheKernelsRead) {
    flame::Flame f = mixedFlame();
    flame::VariationTerm synth = flame::makeTerm(VariationId::Synth, 0.3);
    synth.params[5] = 0.4; // synth_b: one wave
    f.xforms[0].variations.push_back(synth);
    f.xforms[1].variations.push_back(flame::makeTerm(VariationId::Spirograph, 0.05));
    expectVectorPathsDrawTheOneLanePicture(f);
}

// Two flames that must draw the same histogram, cell for cell, on every kernel: each row's second flame
// reaches a path of the plot or of the xform choice that its first does not.
struct SameHistogramRow {
    const char* name;
    flame::Flame (*first)();
    flame::Flame (*second)();
};

// Sixteen linear xforms of uneven weights (one of them 0), a spherical term on some, no xaos.
flame::Flame sixteenXforms() {
    flame::Flame f;
    f.camera.width = f.camera.height = 48;
    f.camera.scale = 16;
    f.look.quality = 200;
    for (int i = 0; i < 16; ++i) {
        flame::Xform x;
        const double turn = 0.4 * i;
        x.pre = {0.45 * std::cos(turn), -0.45 * std::sin(turn), 0.6 * std::cos(2 * turn),
                 0.45 * std::sin(turn), 0.45 * std::cos(turn),  0.6 * std::sin(2 * turn)};
        x.variations = {flame::makeTerm(VariationId::Linear, 1)};
        if (i % 3 == 0) x.variations.push_back(flame::makeTerm(VariationId::Spherical, 0.2));
        x.weight = i == 5 ? 0 : 0.25 + 0.1 * i;
        x.color = i / 15.0;
        f.xforms.push_back(x);
    }
    for (int i = 0; i < 256; ++i)
        f.palette[std::size_t(i)] = {i / 255.0, 1 - i / 255.0, 0.5};
    return f;
}
// The same with a seventeenth xform of weight 0: the same choice row, which the kernels then gather.
flame::Flame seventeenXforms() {
    flame::Flame f = sixteenXforms();
    f.xforms.push_back(f.xforms[0]);
    f.xforms.back().weight = 0;
    return f;
}
// Colour speed 1, so that a point's colour is its xform's: at the palette's ends, 0 and 1.
flame::Flame coloursAtTheEnds() {
    flame::Flame f = sixteenXforms();
    for (std::size_t i = 0; i < f.xforms.size(); ++i)
        f.xforms[i].colorSpeed = 1, f.xforms[i].color = i % 2 ? 1.0 : 0.0;
    return f;
}
// Beyond the ends (1.5, −0.5): the plot clamps them to the end entries.
flame::Flame coloursBeyondTheEnds() {
    flame::Flame f = coloursAtTheEnds();
    for (std::size_t i = 0; i < f.xforms.size(); ++i)
        f.xforms[i].color = i % 2 ? 1.5 : -0.5;
    return f;
}
// The same two with an opacity, whose points the plot adds one by one.
flame::Flame halfOpaqueAtTheEnds() {
    flame::Flame f = coloursAtTheEnds();
    for (flame::Xform& x : f.xforms)
        x.opacity = 0.5;
    return f;
}
flame::Flame halfOpaqueBeyondTheEnds() {
    flame::Flame f = coloursBeyondTheEnds();
    for (flame::Xform& x : f.xforms)
        x.opacity = 0.5;
    return f;
}

class SameHistogramTest : public testing::TestWithParam<SameHistogramRow> {};

TEST_P(SameHistogramTest, OnEveryKernel) {
    const SameHistogramRow& row = GetParam();
    const flame::Flame a = row.first(), b = row.second();
    const picture::FlameFrame frame = picture::makeFlameFrame(a.camera, a.look, 3);
    for (int path : vectorPaths()) {
        SCOPED_TRACE(std::string(pathName(RenderPath(path))));
        const auto ha = picture::iterateFlameOn(path, picture::makeFlamePlan(a).plan, frame, 7, 1, nullptr);
        const auto hb = picture::iterateFlameOn(path, picture::makeFlamePlan(b).plan, frame, 7, 1, nullptr);
        ASSERT_TRUE(ha && hb);
        std::uint64_t hits = 0;
        bool same = true;
        for (std::size_t c = 0; c < ha->cells.size(); ++c) {
            const auto &p = ha->cells[c], &q = hb->cells[c];
            same = same && p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
            hits += p.a;
        }
        EXPECT_GT(hits, 0u);
        EXPECT_TRUE(same);
    }
}

const SameHistogramRow kSameHistogramRows[] = {
    {"ChoiceWorkedOutInTheLanesAsTheGatheredRow", sixteenXforms, seventeenXforms},
    {"FullHitsBeyondThePalettesEndsAsAtThem", coloursAtTheEnds, coloursBeyondTheEnds},
    {"PartHitsBeyondThePalettesEndsAsAtThem", halfOpaqueAtTheEnds, halfOpaqueBeyondTheEnds},
};

INSTANTIATE_TEST_SUITE_P(FlameVectorKernels, SameHistogramTest, testing::ValuesIn(kSameHistogramRows),
                         [](const testing::TestParamInfo<SameHistogramRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
