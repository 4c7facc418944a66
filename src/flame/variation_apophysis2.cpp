// The Apophysis plugins Fractorium's packs use that were missing: gaussian, rotate_x and rotate_y,
// ovoid, hexes, falloff3, smartshape, gnarly, and the 3D ones flat flames use (waves2_3D, cschq, pie3D,
// foci_3D, hypertile1, hypertile3D1, poincare3D, julia3Dz, loq; depth, which needs z, is refused),
// interference2, falloff, GlynnSim3, barycentroid, jac_sn and taurus, each as Fractorium
// carries it (Source/Ember/ Variations01.h to Variations08.h), in its 2D sense (z = 0 in, z dropped out).
// Parameter names and defaults are Fractorium's; a parameter Fractorium rounds or clamps when it is set is
// rounded or clamped here, and what it works out once in Precalc() is worked out on every call. falloff3's
// colour change is left out: a flame's colour is the xform's own here.

#include "flame/variation_kit.h"

#include <limits>

namespace qm::flame {
namespace {

// Fractorium's guard for a divisor that is exactly 0: the smallest double step away from 0.
double nonZero(double v) {
    return v == 0 ? std::numeric_limits<double>::epsilon() : v;
}

// A parameter Fractorium keeps whole: rounded half up, then clamped to [lo, hi]; NaN stays NaN (its
// comparisons then take no branch). Kept a double.
double fractoriumWhole(double v, double lo, double hi) {
    return std::clamp(std::floor(v + 0.5), lo, hi);
}

// A parameter Fractorium clamps to [lo, hi] when it is set.
double fractoriumClamped(double v, double lo, double hi) {
    return std::max(std::min(v, hi), lo);
}

// gaussian: the point moved by a bell-shaped blur of the weight's size: t + w·(u1+…+u4−2)·(cos, sin)(2πu0).
// Unlike gaussian_blur it keeps the point, unweighted; as a pre or post term it blurs the point in place.
Vec2 gaussian(const VariationArgs& a) {
    const double angle = a.unit() * 2.0 * kPi;
    const double r = a.w * bellRandom(a.random);
    return {a.x + r * std::cos(angle), a.y + r * std::sin(angle)};
}

// rotate_x and rotate_y: the point turned about the x (or y) axis by w·π/2 and seen from above, so that
// the weight is an angle, not a factor. Fractorium gives this as the point itself in a pre or post stage;
// as a normal term it writes the kept coordinate over the sum instead of adding to it.
Vec2 rotateX(const VariationArgs& a) {
    return {a.x, std::cos(a.w * kPi / 2) * a.y};
}

Vec2 rotateY(const VariationArgs& a) {
    return {std::cos(a.w * kPi / 2) * a.x, a.y};
}

// ovoid: spherical with its two axes scaled apart.
Vec2 ovoid(const VariationArgs& a) {
    const double r = a.w / nonZero(a.r2);
    return {a.x * r * a.p[0], a.y * r * a.p[1]};
}

// gnarly: in each square cell of `cellsize`, the disc inscribed in it twisted by `twist`·ln of the
// distance from the cell's centre (squared, as a share of the disc's); outside the discs the point stays.
Vec2 gnarly(const VariationArgs& a) {
    const double cellSize = a.p[0], twist = a.p[1];
    double vx = a.x, vy = a.y;
    if (cellSize != 0) {
        const double radius = 0.5 * cellSize;
        const double r2 = nonZero(radius * radius);
        const double cx = (std::floor(vx / cellSize) + 0.5) * cellSize;
        const double cy = (std::floor(vy / cellSize) + 0.5) * cellSize;
        const double lx = vx - cx, ly = vy - cy;
        if (lx * lx + ly * ly <= r2) {
            const double theta = twist * std::log((lx * lx + ly * ly) / r2);
            const double s = std::sin(theta), c = std::cos(theta);
            vx = cx + c * lx + s * ly;
            vy = cy - s * lx + c * ly;
        }
    }
    return {a.w * vx, a.w * vy};
}

// smartshape: the plane folded into a regular polygon of `power` sides (at least 2), its edges rounded by
// `roundstr` over `roundwidth`, the radius raised by `distortion`; `compensation` evens the angles out.
Vec2 smartshape(const VariationArgs& a) {
    const double power = std::max(fractoriumClamped(a.p[0], 2, std::numeric_limits<double>::max()), 2.0);
    const double roundStr = a.p[1], roundWidth = a.p[2], distortion = a.p[3];
    const double compensation = fractoriumClamped(a.p[4], 0, 1) <= 0 ? 0.0 : 1.0;
    const double alpha = 2.0 * kPi / power;
    const double alphaCoeff = std::tan(alpha * 0.5) * 2.0;
    const double roundCoeff = roundStr / std::sin(alpha * 0.5) / power * 2.0;

    const double dang = (a.phi() + kPi) / alpha;
    const double zang1 = std::floor(dang);
    const double xang1 = dang - zang1;
    const double xang2 = xang1 > 0.5 ? 1.0 - xang1 : xang1;
    const double zang = xang1 > 0.5 ? zang1 + 1.0 : zang1;
    const double sign = xang1 > 0.5 ? -1.0 : 1.0;
    const double xang = compensation == 1 && distortion >= 1 ? std::atan(xang2 * alphaCoeff) / alpha : xang2;
    double coeff1 = 1;
    if (distortion != 0) {
        const double coeff0 = 1.0 / std::cos(xang * alpha);
        if (roundStr != 0) {
            const double width = roundWidth != 1 ? std::exp(std::log(xang * 2.0) * roundWidth) * roundCoeff
                                                 : xang * 2.0 * roundCoeff;
            coeff1 = std::fabs((1.0 - width) * coeff0 + width);
        } else {
            coeff1 = coeff0;
        }
    }
    const double coeff = distortion != 1 ? std::exp(std::log(coeff1) * distortion) : coeff1;
    const double angle = (zang + sign * xang) * alpha - kPi;
    const double scale = a.w * coeff * a.r;
    return {std::cos(angle) * scale, std::sin(angle) * scale};
}

// ---------------------------------------------------------------------------------------------------
// hexes: slobo777's hexagonal cells. The point's cell is found among the hexagonal grid's centres, its
// offset from the centre turned by `rotate` (in turns) and scaled so that its Voronoi distance L becomes
// L^power·scale, blending the distance before and after the turn near the edges.

struct HexPoint {
    double x, y;
};

constexpr double kSqrt3 = 1.7320508075688772935;

// Twice the share of the way from q towards p that u's projection reaches (1 when p and q coincide).
double voronoiRatio(HexPoint p, HexPoint q, HexPoint u) {
    const double dx = p.x - q.x, dy = p.y - q.y;
    if (dx == 0 && dy == 0) return 1;
    return 2.0 * ((u.x - q.x) * dx + (u.y - q.y) * dy) / nonZero(dx * dx + dy * dy);
}

// u's Voronoi distance from centre 0 of `centres`: 1 on the cell's edge, 0 at its centre.
double voronoiDistance(std::span<const HexPoint> centres, HexPoint u) {
    double largest = std::numeric_limits<double>::lowest();
    for (std::size_t i = 1; i < centres.size(); ++i)
        largest = std::max(largest, voronoiRatio(centres[i], centres[0], u));
    return largest;
}

Vec2 hexes(const VariationArgs& a) {
    const double s = a.p[0], power = a.p[1], rotate = a.p[2], scale = a.p[3];
    if (s == 0) return {0, 0};
    const double rotSin = std::sin(rotate * 2.0 * kPi), rotCos = std::cos(rotate * 2.0 * kPi);
    const HexPoint u{a.x, a.y};
    // Hexagonal coordinates of the cell's corner, then the nearest of the four centres around it.
    double hx = std::floor((a.x / 3.0 + kSqrt3 / 3.0 * a.y) / s);
    double hy = std::floor((-a.x / 3.0 + kSqrt3 / 3.0 * a.y) / s);
    const auto centre = [s](double i, double j) {
        return HexPoint{(1.5 * i - 1.5 * j) * s, (kSqrt3 / 2 * i + kSqrt3 / 2 * j) * s};
    };
    double best = std::numeric_limits<double>::max();
    double bestI = 0, bestJ = 0;
    for (double i = 0; i < 2; ++i)
        for (double j = 0; j < 2; ++j) {
            const HexPoint c = centre(hx + i, hy + j);
            const double d2 = (c.x - u.x) * (c.x - u.x) + (c.y - u.y) * (c.y - u.y);
            if (d2 < best) best = d2, bestI = i, bestJ = j;
        }
    hx += bestI;
    hy += bestJ;
    // The chosen centre and its six neighbours.
    const HexPoint c = centre(hx, hy);
    const HexPoint centres[7] = {c,
                                 {c.x - 1.5 * s, c.y + kSqrt3 / 2 * s},
                                 {c.x, c.y + kSqrt3 * s},
                                 {c.x + 1.5 * s, c.y + kSqrt3 / 2 * s},
                                 {c.x + 1.5 * s, c.y - kSqrt3 / 2 * s},
                                 {c.x, c.y - kSqrt3 * s},
                                 {c.x - 1.5 * s, c.y - kSqrt3 / 2 * s}};
    const double l1 = voronoiDistance(centres, u);
    const double dx = u.x - c.x, dy = u.y - c.y;
    const double target = std::pow(std::fabs(l1), power) * scale;
    double vx = dx * rotCos + dy * rotSin, vy = -dx * rotSin + dy * rotCos;
    const double l2 = voronoiDistance(centres, {vx + c.x, vy + c.y});
    const double l = std::max(l1, l2);
    const double ratio = l < 0.5   ? target / l1
                         : l > 0.8 ? target / l2
                                   : ((target / l1) * (0.8 - l) + (target / l2) * (l - 0.5)) / 0.3;
    vx = vx * ratio + c.x;
    vy = vy * ratio + c.y;
    return {a.w * vx, a.w * vy};
}

// ---------------------------------------------------------------------------------------------------
// falloff3: Xyrus02's blur that grows with the distance from the centre past `min_distance`: a
// Gaussian-like ball added to the point (blur_type 0), a blur of its radius and angle (1) or a
// log-scaled blur (2, 3). The distance is to the centre (z = 0 against center_z), round (blur_shape 0)
// or square (1).

// Apophysis's log map and log scale, as Fractorium's VarFuncs has them.
double signNonZero(double v) {
    return v < 0 ? -1.0 : 1.0;
}

double logMap(double v) {
    return v == 0 ? 0.0 : (std::numbers::e + std::log(v * std::numbers::e)) * 0.25 * signNonZero(v);
}

double logScale(double v) {
    return v == 0 ? 0.0 : std::log((std::fabs(v) + 1) * std::numbers::e) * signNonZero(v) / std::numbers::e;
}

Vec2 falloff3(const VariationArgs& a) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const double blurType = fractoriumWhole(a.p[0], 0, 3), blurShape = fractoriumWhole(a.p[1], 0, 1);
    const double strength = fractoriumClamped(a.p[2], std::numeric_limits<double>::epsilon(), kMax);
    const double minDistance = fractoriumClamped(a.p[3], 0, kMax);
    const bool invert = fractoriumWhole(a.p[4], 0, 1) != 0;
    const double mulX = fractoriumClamped(a.p[5], 0, 1), mulY = fractoriumClamped(a.p[6], 0, 1),
                 mulZ = fractoriumClamped(a.p[7], 0, 1);
    const double centerX = a.p[9], centerY = a.p[10], centerZ = a.p[11], alpha = a.p[12];
    const double rMax = 0.04 * strength;
    const double rx = a.unit() - 0.5, ry = a.unit() - 0.5, rz = a.unit() - 0.5;
    const double dx = a.x - centerX, dy = a.y - centerY, dz = -centerZ;
    const double radius = blurShape == 0 ? std::sqrt(dx * dx + dy * dy + dz * dz)
                                         : std::max(std::fabs(dx), std::max(std::fabs(dy), std::fabs(dz)));
    const double dist =
        std::max(((invert ? std::max(1 - radius, 0.0) : std::max(radius, 0.0)) - minDistance) * rMax, 0.0);
    if (blurType == 0) {
        const double sigma = dist * ry * 2.0 * kPi, phi = dist * rz * kPi, rad = dist * rx;
        return {(a.x + mulX * rad * std::cos(sigma) * std::cos(phi)) * a.w,
                (a.y + mulY * rad * std::cos(sigma) * std::sin(phi)) * a.w};
    }
    if (blurType == 1) {
        if (a.x == 0 && a.y == 0) return {0, 0};
        const double r = a.r + mulX * rx * dist;
        const double phi = a.phi() + mulY * ry * dist;
        const double sigmaCos = std::cos(mulZ * rz * dist) * a.w; // asin(z / r) is 0 in the plane
        return {r * sigmaCos * std::cos(phi), r * sigmaCos * std::sin(phi)};
    }
    const double coeff =
        rMax <= std::numeric_limits<double>::epsilon() ? dist : dist + alpha * (logMap(dist) - dist);
    return {(a.x + logMap(mulX) * logScale(rx) * coeff) * a.w,
            (a.y + logMap(mulY) * logScale(ry) * coeff) * a.w};
}

// ---------------------------------------------------------------------------------------------------
// Fractorium's 3D variations that flat flames use, with z = 0 in and z dropped out.

// waves2_3D: waves2 with one frequency and one scale for both axes (its z wave is dropped).
Vec2 waves2_3D(const VariationArgs& a) {
    const double freq = a.p[0], scale = a.p[1];
    return {a.w * (a.x + scale * std::sin(a.y * freq)), a.w * (a.y + scale * std::sin(a.x * freq))};
}

// cschq: the quaternion hyperbolic cosecant, in the plane the complex one's conjugate-like form.
Vec2 cschq(const VariationArgs& a) {
    const double absV = std::fabs(a.y); // |(y, z)|
    const double ni = a.w / nonZero(a.r2);
    const double s = std::sin(absV), c = std::cos(absV);
    const double d = ni * std::cosh(a.x) * s / nonZero(absV);
    return {std::sinh(a.x) * c * ni, -(d * a.y)};
}

// pie3D: pie's slices, the point's z (the sine of its radius) dropped. Ignores the point.
Vec2 pie3D(const VariationArgs& a) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const double slices = fractoriumWhole(a.p[0], 1, kMax), thickness = fractoriumClamped(a.p[2], 0, 1);
    // rotation is cyclic in [0, 2π].
    const double turn = 2.0 * kPi;
    double rotation = a.p[1];
    if (rotation > turn)
        rotation = std::fmod(rotation, turn);
    else if (rotation < 0)
        rotation = turn - std::fmod(turn - rotation, turn);
    const double slice = std::trunc(a.unit() * slices + 0.5);
    const double angle = rotation + 2.0 * kPi * (slice + a.unit() * thickness) / slices;
    const double r = a.w * a.unit();
    return {r * std::cos(angle), r * std::sin(angle)};
}

