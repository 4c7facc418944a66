// The variations flam3 3.1.1 took in from the Apophysis plugin pack and its contributors, 54 to 98 of
// its table (variations.c): bent2 to mobius, with cothe's complex functions (exp to coth). Formulas,
// parameter names and defaults (initialize_xforms) as flam3 has them; loonie, scry and whorl use the
// weight inside (marked).

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

Vec2 bent2(const VariationArgs& a) {
    const double nx = a.x < 0 ? a.x * a.p[0] : a.x, ny = a.y < 0 ? a.y * a.p[1] : a.y;
    return {a.w * nx, a.w * ny};
}

// Bipolar coordinates; shift turns the picture along the second coordinate, which wraps into
// [-π/2, π/2].
Vec2 bipolar(const VariationArgs& a) {
    // t ± x2 equals (x ± 1)² + y², the squared distances to the poles (∓1, 0), so the first output
    // is a scaled log of their ratio and is 0 on the line x = 0.
    const double t = a.r2 + 1.0, x2 = 2.0 * a.x;
    // The second coordinate starts as half the angle of (r² − 1, 2y), lowered by shift·π/2. The
    // wrap maps it back into [−π/2, π/2]: for v = 2, fmod(2 + π/2, π) ≈ 0.429, so v becomes −π/2 +
    // 0.429 ≈ −1.142.
    double v = 0.5 * std::atan2(2.0 * a.y, a.r2 - 1.0) - kPi / 2.0 * a.p[0];
    if (v > kPi / 2.0)
        v = -kPi / 2.0 + std::fmod(v + kPi / 2.0, kPi);
    else if (v < -kPi / 2.0)
        v = kPi / 2.0 - std::fmod(kPi / 2.0 - v, kPi);
    return {a.w * 0.25 * (2.0 / kPi) * std::log((t + x2) / (t - x2)), a.w * (2.0 / kPi) * v};
}

// Tiles of unit squares; three times in four the point moves toward the nearer border.
Vec2 boarders(const VariationArgs& a) {
    // Under the default rounding mode, nearbyint sends halves to the even integer (2.5 to 2), so
    // the offsets lie in [−0.5, 0.5].
    const double roundX = std::nearbyint(a.x), roundY = std::nearbyint(a.y);
    const double offX = a.x - roundX, offY = a.y - roundY;
    // This branch only halves the offset within the cell. For x = 1.3 the offset is 0.3, giving
    // w·(0.15 + 1) = 1.15w.
    if (a.unit() >= 0.75) return {a.w * (offX * 0.5 + roundX), a.w * (offY * 0.5 + roundY)};
    // The larger offset picks the border. The other coordinate moves by side·offY/offX, so the
    // point moves along the ray from the cell centre. For offX = 0.4 and offY = 0.2, x gains 0.25
    // and y gains 0.125.
    if (std::fabs(offX) >= std::fabs(offY)) {
        const double side = offX >= 0 ? 0.25 : -0.25;
        return {a.w * (offX * 0.5 + roundX + side), a.w * (offY * 0.5 + roundY + side * offY / offX)};
    }
    const double side = offY >= 0 ? 0.25 : -0.25;
    return {a.w * (offX * 0.5 + roundX + side * offX / offY), a.w * (offY * 0.5 + roundY + side)};
}

Vec2 butterfly(const VariationArgs& a) {
    // The factor is the existing 4/√(3π) constant, which is about 1.303.
    const double wx = a.w * 1.3029400317411197908970256609023; // 4 / √(3π)
    const double y2 = 2.0 * a.y;
    // kEps keeps the denominator positive at the origin. For x = 1 and y = 0.5, the root is √(0.5
    // / 2) = 0.5, so the point maps to about (0.651w, 0.651w).
    const double s = wx * std::sqrt(std::fabs(a.y * a.x) / (kEps + a.x * a.x + y2 * y2));
    return {s * a.x, s * y2};
}

