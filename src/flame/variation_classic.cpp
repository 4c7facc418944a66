// flam3's own variations, 0 to 53 of its table (variations.c of flam3 3.1.1): Scott Draves's
// originals, the "Z+" set of Apophysis and cyberxaos's flower, conic and parabola. Formulas, parameter
// names and defaults (initialize_xforms) as flam3 has them, the weight applied inside where flam3
// does (arch, rays, blade, secant2, twintrian: marked).

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

Vec2 linear(const VariationArgs& a) {
    return {a.w * a.x, a.w * a.y};
}

Vec2 sinusoidal(const VariationArgs& a) {
    return {a.w * std::sin(a.x), a.w * std::sin(a.y)};
}

Vec2 spherical(const VariationArgs& a) {
    // Inversion in the unit circle: (2, 0) at w = 1 has r2 = 4 and lands on (0.5, 0). kEps keeps
    // the origin from dividing by zero.
    const double s = a.w / (a.r2 + kEps);
    return {s * a.x, s * a.y};
}

Vec2 swirl(const VariationArgs& a) {
    // The output is the point turned by π/2 − r². So r² = π/2 gives s = 1, c = 0 and leaves (x, y)
    // unchanged, while r² near 0 gives a quarter turn to (−y, x).
    const double s = std::sin(a.r2), c = std::cos(a.r2);
    return {a.w * (s * a.x - c * a.y), a.w * (c * a.x + s * a.y)};
}

Vec2 horseshoe(const VariationArgs& a) {
    const double s = a.w / (a.r + kEps);
    // (x² − y², 2xy)/r doubles the angle and keeps the radius. At w = 1, (1, 1) with r = √2 goes
    // to (0, √2): 45° becomes 90°.
    return {s * (a.x - a.y) * (a.x + a.y), s * 2.0 * a.x * a.y};
}

Vec2 polar(const VariationArgs& a) {
    // Points on the circle r = 1 land on y = 0. The angle sets x in units of π.
    return {a.w * a.theta() / kPi, a.w * (a.r - 1.0)};
}

Vec2 handkerchief(const VariationArgs& a) {
    const double t = a.theta();
    return {a.w * a.r * std::sin(t + a.r), a.w * a.r * std::cos(t - a.r)};
}

Vec2 heart(const VariationArgs& a) {
    // The angle is multiplied by the radius before the sine and cosine, so the shape depends on
    // distance as well as direction.
    const double t = a.r * a.theta();
    return {a.w * a.r * std::sin(t), -a.w * a.r * std::cos(t)};
}

Vec2 disc(const VariationArgs& a) {
    // Here t already carries the weight, so the sine and cosine of π·r need no further scaling.
    const double t = a.w * a.theta() / kPi, pr = kPi * a.r;
    return {t * std::sin(pr), t * std::cos(pr)};
}

Vec2 spiral(const VariationArgs& a) {
    // The same r + kEps is used for the division and inside sin and cos, so the origin gives a
    // large but finite result.
    const double r = a.r + kEps, s = a.w / r;
    return {s * (a.cosTheta() + std::sin(r)), s * (a.sinTheta() - std::cos(r))};
}

Vec2 hyperbolic(const VariationArgs& a) {
    // x is divided by the radius and y is multiplied by it, so the two axes scale in opposite
    // directions.
    const double r = a.r + kEps;
    return {a.w * a.sinTheta() / r, a.w * a.cosTheta() * r};
}

Vec2 diamond(const VariationArgs& a) {
    return {a.w * a.sinTheta() * std::cos(a.r), a.w * a.cosTheta() * std::sin(a.r)};
}

Vec2 ex(const VariationArgs& a) {
    const double t = a.theta();
    const double n0 = std::sin(t + a.r), n1 = std::cos(t - a.r);
    // Each of n0 and n1 is cubed before being scaled by r. The two outputs are their sum and their
    // difference.
    const double m0 = n0 * n0 * n0 * a.r, m1 = n1 * n1 * n1 * a.r;
    return {a.w * (m0 + m1), a.w * (m0 - m1)};
}

