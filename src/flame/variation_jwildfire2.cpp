// JWildfire's variations that its demo packs and the Apophysis 7X plugin flames use beyond the common
// ones of variation_jwildfire.cpp: blurs and shapes from Zy0rg's blur package and Michael Faber's lost
// variations, each from its src/org/jwildfire/create/tina/variation/*Func.java, in its 2D sense (z = 0
// in, z dropped out). Parameter names and defaults are JWildfire's; a parameter JWildfire holds as a
// whole number is rounded as JWildfire rounds it (half away from zero), a parameter it clamps when set
// is clamped here. A few JWildfire formulas set the xform's sum instead of adding to it (shredlin);
// Quillmere adds them like every other, which is the same whenever they are the xform's only variation.

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

// JWildfire's Tools.FTOI: the whole number nearest v, halves away from zero; kept a double.
double wholeParam(double v) {
    return std::round(v);
}

// A bell-shaped radius: acos of a uniform number (power 1) or of a power of one, over π, in [0, 1].
Vec2 sineblur(const VariationArgs& a) {
    const double power = std::max(a.p[0], 0.0);
    const double angle = 2.0 * kPi * a.unit();
    const double u = a.unit();
    const double r =
        a.w *
        (power == 1.0 ? std::acos(u * 2.0 - 1.0) : std::acos(std::exp(std::log(u) * power) * 2.0 - 1.0)) /
        kPi;
    return polarPoint(r, angle);
}

// The point drawn out along a line of `length` at `angle` (clamped to [0, 2π] as JWildfire does).
Vec2 blurLinear(const VariationArgs& a) {
    const double length = a.p[0], angle = std::clamp(a.p[1], 0.0, 2.0 * kPi);
    const double r = length * a.unit();
    return {a.w * (a.x + r * std::cos(angle)), a.w * (a.y + r * std::sin(angle))};
}

// A uniform fill of a star of `power` points whose inner corners lie at `range` of the outer ones.
Vec2 starblur(const VariationArgs& a) {
    const double power = wholeParam(a.p[0]), range = a.p[1];
    double alpha = kPi / power;
    const double length = std::sqrt(1.0 + range * range - 2.0 * range * std::cos(alpha));
    alpha = std::asin(std::sin(alpha) * range / length);
    const double f = a.unit() * power * 2.0;
    const double spike = std::trunc(f);
    const double x = (f - spike) * length;
    double z = std::sqrt(1.0 + x * x - 2.0 * x * std::cos(alpha));
    const double turn = 2.0 * kPi / power * std::trunc(spike / 2.0);
    const double bend = std::asin(std::sin(alpha) * x / z);
    const double angle = std::fmod(spike, 2.0) == 0 ? turn + bend : turn - bend;
    z *= std::sqrt(a.unit());
    return polarPoint(a.w * z, angle - kPi / 2.0);
}

// A bell-shaped blur around the point, its spread growing with the distance from the origin to the power
// 2·dist. JWildfire keeps a rolling window of four random numbers for the bell; fresh ones give the same
// distribution.
Vec2 exblur(const VariationArgs& a) {
    const double dist = a.p[0], spread = a.p[1];
    const double ox = a.x - a.p[2], oy = a.y + a.p[3], oz = -a.p[4];
    const double n = ox * ox + oy * oy + oz * oz;
    const double rr = a.w * std::pow(n, dist) * bellRandom(a.random);
    const double theta = std::atan2(oy, ox), phi = std::acos(oz / std::sqrt(n));
    const double u = 2.0 * kPi * a.unit(), v = 2.0 * kPi * a.unit();
    const double sinPhi = std::sin(phi), spreadSinV = spread * std::sin(v);
    return {rr * (sinPhi * std::cos(theta) + spreadSinV * std::cos(u)),
            rr * (sinPhi * std::sin(theta) + spreadSinV * std::sin(u))};
}