// Cells of the plane interleaved: cell (i, j) moves to (2i or -(2i+1), 2j or -(2j+1)); y flips.
Vec2 cell(const VariationArgs& a) {
    const double size = a.p[0], inverse = 1.0 / size;
    // For a positive size, floor gives the cell index and dx, dy fall in [0, size).
    double i = std::floor(a.x * inverse), j = std::floor(a.y * inverse);
    const double dx = a.x - i * size, dy = a.y - j * size;
    // Non-negative indices go to even cells and negative ones to odd cells: i = 1 becomes 2, and i
    // = −1 becomes 1. For size 1 and x = −0.3, dx = 0.7 and the new x is w·1.7.
    i = i >= 0 ? 2.0 * i : -(2.0 * i + 1.0);
    j = j >= 0 ? 2.0 * j : -(2.0 * j + 1.0);
    return {a.w * (dx + i * size), -a.w * (dy + j * size)};
}

// z^((r + i·i)/power), one of the branches at random.
Vec2 cpow(const VariationArgs& a) {
    const double re = a.p[0], im = a.p[1], power = a.p[2];
    const double phi = a.phi(), lnr = 0.5 * std::log(a.r2);
    // With the defaults (1, 0, 1), vc = 1 and vd = 0, so the radius is r and the angle is phi plus
    // a multiple of 2π: the result is z scaled by w.
    const double va = 2.0 * kPi / power, vc = re / power, vd = im / power;
    // The floor term adds one of the power-th roots' extra turns, 2π/power times a whole number.
    const double angle = vc * phi + vd * lnr + va * std::floor(power * a.unit());
    return polarPoint(a.w * std::exp(vc * lnr - vd * phi), angle);
}

Vec2 curve(const VariationArgs& a) {
    const double xamp = a.p[0], yamp = a.p[1];
    // The squared lengths are clamped to 1e-20 so that a zero length never divides by zero. Each
    // coordinate gains a Gaussian bump in the other coordinate.
    const double xlen = std::max(a.p[2] * a.p[2], 1e-20), ylen = std::max(a.p[3] * a.p[3], 1e-20);
    return {a.w * (a.x + xamp * std::exp(-a.y * a.y / xlen)),
            a.w * (a.y + yamp * std::exp(-a.x * a.x / ylen))};
}

Vec2 edisc(const VariationArgs& a) {
    const double t = a.r2 + 1.0, x2 = 2.0 * a.x;
    // xmax is half the sum of the distances to (±1, 0). In exact arithmetic this is at least
    // max(1, |x|), which keeps the sqrt and the acos argument in range.
    const double xmax = (std::sqrt(t + x2) + std::sqrt(t - x2)) * 0.5;
    const double a1 = std::log(xmax + std::sqrt(xmax - 1.0));
    const double a2 = -std::acos(a.x / xmax);
    // At the origin, xmax = 1, a1 = 0 and a2 = −π/2, so the point goes to (w·cosh(π/2)/11.57…, 0).
    const double w = a.w / 11.57034632;
    double snv = std::sin(a1);
    if (a.y > 0) snv = -snv;
    return {w * std::cosh(a2) * std::cos(a1), w * std::sinh(a2) * snv};
}

Vec2 elliptic(const VariationArgs& a) {
    const double t = a.r2 + 1.0, x2 = 2.0 * a.x;
    const double xmax = 0.5 * (std::sqrt(t + x2) + std::sqrt(t - x2));
    const double ratio = a.x / xmax;
    const double b = 1.0 - ratio * ratio, ssx = xmax - 1.0;
    // Exactly, b and ssx are never negative. Rounding can leave them just below zero, and clamping
    // to 0 stops sqrt returning NaN.
    const double rootB = b < 0 ? 0.0 : std::sqrt(b), rootSsx = ssx < 0 ? 0.0 : std::sqrt(ssx);
    const double w = a.w / (kPi / 2.0);
    const double v = w * std::log(xmax + rootSsx);
    // atan2(ratio, √(1 − ratio²)) equals asin(ratio) in [−π/2, π/2], so the first output stays in
    // [−w, w]. The sign of the second output follows y.
    return {w * std::atan2(ratio, rootB), a.y > 0 ? v : -v};
}