// Uses θ from the y axis (so the picture is julian's turned); one random bit picks the root.
Vec2 julia(const VariationArgs& a) {
    double angle = 0.5 * a.theta();
    if (a.random.bit()) angle += kPi;
    return polarPoint(a.w * std::sqrt(a.r), angle);
}

Vec2 bent(const VariationArgs& a) {
    // Only negative coordinates change: x is doubled and y is halved. For example (−1, −1) at w =
    // 1 goes to (−2, −0.5).
    const double nx = a.x < 0 ? 2.0 * a.x : a.x, ny = a.y < 0 ? a.y / 2.0 : a.y;
    return {a.w * nx, a.w * ny};
}

// Reads the pre-transform: amplitudes b and e, periods from c and f.
Vec2 waves(const VariationArgs& a) {
    // The pre-transform's c and f are squared, and kEps is added, so c = 0 gives a very high
    // frequency rather than a division by zero.
    const double kx = 1.0 / (a.in.c * a.in.c + kEps), ky = 1.0 / (a.in.f * a.in.f + kEps);
    return {a.w * (a.x + a.in.b * std::sin(a.y * kx)), a.w * (a.y + a.in.e * std::sin(a.x * ky))};
}

// The coordinates come out swapped (flam3's historical form; eyefish is the unswapped one).
Vec2 fisheye(const VariationArgs& a) {
    // At the origin s = 2w, and at r = 1 s = w. The factor falls toward 0 as r grows.
    const double s = 2.0 * a.w / (a.r + 1.0);
    return {s * a.y, s * a.x};
}

// Reads the pre-transform's translation c, f as amplitudes.
Vec2 popcorn(const VariationArgs& a) {
    // tan(3y) can become unbounded, but the sine around it keeps each displacement within |c|·w or
    // |f|·w.
    return {a.w * (a.x + a.in.c * std::sin(std::tan(3.0 * a.y))),
            a.w * (a.y + a.in.f * std::sin(std::tan(3.0 * a.x)))};
}

Vec2 exponential(const VariationArgs& a) {
    // The radius is e^(x−1) and the angle is π·y. So (1, 0) goes to (w, 0), and (1, 0.5) goes to
    // (0, w).
    const double m = a.w * std::exp(a.x - 1.0);
    return polarPoint(m, kPi * a.y);
}

Vec2 power(const VariationArgs& a) {
    // The radius is raised to the power sinTheta, and that same value is reused as the y
    // direction.
    const double s = a.sinTheta();
    const double m = a.w * std::pow(a.r, s);
    return {m * a.cosTheta(), m * s};
}

Vec2 cosine(const VariationArgs& a) {
    // This is the complex cosine of πx + iy: cos·cosh for the real part and −sin·sinh for the
    // imaginary part.
    const double t = kPi * a.x;
    return {a.w * std::cos(t) * std::cosh(a.y), -a.w * std::sin(t) * std::sinh(a.y)};
}

// Reads the pre-transform's c: the ring width is c² + EPS.
Vec2 rings(const VariationArgs& a) {
    const double k = a.in.c * a.in.c + kEps;
    // fmod(r + k, 2k) − k folds r into [−k, k). With k ≈ 1, r = 0.5 stays 0.5 and r = 1.5 becomes
    // −0.5. The term r(1 − k) is added on top.
    const double m = a.w * (std::fmod(a.r + k, 2.0 * k) - k + a.r * (1.0 - k));
    return {m * a.cosTheta(), m * a.sinTheta()};
}

// Reads the pre-transform's c (blade width π(c² + EPS)) and f (offset).
Vec2 fan(const VariationArgs& a) {
    const double width = kPi * (a.in.c * a.in.c + kEps), half = 0.5 * width;
    double t = a.theta();
    // fmod keeps the sign of t + f, so a negative remainder is never above half and always gets
    // +half. With c = 1 (width ≈ π) and t + f = 2, the remainder is 2 > π/2, so t is reduced by
    // π/2.
    t += std::fmod(t + a.in.f, width) > half ? -half : half;
    return polarPoint(a.w * a.r, t);
}

