// The JWildfire variations real flames use most among those missing before: crackle's noisy Voronoi
// cells, smartcrop, nBlur's polygon blur, falloff2, bTransform and more, each from its
// src/org/jwildfire/create/tina/variation/*Func.java, in its 2D sense (z = 0 in, z dropped out).
// Parameter names and defaults are JWildfire's. A parameter JWildfire rounds to a whole number when
// it is set (Tools.FTOI: halves away from zero, NaN to 0) is rounded here, one it clamps is clamped,
// and what JWildfire works out once in init() is worked out from the parameters on every call, so
// that a value never depends on an earlier call or on the thread that made it. Colour changes some of
// them make are left out: a flame's colour is the xform's own here.

#include "flame/simplex_noise.h"
#include "flame/variation_kit.h"

#include <limits>

namespace qm::flame {
namespace {

#include "flame/simplex_noise_tables.inc"

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// JWildfire's whole-number parameter: rounded half away from zero (NaN counts as 0), then clamped to
// [lo, hi]; kept a double.
double wholeParam(double v, double lo, double hi) {
    const double r = v == v ? std::round(v) : 0.0;
    return std::clamp(r, lo, hi);
}

// A parameter JWildfire clamps to [lo, hi] when it is set; NaN stays NaN, as its comparisons let it.
double clampedParam(double v, double lo, double hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// ---------------------------------------------------------------------------------------------------
// crackle: slobo777's plugin. The plane is cut into the Voronoi cells of a square grid of centres,
// each moved by simplex noise (`distort`); a random point of a blurred unit circle is pulled towards
// or pushed from its cell's centre by its Voronoi distance to the power `power`. JWildfire caches the
// centres of the 21×21 cells around the origin in init(); the cache holds exactly what is computed
// here for every cell.

// The index in the hash table of grid coordinate v, v taken modulo 1024 as a two's complement int
// would be.
int hashIndex(double v) {
    const double m = v - 1024.0 * std::floor(v / 1024.0);
    return int(std::clamp(m, 0.0, 1023.0));
}

int noiseHash(int i) {
    return kNoiseHash[i & 1023];
}

} // namespace

double simplexNoise3(double x, double y, double z) {
    constexpr double kSkew = 1.0 / 3.0, kUnskew = 1.0 / 6.0;
    const double skew = (x + y + z) * kSkew;
    const double i = std::floor(x + skew), j = std::floor(y + skew), k = std::floor(z + skew);
    if (!std::isfinite(i + j + k)) return kNaN;
    const double unskew = (i + j + k) * kUnskew;
    // The first corner's offset, then which of the six tetrahedra of the skewed cube holds the point:
    // the order in which its coordinates fall decides the second and third corners.
    const double c0[3] = {x - (i - unskew), y - (j - unskew), z - (k - unskew)};
    int step1[3], step2[3];
    const bool xy = c0[0] >= c0[1], yz = c0[1] >= c0[2], xz = c0[0] >= c0[2];
    if (xy && yz) {
        step1[0] = 1, step1[1] = 0, step1[2] = 0, step2[0] = 1, step2[1] = 1, step2[2] = 0;
    } else if (xy && xz) {
        step1[0] = 1, step1[1] = 0, step1[2] = 0, step2[0] = 1, step2[1] = 0, step2[2] = 1;
    } else if (xy) {
        step1[0] = 0, step1[1] = 0, step1[2] = 1, step2[0] = 1, step2[1] = 0, step2[2] = 1;
    } else if (!yz) {
        step1[0] = 0, step1[1] = 0, step1[2] = 1, step2[0] = 0, step2[1] = 1, step2[2] = 1;
    } else if (!xz) {
        step1[0] = 0, step1[1] = 1, step1[2] = 0, step2[0] = 0, step2[1] = 1, step2[2] = 1;
    } else {
        step1[0] = 0, step1[1] = 1, step1[2] = 0, step2[0] = 1, step2[1] = 1, step2[2] = 0;
    }
    const int steps[4][3] = {
        {0, 0, 0}, {step1[0], step1[1], step1[2]}, {step2[0], step2[1], step2[2]}, {1, 1, 1}};
    const int ii = hashIndex(i), jj = hashIndex(j), kk = hashIndex(k);
    double total = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const int* s = steps[corner];
        const double cx = c0[0] - s[0] + corner * kUnskew, cy = c0[1] - s[1] + corner * kUnskew,
                     cz = c0[2] - s[2] + corner * kUnskew;
        double t = 0.6 - cx * cx - cy * cy - cz * cz;
        if (t > 0) {
            const double* g =
                kNoiseGradients[noiseHash(ii + s[0] + noiseHash(jj + s[1] + noiseHash(kk + s[2])))];
            t *= t;
            total += t * t * (g[0] * cx + g[1] * cy + g[2] * cz);
        }
    }
    return 32.0 * total;
}

namespace {

// The centre of grid cell (cx, cy) at noise slice z, cells `size` wide, moved by `distort`.
Vec2 crackleCentre(double cx, double cy, double z, double size, double distort) {
    if (distort == 0) return {cx * size, cy * size};
    // Far-apart noise inputs for the two coordinates, x and y crossed over on purpose.
    const double nx = simplexNoise3(cx * 2.5, cy * 2.5, z * 2.5);
    const double ny = simplexNoise3(cy * 2.5 + 30.2, cx * 2.5 - 12.1, z * 2.5 + 19.8);
    return {(cx + distort * nx) * size, (cy + distort * ny) * size};
}

// The 3×3 centres around cell (cx, cy), the x offset in the outer order.
void crackleNeighbourhood(double cx, double cy, double z, double size, double distort, Vec2 (&out)[9]) {
    for (int i = 0; i < 9; ++i)
        out[i] = crackleCentre(cx + (i / 3 - 1), cy + (i % 3 - 1), z, size, distort);
}

// How far u lies from centre q towards centre p: 0 at q, 1 on the cell's edge between them.
double voronoiRatio(Vec2 p, Vec2 q, Vec2 u) {
    const double dx = p.x - q.x, dy = p.y - q.y;
    if (dx == 0 && dy == 0) return 1.0;
    return 2.0 * ((u.x - q.x) * dx + (u.y - q.y) * dy) / (dx * dx + dy * dy);
}

Vec2 crackle(const VariationArgs& a) {
    const double cellsize = a.p[0], power = a.p[1], distort = a.p[2], scale = a.p[3], z = a.p[4];
    if (cellsize == 0) return {0, 0};
    const double size = cellsize / 2.0;
    Vec2 u{a.x, a.y};
    if (a.w != 0) {
        const double r1 = a.unit(), r2 = a.unit(), r3 = a.unit();
        const double blurred = (r1 + r2) / 2.0 + (r3 - 0.5) / 4.0;
        const double theta = 2.0 * kPi * a.unit();
        u = {blurred * std::sin(theta), blurred * std::cos(theta)};
    }
    double cx = std::floor(u.x / size), cy = std::floor(u.y / size);
    if (!std::isfinite(cx) || !std::isfinite(cy)) return {kNaN, kNaN};
    Vec2 centres[9];
    crackleNeighbourhood(cx, cy, z, size, distort, centres);
    int nearest = 0;
    double nearestD2 = 1e100;
    for (int i = 0; i < 9; ++i) {
        const double d2 =
            (centres[i].x - u.x) * (centres[i].x - u.x) + (centres[i].y - u.y) * (centres[i].y - u.y);
        if (d2 < nearestD2) nearestD2 = d2, nearest = i;
    }
    // Around the nearest centre again, so that its cell is surrounded on every side.
    cx += nearest / 3 - 1;
    cy += nearest % 3 - 1;
    crackleNeighbourhood(cx, cy, z, size, distort, centres);
    const Vec2 centre = centres[4];
    double edge = -1e100;
    for (int i = 0; i < 9; ++i)
        if (i != 4) edge = std::max(edge, voronoiRatio(centres[i], centre, u));
    const double stretch = std::pow(edge + 1e-100, power) * scale / (edge + 1e-100);
    return {a.w * ((u.x - centre.x) * stretch + centre.x), a.w * ((u.y - centre.y) * stretch + centre.y)};
}

// ---------------------------------------------------------------------------------------------------
// smartcrop: Zy0rg's crop to a rounded polygon (|power| ≥ 2 sides) or to a wedge of angles (|power|
// below 2, in half turns); the sign of power times radius says whether the inside or the outside is
// kept. A cropped point goes to the crop's edge (cropmode 1) or its angle's ray (0), scattered
// outwards. JWildfire has it only as post_smartcrop, whose `static` chooses whether it replaces the
// xform's point or adds to it and which point it reads; as a plain variation its value is the same in
// every case. Cropmode 2 puts a cropped point back on the last point kept, which depends on the order
// of earlier calls: here that point is dropped instead (NaN: the step is bad and not plotted).
Vec2 smartcrop(const VariationArgs& a) {
    const double power = a.p[0], radius = a.p[1], roundstr = a.p[2], roundwidth = a.p[3], distortion = a.p[4],
                 edge = a.p[5], scatter = a.p[6], offset = a.p[7];
    const double cropmode = wholeParam(a.p[8], 0, 2);
    const bool keepInside = (power > 0) == (radius > 0);
    const double workRadius = std::fabs(radius);
    const double ang = std::atan2(a.y, a.x);
    const double rad = std::sqrt(a.x * a.x + a.y * a.y);
    double workPower = std::fabs(power);
    if (workPower < 2) {
        // A wedge of angles [0, |power|·π) measured from the x axis.
        workPower *= kPi;
        const double jitter = edge * (a.unit() - 0.5);
        double turn = ang / (2.0 * kPi) + 1.0 + jitter;
        turn = (turn - std::trunc(turn)) * 2.0 * kPi;
        // JWildfire leaves a kept point of the wedge as it is, without the weight.
        if ((turn > workPower) != keepInside) return {a.x, a.y};
        if (cropmode == 2) return {kNaN, kNaN};
        const bool toEnd = std::trunc(a.unit() * 2.0) > 0;
        const double spread = (a.unit() * scatter + offset + jitter) * kPi;
        const double angle = toEnd ? workPower + spread : -spread;
        return {a.w * rad * std::cos(angle), a.w * rad * std::sin(angle)};
    }
    const double alpha = 2.0 * kPi / workPower;
    double coeff = 1.0;
    if (distortion != 0) {
        // The polygon's radius at this angle: 1/cos of the angle from the nearest side's middle,
        // rounded towards the circle by roundstr.
        double side = (ang + kPi) / alpha;
        side -= std::trunc(side);
        side = side < 0.5 ? side : 1.0 - side;
        coeff = 1.0 / std::cos(side * alpha);
        if (roundstr != 0) {
            const double roundCoeff = roundstr / std::sin(alpha / 2.0) / workPower * 2.0;
            const double width =
                (roundwidth != 1.0 ? std::exp(std::log(side * 2.0) * roundwidth) : side * 2.0) * roundCoeff;
            coeff = std::fabs((1.0 - width) * coeff + width);
        }
        if (distortion != 1.0) coeff = std::exp(std::log(coeff) * distortion);
    }
    const double limit = coeff * (edge != 0 ? workRadius + edge * (a.unit() - 0.5) : workRadius);
    if ((rad > limit) != keepInside) return {a.w * a.x, a.w * a.y};
    if (cropmode == 2) return {kNaN, kNaN};
    const double to = (cropmode > 0 ? limit : 0.0) + coeff * (a.unit() * scatter + offset);
    return {a.w * to * std::cos(ang), a.w * to * std::sin(ang)};
}

// ---------------------------------------------------------------------------------------------------
// nBlur: Zueuk's and FractalDesire's blur filling a regular polygon of numEdges sides, optionally cut
// into stripes, with a hole of ratioHole, its edges brightened (highlightEdges) by drawing more angles
// near the corners.
struct NBlurShape {
    double numEdges, numStripes, ratioStripes, ratioComplement, ratioHole;
    bool hasStripes, negStripes, circumCircle, equalBlur, exactCalc;
    double highlightEdges, midAngle, angStripes = 0, angStart = 0, tanEdge, sinHalf, cosHalf;
    double speed1, speed2, maxStripes, arcTan1, arcTan2;