Vec2 escher(const VariationArgs& a) {
    const double beta = a.p[0];
    const double phi = a.phi(), lnr = 0.5 * std::log(a.r2);
    // At beta = 0, vc = 1 and vd = 0, so the point is z scaled by w. Other betas raise z to the
    // complex power vc + i·vd.
    const double vc = 0.5 * (1.0 + std::cos(beta)), vd = 0.5 * std::sin(beta);
    return polarPoint(a.w * std::exp(vc * lnr - vd * phi), vc * phi + vd * lnr);
}

Vec2 foci(const VariationArgs& a) {
    // enx = 0.25 / (0.5·eˣ) = 0.5·e⁻ˣ, so ex + enx is cosh x and ex − enx is sinh x.
    const double ex = 0.5 * std::exp(a.x), enx = 0.25 / ex;
    // At (0, π) the denominator is 1 + 1, so t = w/2 and the point maps to (0, 0).
    const double t = a.w / (ex + enx - std::cos(a.y));
    return {t * (ex - enx), t * std::sin(a.y)};
}

// A turntable of radius w about (x, -y) of its parameters: inside it turns, outside it pushes out.
Vec2 lazysusan(const VariationArgs& a) {
    const double spin = a.p[0], space = a.p[1], twist = a.p[2], cx = a.p[3], cy = a.p[4];
    // Adding cy places the turntable's centre at (cx, −cy); the result is shifted back the same
    // way.
    const double x = a.x - cx, y = a.y + cy;
    const double r = std::sqrt(x * x + y * y);
    if (r < a.w) {
        const double angle = std::atan2(y, x) + spin + twist * (a.w - r);
        // Inside, the distance becomes w·r, and the turn grows by twist·(w − r) toward the centre.
        const double m = a.w * r;
        return {m * std::cos(angle) + cx, m * std::sin(angle) - cy};
    }
    // Outside, the distance r grows to w·(r + space). For w = 1, space = 0.5 and r = 2, the result
    // is 2.5.
    const double m = a.w * (1.0 + space / r);
    return {m * x + cx, m * y - cy};
}

// Weight inside: the disc it inverts has radius w.
Vec2 loonie(const VariationArgs& a) {
    const double w2 = a.w * a.w;
    if (a.r2 < w2) {
        // Inside the disc the point is moved to distance w·√(w² − r²)/r. For w = 1 and r = 0.6, s
        // ≈ 1.333 and the point lands at 0.8.
        const double s = a.w * std::sqrt(w2 / a.r2 - 1.0);
        return {s * a.x, s * a.y};
    }
    return {a.w * a.x, a.w * a.y};
}

// pre_blur moves the point itself before the other variations see it.
Vec2 preBlur(const VariationArgs& a) {
    // The radius is the weight times bellRandom's value and the angle is 2π·unit(). Because the
    // result is a.x plus a shift, not w times a point, it replaces the point rather than adding to
    // a sum.
    const double g = a.w * bellRandom(a.random);
    const double angle = 2.0 * kPi * a.unit();
    return {a.x + g * std::cos(angle), a.y + g * std::sin(angle)};
}

// Values outside [−m, m] are wrapped by a period of 2m; values inside are returned unchanged. For
// m = 1, 2.5 gives 0.5 and −2.5 gives −0.5.
double modulusWrap(double v, double m) {
    if (v > m) return -m + std::fmod(v + m, 2.0 * m);
    if (v < -m) return m - std::fmod(m - v, 2.0 * m);
    return v;
}

Vec2 modulus(const VariationArgs& a) {
    return {a.w * modulusWrap(a.x, a.p[0]), a.w * modulusWrap(a.y, a.p[1])};
}

Vec2 oscilloscope(const VariationArgs& a) {
    const double separation = a.p[0], frequency = a.p[1], amplitude = a.p[2], damping = a.p[3];
    const double tpf = 2.0 * kPi * frequency;
    // A zero damping skips the exp. Otherwise the amplitude decays as |x| grows.
    const double envelope = damping == 0.0 ? amplitude : amplitude * std::exp(-std::fabs(a.x) * damping);
    const double t = envelope * std::cos(tpf * a.x) + separation;
    // Points whose |y| lies within the wave's height t flip vertically. With the defaults, t = 2
    // at x = 0 and about 0.097 at x = 0.5.
    return {a.w * a.x, std::fabs(a.y) <= t ? -a.w * a.y : a.w * a.y};
}