Vec2 blob(const VariationArgs& a) {
    const double low = a.p[0], high = a.p[1], wavesCount = a.p[2];
    // The radius is scaled between low and high by a sine of wavesCount·θ. With the defaults 0, 1,
    // 1 the factor runs from 0 to 1 once around.
    const double m = a.r * (low + (high - low) * (0.5 + 0.5 * std::sin(wavesCount * a.theta())));
    return {a.w * a.sinTheta() * m, a.w * a.cosTheta() * m};
}

Vec2 pdj(const VariationArgs& a) {
    const double pa = a.p[0], pb = a.p[1], pc = a.p[2], pd = a.p[3];
    // With every default at 0, each term is sin 0 − cos 0 = −1, so every point goes to (−w, −w).
    return {a.w * (std::sin(pa * a.y) - std::cos(pb * a.x)), a.w * (std::sin(pc * a.x) - std::cos(pd * a.y))};
}

Vec2 fan2(const VariationArgs& a) {
    const double width = kPi * (a.p[0] * a.p[0] + kEps), half = 0.5 * width, offset = a.p[1];
    double angle = a.theta();
    // angle + offset − width·trunc(…/width) is a remainder with the sign of angle + offset, as in
    // fan's fmod. Here the width and offset come from a.p instead of the pre-transform.
    const double t = angle + offset - width * std::trunc((angle + offset) / width);
    angle += t > half ? -half : half;
    const double m = a.w * a.r;
    return {m * std::sin(angle), m * std::cos(angle)};
}

Vec2 rings2(const VariationArgs& a) {
    const double k = a.p[0] * a.p[0] + kEps;
    // r − 2k·trunc((r + k)/2k) equals rings' fmod(r + k, 2k) − k. Unlike rings, x takes sinTheta
    // and y takes cosTheta.
    const double m = a.r - 2.0 * k * std::trunc((a.r + k) / (2.0 * k)) + a.r * (1.0 - k);
    return {a.w * a.sinTheta() * m, a.w * a.cosTheta() * m};
}

Vec2 eyefish(const VariationArgs& a) {
    // The factor is the same as fisheye's, with the coordinates kept in place.
    const double s = 2.0 * a.w / (a.r + 1.0);
    return {s * a.x, s * a.y};
}

Vec2 bubble(const VariationArgs& a) {
    // The divisor is 1 at the origin and 2 at r = 2, so (2, 0) at w = 1 goes to (1, 0).
    const double s = a.w / (0.25 * a.r2 + 1.0);
    return {s * a.x, s * a.y};
}

Vec2 cylinder(const VariationArgs& a) {
    return {a.w * std::sin(a.x), a.w * a.y};
}

Vec2 perspective(const VariationArgs& a) {
    const double angle = a.p[0] * kPi / 2.0, dist = a.p[1];
    // The angle parameter counts quarter turns: 1 gives π/2. Points on y = 0 get t = 1/dist, so x
    // comes out as w·x.
    const double t = 1.0 / (dist - a.y * std::sin(angle));
    return {a.w * dist * a.x * t, a.w * dist * std::cos(angle) * a.y * t};
}

Vec2 noise(const VariationArgs& a) {
    // Two separate draws give the angle first and then a magnitude in w·[0, 1). x is scaled by the
    // cosine and y by the sine, each coordinate separately.
    const double angle = 2.0 * kPi * a.unit();
    const double m = a.w * a.unit();
    return {a.x * m * std::cos(angle), a.y * m * std::sin(angle)};
}

// One of the |power| roots, chosen at random: angle (φ + 2πk)/power, radius (r²)^(dist/2power).
Vec2 julian(const VariationArgs& a) {
    const double power = a.p[0], dist = a.p[1];
    // The power may be negative, so |power| sets how many roots there are. The sign stays in the
    // division, which turns the angle the other way.
    const double k = randomIndex(a.random, std::fabs(power));
    const double angle = (a.phi() + 2.0 * kPi * k) / power;
    return polarPoint(a.w * std::pow(a.r2, dist / power / 2.0), angle);
}

// julian with every odd root mirrored.
Vec2 juliascope(const VariationArgs& a) {
    const double power = a.p[0], dist = a.p[1];
    const double k = randomIndex(a.random, std::fabs(power));
    // Even k keeps +φ and odd k uses −φ. For example, k = 1 with power 2 gives the angle π − φ/2.
    const double sign = std::fmod(k, 2.0) == 0 ? 1.0 : -1.0;
    const double angle = (2.0 * kPi * k + sign * a.phi()) / power;
    return polarPoint(a.w * std::pow(a.r2, dist / power / 2.0), angle);
}

