// JWildfire's maps of the classic strange attractors (Hénon, Lozi, Clifford, Svensson: one step of the
// attractor's map applied to the point), its curves drawn at random (lissajous, rose_wf,
// cloverleaf_wf, epispiral_wf), circlesplit and the complex powers juliac and cpow2, each from its
// src/org/jwildfire/create/tina/variation/*Func.java, in its 2D sense. Parameter names and defaults
// are JWildfire's, except juliac_re, whose default JWildfire draws at random: here a fixed 4. svensson_js
// sets the xform's sum in JWildfire; here it is added, like every variation.

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

Vec2 henon(const VariationArgs& a) {
    const double pa = a.p[0], pb = a.p[1], pc = a.p[2];
    return {(pc - pa * a.x * a.x + a.y) * a.w, pb * a.x * a.w};
}

Vec2 lozi(const VariationArgs& a) {
    const double pa = a.p[0], pb = a.p[1], pc = a.p[2];
    return {(pc - pa * std::fabs(a.x) + a.y) * a.w, pb * a.x * a.w};
}

Vec2 clifford(const VariationArgs& a) {
    const double pa = a.p[0], pb = a.p[1], pc = a.p[2], pd = a.p[3];
    return {(std::sin(pa * a.y) + pc * std::cos(pa * a.x)) * a.w,
            (std::sin(pb * a.x) + pd * std::cos(pb * a.y)) * a.w};
}

Vec2 svensson(const VariationArgs& a) {
    const double pa = a.p[0], pb = a.p[1], pc = a.p[2], pd = a.p[3];
    return {(pd * std::sin(pa * a.x) - std::sin(pb * a.y)) * a.w,
            (pc * std::cos(pa * a.x) + std::cos(pb * a.y)) * a.w};
}

// A random point of the Lissajous curve (sin(a·t + d), sin(b·t)) for t in [tmin, tmax], drawn out
// diagonally by c·t and by a random e·(u - 1/2); ignores the input.
Vec2 lissajous(const VariationArgs& a) {
    const double tmin = a.p[0], tmax = a.p[1], pa = a.p[2], pb = a.p[3], pc = a.p[4], pd = a.p[5],
                 pe = a.p[6];
    const double t = (tmax - tmin) * a.unit() + tmin;
    const double spread = a.unit() - 0.5;
    return {a.w * (std::sin(pa * t + pd) + pc * t + pe * spread),
            a.w * (std::sin(pb * t) + pc * t + pe * spread)};
}

// Points outside the circle of radius `cs_radius` less `cs_split` pushed out by `cs_split`.
Vec2 circlesplit(const VariationArgs& a) {
    const double radius = a.p[0], split = a.p[1];
    if (a.r < radius - split) return {a.w * a.x, a.w * a.y};
    return polarPoint(a.w * (a.r + split), a.phi());
}

// The curve r = 1/(2·cos(waves·θ)) along each point's own angle θ from the y axis.
Vec2 epispiralWf(const VariationArgs& a) {
    const double theta = a.theta();
    const double d = std::cos(a.p[0] * theta);
    if (d == 0) return {0, 0};
    const double r = 0.5 / d;
    return {a.w * std::sin(theta) * r, a.w * std::cos(theta) * r};
}

// A radius along the point's angle θ from the y axis, filled inward at random with probability
// `filled`.
Vec2 filledAlongTheta(const VariationArgs& a, double theta, double r, double filled) {
    if (filled > 0 && filled > a.unit()) r *= a.unit();
    return {a.w * std::sin(theta) * r, a.w * std::cos(theta) * r};
}

Vec2 roseWf(const VariationArgs& a) {
    const double amp = a.p[0], waves = std::round(a.p[1]), filled = a.p[2];
    const double theta = a.theta();
    return filledAlongTheta(a, theta, amp * std::cos(waves * theta), filled);
}

Vec2 cloverleafWf(const VariationArgs& a) {
    const double theta = a.theta();
    return filledAlongTheta(a, theta, std::sin(2.0 * theta) + 0.25 * std::sin(6.0 * theta), a.p[0]);
}

// z^(1/(re + i·im/100)) at distance `dist`, on one of its branches at random. JWildfire draws the
// branch as a random whole number below 2^31 - 1 modulo re, so a fractional re gives fractional turns.
Vec2 juliac(const VariationArgs& a) {
    const double re = 1.0 / (a.p[0] + 1e-300), im = a.p[1] / 100.0, dist = a.p[2];
    const double branch = std::fmod(std::trunc(a.unit() * 2147483647.0), a.p[0]);
    const double arg = a.phi() + branch * 2.0 * kPi;
    const double lnmod = dist * 0.5 * std::log(a.r2);
    const double angle = arg * re + lnmod * im;
    return polarPoint(a.w * std::exp(lnmod * re - arg * im), angle);
}

