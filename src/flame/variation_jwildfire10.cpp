// Still more of JWildfire's long tail: Whittaker Courtney's post_trig and Jesus Sosa's hamid_js, each from
// its src/org/jwildfire/create/tina/variation/*Func.java, in its 2D sense. Parameter names and defaults are
// JWildfire's.

#include "flame/jwf_complex.h"
#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

using namespace jwf;

// post_trig: a post variation. Five maps (reciprocal, log((z + 1) / (z - 1)), a square root of random
// sign, exp, log) are applied in turn to the xform's point, each whose power is not zero replacing it
// scaled by weight and power; the twelve trigonometric and hyperbolic functions and their inverses are
// then summed over that point, each scaled by weight and power (the inverse ones and log_divide also by
// 2/π). When the twelve powers sum to zero the five maps' point is the result; else the sum is.
Vec2 postTrig(const VariationArgs& a) {
    // The parameters come in the order of kPostTrigParams: indices 0 to 4 are the five maps'
    // powers, 5 to 16 the twelve trigonometric and hyperbolic powers.
    const double* pw = a.p;
    const double reciprocalPow = pw[0], dividePow = pw[1], sqrtPow = pw[2], expPow = pw[3], logPow = pw[4];
    const double asinhPow = pw[5], acoshPow = pw[6], atanhPow = pw[7], asinPow = pw[8], acosPow = pw[9],
                 atanPow = pw[10], sinPow = pw[11], cosPow = pw[12], tanPow = pw[13], sinhPow = pw[14],
                 coshPow = pw[15], tanhPow = pw[16];
    // Scales log_divide and the six inverse functions. Their results are angle-like, so a real
    // part of π/2 becomes 1 after scaling.
    constexpr double kTwoOverPi = 2.0 / kPi;
    // Each map below reads the z left by the one before, so the order reciprocal, log_divide,
    // sqrt, exp, log decides the result. A map whose power is zero leaves z as it is.
    JwfComplex z{a.x, a.y};
    // With the defaults (reciprocal power 1, all others 0) this is the only map applied, and the
    // twelve powers sum to zero, so the result is w/z. For example, z = 2 with w = 1 gives 0.5.
    if (reciprocalPow != 0) z = scaled(scaled(reciprocal(z), a.w), reciprocalPow);
    // For z = 3, w = 1 and power 1: (3 + 1) / (3 − 1) = 2, log 2 ≈ 0.693, and times 2/π that is
    // about 0.441.
    if (dividePow != 0)
        z = scaled(scaled(complexLog(divided({z.re + 1.0, z.im}, {z.re - 1.0, z.im})), a.w * kTwoOverPi),
                   dividePow);
    // complexSqrt gives one root. Flipping its sign on half the draws reaches both roots. A random
    // number is drawn only when sqrtPow is non-zero, so which parameters are set changes how many
    // draws each call uses.
    if (sqrtPow != 0) {
        const JwfComplex root = scaled(complexSqrt(z), a.w);
        z = scaled(root, a.unit() < 0.5 ? sqrtPow : -sqrtPow);
    }
    // exp and then log act on the point the earlier maps left, not on the xform's point.
    if (expPow != 0) z = scaled(scaled(complexExp(z), a.w), expPow);
    if (logPow != 0) z = scaled(scaled(complexLog(z), a.w), logPow);

    // Starts at zero, so if every trigonometric power is zero, nothing is added.
    JwfComplex sum{};
    // Scales the term first and then multiplies by the power. This lets acosh pass a term it has
    // already scaled, with scale 1 and a power whose sign is random.
    const auto add = [&sum](JwfComplex term, double scale, double power) {
        const JwfComplex s = scaled(term, scale);
        sum.re += power * s.re;
        sum.im += power * s.im;
    };
    // The same 2/π weighting as log_divide, shared by all six inverse functions.
    const double inverseScale = a.w * kTwoOverPi;
    if (asinhPow != 0) add(complexAsinh(z), inverseScale, asinhPow);
    // As with sqrt, the sign of acosh's contribution is flipped on half the draws, and the draw
    // happens only when acoshPow is non-zero.
    if (acoshPow != 0) {
        const JwfComplex s = scaled(complexAcosh(z), inverseScale);
        add(s, 1.0, a.unit() < 0.5 ? acoshPow : -acoshPow);
    }
    if (atanhPow != 0) add(complexAtanh(z), inverseScale, atanhPow);
    if (asinPow != 0) add(complexAsin(z), inverseScale, asinPow);
    if (acosPow != 0) add(complexAcos(z), inverseScale, acosPow);
    if (atanPow != 0) add(complexAtan(z), inverseScale, atanPow);
    if (sinPow != 0) add(complexSin(z), a.w, sinPow);
    if (cosPow != 0) add(complexCos(z), a.w, cosPow);
    // tan is built as sin(z) / cos(z) from the two complex functions rather than by a separate
    // routine.
    if (tanPow != 0) add(divided(complexSin(z), complexCos(z)), a.w, tanPow);
    if (sinhPow != 0) add(complexSinh(z), a.w, sinhPow);
    if (coshPow != 0) add(complexCosh(z), a.w, coshPow);
    // tanh likewise, as sinh(z) / cosh(z).
    if (tanhPow != 0) add(divided(complexSinh(z), complexCosh(z)), a.w, tanhPow);

    // A plain sum of the twelve powers. Powers that cancel, such as sin 1 and cos −1, give zero,
    // so the five maps' point is returned even though terms were added to sum.
    const double powerSum = asinhPow + acoshPow + atanhPow + sinPow + cosPow + tanPow + sinhPow + coshPow +
                            tanhPow + asinPow + acosPow + atanPow;
    // z has already been scaled by weight in each map applied, so neither branch scales again.
    return powerSum == 0 ? Vec2{z.re, z.im} : Vec2{sum.re, sum.im};
}

