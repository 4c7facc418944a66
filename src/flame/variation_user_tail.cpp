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
    const double radius = a.r + kJwfSmallEpsilon; // XYZPoint.getPrecalcSqrt
    double rho = (useLog ? std::log(radius) : radius) / power + move;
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

// mandelbrot: the Mandelbrot set's skin (the start points of the box xmin..xmax × ymin..ymax whose orbit
// of `iter` steps escapes late: after more than 0.1·iter·(1 − skin) steps), or with invert 1 the set
// itself, the orbit's end added times cx and cy; the weight scales it. A point that escapes too soon or
// not at all is replaced by a fresh one (one near it, moved by up to (skin + 0.001)/2, when it was not
// rejected for that); when no point is kept the value lies 50000 away, out of the picture.
// JWildfire keeps the last kept point between calls and walks from it at the next, so that nearly every
// call keeps a point (96 in 100 with the defaults) within its eight tries; it draws from a generator of its
// own seeded by `seed`. Here every call starts afresh from a random point, where eight tries would keep
// only 40 calls in 100: it tries up to 48 points (95 in 100 kept), and samples the skin uniformly rather
// than along JWildfire's walk (which dwells where the skin is thick). `seed` seeds the list of max_points
// start points (at least 100, at most 20000) that a positive max_points limits the starts to, drawn
// at random from it. `iter` is held to 2000.
struct MandelbrotStartPoints : VariationTables {
    std::vector<Vec2> points; // empty: every start point is fresh
};

constexpr double kMandelbrotMaxIter = 2000, kMandelbrotMaxPoints = 20000, kMandelbrotTries = 48;

std::shared_ptr<const VariationTables> buildMandelbrotStartPoints(const VariationTerm& term) {
    auto starts = std::make_shared<MandelbrotStartPoints>();
    double count = javaRoundedInt(term.params[9]);
    if (count > 0 && count < 100) count = 100;
    count = std::min(count, kMandelbrotMaxPoints);
    const double xmin = term.params[1], xmax = term.params[2], ymin = term.params[3], ymax = term.params[4];
    VariationRandom random(std::uint64_t(std::int64_t(javaRoundedInt(term.params[10]))));
    for (double i = 0; i < count; ++i) {
        const double x = (xmax - xmin) * random.unit() + xmin;
        starts->points.push_back({x, (ymax - ymin) * random.unit() + ymin});
    }
    return starts;
}

Vec2 mandelbrot(const VariationArgs& a) {
    const auto* starts = static_cast<const MandelbrotStartPoints*>(a.tables);
    if (!starts) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    const double iter = std::min(javaRoundedInt(a.p[0]), kMandelbrotMaxIter), xmin = a.p[1], xmax = a.p[2],
                 ymin = a.p[3], ymax = a.p[4], invert = javaRoundedInt(a.p[5]), skin = a.p[6], cx = a.p[7],
                 cy = a.p[8];
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x = 0, y = 0;
    const bool inverted = a.unit() < invert;
    double currIter = inverted ? 0 : iter;
    const auto rejected = [&] {
        return inverted ? currIter < iter
                        : currIter >= iter || (skin < 1 && currIter < 0.1 * iter * (1 - skin));
    };
    for (double tries = 0; tries < kMandelbrotTries && rejected(); ++tries) {
        if (x0 == 0 && y0 == 0) {
            if (!starts->points.empty()) {
                const Vec2 start =
                    starts->points[std::size_t(randomIndex(a.random, double(starts->points.size())))];
                x0 = start.x;
                y0 = start.y;
            } else {
                x0 = (xmax - xmin) * a.unit() + xmin;
                y0 = (ymax - ymin) * a.unit() + ymin;
            }
        } else {
            x0 = (skin + 0.001) * (a.unit() - 0.5) + x0;
            y0 = (skin + 0.001) * (a.unit() - 0.5) + y0;
        }
        x1 = x = x0;
        y1 = y = y0;
        currIter = 0;
        while (x * x + y * y < 4 && currIter < iter) {
            const double xt = x * x - y * y + x0;
            y = 2.0 * x * y + y0;
            x = xt;
            ++currIter;
        }
        if (currIter >= iter || skin == 1 || currIter < 0.1 * (iter * (1 - skin))) x0 = y0 = 0;
    }
    if (rejected()) x1 = y1 = 50000.0 - a.unit() * 100000;
    return {a.w * (x1 + cx * x), a.w * (y1 + cy * y)};
}