Vec2 polar2(const VariationArgs& a) {
    const double s = a.w / kPi;
    // s/2·log(r²) equals (w/π)·ln r.
    return {s * a.theta(), s / 2.0 * std::log(a.r2)};
}

Vec2 popcorn2(const VariationArgs& a) {
    const double px = a.p[0], py = a.p[1], pc = a.p[2];
    // With c = 0 (the default), tan(0) = 0 and the point is only scaled by w.
    return {a.w * (a.x + px * std::sin(std::tan(a.y * pc))), a.w * (a.y + py * std::sin(std::tan(a.x * pc)))};
}

// Weight inside: not a factor, the inverse of it enters the denominator.
Vec2 scry(const VariationArgs& a) {
    // Here s = 1/(r·(r² + 1/w)); for w = 1 and r = 1 this gives s = 0.5. kEps keeps w = 0 from
    // dividing by zero.
    const double s = 1.0 / (a.r * (a.r2 + 1.0 / (a.w + kEps)));
    return {s * a.x, s * a.y};
}

Vec2 separation(const VariationArgs& a) {
    const double sx = a.p[0], xinside = a.p[1], sy = a.p[2], yinside = a.p[3];
    // Since rx ≥ |x|, a nonzero sx opens a gap of 2w·sx about x = 0. With all parameters zero,
    // both branches give w·x.
    const double rx = std::sqrt(a.x * a.x + sx * sx), ry = std::sqrt(a.y * a.y + sy * sy);
    // Zero counts as the non-positive side, so x = 0 maps to −w·rx.
    return {a.x > 0 ? a.w * (rx - a.x * xinside) : -a.w * (rx + a.x * xinside),
            a.y > 0 ? a.w * (ry - a.y * yinside) : -a.w * (ry + a.y * yinside)};
}

// The sign of each coordinate flips in alternate bands of the other.
Vec2 split(const VariationArgs& a) {
    const double xsize = a.p[0], ysize = a.p[1];
    // The sign flips where the cosine goes negative, in bands of width 1/ysize. A size of 0 gives
    // cos 0 = 1, so nothing flips.
    const double nx = std::cos(a.y * ysize * kPi) >= 0 ? a.x : -a.x;
    const double ny = std::cos(a.x * xsize * kPi) >= 0 ? a.y : -a.y;
    return {a.w * nx, a.w * ny};
}

Vec2 splits(const VariationArgs& a) {
    const double sx = a.p[0], sy = a.p[1];
    // Zero counts as positive. With sx = 1, x = 0.2 maps to 1.2w and x = −0.2 maps to −1.2w.
    return {a.w * (a.x >= 0 ? a.x + sx : a.x - sx), a.w * (a.y >= 0 ? a.y + sy : a.y - sy)};
}

Vec2 stripes(const VariationArgs& a) {
    const double space = a.p[0], warp = a.p[1];
    // Here floor(x + 0.5) rounds halves up, so the offset lies in [−0.5, 0.5). For space 0.5 and x
    // = 1.4, the new x is w·(0.2 + 1) = 1.2w.
    const double roundX = std::floor(a.x + 0.5), offX = a.x - roundX;
    return {a.w * (offX * (1.0 - space) + roundX), a.w * (a.y + offX * offX * warp)};
}

// The plane cut into `count` wedges, each narrowed by `angle` and pushed out by `hole`.
Vec2 wedge(const VariationArgs& a) {
    const double angle = a.p[0], hole = a.p[1], count = a.p[2], swirlAmount = a.p[3];
    // The swirl adds an angle in proportion to r before the wedge is chosen.
    double t = a.phi() + swirlAmount * a.r;
    // c numbers the wedge: c = floor((count·t + π)/(2π)). For count = 2, t = 1 gives 0 and t = 3
    // gives 1.
    const double c = std::floor((count * t + kPi) / kPi * 0.5);
    // Squeezing every angle by 1 − angle·count/(2π) and then adding c·angle leaves count gaps,
    // each `angle` wide.
    const double compression = 1.0 - angle * count / kPi * 0.5;
    t = t * compression + c * angle;
    return polarPoint(a.w * (a.r + hole), t);
}