// ---------------------------------------------------------------------------------------------------
// hamid_js: Jesus Sosa's drawings after Hamid Naderi Yeganeh's "Math Art": of `number_lines/circles`
// numbered figures one is chosen at random, and a random point of it drawn. Presets 0 to 9 are segments
// (9 the sides of a unit square walked round), 10 to 19 circles (filled, when `filled circles` is 1,
// from the centre out); the parameters a to p stretch the presets' frequencies and amplitudes.

// The point `step` hundredths of the way round the unit square's sides from the origin, anticlockwise.
Vec2 unitSquareWalk(double step) {
    // Steps of 400 or more wrap once round the square: 450 becomes 50, giving (0.5, 0).
    if (step >= 400) step = std::fmod(step, 400.0);
    // Side 1: along the bottom edge, x growing from 0 to 1.
    if (step < 100) return {step / 100.0, 0.0};
    // Side 2: up the right edge, y growing from 0 to 1.
    if (step < 200) return {1.0, (step - 100.) / 100.0};
    // Side 3: back along the top, x falling from 1 to 0. For step 250 the point is (0.5, 1).
    if (step < 300) return {(300 - step) / 100.0, 1.0};
    // Side 4: down the left edge, y falling from 1 to 0. For step 350 the point is (0, 0.5).
    return {0.0, (400 - step) / 100.0};
}