// foci_3D: foci, its second angle (z, or the point's angle φ where z is 0) always φ in the plane.
Vec2 foci3D(const VariationArgs& a) {
    const double expx = std::exp(a.x) * 0.5, expnx = 0.25 / nonZero(expx);
    const double boot = a.phi();
    const double tmp = a.w / nonZero(expx + expnx - std::cos(a.y) * std::cos(boot));
    return {(expx - expnx) * tmp, std::sin(a.y) * tmp};
}

// The hyperbolic tilings' shared figure: the distance of the {p, q} tiling's neighbouring centre.
double hyperbolicTileRadius(double p, double q) {
    const double pa = 2.0 * kPi / nonZero(p), qa = 2.0 * kPi / nonZero(q);
    const double r = -(std::cos(pa) - 1) / nonZero(std::cos(pa) + std::cos(qa));
    return r > 0 ? 1 / nonZero(std::sqrt(1 + r)) : 1.0;
}

// hypertile1: a Möbius map of the Poincaré disc onto one of the {p, q} tiling's p neighbouring tiles,
// chosen at random. Fractorium draws the turn, as Apophysis did, as a whole number below 32 767 times 2π/p.
Vec2 hypertile1(const VariationArgs& a) {
    const double p = a.p[0], q = a.p[1];
    const double pa = 2.0 * kPi / nonZero(p);
    const double cs = std::cos(pa);
    const double r2 = 1 - (cs - 1) / (cs + std::cos(2.0 * kPi / nonZero(q)));
    const double radius = r2 > 0 ? 1 / std::sqrt(r2) : 1.0;
    const double turn = randomIndex(a.random, 32767) * pa;
    const double re = radius * std::cos(turn), im = radius * std::sin(turn);
    const double pr = a.x + re, pi = a.y - im;
    const double c = re * a.x - im * a.y + 1, d = re * a.y + im * a.x;
    const double vr = a.w / nonZero(c * c + d * d);
    return {vr * (pr * c + pi * d), vr * (pi * c - pr * d)};
}