Vec2 wedgeJulia(const VariationArgs& a) {
    const double angle = a.p[0], count = a.p[1], power = a.p[2], dist = a.p[3];
    const double compression = 1.0 - angle * count / kPi * 0.5;
    // The radius is w·r^(dist/power).
    const double m = a.w * std::pow(a.r2, dist / power / 2.0);
    const double k = randomIndex(a.random, std::fabs(power));
    // k from randomIndex, drawn with |power|, picks one branch of the power-th root before the
    // same wedge folding.
    double t = (a.phi() + 2.0 * kPi * k) / power;
    const double c = std::floor((count * t + kPi) / kPi * 0.5);
    t = t * compression + c * angle;
    return polarPoint(m, t);
}

Vec2 wedgeSph(const VariationArgs& a) {
    const double angle = a.p[0], count = a.p[1], hole = a.p[2], swirlAmount = a.p[3];
    // Taking 1/(r + kEps) inverts the radius, with kEps guarding the origin. The swirl here grows
    // toward the centre, as 1/r.
    const double inverse = 1.0 / (a.r + kEps);
    double t = a.phi() + swirlAmount * inverse;
    const double c = std::floor((count * t + kPi) / kPi * 0.5);
    const double compression = 1.0 - angle * count / kPi * 0.5;
    t = t * compression + c * angle;
    return polarPoint(a.w * (inverse + hole), t);
}

// Weight inside: it is the radius of the whorl's eye.
Vec2 whorl(const VariationArgs& a) {
    const double inside = a.p[0], outside = a.p[1];
    // The extra turn is divided by w − r, so it grows without bound near the circle r = w. For w =
    // 1, r = 0.5 and inside = 0.1, it is 0.2.
    const double t = a.phi() + (a.r < a.w ? inside : outside) / (a.w - a.r);
    return polarPoint(a.w * a.r, t);
}

Vec2 waves2(const VariationArgs& a) {
    const double scaleX = a.p[0], scaleY = a.p[1], freqX = a.p[2], freqY = a.p[3];
    // With zero scales, the result is the point times w.
    return {a.w * (a.x + scaleX * std::sin(a.y * freqX)), a.w * (a.y + scaleY * std::sin(a.x * freqY))};
}

// The complex functions of z = x + iy.
Vec2 complexExp(const VariationArgs& a) {
    // e^z has radius eˣ and angle y.
    return polarPoint(a.w * std::exp(a.x), a.y);
}

Vec2 complexLog(const VariationArgs& a) {
    // log z = ln r + i·phi.
    return {a.w * 0.5 * std::log(a.r2), a.w * a.phi()};
}

Vec2 complexSin(const VariationArgs& a) {
    return {a.w * std::sin(a.x) * std::cosh(a.y), a.w * std::cos(a.x) * std::sinh(a.y)};
}

Vec2 complexCos(const VariationArgs& a) {
    return {a.w * std::cos(a.x) * std::cosh(a.y), -a.w * std::sin(a.x) * std::sinh(a.y)};
}

Vec2 complexTan(const VariationArgs& a) {
    // The real and imaginary parts are sin 2x and sinh 2y over cos 2x + cosh 2y, which is 2|cos
    // z|².
    const double den = 1.0 / (std::cos(2.0 * a.x) + std::cosh(2.0 * a.y));
    return {a.w * den * std::sin(2.0 * a.x), a.w * den * std::sinh(2.0 * a.y)};
}

Vec2 complexSec(const VariationArgs& a) {
    // 1/cos z is the conjugate of cos z over |cos z|², and |cos z|² = (cos 2x + cosh 2y)/2, hence
    // the 2 in den.
    const double den = 2.0 / (std::cos(2.0 * a.x) + std::cosh(2.0 * a.y));
    return {a.w * den * std::cos(a.x) * std::cosh(a.y), a.w * den * std::sin(a.x) * std::sinh(a.y)};
}