// The xform's point (v.x, v.y) is never read. The output depends only on the parameters, the
// weight and the random draws.
Vec2 hamidJs(const VariationArgs& v) {
    // Holds the preset in [0, 19]: a value above 19 uses preset 19, and one below 0 uses preset 0.
    const double presetId = std::clamp(javaRoundedInt(v.p[0]), 0.0, 19.0);
    const double count = javaInt(v.p[1]), filled = javaInt(v.p[2]);
    // The parameters are indices 3 to 18 of kHamidJsParams. Each preset uses only some of them,
    // mostly as frequency or amplitude multipliers that equal 1 by default.
    const double a = v.p[3], b = v.p[4], c = v.p[5], d = v.p[6], e = v.p[7], f = v.p[8], g = v.p[9],
                 h = v.p[10], i = v.p[11], j = v.p[12], k = v.p[13], l = v.p[14], m = v.p[15], n = v.p[16],
                 o = v.p[17], p = v.p[18];
    // One random draw picks which of the count figures is drawn, so every figure is equally
    // likely.
    const double index = javaInt(v.unit() * count + 1); // the figure, 1 to count
    double xout = 0, yout = 0;
    // Presets 0 to 9 set a segment's two ends (x1, y1) and (x2, y2). A point is then chosen along
    // it.
    if (presetId < 10) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        switch (int(presetId)) {
        case 0:
            x1 = -std::sin(4. * a * kPi * index / count);
            y1 = -std::cos(2. * b * kPi * index / count);
            x2 = -0.5 * e * std::sin(8. * c * kPi * index / count);
            y2 = -0.5 * f * std::cos(4. * d * kPi * index / count);
            break;
        case 1:
            x1 = -std::sin(2. * a * kPi * index / count);
            y1 = -std::cos(2. * b * kPi * index / count);
            x2 = -0.5 * e * std::sin(8.0 * c * kPi * index / count);
            y2 = -0.5 * f * std::cos(12. * d * kPi * index / count);
            break;
        case 2:
            x1 = -std::sin(8. * a * kPi * index / count);
            y1 = -std::cos(2. * b * kPi * index / count);
            x2 = -0.5 * e * std::sin(6. * c * kPi * index / count);
            y2 = -0.5 * f * std::cos(2. * d * kPi * index / count);
            break;
        case 3:
            x1 = -std::sin(10. * a * kPi * index / count);
            y1 = -std::cos(2. * b * kPi * index / count);
            x2 = -0.5 * e * std::sin(12. * c * kPi * index / count);
            y2 = -0.5 * f * std::cos(2. * d * kPi * index / count);
            break;
        case 4:
            // This preset shifts the figure number by 699 before using it as a phase.
            x1 = std::sin(10. * a * kPi * (index + 699) / count);
            y1 = std::cos(8. * b * kPi * (index + 699) / count);
            x2 = std::sin(12. * c * kPi * (index + 699) / count);
            y2 = std::cos(10. * d * kPi * (index + 699) / count);
            break;
        case 5:
            // x1's phase runs over index / 1000 whatever count is, while the other three
            // coordinates use index / count.
            x1 = -2 * a * std::cos(4. * b * kPi * index / 1000);
            y1 = 0.5 * c * std::pow(std::cos(6.0 * d * kPi * index / count), 3 * i);
            x2 = -2 * e * std::sin(6. * f * kPi * index / count) / 15.0 * j;
            y2 = (4.0 * g * std::sin(2.0 * h * kPi * index / count) / 15.0 * k);
            break;
        case 6:
            x1 = 3.0 * a * std::pow(std::sin(2. * b * kPi * index / count), 3 * h);
            y1 = -std::cos(8. * c * kPi * index / count);
            x2 = 1.5 * d * std::pow(std::sin(2. * e * kPi * index / count), 3 * i);
            y2 = -0.5 * f * std::cos(6. * g * kPi * index / count);
            break;
        case 7:
            x1 = std::cos(6. * a * kPi * index / count);
            y1 = -std::cos(8. * b * kPi * index / count);
            x2 = 1.5 * c * std::pow(std::sin(2. * kPi * index / count), 3 * f);
            y2 = -0.5 * d * std::cos(6. * e * kPi * index / count);
            break;
        case 8:
            x1 = std::pow(std::sin(20. * a * kPi * index / count), 3);
            y1 = std::pow(std::cos(18. * b * kPi * index / count), 3 * e);
            x2 = std::pow(std::sin(16. * c * kPi * index / count), 3);
            y2 = std::pow(std::cos(14. * d * kPi * index / count), 3 * f);
            break;
        case 9: {
            // The segment joins the point index hundredths round the square to the one 199
            // hundredths further on. For index 50 that is (0.5, 0) to (0.51, 1).
            const Vec2 from = unitSquareWalk(index), to = unitSquareWalk(index + 199);
            x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
            break;
        }
        }
        // A random point of the segment, as JWildfire finds it: by its slope.
        const double ydiff = y2 - y1, xdiff = x2 - x1;
        // A vertical segment gets slope 10000, so xoffset below comes out near zero and yoffset
        // carries nearly the whole length.
        const double slope = xdiff == 0 ? 10000 : ydiff / xdiff;
        // The segment's length, so that `along` below is a uniform distance in [0, length).
        const double length = std::sqrt(xdiff * xdiff + ydiff * ydiff);
        const double along = v.unit() * length;
        // along / √(1 + slope²) is along·|cos| of the segment's angle. For (0,0) to (3,4), slope
        // 4/3, length 5 and along 2.5 give xoffset 1.5.
        double xoffset = along / std::sqrt(1 + slope * slope);
        // The square root gives only the size. The sign follows the segment's direction in x.
        if (x2 < x1) xoffset = -1 * xoffset;
        // |slope·xoffset| is the matching rise. In the example, 4/3 · 1.5 = 2, so the point (1.5,
        // 2) is the midpoint.
        double yoffset = std::fabs(slope * xoffset);
        if (y2 < y1) yoffset = -1 * yoffset;
        xout = x1 + xoffset;
        yout = y1 + yoffset;
    } else {
        // Presets 10 to 19 set a circle's centre (x, y) and radius. A point is then chosen on or
        // inside it.
        double x = 0, y = 0, radius = 0;
        switch (int(presetId)) {
        case 10:
            x = 2.0 * a * std::sin(2.0 * b * kPi * index / count) / 3.0 +
                std::sin(36.0 * c * kPi * index / count) * std::cos(30.0 * d * kPi * index / count) / 3.0 *
                    k +
                std::pow(std::sin(14.0 * kPi * index / count), 3 * l) / 3.0 * m;
            y = 2.0 * e * std::cos(2.0 * f * kPi * index / count) / 3.0 * n +
                std::cos(36.0 * g * kPi * index / count) * std::cos(30.0 * h * kPi * index / count) / 3.0 *
                    o +
                std::pow(std::cos(14.0 * i * kPi * index / count), 3) / 5.0 * p;
            // The 1/150 term keeps the radius from reaching zero where the sine term vanishes.
            // Preset 19 uses 1/200 instead.
            radius = 1.0 / 150.0 + std::pow(std::sin(36. * j * kPi * index / count), 4) / 9.0;
            break;
        case 11:
            x = std::sin(14.0 * a * kPi * index / count);
            y = std::cos(32.0 * b * kPi * index / count);
            radius = std::pow(std::sin(20. * c * kPi * index / count), 2) / 3.0 * d;
            break;
        case 12:
            x = 2.0 * a * std::sin(6.0 * b * kPi * index / count) / 3.0 +
                std::sin(36.0 * c * kPi * index / count) * std::cos(30.0 * d * kPi * index / count) / 4.0 +
                std::pow(std::sin(14.0 * e * kPi * index / count), 3 * k) / 4.0 * l;
            y = 2.0 * f * std::cos(6.0 * g * kPi * index / count) / 3.0 +
                std::cos(28.0 * h * kPi * index / count) * std::cos(30.0 * i * kPi * index / count) / 3.0 +
                std::pow(std::cos(14.0 * kPi * index / count), 3 * m) / 5.0 * n;
            radius = 1.0 / 150.0 + std::pow(std::sin(36. * j * kPi * index / count), 4 * o) / 20.0 * p;
            break;
        case 13:
            x = std::sin(10.0 * a * kPi * index / count);
            y = std::pow(std::cos(28.0 * b * kPi * index / count), 3 * e);
            radius = std::pow(std::sin(18. * c * kPi * index / count), 2) / 3.0 * d;
            break;
        case 14:
            x = 2.0 * a * std::sin(18.0 * b * kPi * index / count) / 3.0 +
                std::pow(std::sin(40.0 * c * kPi * index / count), 3) *
                    std::cos(30.0 * d * kPi * index / count) / 3.0 +
                std::pow(std::sin(34.0 * e * kPi * index / count), 3 * k) / 4.0 * l;
            y = 2.0 * f * std::cos(18.0 * g * kPi * index / count) / 3.0 +
                std::pow(std::cos(28.0 * h * kPi * index / count), 3) * std::cos(40.0 * kPi * index / count) /
                    3.0 +
                std::pow(std::cos(34.0 * i * kPi * index / count), 3 * m) / 3.0 * n;
            radius = 1.0 / 150.0 + std::pow(std::sin(56. * j * kPi * index / count), 4 * o) / 8.0 * p;
            break;
        case 15:
            x = 2.0 * a * std::sin(14.0 * b * kPi * index / count) / 3.0 +
                std::pow(std::sin(10.0 * c * kPi * index / count), 3) *
                    std::cos(28.0 * d * kPi * index / count) / 3.0 +
                std::pow(std::sin(46.0 * e * kPi * index / count), 3 * m) / 3.0 * n;
            y = 2.0 * std::cos(14.0 * f * kPi * index / count) / 3.0 +
                std::pow(std::cos(10.0 * g * kPi * index / count), 3) *
                    std::cos(28.0 * h * kPi * index / count) / 3.0 +
                std::pow(std::cos(34.0 * j * kPi * index / count), 3 * o) / 3.0;
            radius = 1.0 / 150.0 + std::pow(std::sin(72. * k * kPi * index / count), 6) / 9.0 +
                     std::pow(std::sin(12.0 * l * kPi * index / count), 4) / 20.0 * p;
            break;
        case 16:
            x = std::sin(38.0 * a * kPi * index / count) * std::cos(26.0 * b * kPi * index / count) / 2.0 +
                std::pow(std::sin(18.0 * c * kPi * index / count), 3 * l) / 2.0 * m;
            y = 2.0 * std::cos(18.0 * d * kPi * index / count) / 3.0 +
                std::cos(38.0 * e * kPi * index / count) * std::cos(36.0 * f * kPi * index / count) / 3.0 +
                std::pow(std::cos(18.0 * g * kPi * index / count), 3 * n) / 4.0 * o;
            radius = 1.0 / 150.0 +
                     std::pow(std::sin(18. * h * kPi * index / count), 10) *
                         std::pow(std::sin(100.0 * i * kPi * index / count), 6) / 100.0 +
                     std::pow(std::sin(72.0 * j * kPi * index / count), 8) *
                         std::pow(std::cos(18.0 * k * kPi * index / count), 6) / 20.0 * p;
            break;
        case 17:
            x = 2.0 * a * std::sin(10.0 * b * kPi * index / count) +
                std::pow(std::sin(6.0 * c * kPi * index / count), 3) *
                    std::cos(28.0 * d * kPi * index / count) / 3.0 +
                std::sin(126.0 * e * kPi * index / count) / 10.0 * l;
            y = 2.0 * std::cos(6.0 * f * kPi * index / count) / 3.0 +
                std::pow(std::cos(18.0 * g * kPi * index / count), 3) *
                    std::cos(36.0 * h * kPi * index / count) / 3.0 +
                std::cos(126.0 * i * kPi * index / count) / 10.0 * m;
            radius = 1.0 / 150.0 + std::pow(std::sin(48. * j * kPi * index / count), 4) *
                                       (1.0 + std::pow(std::sin(12.0 * k * kPi * index / count), 2 * n)) /
                                       18.0 * o;
            break;
        case 18:
            x = 2.0 * a * std::sin(18.0 * b * kPi * index / count) / 5.0 +
                std::pow(std::sin(34.0 * c * kPi * index / count), 3 * j) / 3.0 * k +
                std::pow(std::sin(50.0 * d * kPi * index / count), 3 * l) / 3.0 * m;
            y = 2.0 * std::cos(18.0 * e * kPi * index / count) / 3.0 +
                std::pow(std::cos(34.0 * f * kPi * index / count), 3) / 3.0 +
                std::pow(std::cos(50.0 * g * kPi * index / count), 3 * n) / 10.0 * o;
            radius = 1.0 / 150.0 + std::pow(std::sin(58. * i * kPi * index / count), 4) / 10.0 * p;
            break;
        case 19:
            x = std::cos(10.0 * a * kPi * index / count) *
                (1.0 * c - std::pow(std::sin(16.0 * b * kPi * index / count), 2 * h) / 2.0 * i);
            y = std::sin(10.0 * d * kPi * index / count) *
                (1.0 * f - std::pow(std::cos(34.0 * e * kPi * index / count), 2 * j) / 2.0 * k);
            radius = 1.0 / 200.0 + std::pow(std::sin(52. * g * kPi * index / count), 4 * l) / 10.0 * m;
            break;
        }
        // About 95% of the time the radius is scaled by a fresh uniform draw. The rest land on the
        // rim, so in filled mode the points lie thicker toward the centre than a uniform area fill
        // would give.
        if (filled == 1 && v.unit() > 0.05) radius = radius * v.unit();
        // A uniform angle in [0, 2π), drawn after any fill draws.
        const double angle = v.unit() * 2 * kPi;
        xout = x + radius * std::cos(angle);
        yout = y + radius * std::sin(angle);
    }
    // Only the final point is scaled by weight. The segment and circle formulas work in unscaled
    // units.
    return {v.w * xout, v.w * yout};
}