// hypertile3D1: hypertile1's three-dimensional form, p and q whole numbers from 3.
Vec2 hypertile3D1(const VariationArgs& a) {
    const double p = fractoriumWhole(a.p[0], 3, 2147483647.0), q = fractoriumWhole(a.p[1], 3, 2147483647.0);
    const double pa = 2.0 * kPi / nonZero(p);
    const double r = hyperbolicTileRadius(p, q);
    const double turn = randomIndex(a.random, 32767) * pa;
    const double cx = r * std::cos(turn), cy = r * std::sin(turn);
    const double s2x = 1 + cx * cx - cy * cy, s2y = 1 + cy * cy - cx * cx;
    const double x2cx = 2 * cx * a.x, y2cy = 2 * cy * a.y;
    const double d = a.w / nonZero(r * r * a.r2 + x2cx - y2cy + 1);
    return {d * (a.x * s2x - cx * (y2cy - a.r2 - 1)), d * (a.y * s2y + cy * (-x2cx - a.r2 - 1))};
}

// poincare3D: the Poincaré ball's Möbius map moving the origin to the point of radius `r` at the angles
// `a` and `b` (quarter turns).
Vec2 poincare3D(const VariationArgs& a) {
    const double pr = a.p[0], pa = a.p[1], pb = a.p[2];
    const double cx = -pr * std::cos(pa * kPi / 2) * std::cos(pb * kPi / 2);
    const double cy = pr * std::sin(pa * kPi / 2) * std::cos(pb * kPi / 2);
    const double cz = -pr * std::sin(pb * kPi / 2);
    const double c2 = cx * cx + cy * cy + cz * cz;
    const double s2x = cx * cx - cy * cy - cz * cz + 1, s2y = cy * cy - cx * cx - cz * cz + 1;
    const double x2cx = 2 * cx * a.x, y2cy = 2 * cy * a.y;
    const double d = a.w / nonZero(c2 * a.r2 - x2cx - y2cy + 1);
    return {d * (a.x * s2x + cx * (y2cy - a.r2 - 1)), d * (a.y * s2y + cy * (x2cx - a.r2 - 1))};
}