Vec2 complexCsc(const VariationArgs& a) {
    // |sin z|² = (cosh 2y − cos 2x)/2, and the conjugate of sin z gives the minus sign on the
    // second output.
    const double den = 2.0 / (std::cosh(2.0 * a.y) - std::cos(2.0 * a.x));
    return {a.w * den * std::sin(a.x) * std::cosh(a.y), -a.w * den * std::cos(a.x) * std::sinh(a.y)};
}

Vec2 complexCot(const VariationArgs& a) {
    const double den = 1.0 / (std::cosh(2.0 * a.y) - std::cos(2.0 * a.x));
    return {a.w * den * std::sin(2.0 * a.x), -a.w * den * std::sinh(2.0 * a.y)};
}

Vec2 complexSinh(const VariationArgs& a) {
    return {a.w * std::sinh(a.x) * std::cos(a.y), a.w * std::cosh(a.x) * std::sin(a.y)};
}

Vec2 complexCosh(const VariationArgs& a) {
    return {a.w * std::cosh(a.x) * std::cos(a.y), a.w * std::sinh(a.x) * std::sin(a.y)};
}

Vec2 complexTanh(const VariationArgs& a) {
    const double den = 1.0 / (std::cos(2.0 * a.y) + std::cosh(2.0 * a.x));
    return {a.w * den * std::sinh(2.0 * a.x), a.w * den * std::sin(2.0 * a.y)};
}

Vec2 complexSech(const VariationArgs& a) {
    // |cosh z|² = (cosh 2x + cos 2y)/2, and the conjugate of cosh z gives the minus sign.
    const double den = 2.0 / (std::cos(2.0 * a.y) + std::cosh(2.0 * a.x));
    return {a.w * den * std::cos(a.y) * std::cosh(a.x), -a.w * den * std::sin(a.y) * std::sinh(a.x)};
}

Vec2 complexCsch(const VariationArgs& a) {
    const double den = 2.0 / (std::cosh(2.0 * a.x) - std::cos(2.0 * a.y));
    return {a.w * den * std::sinh(a.x) * std::cos(a.y), -a.w * den * std::cosh(a.x) * std::sin(a.y)};
}

Vec2 complexCoth(const VariationArgs& a) {
    // den is 1 / (2|sinh z|²), since |sinh z|² = (cosh 2x − cos 2y)/2.
    const double den = 1.0 / (std::cosh(2.0 * a.x) - std::cos(2.0 * a.y));
    return {a.w * den * std::sinh(2.0 * a.x), a.w * den * std::sin(2.0 * a.y)};
}

Vec2 auger(const VariationArgs& a) {
    const double freq = a.p[0], weight = a.p[1], sym = a.p[2], scale = a.p[3];
    const double s = std::sin(freq * a.x), t = std::sin(freq * a.y);
    // y is shifted by a wave in x, and x by a wave in y.
    const double dy = a.y + weight * (scale * s / 2.0 + std::fabs(a.y) * s);
    const double dx = a.x + weight * (scale * t / 2.0 + std::fabs(a.x) * t);
    // sym blends the shifted x into the result: the default 0 keeps x, and 1 uses dx in full.
    return {a.w * (a.x + sym * (dx - a.x)), a.w * dy};
}

// Weight inside: the two poles sit at x = ±w.
Vec2 flux(const VariationArgs& a) {
    const double spread = a.p[0];
    const double xpw = a.x + a.w, xmw = a.x - a.w;
    // m is w·(2 + spread) times the square root of the ratio of the distances to the poles (−w, 0)
    // and (w, 0).
    const double m =
        a.w * (2.0 + spread) * std::sqrt(std::sqrt(a.y * a.y + xpw * xpw) / std::sqrt(a.y * a.y + xmw * xmw));
    // The angle is half the difference of the angles seen from the two poles. At the origin with w
    // > 0, t = π/2 and m = w·(2 + spread).
    const double t = (std::atan2(a.y, xmw) - std::atan2(a.y, xpw)) * 0.5;
    return polarPoint(m, t);
}