// A random point of an epitrochoid (a circle of radius b rolling on one of radius a), t drawn in
// [tmin, tmax] and the whole shifted diagonally by a draw in [ymin, ymax]; ignores the input.
Vec2 spirograph(const VariationArgs& a) {
    const double ra = a.p[0], rb = a.p[1], d = a.p[2], tmin = a.p[3], tmax = a.p[4];
    const double ymin = a.p[5], ymax = a.p[6], c1 = a.p[7], c2 = a.p[8];
    const double t = (tmax - tmin) * a.unit() + tmin;
    const double shift = (ymax - ymin) * a.unit() + ymin;
    const double x = (ra + rb) * std::cos(t) - c1 * std::cos((ra + rb) / rb * t);
    const double y = (ra + rb) * std::sin(t) - c2 * std::sin((ra + rb) / rb * t);
    return {a.w * (x + d * std::cos(t) + shift), a.w * (y + d * std::sin(t) + shift)};
}

// disc turned inside out: the angle picks the radius and the radius the angle, four terms mixed.
Vec2 fdisc(const VariationArgs& a) {
    const double ashift = a.p[0], rshift = a.p[1], xshift = a.p[2], yshift = a.p[3];
    const double term1 = a.p[4], term2 = a.p[5], term3 = a.p[6], term4 = a.p[7];
    const double afactor = 2.0 * kPi / (a.r + ashift);
    const double r = (a.phi() / kPi + rshift) * 0.5;
    const double pr = a.w * r;
    const double prx = pr * std::cos(afactor + xshift), pry = pr * std::sin(afactor + yshift);
    return {term1 * prx + term2 * a.x * prx + term3 * a.x * pr + term4 * a.x,
            term1 * pry + term2 * a.y * pry + term3 * a.y * pr + term4 * a.y};
}

// The epispiral r = 1 / cos(nθ), less `holes`; a thickness spreads it by a random share of itself.
Vec2 epispiral(const VariationArgs& a) {
    const double n = a.p[0], thickness = a.p[1], holes = a.p[2];
    const double theta = a.phi();
    const double d = std::cos(n * theta);
    if (d == 0) return {0, 0};
    double t = -holes;
    if (std::fabs(thickness) > 1e-8)
        t += a.unit() * thickness / d;
    else
        t += 1.0 / d;
    return polarPoint(a.w * t, theta);
}

// One of two square-root branches at random, flipped inside the unit circle.
Vec2 glynnia(const VariationArgs& a) {
    const double half = a.w * std::sqrt(2.0) / 2.0;
    const double side = a.r >= 1.0 ? 1.0 : -1.0;
    if (a.unit() > 0.5) {
        const double d = std::sqrt(a.r + a.x);
        if (d == 0) return {0, 0};
        return {side * half * d, -half / d * a.y};
    }
    const double d = a.r + a.x;
    const double dx = std::sqrt(a.r * (a.y * a.y + d * d));
    if (dx == 0) return {0, 0};
    const double m = a.w / dx;
    return {side * m * d, m * a.y};
}

Vec2 wdisc(const VariationArgs& a) {
    double angle = kPi / (a.r + 1.0);
    const double r = a.phi() / kPi;
    if (r > 0.0) angle = kPi - angle;
    return polarPoint(a.w * r, angle);
}

// spherical on the right half-plane, linear on the left.
Vec2 twoface(const VariationArgs& a) {
    const double m = a.x > 0.0 ? a.w / a.r2 : a.w;
    return {m * a.x, m * a.y};
}

// The plane cut into strips `distance` apart, each shrunk to `width` of itself (width clamped to
// [-1, 1] as JWildfire does).
Vec2 shredlin(const VariationArgs& a) {
    const double xd = a.p[0], xw = std::clamp(a.p[1], -1.0, 1.0);
    const double yd = a.p[2], yw = std::clamp(a.p[3], -1.0, 1.0);
    const auto shred = [](double v, double distance, double width) {
        const double range = v / distance, whole = std::trunc(range);
        const double side = v < 0 ? 1.0 : 0.0;
        return distance * ((range - whole) * width + whole + (0.5 - side) * (1.0 - width));
    };
    return {a.w * shred(a.x, xd, xw), a.w * shred(a.y, yd, yw)};
}