// loq: the quaternion logarithm to `base`, in the plane. (Fractorium weights only its second part.)
Vec2 loq(const VariationArgs& a) {
    const double base =
        fractoriumClamped(a.p[0], std::numeric_limits<double>::epsilon(), std::numeric_limits<double>::max());
    const double denom = 0.5 / std::log(base);
    const double absV = std::fabs(a.y);
    const double c = a.w * std::atan2(absV, a.x) / nonZero(absV);
    return {std::log(a.x * a.x + absV * absV) * denom, c * a.y};
}

// julia3Dz: julia3D's roots with its z left alone, in the plane a julian of whole `power` and dist 1.
Vec2 julia3Dz(const VariationArgs& a) {
    constexpr double kMax = std::numeric_limits<double>::max();
    double power = fractoriumWhole(a.p[0], std::numeric_limits<double>::lowest(), kMax);
    if (power == 0) power = a.p[0] < 0 ? -1.0 : 1.0;
    const double absN = std::fabs(power), cn = 1 / power / 2;
    const double r = a.w * std::pow(a.r2, cn);
    const double angle = (a.phi() + 2.0 * kPi * randomIndex(a.random, absN)) / power;
    return {r * std::cos(angle), r * std::sin(angle)};
}

// interference2: the sum of two waves in each coordinate, each a sine (t 0), triangle (1) or square (2)
// wave a·|wave(b·v + c)|^p.
double interferenceWave(double type, double pa, double pb, double pc, double pp, double v) {
    if (type == 1) return pa * 2 * std::pow(std::fabs(std::asin(std::cos(pb * v + pc - kPi / 2))) / kPi, pp);
    if (type == 2)
        return pa * std::pow(std::sin(pb * v + pc) < 0 ? std::numeric_limits<double>::epsilon() : 1.0, pp);
    return pa * std::pow(std::fabs(std::sin(pb * v + pc)), pp);
}