// (A z + B) / (C z + D) on complex numbers.
Vec2 mobius(const VariationArgs& a) {
    const double reA = a.p[0], imA = a.p[1], reB = a.p[2], imB = a.p[3];
    const double reC = a.p[4], imC = a.p[5], reD = a.p[6], imD = a.p[7];
    // U = A·z + B and V = C·z + D, multiplied out as complex numbers.
    const double reU = reA * a.x - imA * a.y + reB, imU = reA * a.y + imA * a.x + imB;
    const double reV = reC * a.x - imC * a.y + reD, imV = reC * a.y + imC * a.x + imD;
    // U/V is computed as U·conj(V)/|V|². For A = D = 1 and the rest zero, the result is w·z.
    const double s = a.w / (reV * reV + imV * imV);
    return {s * (reU * reV + imU * imV), s * (imU * reV - reU * imV)};
}

// The functions read p[i] by the position of each entry in these tables, so their order must match
// the order of the reads. For example, wedge_julia lists count before power, unlike wedge.
constexpr VariationParam kBent2Params[] = {{"bent2_x", 1}, {"bent2_y", 1}};
constexpr VariationParam kBipolarParams[] = {{"bipolar_shift", 0}};
constexpr VariationParam kCellParams[] = {{"cell_size", 1}};
constexpr VariationParam kCpowParams[] = {{"cpow_r", 1}, {"cpow_i", 0}, {"cpow_power", 1}};
constexpr VariationParam kCurveParams[] = {
    {"curve_xamp", 0}, {"curve_yamp", 0}, {"curve_xlength", 1}, {"curve_ylength", 1}};
constexpr VariationParam kEscherParams[] = {{"escher_beta", 0}};
constexpr VariationParam kLazysusanParams[] = {{"lazysusan_spin", 0},
                                               {"lazysusan_space", 0},
                                               {"lazysusan_twist", 0},
                                               {"lazysusan_x", 0},
                                               {"lazysusan_y", 0}};
constexpr VariationParam kModulusParams[] = {{"modulus_x", 0}, {"modulus_y", 0}};
// Each entry holds a name, a default and, here, a shorter second name for the same parameter.
constexpr VariationParam kOscilloscopeParams[] = {{"oscilloscope_separation", 1, "oscope_separation"},
                                                  {"oscilloscope_frequency", kPi, "oscope_frequency"},
                                                  {"oscilloscope_amplitude", 1, "oscope_amplitude"},
                                                  {"oscilloscope_damping", 0, "oscope_damping"}};
constexpr VariationParam kPopcorn2Params[] = {{"popcorn2_x", 0}, {"popcorn2_y", 0}, {"popcorn2_c", 0}};
constexpr VariationParam kSeparationParams[] = {
    {"separation_x", 0}, {"separation_xinside", 0}, {"separation_y", 0}, {"separation_yinside", 0}};
constexpr VariationParam kSplitParams[] = {{"split_xsize", 0}, {"split_ysize", 0}};
constexpr VariationParam kSplitsParams[] = {{"splits_x", 0}, {"splits_y", 0}};
constexpr VariationParam kStripesParams[] = {{"stripes_space", 0}, {"stripes_warp", 0}};
constexpr VariationParam kWedgeParams[] = {
    {"wedge_angle", 0}, {"wedge_hole", 0}, {"wedge_count", 1}, {"wedge_swirl", 0}};
constexpr VariationParam kWedgeJuliaParams[] = {
    {"wedge_julia_angle", 0}, {"wedge_julia_count", 1}, {"wedge_julia_power", 1}, {"wedge_julia_dist", 0}};
constexpr VariationParam kWedgeSphParams[] = {
    {"wedge_sph_angle", 0}, {"wedge_sph_count", 1}, {"wedge_sph_hole", 0}, {"wedge_sph_swirl", 0}};
constexpr VariationParam kWhorlParams[] = {{"whorl_inside", 0}, {"whorl_outside", 0}};
constexpr VariationParam kWaves2Params[] = {
    {"waves2_scalex", 0}, {"waves2_scaley", 0}, {"waves2_freqx", 0}, {"waves2_freqy", 0}};
