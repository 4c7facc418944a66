// The long tail of JWildfire's variations that its users' flames use (JWildfire's example gallery and the
// autobrood pack), as JWildfire has them (src/org/jwildfire/create/tina/variation/*Func.java: transform,
// init and setParameter), each in its 2D sense (z = 0 in, z dropped out). A parameter JWildfire rounds or
// clamps when it is set is rounded or clamped here, and what it works out in init() is worked out on every
// call. Where JWildfire keeps state in the variation between calls, the comment says what is done instead.

#include "flame/jwf_complex.h"
#include "flame/shader_kit.h"
#include "flame/variation_kit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace qm::flame {
namespace {

using glsl::vec2;

constexpr double kJwfSmallEpsilon = 1e-300; // MathLib.SMALL_EPSILON

// Tools.FTOI held to [lo, hi] (JWildfire's limitIntVal of a rounded parameter).
double roundedParam(double v, double lo, double hi) {
    return std::clamp(javaRoundedInt(v), lo, hi);
}

// Java's Math.round(double): the long nearest v, halves up, NaN 0, saturating.
std::int64_t javaLongRound(double v) {
    if (v != v) return 0;
    const double r = std::floor(v + 0.5);
    if (r >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(r);
}

// Java's (int) of a long: its low 32 bits.
std::int32_t javaIntOfLong(std::int64_t v) {
    return std::int32_t(std::uint32_t(std::uint64_t(v)));
}

// blur_square: JWildfire's other name for square, the unit square's uniform blur (x drawn first).
Vec2 blurSquare(const VariationArgs& a) {
    const double x = a.unit() - 0.5;
    return {a.w * x, a.w * (a.unit() - 0.5)};
}

// bubble_wf: bubble's plane part; JWildfire puts the point on one side of the sphere or the other by a
// coin it throws for z, which the plane drops.
Vec2 bubbleWf(const VariationArgs& a) {
    const double r = (a.x * a.x + a.y * a.y) / 4.0 + 1.0;
    const double t = a.w / r;
    return {t * a.x, t * a.y};
}

// acosh: Whittaker Courtney's inverse hyperbolic cosine, times w·2/π, on one branch or its negative by a
// coin.
Vec2 acosh(const VariationArgs& a) {
    const jwf::JwfComplex z = jwf::scaled(jwf::complexAcosh({a.x, a.y}), a.w * 2 / kPi);
    return a.unit() < 0.5 ? Vec2{z.re, z.im} : Vec2{-z.re, -z.im};
}

// pTransform: the point in polar form, its log-radius (use_log 1) or radius (0) divided by a whole power
// of at least 1, moved by `move`, and by ±`split` on the right and left halves; its angle turned by
// `rotate`.
Vec2 pTransform(const VariationArgs& a) {
    const double rotate = a.p[0], power = roundedParam(a.p[1], 1, 2147483647.0), move = a.p[2],
                 split = a.p[3];
    const bool useLog = roundedParam(a.p[4], 0, 1) != 0;
    double rho = (useLog ? std::log(a.r) : a.r) / power + move;
    const double theta = a.phi() + rotate;
    rho += a.x >= 0.0 ? split : -split;
    if (useLog) rho = std::exp(rho);
    return {a.w * rho * std::cos(theta), a.w * rho * std::sin(theta)};
}

// joukowski: Jesus Sosa's Joukowski map z + P1²/z of the point moved by (−P2, 0.2), or with `inverse`
// its inverse: of the two roots z/2 ± √(z²/4 − P1²), moved back, the larger one.
Vec2 joukowski(const VariationArgs& a) {
    const double p1 = a.p[0], p2 = a.p[1];
    const bool inverse = javaInt(glsl::limitValue(a.p[2], 0, 1)) != 0;
    const vec2 z0{-p2, 0.2};
    const vec2 z{a.x, a.y};
    if (!inverse) {
        const vec2 s = z + z0;
        const double d = glsl::dot(s, s);
        const vec2 q = vec2{p1 * p1 * s.x, -p1 * p1 * s.y} / d;
        const vec2 v = s + q;
        return {a.w * v.x, a.w * v.y};
    }
    const vec2 zz{z.x * z.x - z.y * z.y, z.x * z.y + z.y * z.x};
    const vec2 inner = zz / 4.0 - vec2{p1 * p1, 0.0};
    const double m = glsl::length(inner);
    const vec2 halves = vec2{m + inner.x, m - inner.x} * 0.5;
    const vec2 root = vec2{std::sqrt(halves.x), std::sqrt(halves.y)} * vec2{1.0, glsl::sign(inner.y)};
    const vec2 r1 = z / 2.0 + root - z0, r2 = z / 2.0 - root - z0;
    const vec2 v = glsl::length(r1) > glsl::length(r2) ? r1 : r2;
    return {a.w * v.x, a.w * v.y};
}

// loonie2: dark-beam's loonie inside a polygon of `sides` (1 to 50) sides bent to a star by `star` and
// rounded to a circle by `circle` (both −1 to 1): inside the shape the point is pushed out as loonie
// pushes it, outside it stays.
Vec2 loonie2(const VariationArgs& a) {
    const double sides = roundedParam(a.p[0], 1, 50), star = glsl::limitValue(a.p[1], -1, 1),
                 circle = glsl::limitValue(a.p[2], -1, 1);
    const double sqrvvar = a.w * a.w;
    const double sina = std::sin(2 * kPi / sides), cosa = std::cos(2 * kPi / sides);
    const double sins = std::sin(-kPi / 2 * star), coss = std::cos(-kPi / 2 * star);
    const double sinc = std::sin(kPi / 2 * circle), cosc = std::cos(kPi / 2 * circle);
    double xrt = a.x, yrt = a.y;
    double r2 = xrt * coss + std::fabs(yrt) * sins;
    const double radius = std::sqrt(xrt * xrt + yrt * yrt);
    int i = 0;
    for (; i < int(sides) - 1; ++i) {
        const double swp = xrt * cosa - yrt * sina;
        yrt = xrt * sina + yrt * cosa;
        xrt = swp;
        r2 = glsl::javaMax(r2, xrt * coss + std::fabs(yrt) * sins);
    }
    r2 = r2 * cosc + radius * sinc;
    r2 = i > 1 ? r2 * r2 : std::fabs(r2) * r2;
    double r = a.w;
    if (r2 > 0 && r2 < sqrvvar)
        r = a.w * std::sqrt(std::fabs(sqrvvar / r2 - 1.0));
    else if (r2 < 0)
        r = a.w / std::sqrt(std::fabs(sqrvvar / r2) - 1.0);
    return {r * a.x, r * a.y};
}

// asteria: dark-beam's: the weighted point stays where it lies outside the unit disc, and (with chance
// 0.65) where it lies inside both the disc and the unit discs about (±1, ±1); elsewhere it is bent onto
// the four-pointed star, in a frame turned by alpha half turns.
Vec2 asteria(const VariationArgs& a) {
    const double sina = std::sin(kPi * a.p[0]), cosa = std::cos(kPi * a.p[0]);
    const double x0 = a.w * a.x, y0 = a.w * a.y;
    const double r = x0 * x0 + y0 * y0;
    const double xx = (std::fabs(x0) - 1.0) * (std::fabs(x0) - 1.0),
                 yy = (std::fabs(y0) - 1.0) * (std::fabs(y0) - 1.0);
    const double r2 = std::sqrt(yy + xx);
    bool in1 = r < 1.0;
    const bool out2 = r2 < 1.0;
    in1 = in1 && out2 ? a.unit() > 0.35 : !in1;
    if (in1) return {x0, y0};
    const double tx = x0 * cosa - y0 * sina, ty = x0 * sina + y0 * cosa;
    const double bent = 1.0 - std::fabs(ty);
    const double nx = tx / std::sqrt(1.0 - ty * ty) * (1.0 - std::sqrt(1.0 - bent * bent));
    return {nx * cosa + ty * sina, -nx * sina + ty * cosa};
}

// cut_tileillusion: Jesus Sosa's cut of a board of tiles whose rows are squeezed by x + 0.1·sin(1.6x)
// and slid by `time` (left and right in turn), `zoom` (0.1 to 50) rows to a unit: the point after the
// pre-transform (mode 0) or a uniform point of [−0.5, 0.5)² (mode 1, x drawn first) is kept on the dark
// tiles (the light ones with `invert`), times the weight. JWildfire hides the other points (not plotted):
// here they are bad points, dropped. JWildfire sets the xform's point to the value instead of adding to
// it; as a sum of variations here it adds, the same where it is the xform's only variation.
double tileRowOf(double x) {
    return x + 0.1 * std::sin(1.6 * x);
}
double tileRowInverse(double x0, double x1, double y) {
    double y0 = tileRowOf(x0), y1 = tileRowOf(x1);
    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    double xn = 0;
    for (int i = 0; i < 20; ++i) {
        xn = x0 + (x1 - x0) / (y1 - y0) * (y - y0);
        const double yn = tileRowOf(xn);
        if (yn > y) {
            x1 = xn;
            y1 = yn;
        } else {
            x0 = xn;
            y0 = yn;
        }
    }
    return xn;
}
Vec2 cutTileIllusion(const VariationArgs& a) {
    const double time = a.p[0], mode = javaInt(glsl::limitValue(a.p[1], 0, 1)),
                 zoom = glsl::limitValue(a.p[2], 0.1, 50.0), invert = javaInt(glsl::limitValue(a.p[3], 0, 1));
    double x = a.x, y = a.y;
    if (mode != 0) {
        x = a.unit() - 0.5;
        y = a.unit() - 0.5;
    }
    vec2 uv{x * zoom, y * zoom};
    const double row = std::floor(tileRowOf(uv.y));
    const double y0 = tileRowInverse(uv.y - 3.0, uv.y, row), y1 = tileRowInverse(uv.y, uv.y + 3.0, row + 1.0);
    uv.y = tileRowOf(uv.y);
    uv.x /= y1 - y0;
    const double s = glsl::mod(std::floor(uv.y), 2.0);
    double colour = 0.0;
    if (glsl::fract(uv.y) > 0.05) {
        uv.x += time * glsl::sign(s - 0.5);
        colour = glsl::mod(std::floor(uv.x) + std::floor(uv.y), 2.0);
    }
    const bool hidden = invert == 0 ? colour == 0.0 : colour > 0.0;
    if (hidden) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    return {a.w * x, a.w * y};
}

// truchet: Truchet tiles of two quarter arcs (superellipse arcs of `exponent`, 0.001 to 2, `arc_width`
// 0.001 to 1 wide) on the unit grid turned by `rotation`, each tile flipped or not by a hash of its cell
// and `seed` (extended 1: a slower hash, iterated up to 1000 times); a point on an arc is kept, `size`
// (0.001 to 10) times, once for each arc it lies on. The weight only divides the grid's scale, as in
// JWildfire. With direct_color 1 the point's colour becomes its distance along the arc.
Vec2 truchet(const VariationArgs& a) {
    const bool extended = roundedParam(a.p[0], 0, 1) == 1;
    const double n = std::clamp(a.p[1], 0.001, 2.0), width = std::clamp(a.p[2], 0.001, 1.0), tdeg = a.p[3],
                 size = std::clamp(a.p[4], 0.001, 10.0);
    const bool directColour = roundedParam(a.p[6], 0, 1) == 1;
    const double onen = 1.0 / n;
    double seed = std::fabs(a.p[5]);
    const double seed2 =
        std::sqrt(seed + seed / 2 + kJwfSmallEpsilon) / (seed * 0.5 + kJwfSmallEpsilon) * 0.25;
    const double rmax = 0.5 * (std::pow(2.0, 1.0 / n) - 1.0) * width;
    const double scale = (std::cos(-tdeg) - std::sin(-tdeg)) / a.w;
    constexpr double kModBase = 65535.0, kMultiplier = 32747.0, kOffset = 12345.0;
    double x = a.x * scale, y = a.y * scale;
    const double fx = x - double(javaIntOfLong(javaLongRound(x))),
                 fy = y - double(javaIntOfLong(javaLongRound(y)));
    x = fx < 0.0 ? 1.0 + fx : fx;
    y = fy < 0.0 ? 1.0 + fy : fy;
    double tiletype = 0.0;
    if (seed == 0.0) {
        tiletype = 0.0;
    } else if (seed == 1.0) {
        tiletype = 1.0;
    } else {
        double randint;
        if (!extended) {
            const double xrand = double(javaLongRound(a.x)) * seed2,
                         yrand = double(javaLongRound(a.y)) * seed2;
            const double niter = xrand + yrand + xrand * yrand;
            randint = (niter + seed) * seed2 / 2.0;
            randint = std::fmod(randint * kMultiplier + kOffset, kModBase);
        } else {
            seed = std::floor(seed);
            const std::int64_t xrand = javaIntOfLong(javaLongRound(a.x)),
                               yrand = javaIntOfLong(javaLongRound(a.y));
            double niter = std::fabs(double(javaIntOfLong(xrand + yrand + xrand * yrand)));
            niter = std::min(niter, 1000.0);
            randint = seed + niter;
            for (int i = 0; i < int(niter); ++i)
                randint = std::fmod(randint * kMultiplier + kOffset, kModBase);
        }
        tiletype = std::fmod(randint, 2.0);
    }
    const auto arc = [n, onen](double u, double v) {
        return std::pow(std::pow(std::fabs(u), n) + std::pow(std::fabs(v), n), onen);
    };
    const bool firstKind = extended ? tiletype == 1.0 : tiletype < 1.0;
    const double r0 = firstKind ? arc(x, y) : arc(x - 1.0, y);
    const double r1 = firstKind ? arc(x - 1.0, y - 1.0) : arc(x, y - 1.0);
    const double px = size * (x + std::floor(a.x)), py = size * (y + std::floor(a.y));
    Vec2 v{0, 0};
    if (std::fabs(r0 - 0.5) / rmax < 1.0) {
        if (directColour && a.colour) *a.colour = std::clamp(r0, 0.0, 1.0);
        v.x += px;
        v.y += py;
    }
    if (std::fabs(r1 - 0.5) / rmax < 1.0) {
        if (directColour && a.colour) *a.colour = std::clamp(1.0 - r1, 0.0, 1.0);
        v.x += px;
        v.y += py;
    }
    return v;
}

using V = VariationId;

constexpr VariationParam kPTransformParams[] = {{"pTransform_rotate", 0.3},
                                                {"pTransform_power", 2},
                                                {"pTransform_move", 0.4},
                                                {"pTransform_split", 0},
                                                {"pTransform_use_log", 1}};
constexpr VariationParam kJoukowskiParams[] = {
    {"joukowski_P1", 2.5}, {"joukowski_P2", 0}, {"joukowski_inverse", 0}};
constexpr VariationParam kLoonie2Params[] = {
    {"loonie2_sides", 4}, {"loonie2_star", 0.15}, {"loonie2_circle", 0.25}};
constexpr VariationParam kAsteriaParams[] = {{"asteria_alpha", 0}};
constexpr VariationParam kCutTileIllusionParams[] = {{"cut_tileillusion_time", 0},
                                                     {"cut_tileillusion_mode", 1},
                                                     {"cut_tileillusion_zoom", 15},
                                                     {"cut_tileillusion_invert", 0}};
constexpr VariationParam kTruchetParams[] = {
    {"truchet_extended", 0}, {"truchet_exponent", 2}, {"truchet_arc_width", 0.5}, {"truchet_rotation", 0},
    {"truchet_size", 1},     {"truchet_seed", 50},    {"truchet_direct_color", 0}};

const VariationRow kRows[] = {
    {{V::BlurSquare, "blur_square", {}}, blurSquare},
    {{V::BubbleWf, "bubble_wf", {}}, bubbleWf},
    {{V::Acosh, "acosh", {}}, acosh},
    {{V::PTransform, "pTransform", kPTransformParams}, pTransform},
    {{V::Joukowski, "joukowski", kJoukowskiParams}, joukowski},
    {{V::Loonie2, "loonie2", kLoonie2Params}, loonie2},
    {{V::Asteria, "asteria", kAsteriaParams}, asteria},
    {{V::CutTileIllusion, "cut_tileillusion", kCutTileIllusionParams}, cutTileIllusion},
    {{V::Truchet, "truchet", kTruchetParams}, truchet},
};

} // namespace

std::span<const VariationRow> jwildfireUserTailVariations() {
    return kRows;
}

} // namespace qm::flame