Vec2 interference2(const VariationArgs& a) {
    const double t1 = fractoriumWhole(a.p[4], 0, 2), t2 = fractoriumWhole(a.p[9], 0, 2);
    const auto wave = [&a](double type, int at, double v) {
        return interferenceWave(type, a.p[at], a.p[at + 1], a.p[at + 2], a.p[at + 3], v);
    };
    return {a.w * (wave(t1, 0, a.x) + wave(t2, 5, a.x)), a.w * (wave(t1, 0, a.y) + wave(t2, 5, a.y))};
}

// falloff: Xyrus02's first falloff: a blur that grows with the distance r from (x0, y0, z0) past `mindist`:
// added to the point (type 0), to the distance and the point's angle (1), or snapping the point to a
// grid of boxes (2, their edges sharpened by `boxpow`).
Vec2 falloff(const VariationArgs& a) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const double scatter = fractoriumClamped(a.p[0], std::numeric_limits<double>::epsilon(), kMax);
    const double minDist = fractoriumClamped(a.p[1], 0, kMax);
    const double mulX = fractoriumClamped(a.p[2], 0, 1), mulY = fractoriumClamped(a.p[3], 0, 1),
                 mulZ = fractoriumClamped(a.p[4], 0, 1);
    const double x0 = a.p[5], y0 = a.p[6], z0 = a.p[7];
    const bool invert = fractoriumWhole(a.p[8], 0, 1) != 0;
    const double type = fractoriumWhole(a.p[9], 0, 2), boxPow = fractoriumWhole(a.p[10], 2, 32);
    const double ax = a.unit() - 0.5, ay = a.unit() - 0.5, az = a.unit() - 0.5;
    const double r = std::sqrt((a.x - x0) * (a.x - x0) + (a.y - y0) * (a.y - y0) + z0 * z0);
    const double rs =
        std::max(((invert ? std::max(1 - r, 0.0) : std::max(r, 0.0)) - minDist) * 0.04 * scatter, 0.0);
    if (type == 0) return {a.w * (a.x + mulX * ax * rs), a.w * (a.y + mulY * ay * rs)};
    if (type == 1) {
        const double rad = r + mulX * ax * rs;
        const double phi = a.phi() + mulY * ay * rs;
        const double sigmaCos = std::cos(mulZ * az * rs) * a.w; // asin(z / r) is 0 in the plane
        return {rad * sigmaCos * std::cos(phi), rad * sigmaCos * std::sin(phi)};
    }
    const double scale = std::clamp(rs, 0.0, 0.9) + 0.1, denom = 1 / scale;
    const auto lerp = [](double p, double q, double t) { return p + (q - p) * t; };
    return {a.w * lerp(a.x, std::floor(a.x * denom) + scale * ax, mulX * rs) +
                mulX * std::pow(ax, boxPow) * rs * denom,
            a.w * lerp(a.y, std::floor(a.y * denom) + scale * ay, mulY * rs) +
                mulY * std::pow(ay, boxPow) * rs * denom};
}