// z^((r·e^(iπa/2))/divisor), spread over `range` sheets and `divisor` branches.
Vec2 cpow2(const VariationArgs& a) {
    const double divisor = a.p[2] == 0 ? 1.0 : a.p[2];
    const double range = a.p[3] < 1 ? 1.0 : std::round(a.p[3]);
    const double turn = 2.0 * kPi / divisor;
    const double c = a.p[0] * std::cos(kPi / 2.0 * a.p[1]) / divisor;
    const double d = a.p[0] * std::sin(kPi / 2.0 * a.p[1]) / divisor;
    double angle = a.phi();
    double sheet = randomIndex(a.random, range);
    if (angle < 0) sheet += 1.0;
    angle += 2.0 * kPi * sheet;
    if (std::cos(angle * 0.5 / range) < a.unit() * 2.0 - 1.0) angle -= 2.0 * kPi * range;
    const double lnr2 = std::log(a.r2);
    const double r = a.w * std::exp(c / 2.0 * lnr2 - d * angle);
    const double th = c * angle + d / 2.0 * lnr2 + turn * std::floor(divisor * a.unit());
    return polarPoint(r, th);
}

constexpr VariationParam kHenonParams[] = {{"henon_a", 0.5}, {"henon_b", 1}, {"henon_c", 1}};
constexpr VariationParam kLoziParams[] = {{"lozi_a", 0.5}, {"lozi_b", 1}, {"lozi_c", 1}};
constexpr VariationParam kCliffordParams[] = {
    {"clifford_js_a", -1.4}, {"clifford_js_b", 1.6}, {"clifford_js_c", 1}, {"clifford_js_d", 0.7}};
constexpr VariationParam kSvenssonParams[] = {
    {"svensson_js_a", 1.4}, {"svensson_js_b", 1.56}, {"svensson_js_c", 1.4}, {"svensson_js_d", -6.56}};
constexpr VariationParam kLissajousParams[] = {
    {"lissajous_tmin", -kPi}, {"lissajous_tmax", kPi}, {"lissajous_a", 3}, {"lissajous_b", 2},
    {"lissajous_c", 0},       {"lissajous_d", 0},      {"lissajous_e", 0}};
constexpr VariationParam kCirclesplitParams[] = {{"circlesplit_cs_radius", 1}, {"circlesplit_cs_split", 0.5}};
constexpr VariationParam kEpispiralWfParams[] = {{"epispiral_wf_waves", 4}};
constexpr VariationParam kRoseWfParams[] = {
    {"rose_wf_amp", 0.5}, {"rose_wf_waves", 4}, {"rose_wf_filled", 0.85}};
constexpr VariationParam kCloverleafWfParams[] = {{"cloverleaf_wf_filled", 0.85}};
constexpr VariationParam kJuliacParams[] = {{"juliac_re", 4}, {"juliac_im", 0.5}, {"juliac_dist", 1}};
constexpr VariationParam kCpow2Params[] = {
    {"cpow2_r", 1}, {"cpow2_a", 0}, {"cpow2_divisor", 1}, {"cpow2_range", 1}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Henon, "henon", kHenonParams}, henon},
    {{V::Lozi, "lozi", kLoziParams}, lozi},
    {{V::CliffordJs, "clifford_js", kCliffordParams}, clifford},
    {{V::SvenssonJs, "svensson_js", kSvenssonParams}, svensson},
    {{V::Lissajous, "lissajous", kLissajousParams}, lissajous},
    {{V::Circlesplit, "circlesplit", kCirclesplitParams}, circlesplit},
    {{V::EpispiralWf, "epispiral_wf", kEpispiralWfParams}, epispiralWf},
    {{V::RoseWf, "rose_wf", kRoseWfParams}, roseWf},
    {{V::CloverleafWf, "cloverleaf_wf", kCloverleafWfParams}, cloverleafWf},
    {{V::Juliac, "juliac", kJuliacParams}, juliac},
    {{V::Cpow2, "cpow2", kCpow2Params}, cpow2},
};

} // namespace

std::span<const VariationRow> jwildfireAttractorAndCurveVariations() {
    return kRows;
}

} // namespace qm::flame