// julian of polar coordinates (even parity) or of the point itself (odd parity), mapped back.
Vec2 npolar(const VariationArgs& a) {
    const double parity = wholeParam(a.p[0]), n = wholeParam(a.p[1]);
    const double nnz = n == 0 ? 1.0 : n;
    const double vvar = a.w / kPi, vvar2 = vvar * 0.5;
    const bool odd = std::fmod(std::fabs(parity), 2.0) == 1.0;
    const double x = odd ? a.x : vvar * std::atan2(a.x, a.y);
    const double y = odd ? a.y : vvar2 * std::log(a.r2);
    const double k = randomIndex(a.random, std::fabs(nnz));
    const double angle = (std::atan2(y, x) + 2.0 * kPi * k) / nnz;
    const double r = a.w * std::pow(x * x + y * y, 1.0 / nnz / 2.0) * (odd ? parity : 1.0);
    const double c = r * std::cos(angle), s = r * std::sin(angle);
    if (odd) return {c, s};
    return {vvar2 * std::log(c * c + s * s), vvar * std::atan2(c, s)};
}

constexpr VariationParam kSineblurParams[] = {{"sineblur_power", 1}};
constexpr VariationParam kBlurLinearParams[] = {{"blur_linear_length", 1}, {"blur_linear_angle", 0.5}};
constexpr VariationParam kStarblurParams[] = {{"starblur_power", 5},
                                              {"starblur_range", 0.40162283177245455973959534526548}};
constexpr VariationParam kExblurParams[] = {{"exblur_dist", 0.5},
                                            {"exblur_r", 0.25},
                                            {"exblur_x_origin", 0},
                                            {"exblur_y_origin", 0},
                                            {"exblur_z_origin", 0}};
constexpr VariationParam kSpirographParams[] = {
    {"spirograph_a", 3},     {"spirograph_b", 2},    {"spirograph_d", 0},
    {"spirograph_tmin", -1}, {"spirograph_tmax", 1}, {"spirograph_ymin", -1},
    {"spirograph_ymax", 1},  {"spirograph_c1", 0},   {"spirograph_c2", 0}};
constexpr VariationParam kFdiscParams[] = {{"fdisc_ashift", 1}, {"fdisc_rshift", 1}, {"fdisc_xshift", 0},
                                           {"fdisc_yshift", 0}, {"fdisc_term1", 1},  {"fdisc_term2", 0},
                                           {"fdisc_term3", 0},  {"fdisc_term4", 0}};
constexpr VariationParam kEpispiralParams[] = {
    {"epispiral_n", 6}, {"epispiral_thickness", 0}, {"epispiral_holes", 1}};
constexpr VariationParam kShredlinParams[] = {
    {"shredlin_xdistance", 1}, {"shredlin_xwidth", 0.5}, {"shredlin_ydistance", 1}, {"shredlin_ywidth", 0.5}};
constexpr VariationParam kNpolarParams[] = {{"npolar_parity", 0}, {"npolar_n", 1}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Sineblur, "sineblur", kSineblurParams}, sineblur},
    {{V::BlurLinear, "blur_linear", kBlurLinearParams}, blurLinear},
    {{V::Starblur, "starblur", kStarblurParams}, starblur},
    {{V::Exblur, "exblur", kExblurParams}, exblur},
    {{V::Spirograph, "spirograph", kSpirographParams}, spirograph},
    {{V::Fdisc, "fdisc", kFdiscParams}, fdisc},
    {{V::Epispiral, "epispiral", kEpispiralParams}, epispiral},
    {{V::Glynnia, "glynnia", {}}, glynnia},
    {{V::Wdisc, "wdisc", {}}, wdisc},
    {{V::Twoface, "twoface", {}}, twoface},
    {{V::Shredlin, "shredlin", kShredlinParams}, shredlin},
    {{V::Npolar, "npolar", kNpolarParams}, npolar},
};

} // namespace

std::span<const VariationRow> jwildfireBlurAndShapeVariations() {
    return kRows;
}

} // namespace qm::flame