Vec2 blur(const VariationArgs& a) {
    // The first draw is the angle. The second draw gives the radius uniformly in w·[0, 1), which
    // puts more points near the centre than uniform area would.
    const double angle = 2.0 * kPi * a.unit();
    return polarPoint(a.w * a.unit(), angle);
}

Vec2 gaussianBlur(const VariationArgs& a) {
    const double angle = 2.0 * kPi * a.unit();
    // bellRandom sets the radius in place of blur's uniform draw. The angle is still uniform.
    return polarPoint(a.w * bellRandom(a.random), angle);
}

// The weight enters only through the random spread: the point itself is kept whole.
Vec2 radialBlur(const VariationArgs& a) {
    // The angle parameter counts quarter turns. At 0 there is no spin and m = g − 1, so the result
    // is the point scaled by g. At 1 the zoom is about 0 and the result is the radius r turned to
    // φ + g, minus the point.
    const double spin = std::sin(a.p[0] * kPi / 2.0), zoom = std::cos(a.p[0] * kPi / 2.0);
    const double g = a.w * bellRandom(a.random);
    const double angle = a.phi() + spin * g, m = zoom * g - 1.0;
    return {a.r * std::cos(angle) + m * a.x, a.r * std::sin(angle) + m * a.y};
}

Vec2 pie(const VariationArgs& a) {
    const double slices = a.p[0], rotation = a.p[1], thickness = a.p[2];
    // Adding 0.5 before trunc rounds to the nearest slice. With 6 slices, u = 0.95 gives 6.2, so
    // slice 6, whose angle is a full turn and so coincides with slice 0. Three draws are taken in
    // order: slice, thickness, radius.
    const double slice = std::trunc(a.unit() * slices + 0.5);
    const double angle = rotation + 2.0 * kPi * (slice + a.unit() * thickness) / slices;
    return polarPoint(a.w * a.unit(), angle);
}

Vec2 ngon(const VariationArgs& a) {
    const double sides = a.p[0], power = a.p[1], circle = a.p[2], corners = a.p[3];
    const double radial = std::pow(a.r2, power / 2.0);
    const double sector = 2.0 * kPi / sides, phi = a.phi();
    // t is φ reduced to [0, sector) and then shifted to (−sector/2, sector/2]. With 5 sides the
    // sector is 72°, so φ = 50° gives t = −22°.
    double t = phi - sector * std::floor(phi / sector);
    if (t > sector / 2.0) t -= sector;
    // 1/cos t − 1 is 0 mid-sector and grows toward the corners. Dividing by r^power pulls distant
    // points in.
    const double amp = (corners * (1.0 / (std::cos(t) + kEps) - 1.0) + circle) / (radial + kEps);
    return {a.w * a.x * amp, a.w * a.y * amp};
}

Vec2 curl(const VariationArgs& a) {
    const double c1 = a.p[0], c2 = a.p[1];
    // re and im are the parts of q = 1 + c1·z + c2·z². The return is w·z·conj(q)/|q|², which is
    // w·z/q. With the defaults c1 = 1 and c2 = 0, z = 1 gives w/2.
    const double re = 1.0 + c1 * a.x + c2 * (a.x * a.x - a.y * a.y);
    const double im = c1 * a.y + 2.0 * c2 * a.x * a.y;
    const double s = a.w / (re * re + im * im);
    return {s * (a.x * re + a.y * im), s * (a.y * re - a.x * im)};
}

// Each axis folded into cells of its size; a size of 0 leaves that axis alone.
double rectangleFold(double v, double size) {
    // Reflects v about the centre of its cell. With size 1, v = 0.3 becomes 0.7 and v = 1.2
    // becomes 1.8.
    return size == 0 ? v : (2.0 * std::floor(v / size) + 1.0) * size - v;
}

Vec2 rectangles(const VariationArgs& a) {
    return {a.w * rectangleFold(a.x, a.p[0]), a.w * rectangleFold(a.y, a.p[1])};
}