constexpr VariationParam kAugerParams[] = {
    {"auger_freq", 1}, {"auger_weight", 0.5}, {"auger_sym", 0}, {"auger_scale", 1}};
constexpr VariationParam kFluxParams[] = {{"flux_spread", 0}};
constexpr VariationParam kMobiusParams[] = {{"mobius_re_a", 0}, {"mobius_im_a", 0}, {"mobius_re_b", 0},
                                            {"mobius_im_b", 0}, {"mobius_re_c", 0}, {"mobius_im_c", 0},
                                            {"mobius_re_d", 0}, {"mobius_im_d", 0}};

using V = VariationId;
// Each row pairs an id, a name and a parameter table with its function; {} marks a variation
// without parameters. pre_blur's row alone carries an extra true.
const VariationRow kRows[] = {
    {{V::Bent2, "bent2", kBent2Params}, bent2},
    {{V::Bipolar, "bipolar", kBipolarParams}, bipolar},
    {{V::Boarders, "boarders", {}}, boarders},
    {{V::Butterfly, "butterfly", {}}, butterfly},
    {{V::Cell, "cell", kCellParams}, cell},
    {{V::Cpow, "cpow", kCpowParams}, cpow},
    {{V::Curve, "curve", kCurveParams}, curve},
    {{V::Edisc, "edisc", {}}, edisc},
    {{V::Elliptic, "elliptic", {}}, elliptic},
    {{V::Escher, "escher", kEscherParams}, escher},
    {{V::Foci, "foci", {}}, foci},
    {{V::Lazysusan, "lazysusan", kLazysusanParams}, lazysusan},
    {{V::Loonie, "loonie", {}}, loonie},
    {{V::PreBlur, "pre_blur", {}, true}, preBlur},
    {{V::Modulus, "modulus", kModulusParams}, modulus},
    {{V::Oscilloscope, "oscilloscope", kOscilloscopeParams}, oscilloscope},
    {{V::Polar2, "polar2", {}}, polar2},
    {{V::Popcorn2, "popcorn2", kPopcorn2Params}, popcorn2},
    {{V::Scry, "scry", {}}, scry},
    {{V::Separation, "separation", kSeparationParams}, separation},
    {{V::Split, "split", kSplitParams}, split},
    {{V::Splits, "splits", kSplitsParams}, splits},
    {{V::Stripes, "stripes", kStripesParams}, stripes},
    {{V::Wedge, "wedge", kWedgeParams}, wedge},
    {{V::WedgeJulia, "wedge_julia", kWedgeJuliaParams}, wedgeJulia},
    {{V::WedgeSph, "wedge_sph", kWedgeSphParams}, wedgeSph},
    {{V::Whorl, "whorl", kWhorlParams}, whorl},
    {{V::Waves2, "waves2", kWaves2Params}, waves2},
    {{V::Exp, "exp", {}}, complexExp},
    {{V::Log, "log", {}}, complexLog},
    {{V::Sin, "sin", {}}, complexSin},
    {{V::Cos, "cos", {}}, complexCos},
    {{V::Tan, "tan", {}}, complexTan},
    {{V::Sec, "sec", {}}, complexSec},
    {{V::Csc, "csc", {}}, complexCsc},
    {{V::Cot, "cot", {}}, complexCot},
    {{V::Sinh, "sinh", {}}, complexSinh},
    {{V::Cosh, "cosh", {}}, complexCosh},
    {{V::Tanh, "tanh", {}}, complexTanh},
    {{V::Sech, "sech", {}}, complexSech},
    {{V::Csch, "csch", {}}, complexCsch},
    {{V::Coth, "coth", {}}, complexCoth},
    {{V::Auger, "auger", kAugerParams}, auger},
    {{V::Flux, "flux", kFluxParams}, flux},
    {{V::Mobius, "mobius", kMobiusParams}, mobius},
};

} // namespace

std::span<const VariationRow> flam3PluginVariations() {
    // kRows has static storage, so the returned span stays valid for the life of the program.
    return kRows;
}

} // namespace qm::flame