// GlynnSim3: inside the ring about `radius` (widened by `thickness`) a random point of two circles;
// outside, the point kept, or pulled in by (radius/r)² with a chance that `contrast` and `pow` set.
Vec2 glynnSim3(const VariationArgs& a) {
    const double radius = a.p[0], thickness = a.p[1], contrast = fractoriumClamped(a.p[3], 0, 1),
                 power = a.p[4];
    const double radius1 = radius + thickness, radius2 = radius * radius / nonZero(radius1);
    const double gamma = radius1 / nonZero(radius1 + radius2);
    if (a.r < radius1) {
        a.unit(); // Fractorium draws a radius here and then chooses one of the two instead
        const double phi = 2.0 * kPi * a.unit();
        const double r = a.unit() < gamma ? radius1 : radius2;
        return {a.w * r * std::cos(phi), a.w * r * std::sin(phi)};
    }
    const double alpha = std::fabs(radius / nonZero(a.r));
    if (a.unit() > contrast * std::pow(alpha, power)) return {a.w * a.x, a.w * a.y};
    return {a.w * alpha * alpha * a.x, a.w * alpha * alpha * a.y};
}

// barycentroid: the point's barycentric coordinates (u, v) against the vectors (a, b) and (c, d), each
// merged with its coordinate as a signed hypotenuse.
Vec2 barycentroid(const VariationArgs& a) {
    const double pa = a.p[0], pb = a.p[1], pc = a.p[2], pd = a.p[3];
    const double dot00 = pa * pa + pb * pb, dot01 = pa * pc + pb * pd, dot02 = pa * a.x + pb * a.y;
    const double dot11 = pc * pc + pd * pd, dot12 = pc * a.x + pd * a.y;
    const double invDenom = 1 / nonZero(dot00 * dot11 - dot01 * dot01);
    const double u = (dot11 * dot02 - dot01 * dot12) * invDenom,
                 v = (dot00 * dot12 - dot01 * dot02) * invDenom;
    const auto sign = [](double t) { return t < 0 ? -1.0 : t > 0 ? 1.0 : 0.0; };
    return {a.w * std::sqrt(u * u + a.x * a.x) * sign(u), a.w * std::sqrt(v * v + a.y * a.y) * sign(v)};
}

// Jacobi's elliptic functions sn, cn and dn of u for the complementary parameter emmc, by the descending
// Landen transformation to Fractorium's accuracy (CA = 0.0003, at most 8 steps).
struct JacobiValues {
    double sn, cn, dn;
};