// Weight inside: it scales the random angle too.
Vec2 arch(const VariationArgs& a) {
    const double angle = a.unit() * a.w * kPi;
    const double s = std::sin(angle), c = std::cos(angle);
    return {a.w * s, a.w * s * s / c};
}

Vec2 tangent(const VariationArgs& a) {
    // x uses sin x over cos y, so both coordinates feed the first output. y is just tan y.
    return {a.w * std::sin(a.x) / std::cos(a.y), a.w * std::tan(a.y)};
}

Vec2 square(const VariationArgs& a) {
    // The input is ignored: the output is a random point of the square of side w centred on the
    // origin. The x draw is taken first.
    const double u = a.unit();
    return {a.w * (u - 0.5), a.w * (a.unit() - 0.5)};
}

// Weight inside, three times: the random angle and the radius.
Vec2 rays(const VariationArgs& a) {
    const double angle = a.w * a.unit() * kPi;
    // The radius is w² tan(angle)/r², but the direction comes from cos x and sin y rather than
    // from the point's angle.
    const double m = a.w * std::tan(angle) * a.w / (a.r2 + kEps);
    return {m * std::cos(a.x), m * std::sin(a.y)};
}

// Weight inside: it scales the random radius.
Vec2 blade(const VariationArgs& a) {
    // Both outputs are multiples of x alone, so the result lies on lines through the origin whose
    // slope depends on the random angle.
    const double t = a.unit() * a.w * a.r;
    const double s = std::sin(t), c = std::cos(t);
    return {a.w * a.x * (c + s), a.w * a.x * (c - s)};
}

// Weight inside: it scales the radius fed to the secant.
Vec2 secant2(const VariationArgs& a) {
    const double c = std::cos(a.w * a.r);
    const double inverse = 1.0 / c;
    // The sign of c selects the offset: c = 0.5 gives 2 − 1 = 1, and c = −0.5 gives −2 + 1 = −1.
    return {a.w * a.x, a.w * (c < 0 ? inverse + 1.0 : inverse - 1.0)};
}

// Weight inside: it scales the random radius. A bad logarithm (sin 0) gives -30, as in flam3.
Vec2 twintrian(const VariationArgs& a) {
    const double t = a.unit() * a.w * a.r;
    const double s = std::sin(t), c = std::cos(t);
    double diff = std::log10(s * s) + c;
    // The negated range test also catches NaN. So sin t = 0, which makes log10(0) = −∞, falls to
    // −30.
    if (!(diff >= -1e10 && diff <= 1e10)) diff = -30.0;
    return {a.w * a.x * diff, a.w * a.x * (diff - s * kPi)};
}

Vec2 cross(const VariationArgs& a) {
    const double d = a.x * a.x - a.y * a.y;
    // The scale is w/|x² − y²|, with kEps on the square. On the diagonals x = ±y it becomes
    // w/√kEps.
    const double s = a.w * std::sqrt(1.0 / (d * d + kEps));
    return {s * a.x, s * a.y};
}

Vec2 disc2(const VariationArgs& a) {
    const double rot = a.p[0], twist = a.p[1];
    // A twist beyond ±2π scales both additions by 1 plus the excess. For example, twist = 2π + 0.5
    // gives k = 1.5. Within that range they are sin(twist) and cos(twist) − 1.
    double sinAdd = std::sin(twist), cosAdd = std::cos(twist) - 1.0;
    if (twist > 2.0 * kPi) {
        const double k = 1.0 + twist - 2.0 * kPi;
        sinAdd *= k, cosAdd *= k;
    }
    if (twist < -2.0 * kPi) {
        const double k = 1.0 + twist + 2.0 * kPi;
        sinAdd *= k, cosAdd *= k;
    }
    // The sine and cosine take rot·π·(x + y), so points on the same line x + y = constant share
    // them.
    const double t = rot * kPi * (a.x + a.y);
    const double m = a.w * a.theta() / kPi;
    return {(std::sin(t) + cosAdd) * m, (std::cos(t) + sinAdd) * m};
}