    explicit NBlurShape(const double* p) {
        numEdges = std::max(wholeParam(p[0], -1e300, 1e300), 3.0);
        numStripes = wholeParam(p[1], -1e300, 1e300);
        ratioStripes = clampedParam(p[2], 0.0, 2.0);
        ratioHole = clampedParam(p[3], 0.0, 1.0);
        circumCircle = wholeParam(p[4], 0, 1) == 1;
        equalBlur = wholeParam(p[6], 0, 1) == 1;
        exactCalc = wholeParam(p[7], 0, 1) == 1;
        highlightEdges = p[8];
        hasStripes = numStripes != 0;
        negStripes = numStripes < 0;
        numStripes = std::fabs(numStripes);
        midAngle = 2.0 * kPi / numEdges;
        ratioComplement = 0;
        if (hasStripes) {
            angStripes = midAngle / (2.0 * numStripes);
            angStart = angStripes / 2.0;
            ratioComplement = 2.0 - ratioStripes;
        }
        if (ratioHole > 0.95 && exactCalc && !circumCircle) ratioHole = 0.95;
        tanEdge = std::tan(kPi / 2.0 + midAngle / 2.0);
        sinHalf = std::sin(midAngle / 2.0);
        cosHalf = std::cos(midAngle / 2.0);
        if (highlightEdges <= 0.1) highlightEdges = 0.1;
        if (circumCircle) exactCalc = false, highlightEdges = 0.1;
        speed1 = ratioComplement * angStart;
        speed2 = ratioStripes * angStart;
        maxStripes = 2.0 * numStripes;
        arcTan1 = (negStripes ? 7.5 : 13.0) / std::pow(numEdges, 1.3) * highlightEdges;
        arcTan2 = 2.0 * std::atan(arcTan1 / -2.0);
    }
};

struct NBlurDraw {
    double x, y, len, outer, inner;
};

// The stripes: the angle within its side `angle` (and `angMem`, the full angle) moved off the gaps
// between stripes and squeezed or stretched by the stripes' ratio. `gapParity` is the parity of a
// stripe count that lands in a gap (1 for positive numStripes, 0 for negative).
void nblurStripes(const NBlurShape& s, double& angle, double& angMem, double& x, double& y) {
    const double ratio = s.negStripes ? s.ratioComplement : s.ratioStripes;
    const double speed = s.negStripes ? s.speed1 : s.speed2;
    const double gapParity = s.negStripes ? 0.0 : 1.0;
    double edge = s.angStart, count = 0;
    if (angle > edge) {
        // The first stripe edge past the angle (counting the edges passed), capped at the side's end.
        const double n = std::ceil((angle - s.angStart) / s.angStripes);
        if (n <= 4096) {
            while (angle > edge && edge < s.midAngle) {
                edge = std::min(edge + s.angStripes, s.midAngle);
                ++count;
            }
        } else {
            count = n;
            edge = std::min(s.angStart + n * s.angStripes, s.midAngle);
        }
    }
    if (edge != s.midAngle) edge -= s.angStart;
    const auto along = [&](double at) {
        x = std::sin(at);
        y = std::cos(at);
    };
    if (std::fabs(std::fmod(count, 2.0)) == gapParity) {
        const bool up = s.negStripes ? angle > edge && count != s.maxStripes : angle > edge;
        const double shift = up ? s.angStart : -s.angStart;
        angle += shift;
        angMem += shift;
        along(angMem);
        edge += up ? s.angStripes : -s.angStripes;
        count += up ? 1 : -1;
    }
    if (std::fabs(std::fmod(count, 2.0)) == gapParity) return;
    if (ratio > 1.0) {
        if (angle > edge && count != s.maxStripes)
            angMem = angMem - angle + edge + (angle - edge) / s.angStart * ratio * s.angStart;
        else
            angMem = angMem - angle + edge - (edge - angle) / s.angStart * ratio * s.angStart;
        angle = edge + (angle - edge) / s.angStart * ratio * s.angStart;
        along(angMem);
    }
    if (ratio < 1.0) {
        const auto squeezeDown = [&] {
            const double squeezed = (edge - speed - angle) * speed / (s.angStart - speed);
            along(angMem - angle + edge - squeezed);
            angle = edge - squeezed;
        };
        if (std::fabs(angle - edge) > speed && count != s.maxStripes) {
            if (angle - edge > speed) {
                const double squeezed = (angle - (edge + speed)) * speed / (s.angStart - speed);
                along(angMem - angle + edge + squeezed);
                angle = edge + squeezed;
            }
            if (edge - angle > speed) squeezeDown();
        }
        if (count == s.maxStripes) {
            if (s.negStripes) edge = s.midAngle;
            if (edge - angle > speed) squeezeDown();
        }
    }
}

NBlurDraw nblurDraw(const NBlurShape& s, VariationRandom& random) {
    double angle;
    if (s.exactCalc) {
        angle = random.unit() * 2.0 * kPi;
    } else {
        const double bent = std::atan(s.arcTan1 * (random.unit() - 0.5)) / s.arcTan2 + 0.5;
        angle = (bent + std::fmod(randomIndex(random, 32767.0), s.numEdges)) * s.midAngle;
    }
    double x = std::sin(angle), y = std::cos(angle);
    double angMem = angle;
    if (angle > s.midAngle) {
        // JWildfire subtracts midAngle until the angle is within the first side; done in one step, the
        // quotient's rounding may leave it one side too far.
        angle -= s.midAngle * (std::ceil(angle / s.midAngle) - 1.0);
        if (angle > s.midAngle) angle -= s.midAngle;
    }
    if (s.hasStripes) nblurStripes(s, angle, angMem, x, y);
    // Where the ray at this angle leaves the polygon.
    const double ex = s.tanEdge / (s.tanEdge - std::tan(angle)), ey = ex * std::tan(angle);
    const double outer = std::sqrt(ex * ex + ey * ey);
    const auto spread = [&] { return s.equalBlur ? std::sqrt(random.unit()) : random.unit(); };
    double along = spread();
    if (!s.exactCalc && !s.circumCircle) along *= outer;
    const double inner = s.ratioHole * outer;
    if (!s.exactCalc && along < inner) {
        const double top = s.circumCircle ? 1.0 + 1e-300 : outer;
        along = inner + spread() * (top - inner);
    }
    x *= along;
    y *= along;
    return {x, y, std::sqrt(x * x + y * y), outer, inner};
}

Vec2 nblur(const VariationArgs& a) {
    const NBlurShape s(a.p);
    double w = a.w;
    if (wholeParam(a.p[5], 0, 1) == 1) {
        // Scaled so that the polygon's size matches linear's.
        const double half =
            std::fmod(s.numEdges, 4.0) == 0 ? s.numEdges / 2.0 - 1.0 : std::floor(s.numEdges / 2.0);
        w /= std::sqrt(2.0 - 2.0 * std::cos(s.midAngle * half)) / 2.0;
    }
    NBlurDraw d = nblurDraw(s, a.random);
    // With exactCalc, draws outside the ring between the hole and the polygon are drawn again (JWildfire
    // retries without end; a few thousand tries is far beyond any real chance).
    for (int tries = 0; s.exactCalc && (d.len < d.inner || d.len > d.outer); ++tries) {
        if (tries == 4096) return {kNaN, kNaN};
        d = nblurDraw(s, a.random);
    }
    return {w * (s.cosHalf * d.x - s.sinHalf * d.y), w * (s.sinHalf * d.x + s.cosHalf * d.y)};
}

// ---------------------------------------------------------------------------------------------------
// falloff2: Xyrus02's blur that grows with the distance from (x0, y0, z0) past `mindist`: added to the
// point (type 0), to its radius and angle (1), or as a Gaussian-like ball (2).
Vec2 falloff2(const VariationArgs& a) {
    const double scatter = a.p[0] < 1e-6 ? 1e-6 : a.p[0], mindist = a.p[1] < 0 ? 0.0 : a.p[1];
    const double mulX = clampedParam(a.p[2], 0, 1), mulY = clampedParam(a.p[3], 0, 1),
                 mulZ = clampedParam(a.p[4], 0, 1);
    const double x0 = a.p[6], y0 = a.p[7], z0 = a.p[8];
    const bool invert = wholeParam(a.p[9], 0, 1) == 1;
    const double type = wholeParam(a.p[10], 0, 2);
    double d = std::sqrt((a.x - x0) * (a.x - x0) + (a.y - y0) * (a.y - y0) + z0 * z0);
    if (invert) d = 1.0 - d;
    if (d < 0) d = 0;
    d = (d - mindist) * 0.04 * scatter;
    if (d < 0) d = 0;
    if (type == 1) {
        const double rIn = a.r + 1e-6;
        const double sigma = mulZ * a.unit() * d; // asin(z / r) is 0 in the plane
        const double phi = a.phi() + mulY * a.unit() * d;
        const double r = rIn + mulX * a.unit() * d;
        return {a.w * r * std::cos(sigma) * std::cos(phi), a.w * r * std::cos(sigma) * std::sin(phi)};
    }
    if (type == 2) {
        const double sigma = d * a.unit() * 2.0 * kPi;
        const double phi = d * a.unit() * kPi;
        const double r = d * a.unit();
        return {a.w * (a.x + mulX * r * std::cos(sigma) * std::cos(phi)),
                a.w * (a.y + mulY * r * std::cos(sigma) * std::sin(phi))};
    }
    const double dx = mulX * a.unit() * d;
    return {a.w * (a.x + dx), a.w * (a.y + mulY * a.unit() * d)};
}

// bTransform: Michael Faber's bipolar map with `power` sheets: the point's bipolar coordinates
// (τ, σ), τ shifted by `move` and split apart by `split` across the y axis, σ turned by `rotate` and
// spread over the sheets, mapped back.
Vec2 bTransform(const VariationArgs& a) {
    const double rotate = a.p[0], power = wholeParam(a.p[1], 1, 2147483647.0), move = a.p[2], split = a.p[3];
    double tau =
        0.5 * (std::log((a.x + 1) * (a.x + 1) + a.y * a.y) - std::log((a.x - 1) * (a.x - 1) + a.y * a.y)) /
            power +
        move;
    double sigma = kPi - std::atan2(a.y, a.x + 1.0) - std::atan2(a.y, 1.0 - a.x) + rotate;
    sigma = sigma / power + 2.0 * kPi / power * std::floor(a.unit() * power);
    tau += a.x >= 0 ? split : -split;
    const double denominator = std::cosh(tau) - std::cos(sigma);
    return {a.w * std::sinh(tau) / denominator, a.w * std::sin(sigma) / denominator};
}

// ---------------------------------------------------------------------------------------------------
// tile_log: the point copied sideways by a whole number of steps, drawn from a log-shaped distribution
// of `spread`, to either side.
Vec2 tileLog(const VariationArgs& a) {
    const double spread = a.p[0];
    const double side = a.unit() < 0.5 ? spread : -spread;
    // Java's Math.round: halves upwards.
    return {a.w * (a.x + std::floor(side * std::log(a.unit()) + 0.5)), a.w * a.y};
}

// Jacobi's elliptic sine sn(u | 1 - emmc) by the descending Landen transformation, as Numerical
// Recipes' sncndn computes it (waves2b's pwx near 0).
double jacobiSn(double u, double emc) {
    if (emc == 0) return std::tanh(u);
    constexpr double kAccuracy = 0.0003;
    const bool negative = emc < 0;
    double d = 0;
    if (negative) {
        d = 1.0 - emc;
        emc /= -d;
        d = std::sqrt(d);
        u *= d;
    }
    double em[13], en[13];
    double an = 1.0, c = 0, dn = 1.0;
    int last = 0;
    for (int i = 0; i < 8; ++i) {
        last = i;
        em[i] = an;
        emc = std::sqrt(emc);
        en[i] = emc;
        c = 0.5 * (an + emc);
        if (std::fabs(an - emc) <= kAccuracy * an) break;
        emc *= an;
        an = c;
    }
    u *= c;
    double sn = std::sin(u);
    const double cn = std::cos(u);
    if (sn != 0) {
        double t = cn / sn;
        c *= t;
        for (int i = last; i >= 0; --i) {
            const double b = em[i];
            t *= c;
            c *= dn;
            dn = (en[i] + t) / (b + t);
            t = c / b;
        }
        t = 1.0 / std::sqrt(c * c + 1.0);
        sn = sn < 0 ? -t : t;
    }
    return negative ? sn / d : sn;
}

// The Bessel function J1 (waves2b's pwx just below 0); odd, and NaN where it cannot be computed.
double besselJ1(double v) {
    if (!std::isfinite(v)) return std::numeric_limits<double>::quiet_NaN();
    const double j = std::cyl_bessel_j(1.0, std::fabs(v));
    return v < 0 ? -j : j;
}

// waves2b: waves2 whose amplitude falls off with the distance from the axes (from `scalex` at the axis
// to `scaleinfx` far away), with sin(|y|^pwx) for the wave, or Jacobi's sn or Bessel's J1 when the
// power is nearly 0.
Vec2 waves2b(const VariationArgs& a) {
    const double freqx = a.p[0], freqy = a.p[1], pwx = clampedParam(a.p[2], -10, 10),
                 pwy = clampedParam(a.p[3], -10, 10);
    const double scalex = a.p[4], scaleinfx = a.p[5], scaley = a.p[6], scaleinfy = a.p[7], unity = a.p[8];
    const double jacok = clampedParam(a.p[9], -1, 1);
    // JWildfire's safediv: 1/r when r is tiny or negative.
    const auto falloff = [unity](double r) { return r < 1e-10 ? 1.0 / r : unity / r; };
    const double csx = falloff(unity + a.x * a.x) * (scalex - scaleinfx) + scaleinfx;
    const double csy = falloff(unity + a.y * a.y) * (scaley - scaleinfy) + scaleinfy;
    const auto wave = [jacok](double power, double along, double freq) {
        if (power >= 0 && power < 1e-4) return jacobiSn(along * freq, jacok);
        if (power < 0 && power > -1e-4) return besselJ1(along * freq);
        const double sign = along < 0 ? -1.0 : 1.0;
        return std::sin(sign * std::pow(std::fabs(along) + 1e-10, power) * freq);
    };
    return {a.w * (a.x + csx * wave(pwx, a.y, freqx)), a.w * (a.y + csy * wave(pwy, a.x, freqy))};
}

// octagon: FracFx's; inside the curve x⁴ + y⁴ = w/2 (or |x| + |y| = w/2 in modes 5, 6) and outside it
// the point is scaled by one of 1/r, 1/t, 1 + 1/r, 1 + 1/t, and in the "split" part moved apart by
// (x, y) across the axes.
Vec2 octagon(const VariationArgs& a) {
    const double offX = a.p[0], offY = a.p[1], mode = wholeParam(a.p[3], 0, 6);
    double r = a.x * a.x * a.x * a.x + a.y * a.y * a.y * a.y;
    if (r == 0) r = 1e-300;
    double t = std::fabs(a.x) + std::fabs(a.y);
    if (t == 0) t = 1e-300;
    const double half = a.w / 2.0;
    double m = 1.0;
    bool splits = false;
    if (mode <= 3 && r <= half) {
        m = mode == 3 ? 1.0 / t : 1.0 + 1.0 / t;
        splits = true;
    } else if (mode == 0 || mode == 3 || mode == 4) {
        m = 1.0 / r;
        splits = mode == 4 && r <= half;
    } else if (mode == 1) {
        m = a.w >= 0 ? 1.0 / r + 1.0 / t : 1.0 + 1.0 / r;
        splits = true;
    } else if (mode == 2) {
        m = 1.0 + 1.0 / r;
    } else if (t <= half) { // modes 5 and 6
        m = mode == 5 ? 1.0 / t : 1.0 + 1.0 / t;
        splits = true;
    } else {
        m = mode == 5 ? 1.0 / r : 1.0 + 1.0 / r;
    }
    Vec2 out{a.w * m * a.x, a.w * m * a.y};
    if (splits) {
        out.x += a.w * (a.x >= 0 ? a.x + offX : a.x - offX);
        out.y += a.w * (a.y >= 0 ? a.y + offY : a.y - offY);
    }
    return out;
}

// vibration2: FarDareisMai's two crossing waves along directions `dir` and `dir2`, each with its
// direction, angle, frequency and amplitude modulated by a cosine of the distance along it.
Vec2 vibration2(const VariationArgs& a) {
    Vec2 out{a.x, a.y};
    for (int wave = 0; wave < 2; ++wave) {
        const double* q = a.p + 5 * wave;        // dir, angle, freq, amp, phase
        const double* mod = a.p + 10 + 8 * wave; // dm, dmfreq, tm, tmfreq, fm, fmfreq, am, amfreq
        const auto modulate = [](double amount, double freq, double along) {
            return amount * std::cos(along * freq * 2.0 * kPi);
        };
        const double dir = q[0], angle = q[1], freq = q[2], amp = q[3], phase = q[4];
        double along = a.x * std::cos(dir) + a.y * std::sin(dir);
        const double localDir = dir + modulate(mod[0], mod[1], along);
        const double localAngle = angle + modulate(mod[2], mod[3], along);
        const double freqShift = modulate(mod[4], mod[5], along) / freq;
        const double localAmp = amp + amp * modulate(mod[6], mod[7], along);
        const double total = localAngle + localDir;
        along = a.x * std::cos(localDir) + a.y * std::sin(localDir);
        const double wobble =
            localAmp * std::sin(along * freq * 2.0 * kPi + freqShift + 2.0 * kPi * phase / freq);
        out.x += wobble * std::cos(total);
        out.y += wobble * std::sin(total);
    }
    return {a.w * out.x, a.w * out.y};
}

// ---------------------------------------------------------------------------------------------------
// The Apophysis plugins as Fractorium carries them (Variations02.h, Variations03.h).

// The smallest double step away from 0 Fractorium takes for a divisor that is exactly 0.
double nonZero(double v) {
    return v == 0 ? std::numeric_limits<double>::epsilon() : v;
}

// The bubble of slobo777's bwraps and bwraps7 in the cell of `cellsize` the point lies in, the cell's disc
// of `radius` blown up by g2 and twisted from `inner_twist` at its centre to `outer_twist` at its rim
// (the parameters a.p[3] and a.p[4]); outside the disc the point stays.
Vec2 bubbleWrap(const VariationArgs& a, double cellsize, double radius, double g2) {
    const double innerTwist = a.p[3], outerTwist = a.p[4];
    double maxBubble = g2 * radius;
    maxBubble = maxBubble > 2 ? 1.0 : maxBubble / (maxBubble * maxBubble / 4.0 + 1.0);
    const double r2 = radius * radius, rfactor = radius / maxBubble;
    const double cx = (std::floor(a.x / cellsize) + 0.5) * cellsize,
                 cy = (std::floor(a.y / cellsize) + 0.5) * cellsize;
    double lx = a.x - cx, ly = a.y - cy;
    if (lx * lx + ly * ly > r2) return {a.w * a.x, a.w * a.y};
    lx *= g2;
    ly *= g2;
    const double blow = rfactor / ((lx * lx + ly * ly) / 4.0 + 1.0);
    lx *= blow;
    ly *= blow;
    const double rim = (lx * lx + ly * ly) / r2;
    const double theta = innerTwist * (1.0 - rim) + outerTwist * rim;
    const double s = std::sin(theta), c = std::cos(theta);
    return {a.w * (cx + c * lx + s * ly), a.w * (cy - s * lx + c * ly)};
}

// bwraps: slobo777's bubbles: in each square cell of `cellsize`, the disc left by `space` is blown up
// (`gain`) and twisted, from `inner_twist` at its centre to `outer_twist` at its rim.
Vec2 bwraps(const VariationArgs& a) {
    const double cellsize = a.p[0], space = a.p[1], gain = a.p[2];
    if (cellsize == 0) return {a.w * a.x, a.w * a.y};
    const double radius = 0.5 * (cellsize / (1.0 + space * space));
    return bubbleWrap(a, cellsize, radius, nonZero(gain * gain / nonZero(radius)));
}

// bwraps7: the bubbles in JWildfire's seventh form: the blow-up gain² + 10⁻⁶, and cells too small to
// hold a bubble leave the point where it is.
Vec2 bwraps7(const VariationArgs& a) {
    const double cellsize = a.p[0], space = a.p[1], gain = a.p[2];
    if (std::fabs(cellsize) < 1e-300) return {a.w * a.x, a.w * a.y}; // MathLib.SMALL_EPSILON
    const double radius = 0.5 * (cellsize / (1.0 + space * space));
    return bubbleWrap(a, cellsize, radius, gain * gain + 1.0e-6);
}

// wavesn: a root of the point (one of |power| at random), then waves of its x and y.
Vec2 wavesn(const VariationArgs& a) {
    const double freqx = a.p[0], freqy = a.p[1], scalex = a.p[2], scaley = a.p[3], incx = a.p[4],
                 incy = a.p[5];
    const double power = a.p[6] == 0 ? 2.0 : a.p[6];
    const double roots = std::trunc(std::fabs(power)), cn = 1.0 / power / 2.0;
    const double angle = (a.phi() + 2.0 * kPi * randomIndex(a.random, roots)) / power;
    const double r = a.w * std::pow(a.r2, cn);
    const double xn = r * std::cos(angle), yn = r * std::sin(angle);
    const double siny = std::sin(freqx * yn), sinx = std::sin(freqy * xn);
    return {a.w * (xn + 0.5 * (scalex * siny + std::fabs(xn) * incx * siny)),
            a.w * (yn + 0.5 * (scaley * sinx + std::fabs(yn) * incy * sinx))};
}

// blob2: blob's wavy radius applied only outside `radius`, its waves shaped by a power (prescale) and
// leaning to one side (symmetry, compensated or not).
Vec2 blob2(const VariationArgs& a) {
    const double mode = wholeParam(a.p[0], -1, 1), n = std::round(a.p[1]), radius = a.p[2], prescale = a.p[3],
                 postscale = a.p[4], symmetry = clampedParam(a.p[5], -1, 1),
                 compensation = clampedParam(a.p[6], 0, 1);
    if (a.r < radius) return {a.w * a.x, a.w * a.y};
    const double phi = a.phi();
    const double deltaHelp = 1.0 + compensation * std::fabs(symmetry);
    double delta = (std::sin(phi * n) + symmetry) / deltaHelp;
    const double positive = delta < 0 ? -1.0 : 1.0;
    delta = std::exp(prescale * std::log(delta * positive)) * postscale * (mode != 0 ? mode : positive);
    const double rad = radius + (a.r - radius) * delta;
    return {a.w * rad * std::cos(phi), a.w * rad * std::sin(phi)};
}

// ---------------------------------------------------------------------------------------------------
// JWildfire's drawn shapes (its DrawFunc): a random one of many small regular polygons, and a random
// point in it, as nBlur places one (the corners drawn more often, a hole of `fill`). JWildfire builds
// the list of polygons in init(); here the polygon a random index picks is worked out from the index.

} // namespace

// A random point of the regular polygon of `sides` sides about the origin with corner radius 1 and a
// hole of `hole` (0 to 1) of it: DrawFunc.plotPolygon (declared in variation_kit.h).
Vec2 drawnPolygonPoint(double sides, double hole, VariationRandom& random) {
    sides = std::max(sides, 3.0);
    const double mid = 2.0 * kPi / sides;
    const double tanEdge = std::tan(kPi / 2.0 + mid / 2.0);
    const double arcTan1 = 13.0 / std::pow(sides, 1.3), arcTan2 = 2.0 * std::atan(arcTan1 / -2.0);
    const double bent = std::atan(arcTan1 * (random.unit() - 0.5)) / arcTan2 + 0.5;
    double angle = (bent + std::fmod(randomIndex(random, 32767.0), sides)) * mid;
    const double x = std::sin(angle), y = std::cos(angle);
    if (angle > mid) {
        angle -= mid * (std::ceil(angle / mid) - 1.0);
        if (angle > mid) angle -= mid;
    }
    const double ex = tanEdge / (tanEdge - std::tan(angle)), ey = ex * std::tan(angle);
    const double outer = std::sqrt(ex * ex + ey * ey), inner = hole * outer;
    random.unit(); // JWildfire draws a radius here and draws it again below
    const double along = inner + std::sqrt(random.unit()) * (outer - inner);
    const double s = std::sin(mid / 2.0), c = std::cos(mid / 2.0);
    return {c * x * along - s * y * along, s * x * along + c * y * along};
}

namespace {

// szubieta: a grid of width × height small 20-gons of radius `scale`, one unit apart, the whole drawn at
// a tenth. (JWildfire colours them by one of two bit patterns, `type`.)
Vec2 szubieta(const VariationArgs& a) {
    const double width = std::trunc(std::clamp(a.p[0], 32.0, 256.0)),
                 height = std::trunc(std::clamp(a.p[1], 32.0, 256.0)), scale = std::clamp(a.p[3], 0.0, 1.0);
    const double index = randomIndex(a.random, width * height);
    const double cx = std::floor(index / height) - width / 2.0, cy = std::fmod(index, height) - height / 2.0;
    const Vec2 p = drawnPolygonPoint(20, 0, a.random);
    return {a.w * 0.1 * (p.x * scale + cx), a.w * 0.1 * (p.y * scale + cy)};
}

// sunflower: nPoints polygons of `shape` sides on Vogel's spiral (the i-th at radius √i and angle
// i·angle·(3 - √5) degrees, 180 giving the golden angle), smaller towards the rim (or the centre,
// `invert`), each with a hole of `F. filling`.
Vec2 sunflower(const VariationArgs& a) {
    const double count = std::trunc(std::clamp(a.p[0], 10.0, 1000.0)),
                 sides = std::trunc(std::clamp(a.p[1], 3.0, 20.0)), scale = std::clamp(a.p[2], 0.0, 100.0),
                 angle = std::clamp(a.p[3], 0.0, 360.0), fill = std::clamp(a.p[5], 0.0, 1.0);
    const bool invert = std::trunc(std::clamp(a.p[6], 0.0, 1.0)) == 1;
    const double i = randomIndex(a.random, count) + 1.0;
    const double rmax = std::sqrt(count + 1.0) / 30.0, r = std::sqrt(i) / 30.0;
    const double turn = i * angle * (3.0 - std::sqrt(5.0)) * kPi / 180.0;
    const double size = invert ? r / rmax : 1.0 - r / rmax;
    const Vec2 p = drawnPolygonPoint(sides, fill, a.random);
    return {a.w * (p.x * scale * size + r * std::cos(turn) / rmax),
            a.w * (p.y * scale * size + r * std::sin(turn) / rmax)};
}

// ---------------------------------------------------------------------------------------------------
// Small JWildfire variations.

// spiralwing: (cos x², sin x²)·sin y² over r².
Vec2 spiralwing(const VariationArgs& a) {
    const double c1 = a.x * a.x, c2 = a.y * a.y;
    const double d = a.w / (c1 + c2 + 1e-300);
    return {d * std::cos(c1) * std::sin(c2), d * std::sin(c1) * std::sin(c2)};
}

// yin_yang: dark-beam's; the unit disc folded into the two halves of the yin-yang sign, the upper half
// bent around the small circle of `radius` (one of two turned sides at random with dual_t); points
// outside the disc vanish, or stay (outside).
Vec2 yinYang(const VariationArgs& a) {
    const double radius = clampedParam(a.p[0], 0, 1), ang1 = a.p[1], ang2 = a.p[2];
    const bool dual = wholeParam(a.p[3], 0, 1) == 1, outside = wholeParam(a.p[4], 0, 1) == 1;
    if (!(a.r2 < 1.0)) return outside ? Vec2{a.w * a.x, a.w * a.y} : Vec2{0, 0};
    double turn = kPi * ang1, side = 1.0, rr = radius;
    if (dual && a.unit() > 0.5) {
        side = -1.0;
        rr = 1.0 - radius;
        turn = kPi * ang2;
    }
    const double x = a.x * std::cos(turn) - a.y * std::sin(turn),
                 y = a.x * std::sin(turn) + a.y * std::cos(turn);
    if (y > 0) {
        const double t = std::sqrt(1.0 - y * y);
        const double alfa = (1.0 - x / t) * 0.5;
        const double t1 = (t - 0.5) * 2.0;
        const double k1 = alfa * rr + (1.0 - alfa);
        return {a.w * (t1 * k1 + alfa * (rr - 1.0)) * side, a.w * std::sqrt(1.0 - t1 * t1) * k1 * side};
    }
    return {a.w * (x * (1.0 - rr) + rr) * side, a.w * y * (1.0 - rr) * side};
}

// triangle: Jesus Sosa's uniform random point of the triangle (x1, y1), (x2, y2), (x3, y3); ignores
// the input. (JWildfire sets the xform's sum to it; here it is added, like every variation.)
Vec2 triangle(const VariationArgs& a) {
    const double root = std::sqrt(a.unit()), r2 = a.unit();
    const double u = 1.0 - root, v = root * (1.0 - r2), t = r2 * root;
    return {a.w * (u * a.p[0] + v * a.p[3] + t * a.p[6]), a.w * (u * a.p[1] + v * a.p[4] + t * a.p[7])};
}

// spligon: the point moved by r along the direction of its sector, `sides` sectors round.
Vec2 spligon(const VariationArgs& a) {
    const double sides = std::round(a.p[0]) == 0 ? 1.0 : a.p[0], r = a.p[1], i = a.p[2];
    const double perTurn = sides / (2.0 * kPi);
    const double t = std::floor(a.phi() * perTurn) / perTurn + kPi * i / (-2.0 * sides);
    return {a.w * (a.x + std::cos(t) * r), a.w * (a.y + std::sin(t) * r)};
}

// phoenix_julia: julian of the point stretched by (1 + x_distort, 1 + y_distort) for its angle only.
// JWildfire draws the branch as a whole number below 2^31 - 1, not modulo the power, and its default
// power at random: here a fixed 3.
Vec2 phoenixJulia(const VariationArgs& a) {
    const double power = a.p[0], dist = a.p[1], xDistort = a.p[2], yDistort = a.p[3];
    const double angle = std::atan2(a.y * (yDistort + 1.0), a.x * (xDistort + 1.0)) * (dist / power) +
                         std::trunc(a.unit() * 2147483647.0) * (2.0 * kPi / power);
    return polarPoint(a.w * std::pow(a.r2, dist / power / 2.0), angle);
}

// oscilloscope2: oscilloscope with a wave along y as well (perturbation): the point is reflected
// through the origin inside the band |y| <= the wave.
Vec2 oscilloscope2(const VariationArgs& a) {
    const double separation = a.p[0], freqX = a.p[1], freqY = a.p[2], amplitude = a.p[3],
                 perturbation = a.p[4], damping = a.p[5];
    const double shift = perturbation * std::sin(2.0 * kPi * freqY * a.y);
    const double wave = std::cos(2.0 * kPi * freqX * a.x + shift);
    const double t = (std::fabs(damping) <= 1e-8 ? amplitude * wave
                                                 : amplitude * std::exp(-std::fabs(a.x) * damping) * wave) +
                     separation;
    const double sign = std::fabs(a.y) <= t ? -1.0 : 1.0;
    return {sign * a.w * a.x, sign * a.w * a.y};
}

// lazysensen: bezo97's; each coordinate mirrored in every other strip of width 1/scale.
double lazysensenFold(double v, double scale) {
    if (scale == 0) return v;
    const double strip = std::floor(v * scale);
    const double parity = std::fabs(std::fmod(strip, 2.0));
    return (strip >= 0 ? parity == 1 : parity == 0) ? -v : v;
}

Vec2 lazysensen(const VariationArgs& a) {
    return {a.w * lazysensenFold(a.x, a.p[0]), a.w * lazysensenFold(a.y, a.p[1])};
}

// eJulia: julian in elliptic coordinates: the point's (μ, ν) divided by `power` and spread over its
// branches (a negative power inverts the point first).
Vec2 eJulia(const VariationArgs& a) {
    const double power = wholeParam(a.p[0], -2147483648.0, 2147483647.0);
    double r2 = a.r2, x = a.x;
    if (power < 0) {
        r2 = 1.0 / r2;
        x *= r2;
    }
    const auto rootOrZero = [](double v) { return v <= 0 ? 0.0 : std::sqrt(v); };
    const double xmax =
        std::max((rootOrZero(r2 + 1.0 + 2.0 * x) + rootOrZero(r2 + 1.0 - 2.0 * x)) * 0.5, 1.0);
    double mu = std::acosh(xmax);
    double nu = std::acos(clampedParam(x / xmax, -1.0, 1.0));
    if (a.y < 0) nu = -nu;
    nu = nu / power + 2.0 * kPi / power * std::floor(a.unit() * power);
    mu /= power;
    return {a.w * std::cosh(mu) * std::cos(nu), a.w * std::sinh(mu) * std::sin(nu)};
}

// corners: each quadrant pushed out by (x, y), the point's square raised to a power (or a log curve of
// it, log_mode), its sign kept.
Vec2 corners(const VariationArgs& a) {
    const double offX = a.p[0], offY = a.p[1], multX = a.p[2], multY = a.p[3], powerX = a.p[4],
                 powerY = a.p[5], powerAdd = a.p[6], logMode = a.p[7], logBase = a.p[8];
    const double xs = a.x * a.x, ys = a.y * a.y;
    double ex, ey;
    if (logMode == 0) {
        ex = std::pow(xs, powerX + powerAdd) * multX;
        ey = std::pow(ys, powerY + powerAdd) * multY;
    } else {
        ex = std::pow(std::log(xs * multX + 3.0) / std::log(logBase), powerX + 2.25 + powerAdd) - 1.33;
        ey = std::pow(std::log(ys * multY + 3.0) / std::log(logBase), powerY + 2.25 + powerAdd) - 1.33;
    }
    // The offsets are not weighted, as in JWildfire.
    return {a.x > 0 ? a.w * ex + offX : -a.w * ex - offX, a.y > 0 ? a.w * ey + offY : -a.w * ey - offY};
}

// Java's (int) conversion: toward zero, saturating at the ends of the int range, NaN to 0.
std::int32_t javaInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(v);
}

// eralex's hash of a grid cell to [0, 1], in 32-bit wrapping arithmetic.
double cellNoise(std::int32_t x, std::int32_t y) {
    std::uint32_t n = std::uint32_t(x) + std::uint32_t(y) * 57u;
    n = (n << 13) ^ n;
    const std::uint32_t h = n * (n * n * 15731u + 789221u) + 1376312589u;
    return double(h & 0x7fffffffu) / 2147483647.0;
}

// circleRand: eralex's random discs: a random point of the rectangle ±(X, Y), kept when its cell of
// side 2·Sc is lit (density Dens, pattern Seed) and it lies in the cell's disc; a hundred tries at most.
Vec2 circleRand(const VariationArgs& a) {
    const double sc = a.p[0], dens = a.p[1], spanX = a.p[2], spanY = a.p[3];
    const std::int32_t seed = javaInt(std::round(a.p[4]));
    double x = 0, y = 0;
    std::int32_t m = 0, n = 0;
    for (int tries = 1;; ++tries) {
        x = spanX * (1.0 - 2.0 * a.unit());
        y = spanY * (1.0 - 2.0 * a.unit());
        m = javaInt(std::floor(0.5 * x / sc));
        n = javaInt(std::floor(0.5 * y / sc));
        x -= (double(m) * 2.0 + 1.0) * sc;
        y -= (double(n) * 2.0 + 1.0) * sc;
        const double u = std::sqrt(x * x + y * y);
        if (tries > 100) break;
        const std::int32_t shifted = std::int32_t(std::uint32_t(m) + std::uint32_t(seed));
        const std::int32_t m10 = std::int32_t(std::uint32_t(m) + 10u),
                           n3 = std::int32_t(std::uint32_t(n) + 3u);
        if (!(cellNoise(shifted, n) > dens || u > (0.3 + 0.7 * cellNoise(m10, n3)) * sc)) break;
    }
    return {a.w * (x + (double(m) * 2.0 + 1.0) * sc), a.w * (y + (double(n) * 2.0 + 1.0) * sc)};
}

// cannabiscurve_wf: the cannabis leaf curve along the point's angle θ from the y axis, filled inward
// at random with probability `filled`.
Vec2 cannabiscurveWf(const VariationArgs& a) {
    const double filled = a.p[0];
    double angle = a.theta();
    double r = (1.0 + 0.9 * std::cos(8.0 * angle)) * (1.0 + 0.1 * std::cos(24.0 * angle)) *
               (0.9 + 0.1 * std::cos(200.0 * angle)) * (1.0 + std::sin(angle));
    angle += kPi / 2.0;
    if (filled > 0 && filled > a.unit()) r *= a.unit();
    return {a.w * std::sin(angle) * r, a.w * std::cos(angle) * r};
}

// waves2_wf, waves3_wf, waves4_wf: waves2 with a choice of cosine or sine per axis, the wave squared
// (3) or times the other function (4), and damping e^damp of both the wave and the result.
template <int Kind> Vec2 wavesWf(const VariationArgs& a) {
    const double scalex = a.p[0], scaley = a.p[1], freqx = a.p[2], freqy = a.p[3];
    const bool cosX = std::round(a.p[4]) == 1, cosY = std::round(a.p[5]) == 1;
    const double dampX = std::fabs(a.p[6]) < 1e-8 ? 1.0 : std::exp(a.p[6]);
    const double dampY = std::fabs(a.p[7]) < 1e-8 ? 1.0 : std::exp(a.p[7]);
    const auto wave = [](bool useCos, double t) {
        const double main = useCos ? std::cos(t) : std::sin(t);
        if (Kind == 2) return main;
        if (Kind == 3) return main * main;
        return main * (useCos ? std::sin(t) : std::cos(t)) * main;
    };
    return {a.w * (a.x + dampX * scalex * wave(cosX, a.y * freqx)) * dampX,
            a.w * (a.y + dampY * scaley * wave(cosY, a.x * freqy)) * dampY};
}

// xheart_blur_wf: xheart of a random point of the square ±2 (a blur shaped as xheart's heart); ignores
// the input.
Vec2 xheartBlurWf(const VariationArgs& a) {
    const double ang = kPi / 4.0 + 0.5 * kPi / 4.0 * a.p[0], ratio = 6.0 + 2.0 * a.p[1];
    const double dx = 2.0 - a.unit() * 4.0, dy = 2.0 - a.unit() * 4.0;
    double r2 = dx * dx + dy * dy + 4.0;
    if (r2 == 0) r2 = 1.0;
    const double bx = 4.0 / r2 * dx, by = ratio / r2 * dy;
    const double x = std::cos(ang) * bx - std::sin(ang) * by, y = std::sin(ang) * bx + std::cos(ang) * by;
    return {a.w * x, x > 0 ? a.w * y : -a.w * y};
}

// juliaNab: julian of the point with x raised to `separ` for the angle, the radius to the power `a`,
// and the whole moved by (b, b) (not weighted, as in Fractorium).
Vec2 juliaNab(const VariationArgs& a) {
    const double n = a.p[0], power = a.p[1], shift = a.p[2], separ = a.p[3];
    const double jun = nonZero(std::fabs(n));
    const double angle =
        (std::atan2(a.y, std::pow(std::fabs(a.x), separ)) + 2.0 * kPi * std::floor(a.unit() * std::fabs(n))) /
        jun;
    const double r = a.w * std::pow(a.r2, 1.0 / jun / 2.0 * power);
    return {r * std::cos(angle) + shift, r * std::sin(angle) + shift};
}

// blur_heart: a random point of the square ±1 cut to a heart (the curve a·|x|^p ± b·√|1 - x²| - a);
// ignores the input.
Vec2 blurHeart(const VariationArgs& a) {
    const double p = a.p[0], ca = a.p[1], cb = a.p[2];
    const double xx = (a.unit() - 0.5) * 2.0;
    double yy = (a.unit() - 0.5) * 2.0;
    const double k = yy < 0 ? -1.0 : 1.0;
    const double edge =
        (ca * std::pow(std::fabs(xx), p) + k * cb * std::sqrt(std::fabs(1.0 - xx * xx)) - ca) /
        nonZero(std::fabs(ca) + std::fabs(cb));
    if (k > 0 ? yy > edge : yy < edge) yy = edge;
    return {a.w * xx, a.w * yy};
}

// bcircle: the point scaled, kept inside the unit circle; outside it is put on a ring of width
// borderwidth/5 beyond the circle, or dropped to the origin without a border.
Vec2 bcircle(const VariationArgs& a) {
    const double scale = a.p[0], border = std::fabs(a.p[1]);
    if (a.x == 0 && a.y == 0) return {0, 0};
    const double x = a.x * scale, y = a.y * scale;
    if (std::sqrt(x * x + y * y) <= 1) return {a.w * x, a.w * y};
    if (border == 0) return {0, 0};
    const double omega = 0.2 * border * a.unit() + 1.0;
    return polarPoint(a.w * omega, std::atan2(y, x));
}

// mirror_x: x mirrored to either side at random. Its weight is not applied, as in Fractorium, whose
// pre_mirror_x files give it any weight.
Vec2 mirrorX(const VariationArgs& a) {
    const double x = std::fabs(a.x);
    return {a.random.bit() ? -x : x, a.y};
}

// maurer_rose: CozyG's Maurer rose: the chords joining the points of the rose r = cos(k·θ) + c
// (k = kn/kd) `line_offset_degrees` apart, `line_count` of them, drawn as thin lines, their end points
// as dots and the rose itself, in the proportions show_lines : show_points : show_curve. The point's
// angle picks the chord. (JWildfire draws the distance along a chord from Java's own generator; here it
// comes from the variation's, like every other draw.)
Vec2 maurerRose(const VariationArgs& a) {
    const double k = a.p[0] / a.p[1], c = a.p[2];
    const double step = 2.0 * kPi * (a.p[3] / 360.0);
    const double cycles = a.p[4] * step / (2.0 * kPi);
    const double showSum = a.p[5] + a.p[6] + a.p[7];
    const double lineShare = a.p[5] / showSum, pointShare = a.p[6] / showSum;
    const double lineThickness = a.p[8] / 100.0, pointThickness = a.p[9] / 100.0,
                 curveThickness = a.p[10] / 100.0;
    const auto rose = [k, c](double theta) { return polarPoint(std::cos(k * theta) + c, theta); };
    const double t = cycles * a.phi();
    const double theta1 = std::floor(t / step) * step;
    const Vec2 p1 = rose(theta1), p2 = rose(theta1 + step);
    Vec2 out;
    const double choice = a.unit();
    if (choice < lineShare) {
        // A point along the chord from p1 to p2, measured by its slope as JWildfire does.
        const double dx = p2.x - p1.x, dy = p2.y - p1.y;
        const double slope = dy / dx;
        const double along = a.unit() * std::sqrt(dx * dx + dy * dy);
        double ox = along / std::sqrt(1.0 + slope * slope);
        if (p2.x < p1.x) ox = -ox;
        double oy = std::fabs(slope * ox);
        if (p2.y < p1.y) oy = -oy;
        if (lineThickness != 0) {
            ox += (a.unit() - 0.5) * lineThickness;
            oy += (a.unit() - 0.5) * lineThickness;
        }
        out = {p1.x + ox, p1.y + oy};
    } else if (choice <= lineShare + pointShare) {
        Vec2 offset{0, 0};
        if (pointThickness != 0) {
            const double radius = a.unit() * pointThickness;
            offset = polarPoint(radius, a.unit() * 2.0 * kPi);
        }
        const Vec2 end = choice <= lineShare + pointShare / 2.0 ? p1 : p2;
        out = {end.x + offset.x, end.y + offset.y};
    } else {
        out = rose(t);
        if (curveThickness != 0) {
            out.x += (a.unit() - 0.5) * curveThickness;
            out.y += (a.unit() - 0.5) * curveThickness;
        }
    }
    return {a.w * out.x, a.w * out.y};
}

// knots3D: JWildfire builds a tube mesh around a 3D knot in init() and samples its surface; with z
// dropped nothing of its shape or shading is left to draw. The table marks it only3D, so a flame that
// uses it is refused by name; its value is nothing.
Vec2 knots3D(const VariationArgs&) {
    return {0, 0};
}

// y: Michael Faber's sum of four polar curves, hypergon, star, lituus and supershape, each at its own
// weight: the point put at the squared sum's distance over its own along its angle. JWildfire draws the
// default weights of hypergon and star at random in [0, 1): here both are 0.5.
Vec2 yCurves(const VariationArgs& a) {
    const double hypergon = a.p[0], hypergonN = wholeParam(a.p[1], 3, 2147483647.0), hypergonR = a.p[2];
    const double star = a.p[3], starN = wholeParam(a.p[4], 3, 2147483647.0), starSlope = std::tan(a.p[5]);
    const double lituus = a.p[6], lituusA = -a.p[7];
    const double super = a.p[8], superM = a.p[9] / 4.0, superN1 = -1.0 / (a.p[10] + 1e-300),
                 superN2 = a.p[11], superN3 = a.p[12];
    const double angle = a.phi();
    double total = 0;
    if (hypergon != 0) {
        const double d = std::sqrt(1.0 + hypergonR * hypergonR);
        const double t = std::fmod(std::fabs(angle), 2.0 * kPi / hypergonN) - kPi / hypergonN;
        const double sec2 = std::tan(t) * std::tan(t) + 1.0;
        total += sec2 >= d * d ? hypergon : hypergon * (d - std::sqrt(d * d - sec2)) / std::sqrt(sec2);
    }
    if (star != 0) {
        const double t = std::tan(std::fabs(std::fmod(std::fabs(angle), 2.0 * kPi / starN) - kPi / starN));
        total +=
            star * std::sqrt(starSlope * starSlope * (1.0 + t * t) / ((t + starSlope) * (t + starSlope)));
    }
    if (lituus != 0) total += lituus * std::pow(angle / kPi + 1.0, lituusA);
    if (super != 0) {
        const double m = angle * superM;
        total += super * std::pow(std::pow(std::fabs(std::cos(m)), superN2) +
                                      std::pow(std::fabs(std::sin(m)), superN3),
                                  superN1);
    }
    return polarPoint(a.w * total * total / a.r, angle);
}

constexpr VariationParam kCrackleParams[] = {{"crackle_cellsize", 1},
                                             {"crackle_power", 0.2},
                                             {"crackle_distort", 0},
                                             {"crackle_scale", 1},
                                             {"crackle_z", 0}};
constexpr VariationParam kSmartcropParams[] = {{"smartcrop_power", 4},      {"smartcrop_radius", 1},
                                               {"smartcrop_roundstr", 0},   {"smartcrop_roundwidth", 1},
                                               {"smartcrop_distortion", 1}, {"smartcrop_edge", 0},
                                               {"smartcrop_scatter", 0},    {"smartcrop_offset", 0},
                                               {"smartcrop_cropmode", 1},   {"smartcrop_static", 2}};
constexpr VariationParam kNBlurParams[] = {{"nBlur_numEdges", 3, "nb_numEdges"},
                                           {"nBlur_numStripes", 0, "nb_numStripes"},
                                           {"nBlur_ratioStripes", 1, "nb_ratioStripes"},
                                           {"nBlur_ratioHole", 0, "nb_ratioHole"},
                                           {"nBlur_circumCircle", 0, "nb_circumCircle"},
                                           {"nBlur_adjustToLinear", 1, "nb_adjustToLinear"},
                                           {"nBlur_equalBlur", 1, "nb_equalBlur"},
                                           {"nBlur_exactCalc", 0, "nb_exactCalc"},
                                           {"nBlur_highlightEdges", 1, "nb_highlightEdges"}};
constexpr VariationParam kFalloff2Params[] = {
    {"falloff2_scatter", 1}, {"falloff2_mindist", 0.5}, {"falloff2_mul_x", 1}, {"falloff2_mul_y", 1},
    {"falloff2_mul_z", 0},   {"falloff2_mul_c", 0},     {"falloff2_x0", 0},    {"falloff2_y0", 0},
    {"falloff2_z0", 0},      {"falloff2_invert", 0},    {"falloff2_type", 0}};
constexpr VariationParam kBTransformParams[] = {
    {"bTransform_rotate", 0}, {"bTransform_power", 1}, {"bTransform_move", 0}, {"bTransform_split", 0}};

constexpr VariationParam kTileLogParams[] = {{"tile_log_spread", 1}};
constexpr VariationParam kWaves2bParams[] = {
    {"waves2b_freqx", 1.5}, {"waves2b_freqy", 2.5},   {"waves2b_pwx", 1},       {"waves2b_pwy", 1.5},
    {"waves2b_scalex", 2},  {"waves2b_scaleinfx", 1}, {"waves2b_scaley", 0.75}, {"waves2b_scaleinfy", 1.5},
    {"waves2b_unity", 1},   {"waves2b_jacok", 0.25}};
constexpr VariationParam kOctagonParams[] = {{"octagon_x", 0, "octa_x"},
                                             {"octagon_y", 0, "octa_y"},
                                             {"octagon_z", 0, "octa_z"},
                                             {"octagon_mode", 1, "octa_mode"}};
constexpr VariationParam kVibration2Params[] = {
    {"vibration2_dir", 0},         {"vibration2_angle", 1.5708}, {"vibration2_freq", 1},
    {"vibration2_amp", 0.25},      {"vibration2_phase", 0},      {"vibration2_dir2", 1.5708},
    {"vibration2_angle2", 1.5708}, {"vibration2_freq2", 1},      {"vibration2_amp2", 0.25},
    {"vibration2_phase2", 0},      {"vibration2_dm", 0},         {"vibration2_dmfreq", 0.1},
    {"vibration2_tm", 0},          {"vibration2_tmfreq", 0.1},   {"vibration2_fm", 0},
    {"vibration2_fmfreq", 0.1},    {"vibration2_am", 0},         {"vibration2_amfreq", 0.1},
    {"vibration2_d2m", 0},         {"vibration2_d2mfreq", 0.1},  {"vibration2_t2m", 0},
    {"vibration2_t2mfreq", 0.1},   {"vibration2_f2m", 0},        {"vibration2_f2mfreq", 0.1},
    {"vibration2_a2m", 0},         {"vibration2_a2mfreq", 0.1}};
constexpr VariationParam kBwrapsParams[] = {{"bwraps_cellsize", 1},
                                            {"bwraps_space", 0},
                                            {"bwraps_gain", 1},
                                            {"bwraps_inner_twist", 0},
                                            {"bwraps_outer_twist", 0}};
constexpr VariationParam kBwraps7Params[] = {{"bwraps7_cellsize", 1},
                                             {"bwraps7_space", 0},
                                             {"bwraps7_gain", 2},
                                             {"bwraps7_inner_twist", 0},
                                             {"bwraps7_outer_twist", 0}};
constexpr VariationParam kWavesnParams[] = {{"wavesn_freqx", 2},  {"wavesn_freqy", 2}, {"wavesn_scalex", 1},
                                            {"wavesn_scaley", 1}, {"wavesn_incx", 0},  {"wavesn_incy", 0},
                                            {"wavesn_power", 1}};
constexpr VariationParam kBlob2Params[] = {
    {"blob2_mode", 0},        {"blob2_n", 5},        {"blob2_radius", 0},      {"blob2_prescale", 1},
    {"blob2_postscale", 0.5}, {"blob2_symmetry", 0}, {"blob2_compensation", 0}};
constexpr VariationParam kSzubietaParams[] = {
    {"szubieta_width", 128}, {"szubieta_height", 128}, {"szubieta_type", 0}, {"szubieta_scale", 0.5}};
constexpr VariationParam kSunflowerParams[] = {{"sunflower_nPoints", 500}, {"sunflower_shape", 10},
                                               {"sunflower_scale", 0.02},  {"sunflower_angle", 180},
                                               {"sunflower_color", 0},     {"sunflower_F. filling", 0},
                                               {"sunflower_invert", 0}};

constexpr VariationParam kYinYangParams[] = {{"yin_yang_radius", 0.5},
                                             {"yin_yang_ang1", 0},
                                             {"yin_yang_ang2", 0},
                                             {"yin_yang_dual_t", 1},
                                             {"yin_yang_outside", 0}};
constexpr VariationParam kTriangleParams[] = {
    {"triangle_x1", -0.2}, {"triangle_y1", -0.1}, {"triangle_z1", 0},
    {"triangle_x2", 0.2},  {"triangle_y2", -0.1}, {"triangle_z2", 0},
    {"triangle_x3", 0.2},  {"triangle_y3", 0.1},  {"triangle_z3", 0}};
constexpr VariationParam kSpligonParams[] = {{"spligon_sides", 3}, {"spligon_r", 1}, {"spligon_i", 1}};
constexpr VariationParam kPhoenixJuliaParams[] = {{"phoenix_julia_power", 3, "phoenix_power"},
                                                  {"phoenix_julia_dist", 1, "phoenix_dist"},
                                                  {"phoenix_julia_x_distort", -0.5, "x_distort"},
                                                  {"phoenix_julia_y_distort", 0, "y_distort"}};
constexpr VariationParam kOscilloscope2Params[] = {{"oscilloscope2_separation", 1, "osco2_separation"},
                                                   {"oscilloscope2_frequencyx", kPi, "osco2_frequencyx"},
                                                   {"oscilloscope2_frequencyy", kPi, "osco2_frequencyy"},
                                                   {"oscilloscope2_amplitude", 1, "osco2_amplitude"},
                                                   {"oscilloscope2_perturbation", 1, "osco2_perturbation"},
                                                   {"oscilloscope2_damping", 0, "osco2_damping"}};
constexpr VariationParam kLazysensenParams[] = {
    {"lazysensen_scale_x", 1}, {"lazysensen_scale_y", 1}, {"lazysensen_scale_z", 0}};
constexpr VariationParam kEJuliaParams[] = {{"eJulia_power", 2}};

constexpr VariationParam kCornersParams[] = {{"corners_x", 1},
                                             {"corners_y", 1},
                                             {"corners_mult_x", 1},
                                             {"corners_mult_y", 1},
                                             {"corners_x_power", 0.75},
                                             {"corners_y_power", 0.75},
                                             {"corners_xy_power_add", 0},
                                             {"corners_log_mode", 0},
                                             {"corners_log_base", 2.71828}};
constexpr VariationParam kCircleRandParams[] = {{"circleRand_Sc", 1},
                                                {"circleRand_Dens", 0.5},
                                                {"circleRand_X", 10},
                                                {"circleRand_Y", 10},
                                                {"circleRand_Seed", 0}};
constexpr VariationParam kCannabisParams[] = {{"cannabiscurve_wf_filled", 0.85}};
constexpr VariationParam kWaves2WfParams[] = {{"waves2_wf_scalex", 0.25},   {"waves2_wf_scaley", 0.5},
                                              {"waves2_wf_freqx", kPi / 2}, {"waves2_wf_freqy", kPi / 4},
                                              {"waves2_wf_use_cos_x", 1},   {"waves2_wf_use_cos_y", 0},
                                              {"waves2_wf_dampx", 0},       {"waves2_wf_dampy", 0}};
constexpr VariationParam kWaves3WfParams[] = {{"waves3_wf_scalex", 0.25},   {"waves3_wf_scaley", 0.5},
                                              {"waves3_wf_freqx", kPi / 2}, {"waves3_wf_freqy", kPi / 4},
                                              {"waves3_wf_use_cos_x", 1},   {"waves3_wf_use_cos_y", 0},
                                              {"waves3_wf_dampx", 0},       {"waves3_wf_dampy", 0}};
constexpr VariationParam kWaves4WfParams[] = {{"waves4_wf_scalex", 0.25},   {"waves4_wf_scaley", 0.5},
                                              {"waves4_wf_freqx", kPi / 2}, {"waves4_wf_freqy", kPi / 4},
                                              {"waves4_wf_use_cos_x", 1},   {"waves4_wf_use_cos_y", 0},
                                              {"waves4_wf_dampx", 0},       {"waves4_wf_dampy", 0}};
constexpr VariationParam kXheartBlurWfParams[] = {{"xheart_blur_wf_angle", 0}, {"xheart_blur_wf_ratio", 0}};
constexpr VariationParam kJuliaNabParams[] = {
    {"juliaNab_n", 1}, {"juliaNab_a", 1}, {"juliaNab_b", 1}, {"juliaNab_separ", 1}};
constexpr VariationParam kBlurHeartParams[] = {
    {"blur_heart_p", 0.5}, {"blur_heart_a", -0.6}, {"blur_heart_b", 0.7}};
constexpr VariationParam kBcircleParams[] = {{"bcircle_scale", 1}, {"bcircle_borderwidth", 0}};

constexpr VariationParam kMaurerRoseParams[] = {{"maurer_rose_kn", 2},
                                                {"maurer_rose_kd", 1},
                                                {"maurer_rose_c", 0},
                                                {"maurer_rose_line_offset_degrees", 71},
                                                {"maurer_rose_line_count", 360},
                                                {"maurer_rose_show_lines", 1},
                                                {"maurer_rose_show_points", 0},
                                                {"maurer_rose_show_curve", 0.05},
                                                {"maurer_rose_line_thickness", 0.5},
                                                {"maurer_rose_point_thickness", 3},
                                                {"maurer_rose_curve_thickness", 1}};

constexpr VariationParam kYParams[] = {
    {"y_hypergon", 0.5}, {"y_hypergon_n", 4}, {"y_hypergon_r", 1}, {"y_star", 0.5}, {"y_star_n", 5},
    {"y_star_slope", 2}, {"y_lituus", 0},     {"y_lituus_a", 1},   {"y_super", 0},  {"y_super_m", 1},
    {"y_super_n1", 1},   {"y_super_n2", 1},   {"y_super_n3", 0}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Crackle, "crackle", kCrackleParams}, crackle},
    {{V::Smartcrop, "smartcrop", kSmartcropParams}, smartcrop},
    {{V::NBlur, "nBlur", kNBlurParams}, nblur},
    {{V::Falloff2, "falloff2", kFalloff2Params}, falloff2},
    {{V::BTransform, "bTransform", kBTransformParams}, bTransform},
    {{V::TileLog, "tile_log", kTileLogParams}, tileLog},
    {{V::Waves2b, "waves2b", kWaves2bParams}, waves2b},
    {{V::Octagon, "octagon", kOctagonParams}, octagon},
    {{V::Vibration2, "vibration2", kVibration2Params}, vibration2},
    {{V::Bwraps, "bwraps", kBwrapsParams}, bwraps},
    {{V::Bwraps7, "bwraps7", kBwraps7Params}, bwraps7},
    {{V::Wavesn, "wavesn", kWavesnParams}, wavesn},
    {{V::Blob2, "blob2", kBlob2Params}, blob2},
    {{V::Szubieta, "szubieta", kSzubietaParams}, szubieta},
    {{V::Sunflower, "sunflower", kSunflowerParams}, sunflower},
    {{V::Spiralwing, "spiralwing", {}}, spiralwing},
    {{V::YinYang, "yin_yang", kYinYangParams}, yinYang},
    {{V::Triangle, "triangle", kTriangleParams}, triangle},
    {{V::Spligon, "spligon", kSpligonParams}, spligon},
    {{V::PhoenixJulia, "phoenix_julia", kPhoenixJuliaParams}, phoenixJulia},
    {{V::Oscilloscope2, "oscilloscope2", kOscilloscope2Params}, oscilloscope2},
    {{V::Lazysensen, "lazysensen", kLazysensenParams}, lazysensen},
    {{V::EJulia, "eJulia", kEJuliaParams}, eJulia},
    {{V::Corners, "corners", kCornersParams}, corners},
    {{V::CircleRand, "circleRand", kCircleRandParams}, circleRand},
    {{V::CannabiscurveWf, "cannabiscurve_wf", kCannabisParams}, cannabiscurveWf},
    {{V::Waves2Wf, "waves2_wf", kWaves2WfParams}, wavesWf<2>},
    {{V::Waves3Wf, "waves3_wf", kWaves3WfParams}, wavesWf<3>},
    {{V::Waves4Wf, "waves4_wf", kWaves4WfParams}, wavesWf<4>},
    {{V::XheartBlurWf, "xheart_blur_wf", kXheartBlurWfParams}, xheartBlurWf},
    {{V::JuliaNab, "juliaNab", kJuliaNabParams}, juliaNab},
    {{V::BlurHeart, "blur_heart", kBlurHeartParams}, blurHeart},
    {{V::Bcircle, "bcircle", kBcircleParams}, bcircle},
    {{V::MirrorX, "mirror_x", {}}, mirrorX},
    {{V::MaurerRose, "maurer_rose", kMaurerRoseParams}, maurerRose},
    {{V::Knots3D, "knots3D", {}, false, true}, knots3D},
    {{V::Y, "y", kYParams}, yCurves},
};

} // namespace

std::span<const VariationRow> jwildfireCommonVariations() {
    return kRows;
}

} // namespace qm::flame