JacobiValues jacobiElliptic(double uu, double emmc) {
    constexpr double kAccuracy = 0.0003;
    JacobiValues j{0, 0, 1};
    double emc = emmc, u = uu;
    if (emc == 0) {
        j.cn = 1 / std::cosh(u);
        j.dn = j.cn;
        j.sn = std::tanh(u);
        return j;
    }
    double d = 1;
    const bool negative = emc < 0;
    if (negative) {
        d = 1 - emc;
        emc = -emc / d;
        d = std::sqrt(d);
        u = d * u;
    }
    double em[8], en[8], a = 1, c = 1;
    int last = 0;
    for (int i = 0; i < 8; ++i) {
        last = i;
        em[i] = a;
        emc = std::sqrt(emc);
        en[i] = emc;
        c = 0.5 * (a + emc);
        if (std::fabs(a - emc) <= kAccuracy * a) break;
        emc = a * emc;
        a = c;
    }
    u = c * u;
    j.sn = std::sin(u);
    j.cn = std::cos(u);
    if (j.sn != 0) {
        a = j.cn / j.sn;
        c = a * c;
        for (int i = last; i >= 0; --i) {
            const double b = em[i];
            a = c * a;
            c = j.dn * c;
            j.dn = (en[i] + a) / (b + a);
            a = c / b;
        }
        a = 1 / std::sqrt(c * c + 1);
        j.sn = j.sn < 0 ? -a : a;
        j.cn = c * j.sn;
    }
    if (negative) {
        a = j.dn;
        j.dn = j.cn;
        j.cn = a;
        j.sn = j.sn / d;
    }
    return j;
}

// jac_sn: Jacobi's elliptic sine of the point as a complex number, parameter k.
Vec2 jacSn(const VariationArgs& a) {
    const double k = fractoriumClamped(a.p[0], -1, 1);
    const JacobiValues jx = jacobiElliptic(a.x, k), jy = jacobiElliptic(a.y, 1 - k);
    const double numX = jx.sn * jy.dn, numY = jx.cn * jx.dn * jy.cn * jy.sn;
    const double denom = a.w / nonZero(jx.sn * jx.sn * jy.sn * jy.sn * k + jy.cn * jy.cn);
    return {denom * numX, denom * numY};
}

// taurus: a torus of radius `r` with `n` waves round it (`inv` mixes the plain and the waved radius), seen
// from above; its z (`sor`) is dropped.
Vec2 taurus(const VariationArgs& a) {
    const double r = a.p[0], n = a.p[1], inv = a.p[2];
    const double sx = std::sin(a.x), cx = std::cos(a.x), sy = std::sin(a.y);
    const double ir = inv * r + (1 - inv) * (r * std::cos(n * a.x));
    return {a.w * (cx * (ir + sy)), a.w * (sx * (ir + sy))};
}

// depth: scales the point by a power of |z|, which a flat flame does not have: refused (only3D).
Vec2 depth(const VariationArgs&) {
    return {0, 0};
}

constexpr VariationParam kOvoidParams[] = {{"ovoid_x", 1}, {"ovoid_y", 1}};
constexpr VariationParam kGnarlyParams[] = {{"gnarly_cellsize", 1}, {"gnarly_twist", 1}};
constexpr VariationParam kSmartshapeParams[] = {{"smartshape_power", 4},
                                                {"smartshape_roundstr", 0},
                                                {"smartshape_roundwidth", 1},
                                                {"smartshape_distortion", 1},
                                                {"smartshape_compensation", 0}};
constexpr VariationParam kHexesParams[] = {
    {"hexes_cellsize", 1}, {"hexes_power", 1}, {"hexes_rotate", 0.166}, {"hexes_scale", 1}};
constexpr VariationParam kFalloff3Params[] = {
    {"falloff3_blur_type", 0},      {"falloff3_blur_shape", 0},      {"falloff3_blur_strength", 1},
    {"falloff3_min_distance", 0.5}, {"falloff3_invert_distance", 0}, {"falloff3_mul_x", 1},
    {"falloff3_mul_y", 1},          {"falloff3_mul_z", 0},           {"falloff3_mul_c", 0},
    {"falloff3_center_x", 0},       {"falloff3_center_y", 0},        {"falloff3_center_z", 0},
    {"falloff3_alpha", 0}};

constexpr VariationParam kWaves2_3DParams[] = {{"waves2_3D_freq", 2}, {"waves2_3D_scale", 1}};
constexpr VariationParam kPie3DParams[] = {
    {"pie3D_slices", 6}, {"pie3D_rotation", 0.5}, {"pie3D_thickness", 0.5}};