// The order fixes the pw indices in postTrig. Reciprocal power defaults to 1 and every other power
// to 0.
constexpr VariationParam kPostTrigParams[] = {
    {"post_trig_reciprocalpow", 1.0}, {"post_trig_log_dividepow", 0}, {"post_trig_sqrtpow", 0},
    {"post_trig_exppow", 0},          {"post_trig_logpow", 0},        {"post_trig_asinhpow", 0},
    {"post_trig_acoshpow", 0},        {"post_trig_atanhpow", 0},      {"post_trig_asinpow", 0},
    {"post_trig_acospow", 0},         {"post_trig_atanpow", 0},       {"post_trig_sinpow", 0},
    {"post_trig_cospow", 0},          {"post_trig_tanpow", 0},        {"post_trig_sinhpow", 0},
    {"post_trig_coshpow", 0},         {"post_trig_tanhpow", 0}};

// The order fixes the v.p indices in hamidJs: preset, count, filled, then a to p at 3 to 18.
constexpr VariationParam kHamidJsParams[] = {{"hamid_js_presetId", 0},
                                             {"hamid_js_number_lines/circles", 2000},
                                             {"hamid_js_filled circles", 1, "hamid_js_filled (0/1)"},
                                             {"hamid_js_a", 1},
                                             {"hamid_js_b", 1},
                                             {"hamid_js_c", 1},
                                             {"hamid_js_d", 1},
                                             {"hamid_js_e", 1},
                                             {"hamid_js_f", 1},
                                             {"hamid_js_g", 1},
                                             {"hamid_js_h", 1},
                                             {"hamid_js_i", 1},
                                             {"hamid_js_j", 1},
                                             {"hamid_js_k", 1},
                                             {"hamid_js_l", 1},
                                             {"hamid_js_m", 1},
                                             {"hamid_js_n", 1},
                                             {"hamid_js_o", 1},
                                             {"hamid_js_p", 1}};

using V = VariationId;
// post_trig is registered through postRow, and hamid_js as a plain row with its parameters.
const VariationRow kRows[] = {
    {postRow(V::PostTrig, "post_trig", kPostTrigParams), postTrig},
    {{V::HamidJs, "hamid_js", kHamidJsParams}, hamidJs},
};

} // namespace

// Gives both rows in the order kRows lists them.
std::span<const VariationRow> jwildfireLongTailMoreVariations() {
    return kRows;
}

} // namespace qm::flame
