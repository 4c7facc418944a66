// More of JWildfire's long tail: circlize2, cpow3, cpow3_wf, minkowskope, Jesus Sosa's small iterated maps
// (woggle_js, sattractor_js, wallpaper_js, harmonograph_js), eMotion, lazyTravis, butterfly_fay,
// glitchy1, checkerboard_wf, rhodonea, scrambly, pixel_flow, xtrb and tqmirror, each from its
// src/org/jwildfire/create/tina/variation/*Func.java, in its 2D sense. Parameter names and defaults are
// JWildfire's; a parameter JWildfire converts to a Java int when it is set is converted here (toward
// zero, NaN to 0), and what it works out once in init() is worked out on every call.

#include "flame/variation_kit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace qm::flame {
namespace {

// Java's Math.round for the values it can meet here: halves up, NaN to 0 (infinities stay infinite).
double javaRound(double v) {
    return v != v ? 0.0 : std::floor(v + 0.5);
}

// circlize2: Michael Faber's square-to-circle map: the point's square ring (its larger coordinate) becomes
// a circle of that radius plus `hole`, the way round the square the angle.
Vec2 circlize2(const VariationArgs& a) {
    const double hole = a.p[0];
    const double absX = std::fabs(a.x), absY = std::fabs(a.y);
    double side, perimeter;
    if (absX >= absY) {
        perimeter = a.x >= absY ? absX + a.y : 5.0 * absX - a.y;
        side = absX;
    } else {
        perimeter = a.y >= absX ? 3.0 * absY - a.x : 7.0 * absY + a.x;
        side = absY;
    }
    const double r = a.w * (side + hole);
    const double angle = kPi / 4 * perimeter / side - kPi / 4;
    return {r * std::cos(angle), r * std::sin(angle)};
}

// cpow3: Zueuk's complex power z^(c + id) with the branch chosen at random: `r` and `d` the power's log
// spiral, `divisor` roots, `spread` how far the branches reach.
Vec2 cpow3(const VariationArgs& a) {
    const double r = a.p[0], d = a.p[1], divisor = a.p[2] == 0 ? 1.0 : a.p[2], spread = a.p[3];
    const double ang = 2.0 * kPi / divisor;
    const double pa = std::atan2((d < 0 ? -std::log(-d) : std::log(d)) * r, 2.0 * kPi);
    const double tc = std::cos(pa) * r * std::cos(pa) / divisor;
    const double td = std::cos(pa) * r * std::sin(pa) / divisor;
    const double coeff = td == 0 ? 0.0 : -0.095 * spread / td;
    double angle = a.phi();
    if (angle < 0) angle += 2.0 * kPi;
    if (std::cos(angle / 2) < a.unit() * 2.0 - 1.0) angle -= 2.0 * kPi;
    const double turn = a.unit() < 0.5 ? 2.0 * kPi : -2.0 * kPi;
    angle += turn * javaRound(std::log(a.unit()) * coeff);
    const double lnr2 = std::log(a.r2);
    const double radius = a.w * std::exp(tc / 2.0 * lnr2 - td * angle);
    const double th = tc * angle + td / 2.0 * lnr2 + ang * std::floor(divisor * a.unit());
    return {radius * std::cos(th), radius * std::sin(th)};
}

// cpow3_wf: Cozyg's variant of cpow2 with a second, continuous spread of the angle (`spread2` about
// `offset2`). JWildfire multiplies the angle's terms where cpow2 adds them; so does this.
Vec2 cpow3Wf(const VariationArgs& a) {
    const double r = a.p[0], pa = a.p[1], divisor = a.p[2], spread = a.p[3], discreteSpread = a.p[4],
                 spread2 = a.p[5], offset2 = a.p[6];
    const double ang = 2.0 * kPi / divisor;
    const double c = r * std::cos(kPi / 2 * pa) / divisor, d = r * std::sin(kPi / 2 * pa) / divisor;
    double angle = a.phi();
    double n = a.unit() * spread;
    if (discreteSpread >= 1.0) n = javaInt(n);
    if (angle < 0) n += 1;
    angle += 2.0 * kPi * n;
    if (std::cos(angle * (0.5 / spread)) < a.unit() * 2.0 - 1.0) angle -= 2.0 * kPi * spread;
    const double lnr2 = std::log(a.r2);
    const double radius = a.w * std::exp(c / 2 * lnr2 - d * angle);
    const double th = c * angle * (d / 2) * lnr2 * ang * (a.unit() * spread2 + offset2);
    return {radius * std::cos(th), radius * std::sin(th)};
}

// ---------------------------------------------------------------------------------------------------
// minkowskope: DarkBeam's oscilloscope drawn with Minkowski's question-mark function in place of the
// cosine: inside the wave the point is mirrored through the origin, outside it stays.

double minkowskiQuestionMark(double x) {
    double p = 0, q = 1, r = 1, s = 1, d = 1, y = 0;
    for (int i = 0; i < 20; ++i) {
        d *= 0.5;
        const double m = p + r, n = q + s;
        if (x < m / n) {
            r = m, s = n;
        } else {
            y += d, p = m, q = n;
        }
    }
    return y + d;
}

double minkowskiSine(double x, bool altWave) {
    const double lp = std::fmod(std::fabs(x), 4.0);
    double p = std::fmod(std::fabs(x), 2.0);
    if (p > 1.0) p = 2.0 - p; // a triangle wave
    const double mink = altWave ? minkowskiQuestionMark(p) - p : minkowskiQuestionMark(p);
    return ((lp < 2.0) != (x > 0)) ? mink : -mink;
}

Vec2 minkowskope(const VariationArgs& a) {
    constexpr double kJwfEpsilon = 1e-8; // JWildfire's MathLib.EPSILON
    const double separation = a.p[0], frequencyX = a.p[1], frequencyY = a.p[2], amplitude = a.p[3],
                 perturbation = a.p[4], damping = a.p[5];
    const bool altWave = frequencyX <= 0.0;
    const double pt = perturbation * minkowskiSine(0.5 * frequencyY * a.y, altWave);
    const double wave = minkowskiSine(0.5 * frequencyX * a.x + pt - 1.0, altWave);
    const double t = std::fabs(damping) <= kJwfEpsilon
                         ? amplitude * wave + separation
                         : amplitude * std::exp(-std::fabs(a.x) * damping) * wave + separation;
    const double sign = std::fabs(a.y) <= t ? -1.0 : 1.0;
    return {sign * a.w * a.x, sign * a.w * a.y};
}

// ---------------------------------------------------------------------------------------------------
// Jesus Sosa's maps after Paul Bourke's pages: each call applies one of a small iterated function
// system's maps, chosen at random.

// The number of maps of woggle_js and sattractor_js: `m` as a Java int, kept in [2, 12].
double mapCount(double m) {
    return std::clamp(javaInt(m), 2.0, 12.0);
}

// woggle_js: Roger Bagula's woggle: m similarities about the m-th roots of unity, alternately mirrored,
// with a shear that grows towards the origin.
Vec2 woggleJs(const VariationArgs& a) {
    const double m = mapCount(a.p[0]);
    const double r = std::sqrt(1.25) * std::sqrt(m);
    const double c = javaInt(m * a.unit());
    const double ra = 1.0 / (std::sqrt(3.0) * std::sqrt(a.x * a.x + a.y * a.y));
    const double cx = std::cos(2.0 * kPi * c / m), cy = std::sin(2.0 * kPi * c / m);
    const double mirror = std::fmod(c, 2.0) == 0 ? -1.0 : 1.0;
    const double x = mirror * a.x / r + ra * a.y / r + cx;
    const double y = -ra * a.x / r + mirror * a.y / r + cy;
    return {a.w * x, a.w * y};
}

// sattractor_js: half the time the point halved towards one of m points on the unit circle, else a
// quadratic map turned by that point's angle; both halved.
Vec2 sattractorJs(const VariationArgs& a) {
    const double m = mapCount(a.p[0]);
    const double l = javaInt(a.unit() * m) + 1;
    const double ca = std::cos(2.0 * kPi * l / m), sb = std::sin(2.0 * kPi * l / m);
    double x, y;
    if (a.unit() < 0.5) {
        x = a.x / 2.0 + ca;
        y = a.y / 2.0 + sb;
    } else {
        x = a.x * ca + a.y * sb + a.x * a.x * sb;
        y = a.y * ca - a.x * sb + a.x * a.x * ca;
    }
    return {a.w * x / 2.0, a.w * y / 2.0};
}

// wallpaper_js: Barry Martin's hopalong step, (y − sign(x)·√|b·x − c|, a − x), half the time, else the
// point itself; neither weighted. (JWildfire's sign is that of x cut to a whole number; the other half
// writes the point over the sum instead of adding it.)
Vec2 wallpaperJs(const VariationArgs& a) {
    const double pa = a.p[0], pb = a.p[1], pc = a.p[2];
    if (a.unit() < 0.5) {
        const double whole = javaInt(a.x);
        const double sign = whole > 0 ? 1.0 : whole < 0 ? -1.0 : 0.0;
        return {a.y - sign * std::sqrt(std::fabs(pb * a.x - pc)), pa - a.x};
    }
    return {a.x, a.y};
}

// harmonograph_js: a random moment t in [0, time) of a harmonograph: two damped pendulums for each axis,
// a·sin(f·t + p°)·e^(−d·t). Ignores the point. JWildfire's `seed` only chose the other parameters when the
// flame was made (files hold them), so it is kept and not used; whole-number parameters are Java ints.
double pendulums(double t, double a1, double f1, double p1, double d1, double a2, double f2, double p2,
                 double d2) {
    return a1 * std::sin(t * f1 + p1 * kPi / 180.0) * std::exp(-d1 * t) +
           a2 * std::sin(t * f2 + p2 * kPi / 180.0) * std::exp(-d2 * t);
}

Vec2 harmonographJs(const VariationArgs& a) {
    const double time = javaInt(a.p[1]);
    const double t = a.unit() * time;
    const double* q = a.p + 2; // a1 f1 p1 d1 a2 f2 p2 d2 a3 f3 p3 d3 a4 f4 p4 d4
    const double x =
        pendulums(t, javaInt(q[0]), q[1], javaInt(q[2]), q[3], javaInt(q[4]), q[5], javaInt(q[6]), q[7]);
    const double y = pendulums(t, javaInt(q[8]), q[9], javaInt(q[10]) + 90.0, q[11], javaInt(q[12]), q[13],
                               javaInt(q[14]) + 90.0, q[15]);
    return {a.w * x / 180.0, a.w * y / 180.0};
}

// JWildfire's Tools.FTOI (halves away from zero, NaN to 0) clamped to [lo, hi], kept a double.
double jwfWhole(double v, double lo, double hi) {
    return std::clamp(v != v ? 0.0 : std::round(v), lo, hi);
}

// ---------------------------------------------------------------------------------------------------
// eMotion: the point's elliptic coordinates (μ, ν) about the foci ±1, μ moved by `move` (outwards on
// one side of the x axis, inwards on the other, folding back through the segment), ν turned by `rotate`.
Vec2 eMotion(const VariationArgs& a) {
    const double move = a.p[0], rotate = a.p[1];
    const auto sqrtSafe = [](double v) { return v <= 0.0 ? 0.0 : std::sqrt(v); };
    const double tmp = a.y * a.y + a.x * a.x + 1.0, tmp2 = 2.0 * a.x;
    double xmax = (sqrtSafe(tmp + tmp2) + sqrtSafe(tmp - tmp2)) * 0.5;
    if (xmax < 1.0) xmax = 1.0;
    double mu = std::acosh(xmax);
    double nu = std::acos(std::clamp(a.x / xmax, -1.0, 1.0));
    if (a.y < 0.0) nu = -nu;
    mu += nu < 0.0 ? move : -move;
    if (mu <= 0.0) mu = -mu, nu = -nu;
    nu += rotate;
    return {a.w * std::cosh(mu) * std::cos(nu), a.w * std::sinh(mu) * std::sin(nu)};
}

// lazyTravis: Michael Faber's square spinner: the point's square ring (its larger coordinate s) is run
// round by `spin_in` inside the square of the weight's size and by `spin_out` outside it, where the
// ring is pushed out by `space`.
Vec2 lazyTravis(const VariationArgs& a) {
    const double spinIn = 4.0 * a.p[0], spinOut = 4.0 * a.p[1], space = a.p[2];
    const double x = std::fabs(a.x), y = std::fabs(a.y);
    const bool outside = x > a.w || y > a.w;
    const double spin = outside ? spinOut : spinIn;
    double s, p;
    if (x > y) {
        s = x;
        p = a.x > 0.0 ? s + a.y + s * spin : 5.0 * s - a.y + s * spin;
    } else {
        s = y;
        p = a.y > 0.0 ? 3.0 * s - a.x + s * spin : 7.0 * s + a.x + s * spin;
    }
    p = std::fmod(p, s * 8.0);
    if (!outside) {
        if (p <= 2.0 * s) return {a.w * s, -a.w * (s - p)};
        if (p <= 4.0 * s) return {a.w * (3.0 * s - p), a.w * s};
        if (p <= 6.0 * s) return {-a.w * s, a.w * (5.0 * s - p)};
        return {-a.w * (7.0 * s - p), -a.w * s};
    }
    double x2, y2;
    if (p <= 2.0 * s) {
        x2 = s + space;
        y2 = -(s - p);
        y2 += y2 / s * space;
    } else if (p <= 4.0 * s) {
        y2 = s + space;
        x2 = 3.0 * s - p;
        x2 += x2 / s * space;
    } else if (p <= 6.0 * s) {
        x2 = -(s + space);
        y2 = 5.0 * s - p;
        y2 += y2 / s * space;
    } else {
        y2 = -(s + space);
        x2 = -(7.0 * s - p);
        x2 += x2 / s * space;
    }
    return {a.w * x2, a.w * y2};
}

// butterfly_fay: Temple Fay's butterfly curve r = e^cos t − 2 cos 4t − sin^5(t/12) (+ `offset`, halved)
// along t = `cycles` × the point's angle (π² cycles, the closed curve, when 0), `fill` blurring it, the
// point's radius spreading it (`outer_mode` outside the curve, `inner_mode` inside, both the outer one
// when `unified_inner_outer`).
Vec2 butterflyFay(const VariationArgs& a) {
    const double offset = a.p[0];
    const bool unified = a.p[1] != 0;
    const auto mode = [](double v) {
        const double m = javaInt(std::floor(v));
        return m > 5 || m < 0 ? 0.0 : m;
    };
    const double outerMode = mode(a.p[2]), innerMode = mode(a.p[3]);
    const double outerSpread = a.p[4], innerSpread = a.p[5], outerRatio = a.p[6], innerRatio = a.p[7];
    const double spreadSplit = a.p[8], cycles = a.p[9] == 0 ? kPi * kPi : a.p[9], fill = a.p[10];
    const double t = cycles * std::atan2(a.y, a.x);
    const double rin = spreadSplit * std::sqrt(a.x * a.x + a.y * a.y);
    double r = 0.5 * (std::exp(std::cos(t)) - 2 * std::cos(4 * t) - std::pow(std::fabs(std::sin(t / 12)), 5) +
                      offset);
    if (fill != 0) r += fill * (a.unit() - 0.5);
    const double x = r * std::sin(t), y = -r * std::cos(t);
    // The point's coordinates with the signs of the curve's point.
    const double xin = x < 0 ? -std::fabs(a.x) : std::fabs(a.x),
                 yin = y < 0 ? -std::fabs(a.y) : std::fabs(a.y);
    const bool outer = std::fabs(rin) > std::fabs(r) || unified;
    const double m = outer ? outerMode : innerMode;
    const double spread = outer ? outerSpread : innerSpread, ratio = outer ? outerRatio : innerRatio;
    if (m == 1)
        return {a.w * ((rin * spread * ratio) - (spread * ratio) + 1) * x,
                a.w * ((rin * spread) - spread + 1) * y};
    if (m == 2 && outer) return {a.w * (x + spread * ratio * (xin - x)), a.w * (y + spread * (yin - y))};
    if (m == 2) return {a.w * (x - spread * ratio * (x - xin)), a.w * (y - spread * (y - yin))};
    if (m == 3 && outer) return {a.w * (x + spread * ratio * xin), a.w * (y + spread * yin)};
    if (m == 3) return {a.w * (x - spread * ratio * xin), a.w * (y - spread * yin)};
    if (m == 4) return {a.w * (0.5 * rin + spread * ratio) * x, a.w * (0.5 * rin + spread) * y};
    if (m == 5) return {a.w * (x + spread * ratio * a.x), a.w * (y + spread * a.y)};
    return {a.w * x, a.w * y};
}

// ---------------------------------------------------------------------------------------------------
// glitchy1: bezo97's mix of lazysensen and pixel_flow: the point mirrored in every n-th band of
// `scale_x` (and y) about `shift_x`, then scaled by a hash of the blocks it falls in along three
// directions (u, and v and w at ±`angle`), so that rectangles of random lengths appear. The hash is
// Bob Jenkins's 32-bit integer hash in Java's wrapping int arithmetic.

std::int32_t wrapAdd(std::int32_t p, std::int32_t q) {
    return std::int32_t(std::uint32_t(p) + std::uint32_t(q));
}

std::int32_t wrapMul(std::int32_t p, std::int32_t q) {
    return std::int32_t(std::uint32_t(p) * std::uint32_t(q));
}

double jenkinsHash(std::int32_t v) {
    v = (v ^ 61) ^ (v >> 16);
    v = wrapAdd(v, std::int32_t(std::uint32_t(v) << 3));
    v = v ^ (v >> 4);
    v = wrapMul(v, 0x27d4eb2d);
    v = v ^ (v >> 15);
    return double(v) / 2147483647.0;
}

// A coordinate mirrored about `shift` in every n-th band of width 1/`scale`, the last of each n (the first
// below the shift).
double mirroredInBands(double v, double scale, double shift, double n) {
    if (scale == 0.0) return v;
    const double band = javaInt(std::floor((v - shift) * scale));
    const double phase = std::fmod(band, n);
    return (band >= 0 ? phase == n - 1 : phase == 0) ? 2 * shift - v : v;
}

// The block a coordinate falls in, moved by up to two blocks at random from its own hash.
std::int32_t hashedBlock(double v, std::int32_t seed) {
    const auto block = std::int32_t(javaInt(std::floor(v)));
    return std::int32_t(javaInt(block + (2.0 - 4.0 * jenkinsHash(wrapAdd(wrapMul(block, seed), 1)))));
}

Vec2 glitchy1(const VariationArgs& a) {
    const double scaleX = a.p[0], shiftX = a.p[1], nx = jwfWhole(a.p[2], 1, 100);
    const double scaleY = a.p[3], shiftY = a.p[4], ny = jwfWhole(a.p[5], 1, 100);
    const double width = a.p[9];
    const auto seed = std::int32_t(jwfWhole(a.p[10], -2147483648.0, 2147483647.0));
    const double angle = a.p[11] * kPi / 180.0, pu = a.p[12], pv = a.p[13], pw = a.p[14];
    const double h = std::sin(angle), k = std::cos(angle);
    const double x = mirroredInBands(a.x, scaleX, shiftX, nx), y = mirroredInBands(a.y, scaleY, shiftY, ny);
    const double uu = pu * a.x;
    const double vv = pv * (k * uu + h * a.y), ww = pw * (k * uu - h * a.y);
    const std::int32_t bu = hashedBlock(uu * width, seed), bv = hashedBlock(vv * width, seed),
                       bw = hashedBlock(ww * width, seed);
    const std::int32_t sum = wrapAdd(bu, bv);
    const double length = jenkinsHash(wrapAdd(sum, wrapMul(bw, wrapMul(seed, -1)))) +
                          jenkinsHash(wrapAdd(sum, wrapMul(bw, seed) / 2));
    return {a.w * x * length, a.w * y * length};
}

// ---------------------------------------------------------------------------------------------------
// checkerboard_wf: a square board of `size` cut into checkers of `checker_size`, every other one raised
// by `displ_amount` (and its sides drawn, with `with_sides`), `position` above the plane. `axis` lays the
// board in the x–y plane (0) or stands it up, its height along x (1) or y (2, the default). As JWildfire
// has it, the point's colour becomes its checker's, checker_color1 or checker_color2 (clamped to 0..1),
// or side_color on a side.

Vec2 checkerboardWf(const VariationArgs& a) {
    constexpr double kJwfEpsilon = 1e-8; // JWildfire's MathLib.EPSILON
    const double position = a.p[0], size = a.p[1], axis = std::clamp(javaRoundedInt(a.p[2]), 0.0, 2.0);
    const double checkerSize = a.p[3], displAmount = a.p[4];
    const bool withSides = std::clamp(javaRoundedInt(a.p[5]), 0.0, 1.0) == 1;
    const double sideArea = 4.0 * displAmount, sideChance = sideArea / (1.0 + sideArea);
    double maxChecks = javaRoundedInt(1.0 / checkerSize);
    if (maxChecks * checkerSize >= 1.0) maxChecks -= 1;
    // JWildfire's random(n): a whole number below n.
    const auto randomBelow = [&a](double n) { return std::min(javaInt(a.unit() * n), n - 1); };
    const auto firstChecker = [&](double u, double v) {
        return std::fmod(std::floor(u / checkerSize) + std::floor(v / checkerSize), 2.0) < 1;
    };
    double x, y, z;
    if (withSides && std::fabs(displAmount) >= kJwfEpsilon && maxChecks > 0 && a.unit() < sideChance) {
        if (a.colour) *a.colour = a.p[8];
        if (a.unit() < 0.5) {
            x = randomBelow(maxChecks + 1) * checkerSize;
            y = a.unit();
        } else {
            x = a.unit();
            y = randomBelow(maxChecks + 1) * checkerSize;
        }
        z = displAmount * a.unit();
    } else {
        x = a.unit();
        y = a.unit();
        const bool first = firstChecker(x, y);
        z = first ? displAmount : 0.0;
        if (a.colour) *a.colour = std::clamp(first ? a.p[6] : a.p[7], 0.0, 1.0);
    }
    x = (x - 0.5) * size;
    y = (y - 0.5) * size;
    z = z * size + position;
    if (axis == 0) return {a.w * x, a.w * y};
    if (axis == 1) return {a.w * z, a.w * x};
    return {a.w * y, a.w * z};
}

// ---------------------------------------------------------------------------------------------------
// rhodonea: the rose curve r = cos(k·t) + `radial_offset`, k = `knumer`/`kdenom`, along t = the cycles
// needed to close it (or `cycles`) × the point's angle, `fill` thickening it; the point's radius spreads
// it (`outer_mode` outside the current petal, `inner_mode` inside), and each pass round the closed curve
// (`metacycles`) grows the weight by `metacycle_expansion`. Modes 5 and 6 keep the point on one side and
// hide it on the other (to the origin, as a sum of variations cannot hide a point).

double gcdOfWholes(double p, double q) {
    p = std::fabs(p), q = std::fabs(q);
    for (int i = 0; i < 2000 && q != 0; ++i) {
        const double r = std::fmod(p, q);
        p = q, q = r;
    }
    return p;
}

// How many turns of 2π close the rose curve of k = kn/kd, as JWildfire works it out.
double roseCyclesToClose(double kn, double kd, bool offsetOrSpread) {
    const double k = kn / kd;
    if (std::fmod(k, 1.0) == 0) {
        if (std::fmod(k, 2.0) == 0) return 1;
        return offsetOrSpread ? 1 : 0.5;
    }
    if (std::fmod(kn, 1.0) == 0 && std::fmod(kd, 1.0) == 0) {
        // JWildfire reduces the fraction by the gcd of kn (as a long) and kd (as an int).
        const double whole = std::trunc(std::clamp(kn, -9.2233720368547758e18, 9.2233720368547758e18));
        const double divisor = gcdOfWholes(whole, javaInt(kd));
        if (divisor != 1 && divisor != 0) kn /= divisor, kd /= divisor;
        return std::fmod(kn, 2.0) == 0 || std::fmod(kd, 2.0) == 0 ? kd : kd / 2;
    }
    return 16; // JWildfire's floor for k that may be irrational
}

Vec2 rhodonea(const VariationArgs& a) {
    const double kn = a.p[0], kd = a.p[1], radialOffset = a.p[2];
    const auto mode = [](double v) {
        const double m = javaInt(std::floor(v));
        return m > 6 || m < 0 ? 0.0 : m;
    };
    const double innerMode = mode(a.p[3]), outerMode = mode(a.p[4]);
    const double innerSpread = a.p[5], outerSpread = a.p[6], innerRatio = a.p[7], outerRatio = a.p[8];
    const double spreadSplit = a.p[9], fill = a.p[10], cyclesParam = a.p[11], cycleOffset = a.p[12];
    const double metacycles = a.p[13], metacycleExpansion = a.p[14];
    const double k = kn / kd;
    const double toClose =
        roseCyclesToClose(kn, kd, radialOffset != 0 || innerSpread != 0 || outerSpread != 0 || fill != 0);
    const double cycles = cyclesParam == 0 ? toClose * metacycles : cyclesParam;

    const double rin = spreadSplit * std::sqrt(a.x * a.x + a.y * a.y);
    const double tin = std::atan2(a.y, a.x);
    const double t = cycles * (tin + cycleOffset * 2 * kPi);
    double r = std::cos(k * t) + radialOffset;
    if (fill != 0) r += fill * (a.unit() - 0.5);
    const double x = r * std::cos(t), y = r * std::sin(t);
    const double expansion = std::floor((cycles * (tin + kPi)) / (toClose * 2 * kPi));
    const double w = a.w + expansion * metacycleExpansion;
    const double xin = x < 0 ? -std::fabs(a.x) : std::fabs(a.x),
                 yin = y < 0 ? -std::fabs(a.y) : std::fabs(a.y);
    const bool outer = std::fabs(rin) > std::fabs(r);
    const double m = outer ? outerMode : innerMode;
    const double spread = outer ? outerSpread : innerSpread, ratio = outer ? outerRatio : innerRatio;
    if (m == 1) {
        const Vec2 v{w * ((rin * spread * ratio) - (spread * ratio) + 1) * x,
                     w * ((rin * spread) - spread + 1) * y};
        return {v.y == 0 ? 0.0 : v.x, v.y}; // JWildfire clears x where the sum's y is 0
    }
    if (m == 2 && outer) return {w * (x + spread * ratio * (xin - x)), w * (y + spread * (yin - y))};
    if (m == 2) return {w * (x - spread * ratio * (x - xin)), w * (y - spread * (y - yin))};
    if (m == 3 && outer) return {w * (x + spread * ratio * xin), w * (y + spread * yin)};
    if (m == 3) return {w * (x - spread * ratio * xin), w * (y - spread * yin)};
    if (m == 4) return {w * (0.5 * rin + spread * ratio) * x, w * (0.5 * rin + spread) * y};
    if (m == 5) return outer ? Vec2{a.x, a.y} : Vec2{0, 0};
    if (m == 6) return outer ? Vec2{0, 0} : Vec2{a.x, a.y};
    return {w * x, w * y};
}

// ---------------------------------------------------------------------------------------------------
// scrambly: DarkBeam's scrambled squares: the square of `cellsize` about the origin, cut into l × l
// cells (l from 3 to 25), each moved to the place a fixed shuffle gives it; outside the square the
// point stays. The shuffle is built once a term: for `seed` from 0 to 50 the cells shift along by seed
// + 1; otherwise JWildfire's own byte-flipping generator shuffles them, all at once or (`byrows`) row by
// row, in Java's wrapping int arithmetic.

struct ScramblyShuffle final : VariationTables {
    double side = 3;            // cells along each side
    std::vector<double> target; // the cell each cell goes to, in reading order
};

std::int32_t wrapSub(std::int32_t p, std::int32_t q) {
    return std::int32_t(std::uint32_t(p) - std::uint32_t(q));
}

// JWildfire's shuffle of target[from, to).
void scramblyShuffle(std::vector<double>& target, std::int32_t from, std::int32_t to, std::int32_t seed) {
    std::int32_t prn = 1;
    for (std::int32_t j = from;; ++j) {
        prn = wrapAdd(wrapMul(prn, 1103515245), 12345);
        prn = std::int32_t(std::uint32_t(prn) & 0xFFFF0000u) |
              (std::int32_t(std::uint32_t(prn) << 8) & 0xFF00) | ((prn >> 8) & 0x00FF);
        prn = (prn & 4) != 0 ? wrapSub(prn, seed) : prn ^ seed;
        prn = prn < 0 ? wrapMul(prn, -1) : prn;
        std::int32_t place = 1 + j;
        if (to <= place) break;
        place += prn % (to - place);
        // Java would throw where the most negative int stays negative; the swap is left out there.
        if (place < 0 || place >= std::int32_t(target.size())) continue;
        std::swap(target[std::size_t(place)], target[std::size_t(j)]);
    }
}

std::shared_ptr<const VariationTables> buildScramblyShuffle(const VariationTerm& term) {
    auto shuffle = std::make_shared<ScramblyShuffle>();
    const double l = std::fabs(javaRoundedInt(term.params[0]));
    const auto side = std::int32_t(std::clamp(l, 3.0, 25.0));
    const auto seed = std::int32_t(javaRoundedInt(term.params[1]));
    const bool byRows = javaRoundedInt(term.params[2]) != 0;
    const std::int32_t cells = side * side;
    shuffle->side = side;
    shuffle->target.resize(std::size_t(cells));
    for (std::int32_t j = 0; j < cells; ++j)
        shuffle->target[std::size_t(j)] =
            seed >= 0 && seed <= 50 ? double((seed + j + 1) % cells) : double(j);
    if (seed < 0 || seed > 50) {
        if (!byRows)
            scramblyShuffle(shuffle->target, 0, cells, seed);
        else
            for (std::int32_t j = 0; j < side; ++j)
                scramblyShuffle(shuffle->target, side * j, side * (1 + j), wrapAdd(seed, j));
    }
    return shuffle;
}

Vec2 scrambly(const VariationArgs& a) {
    const auto* shuffle = static_cast<const ScramblyShuffle*>(a.tables);
    if (!shuffle) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    const double cellsize = std::clamp(a.p[3], 1.0e-20, 1.0e20); // NaN stays NaN, as in JWildfire
    const double side = shuffle->side, cell = cellsize / side, half = 0.5 * cellsize;
    double vx = (a.x + half) / cell, vy = (a.y + half) / cell;
    double ix = javaInt(std::floor(vx)), iy = javaInt(std::floor(vy));
    if (ix < 0 || ix >= side || iy < 0 || iy >= side) return {a.w * a.x, a.w * a.y};
    vx -= ix;
    vy -= iy;
    const double to = shuffle->target[std::size_t(ix + side * iy)];
    iy = std::trunc(to / side);
    ix = to - iy * side;
    return {a.w * ((vx + ix) * cell - half), a.w * ((vy + iy) * cell - half)};
}

// pixel_flow: bezo97's streaks: a stretch of length `len` along `angle` (degrees) away from the point,
// of a random length set by a hash of the blocks of 1/`width` the point falls in, fading as the fourth
// power of a random number r. With `enable_dc` (JWildfire's int of it clamped to 0..1 is 1) the point's
// colour becomes r, its direct colour.
Vec2 pixelFlow(const VariationArgs& a) {
    const double angle = a.p[0] * 0.0174532925, len = a.p[1], width = a.p[2];
    const auto seed = std::int32_t(jwfWhole(a.p[3], -2147483648.0, 2147483647.0));
    const std::int32_t bx = hashedBlock(a.x * width, seed), by = hashedBlock(a.y * width, seed);
    const double length = (jenkinsHash(wrapAdd(by, wrapMul(bx, wrapMul(seed, -1)))) +
                           jenkinsHash(wrapAdd(bx, wrapMul(by, seed) / 2))) *
                          0.5;
    const double r01 = a.unit();
    const double fade = length * r01 * r01 * r01 * r01;
    if (a.colour && a.p[4] >= 1) *a.colour = r01;
    return {a.w * len * std::cos(angle) * fade, a.w * len * std::sin(angle) * fade};
}

// ---------------------------------------------------------------------------------------------------
// xtrb: Xyrus02's triangular tiles: the plane in trilinear coordinates about a triangle of `radius` whose
// angles `a` and `b` set, tiled by hexagons shrunk by `width` towards their centres (or their edges, at
// random), then mapped back through a julian of whole `power` and `dist`. JWildfire applies the weight
// twice (inside the julian and to its value); so does this. Its branch of the root, JWildfire's
// random(2^31−1) % |power|, is a uniform one of the |power| here.

struct XtrbTriangle {
    double sinC, cosC, width, width1, width2, width3;
    double ha, hb, hc, ab, ac, ba, bc, ca, cb, s2a, s2b, s2c, s2ab, s2ac, s2bc;
};

XtrbTriangle xtrbTriangle(double radius, double width, double pa, double pb) {
    XtrbTriangle t{};
    const double angleB = 0.047 + pa, angleC = 0.047 + pb, angleA = kPi - angleB - angleC;
    const double tanA2 = std::sin(0.5 * angleA) / std::cos(0.5 * angleA),
                 tanB2 = std::sin(0.5 * angleB) / std::cos(0.5 * angleB),
                 tanC2 = std::sin(0.5 * angleC) / std::cos(0.5 * angleC);
    t.sinC = std::sin(angleC);
    t.cosC = std::cos(angleC);
    const double sa = radius * (tanC2 + tanB2), sb = radius * (tanC2 + tanA2), sc = radius * (tanB2 + tanA2);
    t.width = width;
    t.width1 = 1.0 - width;
    t.width2 = 2.0 * width;
    t.width3 = 1.0 - width * width;
    const double s2 = radius * (sa + sb + sc);
    t.ha = s2 / sa / 6.0, t.hb = s2 / sb / 6.0, t.hc = s2 / sc / 6.0;
    t.ab = sa / sb, t.ac = sa / sc, t.ba = sb / sa, t.bc = sb / sc, t.ca = sc / sa, t.cb = sc / sb;
    t.s2a = 6.0 * t.ha, t.s2b = 6.0 * t.hb, t.s2c = 6.0 * t.hc;
    t.s2bc = s2 / (sb + sc) / 6.0, t.s2ab = s2 / (sa + sb) / 6.0, t.s2ac = s2 / (sa + sc) / 6.0;
    return t;
}

// The hexagon's shrinking of trilinear (al, be, ga) into (al1, be1).
void xtrbHex(const XtrbTriangle& t, double al, double be, double ga, double r, double& al1, double& be1) {
    double ga1, de1;
    if (be < al) {
        if (ga < be) {
            if (r >= t.width3) {
                de1 = t.width * be, ga1 = t.width * ga;
            } else {
                ga1 = t.width1 * ga + t.width2 * t.hc * ga / be;
                de1 = t.width1 * be + t.width2 * t.s2ab * (3 - ga / be);
            }
            al1 = t.s2a - t.ba * de1 - t.ca * ga1, be1 = de1;
        } else if (ga < al) {
            if (r >= t.width3) {
                ga1 = t.width * ga, de1 = t.width * be;
            } else {
                de1 = t.width1 * be + t.width2 * t.hb * be / ga;
                ga1 = t.width1 * ga + t.width2 * t.s2ac * (3 - be / ga);
            }
            al1 = t.s2a - t.ba * de1 - t.ca * ga1, be1 = de1;
        } else if (r >= t.width3) {
            al1 = t.width * al, be1 = t.width * be;
        } else {
            be1 = t.width1 * be + t.width2 * t.hb * be / al;
            al1 = t.width1 * al + t.width2 * t.s2ac * (3 - be / al);
        }
    } else if (ga < al) {
        if (r >= t.width3) {
            de1 = t.width * al, ga1 = t.width * ga;
        } else {
            ga1 = t.width1 * ga + t.width2 * t.hc * ga / al;
            de1 = t.width1 * al + t.width2 * t.s2ab * (3 - ga / al);
        }
        be1 = t.s2b - t.ab * de1 - t.cb * ga1, al1 = de1;
    } else if (ga < be) {
        if (r >= t.width3) {
            ga1 = t.width * ga, de1 = t.width * al;
        } else {
            de1 = t.width1 * al + t.width2 * t.ha * al / ga;
            ga1 = t.width1 * ga + t.width2 * t.s2bc * (3 - al / ga);
        }
        be1 = t.s2b - t.ab * de1 - t.cb * ga1, al1 = de1;
    } else if (r >= t.width3) {
        be1 = t.width * be, al1 = t.width * al;
    } else {
        al1 = t.width1 * al + t.width2 * t.ha * al / be;
        be1 = t.width1 * be + t.width2 * t.s2bc * (3 - al / be);
    }
}

Vec2 xtrb(const VariationArgs& a) {
    const double power = javaRoundedInt(a.p[0]), radius = a.p[1], dist = a.p[3];
    const XtrbTriangle t = xtrbTriangle(radius, a.p[2], a.p[4], a.p[5]);
    const double absN = std::fabs(power), cn = dist / power / 2.0;
    if (absN == 0)
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    // Trilinear coordinates, as real distances from the triangle's sides.
    double alpha = a.y + radius, beta = a.x * t.sinC - a.y * t.cosC + radius;
    const double m = javaInt(std::floor(alpha / t.s2a)), n = javaInt(std::floor(beta / t.s2b));
    double offsetAl = alpha - m * t.s2a, offsetBe = beta - n * t.s2b;
    double offsetGa = t.s2c - t.ac * offsetAl - t.bc * offsetBe;
    const double r = a.unit();
    if (offsetGa > 0) {
        xtrbHex(t, offsetAl, offsetBe, offsetGa, r, alpha, beta);
    } else {
        offsetAl = t.s2a - offsetAl;
        offsetBe = t.s2b - offsetBe;
        offsetGa = -offsetGa;
        xtrbHex(t, offsetAl, offsetBe, offsetGa, r, alpha, beta);
        alpha = t.s2a - alpha;
        beta = t.s2b - beta;
    }
    alpha += m * t.s2a;
    beta += n * t.s2b;
    const double inx = (beta - radius + (alpha - radius) * t.cosC) / t.sinC, iny = alpha - radius;
    const double angle = (std::atan2(iny, inx) + 2.0 * kPi * randomIndex(a.random, absN)) / power;
    const double rr = a.w * std::pow(inx * inx + iny * iny, cn);
    return {a.w * rr * std::cos(angle), a.w * rr * std::sin(angle)};
}

// tqmirror: Nic Anderson's box shift and mirror: a box of the weight's size moved (f, g) from the upper
// left, the rest of the plane flipped over y = x (mode 0), through the origin as well (1) or across the x
// axis (2), the letters a to s setting the box's edges and the scales. Most terms are not weighted, as in
// JWildfire. `preset` only filled in the letters in JWildfire's editor (files hold them): kept, not used.
Vec2 tqmirror(const VariationArgs& a) {
    const double* k = a.p + 1; // a b c d e f g h i j k l m n o p q r s
    const double pa = k[0], pb = k[1], pc = k[2], pd = k[3], pe = k[4], pf = k[5], pg = k[6], ph = k[7],
                 pi = k[8], pj = k[9], pk = k[10], pl = k[11], pm = k[12], pn = k[13], po = k[14], pp = k[15],
                 pq = k[16], pr = k[17], ps = k[18];
    const double type = javaInt(std::clamp(a.p[20], 0.0, 1.0)), mode = javaInt(std::clamp(a.p[21], 0.0, 2.0));
    const double x = a.x, y = a.y, w = a.w;
    if (w * pd + x < pl || w * pe + y < pm) return type != 0 ? Vec2{x * pr, y * ps} : Vec2{y * pr, x * ps};
    if (x < pn && y < po) return {x + w * pf, y + w * pg};
    const bool inBox = x + pq < w && y < w * pa && x + w * pb > pl && y + w * pc > pp;
    if (mode == 0) return inBox ? Vec2{-y * ph, -x * pi} : Vec2{x * pj, y * pk};
    if (mode == 1) return inBox ? Vec2{-y * ph, -x * pi} : Vec2{-x * pj, -y * pk};
    return inBox ? Vec2{y * ph, -x * pi} : Vec2{x * pj, -y * pk};
}

constexpr VariationParam kCirclize2Params[] = {{"circlize2_hole", 0}};
constexpr VariationParam kCpow3Params[] = {
    {"cpow3_r", 1}, {"cpow3_d", 1}, {"cpow3_divisor", 1}, {"cpow3_spread", 1}};
constexpr VariationParam kCpow3WfParams[] = {{"cpow3_wf_r", 1},
                                             {"cpow3_wf_a", 0.1},
                                             {"cpow3_wf_divisor", 1},
                                             {"cpow3_wf_spread", 1},
                                             {"cpow3_wf_discrete_spread", 1},
                                             {"cpow3_wf_spread2", 0},
                                             {"cpow3_wf_offset2", 1}};
constexpr VariationParam kMinkowskopeParams[] = {
    {"minkowskope_separation", 0.5}, {"minkowskope_frequencyx", -2},  {"minkowskope_frequencyy", 2},
    {"minkowskope_amplitude", 0.5},  {"minkowskope_perturbation", 1}, {"minkowskope_damping", 0}};
constexpr VariationParam kWoggleJsParams[] = {{"woggle_js_m", 2}};
constexpr VariationParam kSattractorJsParams[] = {{"sattractor_js_m", 10}};
constexpr VariationParam kWallpaperJsParams[] = {
    {"wallpaper_js_a", 1.156}, {"wallpaper_js_b", -0.28}, {"wallpaper_js_c", 21.288}};
// The defaults are what JWildfire's java.util.Random seeded with 1234 draws for them.
constexpr VariationParam kHarmonographJsParams[] = {
    {"harmonograph_js_seed", 1234}, {"harmonograph_js_time", 100}, {"harmonograph_js_a1", 0},
    {"harmonograph_js_f1", 5},      {"harmonograph_js_p1", 165},   {"harmonograph_js_d1", 0},
    {"harmonograph_js_a2", 0},      {"harmonograph_js_f2", 1},     {"harmonograph_js_p2", 33},
    {"harmonograph_js_d2", 0},      {"harmonograph_js_a3", 49},    {"harmonograph_js_f3", 5},
    {"harmonograph_js_p3", 57},     {"harmonograph_js_d3", 0},     {"harmonograph_js_a4", 97},
    {"harmonograph_js_f4", 1},      {"harmonograph_js_p4", 68},    {"harmonograph_js_d4", 0}};

constexpr VariationParam kEMotionParams[] = {{"eMotion_move", 0}, {"eMotion_rotate", 0}};
constexpr VariationParam kLazyTravisParams[] = {
    {"lazyTravis_spin_in", 1}, {"lazyTravis_spin_out", 0.5}, {"lazyTravis_space", kPi / 2}};
constexpr VariationParam kButterflyFayParams[] = {{"butterfly_fay_offset", 0},
                                                  {"butterfly_fay_unified_inner_outer", 1},
                                                  {"butterfly_fay_outer_mode", 1},
                                                  {"butterfly_fay_inner_mode", 1},
                                                  {"butterfly_fay_outer_spread", 0},
                                                  {"butterfly_fay_inner_spread", 0},
                                                  {"butterfly_fay_outer_spread_ratio", 1},
                                                  {"butterfly_fay_inner_spread_ratio", 1},
                                                  {"butterfly_fay_spread_split", 1},
                                                  {"butterfly_fay_cycles", 0},
                                                  {"butterfly_fay_fill", 0}};
// scale_z, shift_z and n_z act on z alone.
constexpr VariationParam kGlitchy1Params[] = {
    {"glitchy1_scale_x", 1}, {"glitchy1_shift_x", 0}, {"glitchy1_n_x", 2},     {"glitchy1_scale_y", 1},
    {"glitchy1_shift_y", 0}, {"glitchy1_n_y", 2},     {"glitchy1_scale_z", 0}, {"glitchy1_shift_z", 0},
    {"glitchy1_n_z", 2},     {"glitchy1_width", 1},   {"glitchy1_seed", 42},   {"glitchy1_angle", 30},
    {"glitchy1_u", 1},       {"glitchy1_v", 1},       {"glitchy1_w", 1}};

// The checkers' colours and their sides' are colour coordinates the point takes on. JWildfire draws the
// default checker size and colours at random; the middle of their ranges stands in here.
constexpr VariationParam kCheckerboardWfParams[] = {{"checkerboard_wf_position", 3},
                                                    {"checkerboard_wf_size", 10},
                                                    {"checkerboard_wf_axis", 2},
                                                    {"checkerboard_wf_checker_size", 0.2},
                                                    {"checkerboard_wf_displ_amount", 0.05},
                                                    {"checkerboard_wf_with_sides", 1},
                                                    {"checkerboard_wf_checker_color1", 0.25},
                                                    {"checkerboard_wf_checker_color2", 0.75},
                                                    {"checkerboard_wf_side_color", 0.4}};
constexpr VariationParam kRhodoneaParams[] = {{"rhodonea_knumer", 3},
                                              {"rhodonea_kdenom", 4},
                                              {"rhodonea_radial_offset", 0},
                                              {"rhodonea_inner_mode", 1},
                                              {"rhodonea_outer_mode", 1},
                                              {"rhodonea_inner_spread", 0},
                                              {"rhodonea_outer_spread", 0},
                                              {"rhodonea_inner_spread_ratio", 1},
                                              {"rhodonea_outer_spread_ratio", 1},
                                              {"rhodonea_spread_split", 1},
                                              {"rhodonea_fill", 0},
                                              {"rhodonea_cycles", 0},
                                              {"rhodonea_cycle_offset", 0},
                                              {"rhodonea_metacycles", 1},
                                              {"rhodonea_metacycle_expansion", 0}};

constexpr VariationParam kScramblyParams[] = {
    {"scrambly_l", 3}, {"scrambly_seed", 51}, {"scrambly_byrows", 0}, {"scrambly_cellsize", 0.1}};

// The Apophysis plugin wrote its parameters bare ("angle", "len" ...); JWildfire reads those names too.
constexpr VariationParam kPixelFlowParams[] = {{"pixel_flow_angle", 90, "angle"},
                                               {"pixel_flow_len", 0.1, "len"},
                                               {"pixel_flow_width", 200, "width"},
                                               {"pixel_flow_seed", 42, "seed"},
                                               {"pixel_flow_enable_dc", 0, "enable_dc"}};

constexpr VariationParam kXtrbParams[] = {{"xtrb_power", 2}, {"xtrb_radius", 1}, {"xtrb_width", 0.5},
                                          {"xtrb_dist", 1},  {"xtrb_a", 1},      {"xtrb_b", 1}};

constexpr VariationParam kTqmirrorParams[] = {
    {"tqmirror_preset", 0}, {"tqmirror_a", 1},   {"tqmirror_b", 1}, {"tqmirror_c", 1}, {"tqmirror_d", 1},
    {"tqmirror_e", 1},      {"tqmirror_f", 1},   {"tqmirror_g", 1}, {"tqmirror_h", 1}, {"tqmirror_i", 1},
    {"tqmirror_j", 1},      {"tqmirror_k", 1},   {"tqmirror_l", 0}, {"tqmirror_m", 0}, {"tqmirror_n", 0},
    {"tqmirror_o", 0},      {"tqmirror_p", 0},   {"tqmirror_q", 0}, {"tqmirror_r", 1}, {"tqmirror_s", 1},
    {"tqmirror_type", 0},   {"tqmirror_mode", 0}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Circlize2, "circlize2", kCirclize2Params}, circlize2},
    {{V::Cpow3, "cpow3", kCpow3Params}, cpow3},
    {{V::Cpow3Wf, "cpow3_wf", kCpow3WfParams}, cpow3Wf},
    {{V::Minkowskope, "minkowskope", kMinkowskopeParams}, minkowskope},
    {{V::WoggleJs, "woggle_js", kWoggleJsParams}, woggleJs},
    {{V::SattractorJs, "sattractor_js", kSattractorJsParams}, sattractorJs},
    {{V::WallpaperJs, "wallpaper_js", kWallpaperJsParams}, wallpaperJs},
    {{V::HarmonographJs, "harmonograph_js", kHarmonographJsParams}, harmonographJs},
    {{V::EMotion, "eMotion", kEMotionParams}, eMotion},
    {{V::LazyTravis, "lazyTravis", kLazyTravisParams}, lazyTravis},
    {{V::ButterflyFay, "butterfly_fay", kButterflyFayParams}, butterflyFay},
    {{V::Glitchy1, "glitchy1", kGlitchy1Params}, glitchy1},
    {{V::CheckerboardWf, "checkerboard_wf", kCheckerboardWfParams}, checkerboardWf},
    {{V::Rhodonea, "rhodonea", kRhodoneaParams}, rhodonea},
    {{V::Scrambly, "scrambly", kScramblyParams}, scrambly, buildScramblyShuffle},
    {{V::PixelFlow, "pixel_flow", kPixelFlowParams}, pixelFlow},
    {{V::Xtrb, "xtrb", kXtrbParams}, xtrb},
    {{V::Tqmirror, "tqmirror", kTqmirrorParams}, tqmirror},
};

} // namespace

std::span<const VariationRow> jwildfireLongTailVariations() {
    return kRows;
}

} // namespace qm::flame