constexpr VariationParam kHypertile1Params[] = {{"hypertile1_p", 3}, {"hypertile1_q", 7}};
constexpr VariationParam kHypertile3D1Params[] = {{"hypertile3D1_p", 3}, {"hypertile3D1_q", 7}};
constexpr VariationParam kPoincare3DParams[] = {
    {"poincare3D_r", 0}, {"poincare3D_a", 0}, {"poincare3D_b", 0}};
constexpr VariationParam kLoqParams[] = {{"loq_base", std::numbers::e}};
constexpr VariationParam kJulia3DzParams[] = {{"julia3Dz_power", 2}};
constexpr VariationParam kInterference2Params[] = {
    {"interference2_a1", 1}, {"interference2_b1", 1}, {"interference2_c1", 0}, {"interference2_p1", 1},
    {"interference2_t1", 0}, {"interference2_a2", 1}, {"interference2_b2", 1}, {"interference2_c2", 0},
    {"interference2_p2", 1}, {"interference2_t2", 0}};
constexpr VariationParam kFalloffParams[] = {
    {"falloff_scatter", 1}, {"falloff_mindist", 0.5}, {"falloff_mul_x", 1}, {"falloff_mul_y", 1},
    {"falloff_mul_z", 0},   {"falloff_x0", 0},        {"falloff_y0", 0},    {"falloff_z0", 0},
    {"falloff_invert", 0},  {"falloff_type", 0},      {"falloff_boxpow", 2}};
constexpr VariationParam kGlynnSim3Params[] = {{"GlynnSim3_radius", 1},
                                               {"GlynnSim3_thickness", 0.1},
                                               {"GlynnSim3_thickness2", 0.1},
                                               {"GlynnSim3_contrast", 0.5},
                                               {"GlynnSim3_pow", 1.5}};
constexpr VariationParam kBarycentroidParams[] = {
    {"barycentroid_a", 1}, {"barycentroid_b", 0}, {"barycentroid_c", 0}, {"barycentroid_d", 1}};
constexpr VariationParam kJacSnParams[] = {{"jac_sn_k", 0.5}};
constexpr VariationParam kTaurusParams[] = {
    {"taurus_r", 3}, {"taurus_n", 5}, {"taurus_inv", 1.5}, {"taurus_sor", 1}};
constexpr VariationParam kDepthParams[] = {{"depth_power", 1}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Gaussian, "gaussian", {}}, gaussian},
    {{V::RotateX, "rotate_x", {}}, rotateX},
    {{V::RotateY, "rotate_y", {}}, rotateY},
    {{V::Ovoid, "ovoid", kOvoidParams}, ovoid},
    {{V::Gnarly, "gnarly", kGnarlyParams}, gnarly},
    {{V::Smartshape, "smartshape", kSmartshapeParams}, smartshape},
    {{V::Hexes, "hexes", kHexesParams}, hexes},
    {{V::Falloff3, "falloff3", kFalloff3Params}, falloff3},
    {{V::Waves2_3D, "waves2_3D", kWaves2_3DParams}, waves2_3D},
    {{V::Cschq, "cschq", {}}, cschq},
    {{V::Pie3D, "pie3D", kPie3DParams}, pie3D},
    {{V::Foci3D, "foci_3D", {}}, foci3D},
    {{V::Hypertile1, "hypertile1", kHypertile1Params}, hypertile1},
    {{V::Hypertile3D1, "hypertile3D1", kHypertile3D1Params}, hypertile3D1},
    {{V::Poincare3D, "poincare3D", kPoincare3DParams}, poincare3D},
    {{V::Depth, "depth", kDepthParams, false, true}, depth},
    {{V::Loq, "loq", kLoqParams}, loq},
    {{V::Julia3Dz, "julia3Dz", kJulia3DzParams}, julia3Dz},
    {{V::Interference2, "interference2", kInterference2Params}, interference2},
    {{V::Falloff, "falloff", kFalloffParams}, falloff},
    {{V::GlynnSim3, "GlynnSim3", kGlynnSim3Params}, glynnSim3},
    {{V::Barycentroid, "barycentroid", kBarycentroidParams}, barycentroid},
    {{V::JacSn, "jac_sn", kJacSnParams}, jacSn},
    {{V::Taurus, "taurus", kTaurusParams}, taurus},
};

} // namespace

std::span<const VariationRow> apophysisPluginMoreVariations() {
    return kRows;
}

} // namespace qm::flame