// Gielis's superformula; rnd mixes a random radius into the point's own.
Vec2 superShape(const VariationArgs& a) {
    const double rnd = a.p[0], m = a.p[1], n1 = a.p[2], n2 = a.p[3], n3 = a.p[4], holes = a.p[5];
    const double t = m / 4.0 * a.phi() + kPi / 4.0;
    const double t1 = std::pow(std::fabs(std::cos(t)), n2), t2 = std::pow(std::fabs(std::sin(t)), n3);
    // rnd = 0 keeps the point's own radius and rnd = 1 uses a uniform draw. Dividing by r
    // afterward turns (x, y) into its unit direction.
    const double radius = rnd * a.unit() + (1.0 - rnd) * a.r;
    const double s = a.w * (radius - holes) * std::pow(t1 + t2, -1.0 / n1) / a.r;
    return {s * a.x, s * a.y};
}

Vec2 flower(const VariationArgs& a) {
    const double petals = a.p[0], holes = a.p[1];
    // With the default of 0 petals, cos 0 = 1, so each point goes to a uniform random radius along
    // its own direction, reduced by holes.
    const double s = a.w * (a.unit() - holes) * std::cos(petals * a.phi()) / a.r;
    return {s * a.x, s * a.y};
}

Vec2 conic(const VariationArgs& a) {
    const double eccentricity = a.p[0], holes = a.p[1];
    // ct is x/r, the cosine of the point's angle, so the radius follows e/(1 + e·cos θ). The
    // default e = 1 gives a parabola.
    const double ct = a.x / a.r;
    const double s = a.w * (a.unit() - holes) * eccentricity / (1.0 + eccentricity * ct) / a.r;
    return {s * a.x, s * a.y};
}

Vec2 parabola(const VariationArgs& a) {
    const double height = a.p[0], width = a.p[1];
    const double s = std::sin(a.r), c = std::cos(a.r);
    const double u = a.unit();
    // Two draws are taken, x's first. With the default height and width of 0, every point goes to
    // (0, 0).
    return {height * a.w * s * s * u, width * a.w * c * a.unit()};
}

// blob reads these as a.p[0], a.p[1], a.p[2] in the listed order, the same order as its locals
// low, high and wavesCount.
constexpr VariationParam kBlobParams[] = {{"blob_low", 0}, {"blob_high", 1}, {"blob_waves", 1}};
constexpr VariationParam kPdjParams[] = {{"pdj_a", 0}, {"pdj_b", 0}, {"pdj_c", 0}, {"pdj_d", 0}};
constexpr VariationParam kFan2Params[] = {{"fan2_x", 0}, {"fan2_y", 0}};
constexpr VariationParam kRings2Params[] = {{"rings2_val", 0}};
constexpr VariationParam kPerspectiveParams[] = {{"perspective_angle", 0}, {"perspective_dist", 0}};
// Power 1 and dist 1 give radius (r²)^(1/2) = r, so julian starts out as a plain weighted copy for
// k = 0.
constexpr VariationParam kJulianParams[] = {{"julian_power", 1}, {"julian_dist", 1}};
constexpr VariationParam kJuliascopeParams[] = {{"juliascope_power", 1}, {"juliascope_dist", 1}};
constexpr VariationParam kRadialBlurParams[] = {{"radial_blur_angle", 0}};
constexpr VariationParam kPieParams[] = {{"pie_slices", 6}, {"pie_rotation", 0}, {"pie_thickness", 0.5}};
// The defaults give a pentagon (5 sides) whose amplitude falls off as r³.
constexpr VariationParam kNgonParams[] = {
    {"ngon_sides", 5}, {"ngon_power", 3}, {"ngon_circle", 1}, {"ngon_corners", 2}};
constexpr VariationParam kCurlParams[] = {{"curl_c1", 1}, {"curl_c2", 0}};
constexpr VariationParam kRectanglesParams[] = {{"rectangles_x", 1}, {"rectangles_y", 1}};
constexpr VariationParam kDisc2Params[] = {{"disc2_rot", 0}, {"disc2_twist", 0}};
constexpr VariationParam kSuperShapeParams[] = {{"super_shape_rnd", 0}, {"super_shape_m", 0},
                                                {"super_shape_n1", 1},  {"super_shape_n2", 1},
                                                {"super_shape_n3", 1},  {"super_shape_holes", 0}};