// fract_julia_wf: the filled Julia set of z^power + (xseed, yseed) (power a whole number of at least 2,
// held to 16), as JWildfire's escape-time base shapes draw it: up to max_clip_iter start points of the
// box are tried, and the first whose orbit escapes after more than clip_iter_min steps and before
// max_iter + clip_iter_max (each test off when its bound is not negative, or not positive, respectively)
// is kept, scale times (moved by offsetx, offsety), times the weight; when none is, the point is hidden
// (here: dropped as a bad point). With direct_color the point's colour moves on by the orbit's length over
// max_iter (wrapped once, then clamped). color_only 1 tests the point itself and only colours it.
// buddhabrot_mode 1 draws instead the orbits (their steps after the first buddhabrot_min_iter) of start
// points that escape: JWildfire follows one orbit a step a call, which a call here cannot; it picks an
// orbit with a chance in proportion to the steps it would draw and one of those steps at random, which
// gives each step of each orbit the same share of the picture; it tries up to 250 start points, as
// JWildfire does, or fewer where max_iter is above 100 (25000 steps in all at most). max_iter is held to
// 1000 and max_clip_iter to 20, so that a call takes at most 25000 steps. z is dropped.
constexpr double kFractMaxIter = 1000, kFractMaxClipIter = 20, kFractMaxPower = 16,
                 kFractBuddhabrotTries = 250, // JWildfire's bb_max_clip_iter
    kFractBuddhabrotSteps = 25000;

// The orbit of a fract_julia_wf start point: one step of z ← z^power + seed at a time, as JWildfire's
// iterators count them (the escape test reads the squares of the point before the last step).
struct FractJuliaOrbit {
    double power, seedX, seedY;
    double x = 0, y = 0, xs = 0, ys = 0, steps = 0;
    void start(double x0, double y0) {
        x = x0;
        y = y0;
        xs = ys = steps = 0;
    }
    bool escaped() const { return xs + ys >= 4.0; }
    void step() {
        const double x1 = x, y1 = y;
        xs = x1 * x1;
        ys = y1 * y1;
        if (power == 2) {
            y = 2.0 * x1 * y1 + seedY;
            x = xs - ys + seedX;
        } else if (power == 3) {
            x = xs * x1 - 3.0 * x1 * ys + seedX;
            y = 3.0 * xs * y1 - ys * y1 + seedY;
        } else if (power == 4) {
            x = xs * xs + ys * ys - 6.0 * xs * ys + seedX;
            y = 4.0 * x1 * y1 * (xs - ys) + seedY;
        } else {
            double x2 = x1 * (xs * xs - 10.0 * xs * ys + 5.0 * ys * ys);
            double y2 = y1 * (ys * ys - 10.0 * xs * ys + 5.0 * xs * xs);
            for (double k = 5; k < power; ++k) {
                const double xa = x1 * x2 - y1 * y2, ya = x1 * y2 + x2 * y1;
                x2 = xa;
                y2 = ya;
            }
            x = x2 + seedX;
            y = y2 + seedY;
        }
        ++steps;
    }
    // JWildfire's Iterator.iterate: the count it returns is one more than the steps taken before the
    // escape was seen, or maxIter + 1 when it was not.
    double run(double x0, double y0, double maxIter) {
        start(x0, y0);
        double count = 0;
        while (count++ < maxIter && !escaped())
            step();
        return count;
    }
};

