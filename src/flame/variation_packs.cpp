// The variations the field's user packs use most that were missing (JWildfire's example gallery, Fractorium's
// artists' packs, autobrood): hypertile and scry_3D as Fractorium carries them (Source/Ember/Variations02.h,
// Variations05.h), the rest as JWildfire does (src/org/jwildfire/create/tina/variation/*Func.java), each in
// its 2D sense (z = 0 in, z dropped out). Parameter names and defaults are the program's whose formula is
// followed; a parameter it rounds or clamps when it is set is rounded or clamped here, and what it works out
// once before a render is worked out on every call.

#include "flame/jwf_complex.h"
#include "flame/variation_kit.h"

#include <limits>

namespace qm::flame {
namespace {

// Fractorium's Zeps: a divisor that is exactly 0 becomes the smallest double step away from 0.
double fractoriumZeps(double v) {
    return v == 0 ? std::numeric_limits<double>::epsilon() : v;
}

constexpr double kJwfSmallEpsilon = 1e-300; // MathLib.SMALL_EPSILON
constexpr double kJwfEpsilon = 1e-8;        // MathLib.EPSILON

// hypertile (Zueuk's, as Fractorium carries it): the Möbius map of the Poincaré disc that carries the
// {p, q} tiling's central tile onto its neighbour number n. p, q and n are taken as they are (JWildfire
// rounds them; its files hold whole numbers, where the two agree).
Vec2 hypertile(const VariationArgs& a) {
    const double p = a.p[0], q = a.p[1], n = a.p[2];
    const double pa = 2 * kPi / fractoriumZeps(p);
    const double cs = std::cos(pa);
    const double r2 = (1 - cs) / (cs + std::cos(2 * kPi / fractoriumZeps(q))) + 1;
    const double r = r2 > 0 ? 1 / std::sqrt(r2) : 1.0;
    const double re = r * std::cos(n * pa), im = r * std::sin(n * pa);
    const double ta = a.x + re, tb = a.y - im;
    const double tc = re * a.x - im * a.y + 1, td = re * a.y + im * a.x;
    const double vr = a.w / (tc * tc + td * td);
    return {vr * (ta * tc + tb * td), vr * (tb * tc - ta * td)};
}

// scry_3D in the plane: scry's lens, 1/(r·(r² + 1/w)), the weight only inside it (Fractorium's form).
Vec2 scry3D(const VariationArgs& a) {
    const double t = a.r2;
    const double r = 1 / fractoriumZeps(std::sqrt(t) * (t + 1 / fractoriumZeps(a.w)));
    return {a.x * r, a.y * r};
}

// blob3D in the plane: blob's wavy radius, low to high over `waves` waves of θ.
Vec2 blob3D(const VariationArgs& a) {
    const double low = a.p[0], high = a.p[1], waves = a.p[2];
    const double theta = a.theta();
    const double r = a.r * (low + (high - low) * (0.5 + 0.5 * std::sin(waves * theta)));
    return {a.w * std::sin(theta) * r, a.w * std::cos(theta) * r};
}

// bi_linear: linear with x and y swapped.
Vec2 biLinear(const VariationArgs& a) {
    return {a.w * a.y, a.w * a.x};
}

// acosech: Whittaker Courtney's inverse hyperbolic cosecant, acosh(1/z) with its parts swapped, times
// w·2/π, on one of its two branches at random.
Vec2 acosech(const VariationArgs& a) {
    const jwf::JwfComplex z =
        jwf::scaled(jwf::swapped(jwf::complexAcosh(jwf::reciprocal({a.x, a.y}))), a.w * 2 / kPi);
    return a.unit() < 0.5 ? Vec2{z.re, z.im} : Vec2{-z.re, -z.im};
}

// acoth: the inverse hyperbolic cotangent, atanh(1/z) with its parts swapped, times w·2/π.
Vec2 acoth(const VariationArgs& a) {
    const jwf::JwfComplex z =
        jwf::scaled(jwf::swapped(jwf::complexAtanh(jwf::reciprocal({a.x, a.y}))), a.w * 2 / kPi);
    return {z.re, z.im};
}

// target: Michael Faber's rings: the point turned by `even` or `odd` as ln r falls in the first or second
// half of a band of `size`. The weight does not enter (as in JWildfire and Fractorium).
Vec2 target(const VariationArgs& a) {
    const double even = a.p[0], odd = a.p[1], size = a.p[2];
    const double half = 0.5 * size;
    double angle = a.phi();
    double t = std::log(a.r);
    if (t < 0.0) t -= half;
    t = std::fmod(std::fabs(t), size);
    angle += t < half ? even : odd;
    return {a.r * std::cos(angle), a.r * std::sin(angle)};
}

// A point of glynnSim1's small ring: radius1 times a random share from `thickness` to 1, at a random
// angle, about the centre (cx, cy).
Vec2 glynnRingPoint(const VariationArgs& a, double radius1, double thickness, double cx, double cy) {
    const double r = radius1 * (thickness + (1.0 - thickness) * a.unit());
    const double phi = 2.0 * kPi * a.unit();
    return {r * std::cos(phi) + cx, r * std::sin(phi) + cy};
}

// glynnSim1: eralex61's disc of `radius` turned inside out (a share of the points, falling with the
// distance as `contrast`·(radius/r)^|pow|, reflected in its circle), and a ring of `radius1` at angle
// `phi1` (degrees) on its rim that the points inside the disc or the small ring are sent to.
Vec2 glynnSim1(const VariationArgs& a) {
    const double radius = a.p[0], radius1 = a.p[1], phi1 = a.p[2];
    const double thickness = std::clamp(a.p[3], 0.0, 1.0), absPow = std::fabs(a.p[4]),
                 contrast = std::clamp(a.p[5], 0.0, 1.0);
    const double angle = kPi * phi1 / 180.0;
    const double cx = radius * std::cos(angle), cy = radius * std::sin(angle);
    const double alpha = radius / a.r;
    Vec2 v;
    if (a.r < radius) {
        v = glynnRingPoint(a, radius1, thickness, cx, cy);
    } else {
        v = a.unit() > contrast * std::pow(alpha, absPow) ? Vec2{a.x, a.y}
                                                          : Vec2{alpha * alpha * a.x, alpha * alpha * a.y};
        const double dx = v.x - cx, dy = v.y - cy;
        if (dx * dx + dy * dy < radius1 * radius1) v = glynnRingPoint(a, radius1, thickness, cx, cy);
    }
    return {a.w * v.x, a.w * v.y};
}

// glynnSim2: the disc of `radius` turned inside out as in glynnSim1, the points inside it sent to an arc
// of the ring `thickness` wide outside its rim, from angle `phi1` to `phi2` (degrees).
Vec2 glynnSim2(const VariationArgs& a) {
    const double radius = a.p[0], thickness = std::clamp(a.p[1], 0.0, 1.0),
                 contrast = std::clamp(a.p[2], 0.0, 1.0), absPow = std::fabs(a.p[3]);
    const double phi10 = kPi * a.p[4] / 180.0, phi20 = kPi * a.p[5] / 180.0;
    const double gamma = thickness * (2.0 * radius + thickness) / (radius + thickness);
    const double alpha = radius / a.r;
    if (a.r < radius) {
        const double r = radius + thickness - gamma * a.unit();
        const double phi = phi10 + (phi20 - phi10) * a.unit();
        return {a.w * r * std::cos(phi), a.w * r * std::sin(phi)};
    }
    if (a.unit() > contrast * std::pow(alpha, absPow)) return {a.w * a.x, a.w * a.y};
    return {a.w * alpha * alpha * a.x, a.w * alpha * alpha * a.y};
}

// julian3Dx: Xyrus02's julian3D whose angle is taken after an affine map (a ... f) of the point; in the
// plane its z is x/|power|, as JWildfire computes it. power is a whole number (halves away from zero).
Vec2 julian3Dx(const VariationArgs& a) {
    const double power = javaRoundedInt(a.p[0]), dist = a.p[1];
    const double absN = std::fabs(power), cN = (dist / power - 1.0) / 2.0;
    const double z = a.x / absN;
    const double radiusOut = a.w * std::pow(a.r2 + z * z, cN);
    const double tx = a.p[2] * a.x + a.p[3] * a.y + a.p[6];
    const double ty = a.p[4] * a.x + a.p[5] * a.y + a.p[7];
    const double branch = javaInt(a.unit() * absN);
    const double alpha = (std::atan2(ty, tx) + 2 * kPi * branch) / power;
    const double gamma = radiusOut * a.r;
    return {gamma * std::cos(alpha), gamma * std::sin(alpha)};
}

// kaleidoscope: Will Evans's two halves, the plane above and below the x axis each turned (`rotate`,
// and by 45 radians, as written) and pulled apart (`pull`), lined up (`line_up`) and moved (`x`, `y` for
// the upper half). The weight does not enter (as in JWildfire).
Vec2 kaleidoscope(const VariationArgs& a) {
    const double pull = a.p[0], rotate = a.p[1], lineUp = a.p[2], moveX = a.p[3], moveY = a.p[4];
    const double c45 = std::cos(45.0), s45 = std::sin(45.0);
    const double x = ((rotate * a.x) * c45 - a.y * s45 + lineUp) + moveX;
    const double turned = (rotate * a.y) * c45 + a.x * s45;
    const double y = a.y > 0 ? (turned + pull + lineUp) + moveY : turned - pull - lineUp;
    return {x, y};
}

// tancos: Raykoid666's tanh of r² on x and cos of r² on y, over r².
Vec2 tancos(const VariationArgs& a) {
    const double d1 = kJwfSmallEpsilon + a.x * a.x + a.y * a.y;
    const double d2 = a.w / d1;
    return {d2 * (std::tanh(d1) * (2.0 * a.x)), d2 * (std::cos(d1) * (2.0 * a.y))};
}

// petal: Raykoid666's cos x times the cubes of cos x·cos y and sin x·cos y.
Vec2 petal(const VariationArgs& a) {
    const double c = std::cos(a.x);
    const double bx = std::pow(std::cos(a.x) * std::cos(a.y), 3),
                 by = std::pow(std::sin(a.x) * std::cos(a.y), 3);
    return {a.w * c * bx, a.w * c * by};
}

// secq: zephyrtronium's quaternion secant, in the plane (the quaternion x + y·i).
Vec2 secq(const VariationArgs& a) {
    const double absV = std::fabs(a.y);
    const double s = std::sin(-a.x), c = std::cos(-a.x);
    const double sh = std::sinh(absV), ch = std::cosh(absV);
    const double ni = a.w / (a.x * a.x + a.y * a.y);
    const double k = ni * s * sh / absV;
    return {c * ch * ni, -k * a.y};
}

// tanhq: zephyrtronium's quaternion hyperbolic tangent, in the plane, as JWildfire writes it.
Vec2 tanhq(const VariationArgs& a) {
    const double absV = std::fabs(a.y);
    const double sysz = a.y * a.y;
    const double ni = a.w / (a.x * a.x + sysz);
    const double s = std::sin(absV), c = std::cos(absV);
    const double sh = std::sinh(a.x), ch = std::cosh(a.x);
    const double kc = ch * s / absV, kb = sh * s / absV;
    const double stcv = sh * c, ctcv = ch * c;
    return {(stcv * ctcv + kc * kb * sysz) * ni, (-stcv * kb * a.y + kc * a.y * ctcv) * ni};
}

// cardioid: Michael Faber's: the radius √(r² + sin(a·φ) + 1) at the point's own angle φ.
Vec2 cardioid(const VariationArgs& a) {
    const double angle = a.phi();
    const double r = a.w * std::sqrt(a.x * a.x + a.y * a.y + std::sin(angle * a.p[0]) + 1.0);
    return {r * std::cos(angle), r * std::sin(angle)};
}

// layered_spiral: Will Evans's: x·radius turned by the angle r².
Vec2 layeredSpiral(const VariationArgs& a) {
    const double s = a.x * a.p[0];
    const double t = a.x * a.x + a.y * a.y + kJwfEpsilon;
    return {a.w * s * std::cos(t), a.w * s * std::sin(t)};
}

// mcarpet: FracFx's bubble scaled by `x` and `y`, plus a parabola twisted by `twist` and tilted by `tilt`.
Vec2 mcarpet(const VariationArgs& a) {
    const double sx = a.p[0], sy = a.p[1], twist = a.p[2], tilt = a.p[3];
    const double r = a.w / ((a.x * a.x + a.y * a.y) / 4.0 + 1.0);
    return {a.x * r * sx + (1.0 - twist * a.x * a.x + a.y) * a.w, a.y * r * sy + tilt * a.x * a.w};
}

// rotate_z (Fractorium's): the point turned about the z axis by w·π/2, the weight an angle, not a factor.
// In a pre or post stage it is the point itself, as rotate_x and rotate_y are.
Vec2 rotateZ(const VariationArgs& a) {
    const double s = std::sin(a.w * kPi / 2), c = std::cos(a.w * kPi / 2);
    return {s * a.y + c * a.x, c * a.y - s * a.x};
}

// target_sp: target with dark-beam's log spiral: the bands follow tightness·ln r + n_of_sp·(φ + π)/π, and
// the two halves of a band turn by π·twist and by π·twist − π. The weight does not enter.
Vec2 targetSp(const VariationArgs& a) {
    const double twist = a.p[0], spirals = javaInt(a.p[1]), size = a.p[2], tightness = a.p[3];
    const double half = 0.5 * size, rotA = kPi * twist, rotB = -kPi + rotA;
    double angle = a.phi();
    double t = tightness * std::log(a.r) + spirals * (1 / kPi) * (angle + kPi);
    if (t < 0.0) t -= half;
    t = std::fmod(std::fabs(t), size);
    angle += t < half ? rotA : rotB;
    return {a.r * std::cos(angle), a.r * std::sin(angle)};
}

// stwin: the point plus a wave (x² − y²)·sin(2π·distort·(x + y)) over x² + y², of the point shrunk by the
// weight and 0.05, on both coordinates.
Vec2 stwin(const VariationArgs& a) {
    const double distort = a.p[0], offsetXy = a.p[1], offsetX2 = a.p[2], offsetY2 = a.p[3];
    const double x = a.x * a.w * 0.05, y = a.y * a.w * 0.05;
    const double x2 = x * x + offsetX2 * 0.0001, y2 = y * y + offsetY2 * 0.0001;
    double result = (x2 - y2) * std::sin(2 * kPi * distort * (x + y + offsetXy * 0.1));
    double divisor = x2 + y2;
    if (divisor == 0) divisor = 1.0;
    result /= divisor;
    return {a.w * a.x + result, a.w * a.y + result};
}

// sphericalN: spherical of r^dist, turned onto one of floor(power) copies around the origin at random;
// nothing at the origin.
Vec2 sphericalN(const VariationArgs& a) {
    const double power = a.p[0], dist = a.p[1];
    const double r = std::pow(a.r, dist);
    const double copy = javaInt(std::floor(power * a.unit()));
    const double alpha = a.phi() + copy * 2 * kPi / std::floor(power);
    if (!(r > kJwfSmallEpsilon)) return {0, 0};
    return {a.w * std::cos(alpha) / r, a.w * std::sin(alpha) / r};
}

// sigmoid: each coordinate through the logistic curve, steepened by 5·shift (a shift inside (−1, 1) is
// inverted and keeps its sign as the curve's height), between −|w| and |w|.
Vec2 sigmoid(const VariationArgs& a) {
    double ax = 1.0, ay = 1.0, sx = a.p[0], sy = a.p[1];
    if (sx < 1 && sx > -1) {
        if (sx == 0) {
            sx = kJwfSmallEpsilon;
        } else {
            ax = sx < 0 ? -1 : 1;
            sx = 1 / sx;
        }
    }
    if (sy < 1 && sy > -1) {
        if (sy == 0) {
            sy = kJwfSmallEpsilon;
        } else {
            ay = sy < 0 ? -1 : 1;
            sy = 1 / sy;
        }
    }
    sx *= -5;
    sy *= -5;
    const double vv = std::fabs(a.w);
    const double c0 = ax / (1.0 + std::exp(sx * a.x)), c1 = ay / (1.0 + std::exp(sy * a.y));
    return {vv * (2 * (c0 - 0.5)), vv * (2 * (c1 - 0.5))};
}

// heart_wf: a heart curve in degrees of t, t running to 60 over each half of θ (scaled per side, shifted),
// times r, its x scaled by scale_x.
Vec2 heartWf(const VariationArgs& a) {
    const double scaleX = a.p[0], shiftT = a.p[1], scaleLeft = a.p[2], scaleRight = a.p[3];
    constexpr double kTMax = 60.0;
    const double theta = a.theta();
    const bool left = theta < 0;
    const double t =
        std::min((left ? -theta : theta) / kPi * kTMax * (left ? scaleLeft : scaleRight) - shiftT, kTMax);
    const double side = left ? -1.0 : 1.0;
    const double nx = side * 0.001 * (-t * t + 40 * t + 1200) * std::sin(kPi * t / 180.0) * a.r;
    const double ny = -0.001 * (-t * t + 40 * t + 400) * std::cos(kPi * t / 180.0) * a.r;
    return {a.w * nx * scaleX, a.w * ny};
}

// eScale: the point in elliptic coordinates (μ, ν), μ scaled and ν scaled about `angle` and wrapped into
// (−π, π], then back.
Vec2 eScale(const VariationArgs& a) {
    const double scale = a.p[0], angle = a.p[1];
    const auto sqrtSafe = [](double v) { return v <= 0.0 ? 0.0 : std::sqrt(v); };
    const double tmp = a.y * a.y + a.x * a.x + 1.0, tmp2 = 2.0 * a.x;
    const double xmax = std::max((sqrtSafe(tmp + tmp2) + sqrtSafe(tmp - tmp2)) * 0.5, 1.0);
    double mu = std::acosh(xmax);
    const double t = std::clamp(a.x / xmax, -1.0, 1.0);
    double nu = std::acos(t);
    if (a.y < 0.0) nu *= -1.0;
    mu *= scale;
    nu = std::fmod(std::fmod(scale * (nu + kPi + angle), 2 * kPi * scale) - angle - scale * kPi, 2 * kPi);
    if (nu > kPi) nu -= 2 * kPi;
    if (nu < -kPi) nu += 2 * kPi;
    return {a.w * std::cosh(mu) * std::cos(nu), a.w * std::sinh(mu) * std::sin(nu)};
}

// cone: the point sent to the radius w·size2/√(warp·x² + y² + size1) at the angle θ·radius1 plus a random
// whole number below `weight` of π·radius2, its cosine and sine taken of xwave and ywave times it.
Vec2 cone(const VariationArgs& a) {
    const double radius1 = a.p[0], radius2 = a.p[1], size1 = a.p[2], size2 = a.p[3], ywave = a.p[4],
                 xwave = a.p[5], copies = a.p[8];
    const double r = a.w / std::sqrt(a.x * a.x * a.p[7] + a.y * a.y + size1) * size2;
    const double xx = a.theta() * radius1 + kPi * javaInt(copies * a.unit()) * radius2;
    return {r * std::cos(xx * xwave), r * std::sin(xx * ywave)};
}

using V = VariationId;

constexpr VariationParam kHypertileParams[] = {{"hypertile_p", 3}, {"hypertile_q", 7}, {"hypertile_n", 0}};
constexpr VariationParam kBlob3DParams[] = {{"blob3D_low", 0.3}, {"blob3D_high", 1.2}, {"blob3D_waves", 6}};
constexpr VariationParam kTargetParams[] = {{"target_even", 0}, {"target_odd", 0}, {"target_size", 1}};
constexpr VariationParam kGlynnSim1Params[] = {{"glynnSim1_radius", 1}, {"glynnSim1_radius1", 0.1},
                                               {"glynnSim1_phi1", 110}, {"glynnSim1_thickness", 0.1},
                                               {"glynnSim1_pow", 1.5},  {"glynnSim1_contrast", 0.5}};
constexpr VariationParam kGlynnSim2Params[] = {{"glynnSim2_radius", 1},     {"glynnSim2_thickness", 0.1},
                                               {"glynnSim2_contrast", 0.5}, {"glynnSim2_pow", 1.5},
                                               {"glynnSim2_phi1", 110},     {"glynnSim2_phi2", 150}};
constexpr VariationParam kJulian3DxParams[] = {
    {"julian3Dx_power", 2}, {"julian3Dx_dist", 1}, {"julian3Dx_a", 1}, {"julian3Dx_b", 0},
    {"julian3Dx_c", 0},     {"julian3Dx_d", 1},    {"julian3Dx_e", 0}, {"julian3Dx_f", 0}};
constexpr VariationParam kKaleidoscopeParams[] = {{"kaleidoscope_pull", 0},
                                                  {"kaleidoscope_rotate", 1},
                                                  {"kaleidoscope_line_up", 1},
                                                  {"kaleidoscope_x", 0},
                                                  {"kaleidoscope_y", 0}};
constexpr VariationParam kCardioidParams[] = {{"cardioid_a", 1}};
constexpr VariationParam kLayeredSpiralParams[] = {{"layered_spiral_radius", 1}};
constexpr VariationParam kMcarpetParams[] = {
    {"mcarpet_x", 1}, {"mcarpet_y", 0.75}, {"mcarpet_twist", 0.5}, {"mcarpet_tilt", -0.25}};

constexpr VariationParam kTargetSpParams[] = {
    {"target_sp_twist", 0}, {"target_sp_n_of_sp", 1}, {"target_sp_size", 2}, {"target_sp_tightness", 0.625}};
constexpr VariationParam kStwinParams[] = {
    {"stwin_distort", 1}, {"stwin_offset_xy", 0}, {"stwin_offset_x2", 0}, {"stwin_offset_y2", 0}};
constexpr VariationParam kSphericalNParams[] = {{"sphericalN_power", 3}, {"sphericalN_dist", 1}};
constexpr VariationParam kSigmoidParams[] = {{"sigmoid_shiftx", 1}, {"sigmoid_shifty", 1}};
constexpr VariationParam kHeartWfParams[] = {{"heart_wf_scale_x", 1},
                                             {"heart_wf_shift_t", 0},
                                             {"heart_wf_scale_r_left", 1},
                                             {"heart_wf_scale_r_right", 1}};
constexpr VariationParam kEScaleParams[] = {{"eScale_scale", 1}, {"eScale_angle", 0}};
constexpr VariationParam kConeParams[] = {{"cone_radius1", 0.5}, {"cone_radius2", 1}, {"cone_size1", 0.5},
                                          {"cone_size2", 2},     {"cone_ywave", 1},   {"cone_xwave", 1},
                                          {"cone_height", 1},    {"cone_warp", 1},    {"cone_weight", 2}};

const VariationRow kRows[] = {
    {{V::Hypertile, "hypertile", kHypertileParams}, hypertile},
    {{V::Scry3D, "scry_3D", {}}, scry3D},
    {{V::Blob3D, "blob3D", kBlob3DParams}, blob3D},
    {{V::BiLinear, "bi_linear", {}}, biLinear},
    {{V::Acosech, "acosech", {}}, acosech},
    {{V::Acoth, "acoth", {}}, acoth},
    {{V::Target, "target", kTargetParams}, target},
    {{V::GlynnSim1, "glynnSim1", kGlynnSim1Params}, glynnSim1},
    {{V::GlynnSim2, "glynnSim2", kGlynnSim2Params}, glynnSim2},
    {{V::Julian3Dx, "julian3Dx", kJulian3DxParams}, julian3Dx},
    {{V::Kaleidoscope, "kaleidoscope", kKaleidoscopeParams}, kaleidoscope},
    {{V::Tancos, "tancos", {}}, tancos},
    {{V::Petal, "petal", {}}, petal},
    {{V::Secq, "secq", {}}, secq},
    {{V::Tanhq, "tanhq", {}}, tanhq},
    {{V::Cardioid, "cardioid", kCardioidParams}, cardioid},
    {{V::LayeredSpiral, "layered_spiral", kLayeredSpiralParams}, layeredSpiral},
    {{V::Mcarpet, "mcarpet", kMcarpetParams}, mcarpet},
    {{V::RotateZ, "rotate_z", {}}, rotateZ},
    {{V::TargetSp, "target_sp", kTargetSpParams}, targetSp},
    {{V::Stwin, "stwin", kStwinParams}, stwin},
    {{V::SphericalN, "sphericalN", kSphericalNParams}, sphericalN},
    {{V::Sigmoid, "sigmoid", kSigmoidParams}, sigmoid},
    {{V::HeartWf, "heart_wf", kHeartWfParams}, heartWf},
    {{V::EScale, "eScale", kEScaleParams}, eScale},
    {{V::Cone, "cone", kConeParams}, cone},
};

} // namespace

std::span<const VariationRow> userPackVariations() {
    return kRows;
}

} // namespace qm::flame