constexpr VariationParam kFlowerParams[] = {{"flower_petals", 0}, {"flower_holes", 0}};
constexpr VariationParam kConicParams[] = {{"conic_eccentricity", 1}, {"conic_holes", 0}};
constexpr VariationParam kParabolaParams[] = {{"parabola_height", 0}, {"parabola_width", 0}};

using V = VariationId;
// Each row joins an id, the name used in flame files and the parameter list ({} for none) to its
// function.
const VariationRow kRows[] = {
    {{V::Linear, "linear", {}}, linear},
    {{V::Sinusoidal, "sinusoidal", {}}, sinusoidal},
    {{V::Spherical, "spherical", {}}, spherical},
    {{V::Swirl, "swirl", {}}, swirl},
    {{V::Horseshoe, "horseshoe", {}}, horseshoe},
    {{V::Polar, "polar", {}}, polar},
    {{V::Handkerchief, "handkerchief", {}}, handkerchief},
    {{V::Heart, "heart", {}}, heart},
    {{V::Disc, "disc", {}}, disc},
    {{V::Spiral, "spiral", {}}, spiral},
    {{V::Hyperbolic, "hyperbolic", {}}, hyperbolic},
    {{V::Diamond, "diamond", {}}, diamond},
    {{V::Ex, "ex", {}}, ex},
    {{V::Julia, "julia", {}}, julia},
    {{V::Bent, "bent", {}}, bent},
    {{V::Waves, "waves", {}}, waves},
    {{V::Fisheye, "fisheye", {}}, fisheye},
    {{V::Popcorn, "popcorn", {}}, popcorn},
    {{V::Exponential, "exponential", {}}, exponential},
    {{V::Power, "power", {}}, power},
    {{V::Cosine, "cosine", {}}, cosine},
    {{V::Rings, "rings", {}}, rings},
    {{V::Fan, "fan", {}}, fan},
    {{V::Blob, "blob", kBlobParams}, blob},
    {{V::Pdj, "pdj", kPdjParams}, pdj},
    {{V::Fan2, "fan2", kFan2Params}, fan2},
    {{V::Rings2, "rings2", kRings2Params}, rings2},
    {{V::Eyefish, "eyefish", {}}, eyefish},
    {{V::Bubble, "bubble", {}}, bubble},
    {{V::Cylinder, "cylinder", {}}, cylinder},
    {{V::Perspective, "perspective", kPerspectiveParams}, perspective},
    {{V::Noise, "noise", {}}, noise},
    {{V::Julian, "julian", kJulianParams}, julian},
    {{V::Juliascope, "juliascope", kJuliascopeParams}, juliascope},
    {{V::Blur, "blur", {}}, blur},
    {{V::GaussianBlur, "gaussian_blur", {}}, gaussianBlur},
    {{V::RadialBlur, "radial_blur", kRadialBlurParams}, radialBlur},
    {{V::Pie, "pie", kPieParams}, pie},
    {{V::Ngon, "ngon", kNgonParams}, ngon},
    {{V::Curl, "curl", kCurlParams}, curl},
    {{V::Rectangles, "rectangles", kRectanglesParams}, rectangles},
    {{V::Arch, "arch", {}}, arch},
    {{V::Tangent, "tangent", {}}, tangent},
    {{V::Square, "square", {}}, square},
    {{V::Rays, "rays", {}}, rays},
    {{V::Blade, "blade", {}}, blade},
    {{V::Secant2, "secant2", {}}, secant2},
    {{V::Twintrian, "twintrian", {}}, twintrian},
    {{V::Cross, "cross", {}}, cross},
    {{V::Disc2, "disc2", kDisc2Params}, disc2},
    {{V::SuperShape, "super_shape", kSuperShapeParams}, superShape},
    {{V::Flower, "flower", kFlowerParams}, flower},
    {{V::Conic, "conic", kConicParams}, conic},
    {{V::Parabola, "parabola", kParabolaParams}, parabola},
};

} // namespace

std::span<const VariationRow> flam3ClassicVariations() {
    // kRows has static storage, so the returned span stays valid for the whole program.
    return kRows;
}

} // namespace qm::flame