Vec2 fractJuliaWf(const VariationArgs& a) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double maxIter = std::min(javaRoundedInt(a.p[0]), kFractMaxIter), xmin = a.p[1], xmax = a.p[2],
                 ymin = a.p[3], ymax = a.p[4], buddhabrot = javaRoundedInt(a.p[5]);
    FractJuliaOrbit orbit{std::clamp(javaRoundedInt(a.p[6]), 2.0, kFractMaxPower), a.p[7], a.p[8]};
    const bool directColour = javaRoundedInt(a.p[9]) != 0;
    const double clipIterMin = javaRoundedInt(a.p[11]), clipIterMax = javaRoundedInt(a.p[12]),
                 maxClipIter = std::min(javaRoundedInt(a.p[13]), kFractMaxClipIter),
                 buddhabrotMinIter = javaRoundedInt(a.p[14]), scale = a.p[15], offsetX = a.p[16],
                 offsetY = a.p[17];
    const bool colourOnly = roundedParam(a.p[21], 0, 1) > 0;
    if (buddhabrot > 0) {
        double x0 = 0, y0 = 0, length = 0;
        const double tries =
            std::min(kFractBuddhabrotTries, std::floor(kFractBuddhabrotSteps / std::max(maxIter, 1.0)));
        for (double i = 0;; ++i) {
            if (i >= tries) return {kNaN, kNaN};
            x0 = (xmax - xmin) * a.unit() + xmin;
            y0 = (ymax - ymin) * a.unit() + ymin;
            length = orbit.run(x0, y0, maxIter);
            if (!orbit.escaped() || !(length > buddhabrotMinIter)) continue;
            const double drawn = length - std::max(buddhabrotMinIter, 0.0);
            if (a.unit() * (maxIter + 1 - std::max(buddhabrotMinIter, 0.0)) < drawn) break;
        }
        const double drawnFrom = std::max(buddhabrotMinIter, 0.0);
        const double steps = drawnFrom + 1 + randomIndex(a.random, length - drawnFrom);
        orbit.start(x0, y0);
        while (orbit.steps < steps)
            orbit.step();
        if (a.colour) {
            const double c = *a.colour + orbit.steps / length;
            *a.colour = c < 0 ? 0.0 : c > 1.0 ? 1.0 : c;
        }
        return {scale * a.w * (orbit.x + offsetX), scale * a.w * (orbit.y + offsetY)};
    }
    double x0 = 0, y0 = 0, count = 0;
    for (double i = 0; i < maxClipIter; ++i) {
        if (colourOnly) {
            x0 = a.x;
            y0 = a.y;
        } else {
            x0 = (xmax - xmin) * a.unit() + xmin;
            y0 = (ymax - ymin) * a.unit() + ymin;
        }
        count = orbit.run(x0, y0, maxIter);
        const bool clipped =
            (clipIterMax < 0 && count >= maxIter + clipIterMax) || (clipIterMin > 0 && count <= clipIterMin);
        if (!clipped) break;
        if (i == maxClipIter - 1) return {kNaN, kNaN};
    }
    if (directColour && a.colour) {
        double c = *a.colour + count / maxIter;
        if (c > 1.0) c -= 1.0;
        // Java's int conversion takes a NaN colour to the palette's first entry.
        *a.colour = !(c >= 0) ? 0.0 : c > 1.0 ? 1.0 : c;
    }
    if (colourOnly) return {0, 0};
    return {scale * a.w * (x0 + offsetX), scale * a.w * (y0 + offsetY)};
}

// farblur: zephyrtronium's blur of the point by a bell-shaped amount (four uniform numbers summed, less
// 2) times its squared distance from the origin (x_origin, y_origin, z_origin), in a random direction
// of the sphere, scaled per axis by x, y and z. JWildfire runs it after the variations listed before it
// and blurs their sum; it is a post row here: it blurs the sum of the xform's variations, the same where
// it is listed last (as in the files that use it). JWildfire takes its four numbers from a ring it
// refills by one a call, so that consecutive calls share three of them; here the four are drawn afresh
// each call, which gives every call the same bell but no tie to the call before. z is 0 in and dropped.
Vec2 farblur(const VariationArgs& a) {
    const double scaleX = a.p[0], scaleY = a.p[1], originX = a.p[3], originY = a.p[4], originZ = a.p[5];
    const double bell = bellRandom(a.random);
    const double r =
        a.w * ((a.x - originX) * (a.x - originX) + (a.y - originY) * (a.y - originY) + originZ * originZ) *
        bell;
    const double u = a.unit() * 2 * kPi, v = a.unit() * 2 * kPi;
    return {a.x + scaleX * r * std::sin(v) * std::cos(u), a.y + scaleY * r * std::sin(v) * std::sin(u)};
}

// murl: Zueuk's: the point divided by 1 + c'·r^power·e^(i·power·φ), c' = c/(power − 1) (c itself for power
// 1), times w·(c' + 1). power is a whole number, truncated as JWildfire reads it.
Vec2 murl(const VariationArgs& a) {
    const double power = javaInt(a.p[1]);
    double c = a.p[0];
    if (power != 1) c /= power - 1;
    const double vp = a.w * (c + 1);
    const double angle = std::atan2(a.y, a.x) * power;
    const double r = c * std::pow(a.x * a.x + a.y * a.y, power / 2.0);
    const double re = r * std::cos(angle) + 1, im = r * std::sin(angle);
    const double rl = vp / (re * re + im * im);
    return {rl * (a.x * re + a.y * im), rl * (a.y * re - a.x * im)};
}

// pre_disc3d: gossamer light's disc as a pre row: the point moves to the disc's value, its angle θ from
// the y axis over `pi` as the radius (times the weight) and its radius times `pi` as the angle.
Vec2 preDisc3d(const VariationArgs& a) {
    const double pi = a.p[0];
    const double r = std::sqrt(a.y * a.y + a.x * a.x + kJwfSmallEpsilon);
    const double angle = pi * r;
    const double vv = a.w * std::atan2(a.x, a.y) / (pi + kJwfSmallEpsilon);
    return {vv * std::sin(angle), vv * std::cos(angle)};
}

// cscq: zephyrtronium's quaternion cosecant in the plane (the quaternion x + y·i), as Fractorium writes it
// (a zero divisor becomes the smallest double step).
Vec2 cscq(const VariationArgs& a) {
    const auto zeps = [](double v) { return v == 0 ? std::numeric_limits<double>::epsilon() : v; };
    const double absV = std::fabs(a.y);
    const double ni = a.w / zeps(a.r2);
    const double s = std::sin(a.x), c = std::cos(a.x), sh = std::sinh(absV), ch = std::cosh(absV);
    const double d = ni * c * sh / zeps(absV);
    return {s * ch * ni, -(d * a.y)};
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

constexpr VariationParam kMandelbrotParams[] = {
    {"mandelbrot_iter", 100},      {"mandelbrot_xmin", -1.6}, {"mandelbrot_xmax", 1.6},
    {"mandelbrot_ymin", -1.2},     {"mandelbrot_ymax", 1.2},  {"mandelbrot_invert", 0},
    {"mandelbrot_skin", 0.012},    {"mandelbrot_cx", 0},      {"mandelbrot_cy", 0},
    {"mandelbrot_max_points", -1}, {"mandelbrot_seed", 1234}, {"mandelbrot_rnd_z_range", 0}};
constexpr VariationParam kFractJuliaWfParams[] = {{"fract_julia_wf_max_iter", 100},
                                                  {"fract_julia_wf_xmin", -1},
                                                  {"fract_julia_wf_xmax", 1},
                                                  {"fract_julia_wf_ymin", -1.2},
                                                  {"fract_julia_wf_ymax", 1.2},
                                                  {"fract_julia_wf_buddhabrot_mode", 0},
                                                  {"fract_julia_wf_power", 2},
                                                  {"fract_julia_wf_xseed", 0.35},
                                                  {"fract_julia_wf_yseed", 0.09},
                                                  {"fract_julia_wf_direct_color", 1},
                                                  {"fract_julia_wf_scalez", 1},
                                                  {"fract_julia_wf_clip_iter_min", 4},
                                                  {"fract_julia_wf_clip_iter_max", -5},
                                                  {"fract_julia_wf_max_clip_iter", 3},
                                                  {"fract_julia_wf_buddhabrot_min_iter", 7},
                                                  {"fract_julia_wf_scale", 3.8},
                                                  {"fract_julia_wf_offsetx", 0},
                                                  {"fract_julia_wf_offsety", 0},
                                                  {"fract_julia_wf_offsetz", 0},
                                                  {"fract_julia_wf_z_fill", 0},
                                                  {"fract_julia_wf_z_logscale", 0},
                                                  {"fract_julia_wf_color_only", 0}};
constexpr VariationParam kFarblurParams[] = {{"farblur_x", 1},        {"farblur_y", 1},
                                             {"farblur_z", 1},        {"farblur_x_origin", 0},
                                             {"farblur_y_origin", 0}, {"farblur_z_origin", 0}};
constexpr VariationParam kMurlParams[] = {{"murl_c", 0.1}, {"murl_power", 1}};
constexpr VariationParam kPreDisc3dParams[] = {{"pre_disc3d_pi", kPi}};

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
    {{V::Mandelbrot, "mandelbrot", kMandelbrotParams}, mandelbrot, buildMandelbrotStartPoints},
    {{V::FractJuliaWf, "fract_julia_wf", kFractJuliaWfParams}, fractJuliaWf},
    {postRow(V::Farblur, "farblur", kFarblurParams), farblur},
    {{V::Murl, "murl", kMurlParams}, murl},
    {{V::PreDisc3d, "pre_disc3d", kPreDisc3dParams, true}, preDisc3d},
    {{V::Cscq, "cscq", {}}, cscq},
};

} // namespace

std::span<const VariationRow> jwildfireUserTailVariations() {
    return kRows;
}

} // namespace qm::flame
