// Still more of JWildfire's long tail: Whittaker Courtney's post_trig, each from its
// src/org/jwildfire/create/tina/variation/*Func.java, in its 2D sense. Parameter names and defaults are
// JWildfire's.

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

// ---------------------------------------------------------------------------------------------------
// The complex arithmetic of JWildfire's mathlib Complex (dark-beam's), operation for operation: its
// reciprocal and division treat a divisor of squared size below 1e-100 as of size 1, its logarithm adds
// 1e-20 to the squared size, its square root keeps the real part non-negative, and its inverse
// trigonometric functions come from the hyperbolic ones by swapping the parts.

struct JwfComplex {
    double re = 0, im = 0;
};

// 1 / |z|², or 1 for a z too near the origin.
double inverseSquaredSize(JwfComplex z) {
    const double m2 = z.re * z.re + z.im * z.im;
    return m2 < 1e-100 ? 1.0 : 1.0 / m2;
}

JwfComplex swapped(JwfComplex z) {
    return {z.im, z.re};
}

JwfComplex scaled(JwfComplex z, double s) {
    return {z.re * s, z.im * s};
}

JwfComplex squared(JwfComplex z) {
    return {z.re * z.re - z.im * z.im, 2 * z.re * z.im};
}

JwfComplex reciprocal(JwfComplex z) {
    const double mi = inverseSquaredSize(z);
    return {z.re * mi, -z.im * mi};
}

JwfComplex divided(JwfComplex z, JwfComplex by) {
    const double re = z.im * by.im + z.re * by.re, im = z.im * by.re - z.re * by.im;
    const double mi = inverseSquaredSize(by);
    return {re * mi, im * mi};
}

JwfComplex complexLog(JwfComplex z) {
    return {0.5 * std::log(z.re * z.re + z.im * z.im + 1e-20), std::atan2(z.im, z.re)};
}

JwfComplex complexSqrt(JwfComplex z) {
    const double radius = std::hypot(z.re, z.im);
    const double imSign = z.im < 0 ? -1.0 : 1.0;
    return {std::sqrt(0.5 * (radius + z.re)), imSign * std::sqrt(0.5 * (radius - z.re))};
}

JwfComplex complexExp(JwfComplex z) {
    const double e = std::exp(z.re);
    return {e * std::cos(z.im), e * std::sin(z.im)};
}

JwfComplex complexSinh(JwfComplex z) {
    const double e = std::exp(z.re), inverse = 1.0 / e;
    const double half = 0.5 * (e - inverse), halfPlus = half + inverse;
    return {std::cos(z.im) * half, std::sin(z.im) * halfPlus};
}

JwfComplex complexCosh(JwfComplex z) {
    const double e = std::exp(z.re), inverse = 1.0 / e;
    const double half = 0.5 * (e - inverse), halfPlus = half + inverse;
    return {std::cos(z.im) * halfPlus, std::sin(z.im) * half};
}

JwfComplex complexSin(JwfComplex z) {
    return swapped(complexSinh(swapped(z)));
}

JwfComplex complexCos(JwfComplex z) {
    return swapped(complexCosh(swapped(z)));
}

// log((1 + z) / (1 - z)) / 2
JwfComplex complexAtanh(JwfComplex z) {
    return scaled(complexLog(divided({z.re + 1.0, z.im}, {1.0 - z.re, -z.im})), 0.5);
}

// log(z + sqrt(z² + 1))
JwfComplex complexAsinh(JwfComplex z) {
    const JwfComplex s = squared(z);
    const JwfComplex root = complexSqrt({s.re + 1.0, s.im});
    return complexLog({z.re + root.re, z.im + root.im});
}

// log(z + sqrt(z² - 1))
JwfComplex complexAcosh(JwfComplex z) {
    const JwfComplex s = squared(z);
    const JwfComplex root = complexSqrt({s.re - 1.0, s.im});
    return complexLog({z.re + root.re, z.im + root.im});
}

JwfComplex complexAsin(JwfComplex z) {
    return swapped(complexAsinh(swapped(z)));
}

JwfComplex complexAcos(JwfComplex z) {
    const JwfComplex asin = complexAsin(z);
    return {kPi / 2 - asin.re, -asin.im};
}

JwfComplex complexAtan(JwfComplex z) {
    return swapped(complexAtanh(swapped(z)));
}

// post_trig: a post variation. Five maps (reciprocal, log((z + 1) / (z - 1)), a square root of random
// sign, exp, log) are applied in turn to the xform's point, each whose power is not zero replacing it
// scaled by weight and power; the twelve trigonometric and hyperbolic functions and their inverses are
// then summed over that point, each scaled by weight and power (the inverse ones and log_divide also by
// 2/π). When the twelve powers sum to zero the five maps' point is the result; else the sum is.
Vec2 postTrig(const VariationArgs& a) {
    const double* pw = a.p;
    const double reciprocalPow = pw[0], dividePow = pw[1], sqrtPow = pw[2], expPow = pw[3], logPow = pw[4];
    const double asinhPow = pw[5], acoshPow = pw[6], atanhPow = pw[7], asinPow = pw[8], acosPow = pw[9],
                 atanPow = pw[10], sinPow = pw[11], cosPow = pw[12], tanPow = pw[13], sinhPow = pw[14],
                 coshPow = pw[15], tanhPow = pw[16];
    constexpr double kTwoOverPi = 2.0 / kPi;
    JwfComplex z{a.x, a.y};
    if (reciprocalPow != 0) z = scaled(scaled(reciprocal(z), a.w), reciprocalPow);
    if (dividePow != 0)
        z = scaled(scaled(complexLog(divided({z.re + 1.0, z.im}, {z.re - 1.0, z.im})), a.w * kTwoOverPi),
                   dividePow);
    if (sqrtPow != 0) {
        const JwfComplex root = scaled(complexSqrt(z), a.w);
        z = scaled(root, a.unit() < 0.5 ? sqrtPow : -sqrtPow);
    }
    if (expPow != 0) z = scaled(scaled(complexExp(z), a.w), expPow);
    if (logPow != 0) z = scaled(scaled(complexLog(z), a.w), logPow);

    JwfComplex sum{};
    const auto add = [&sum](JwfComplex term, double scale, double power) {
        const JwfComplex s = scaled(term, scale);
        sum.re += power * s.re;
        sum.im += power * s.im;
    };
    const double inverseScale = a.w * kTwoOverPi;
    if (asinhPow != 0) add(complexAsinh(z), inverseScale, asinhPow);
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
    if (tanPow != 0) add(divided(complexSin(z), complexCos(z)), a.w, tanPow);
    if (sinhPow != 0) add(complexSinh(z), a.w, sinhPow);
    if (coshPow != 0) add(complexCosh(z), a.w, coshPow);
    if (tanhPow != 0) add(divided(complexSinh(z), complexCosh(z)), a.w, tanhPow);

    const double powerSum = asinhPow + acoshPow + atanhPow + sinPow + cosPow + tanPow + sinhPow + coshPow +
                            tanhPow + asinPow + acosPow + atanPow;
    return powerSum == 0 ? Vec2{z.re, z.im} : Vec2{sum.re, sum.im};
}

constexpr VariationParam kPostTrigParams[] = {
    {"post_trig_reciprocalpow", 1.0}, {"post_trig_log_dividepow", 0}, {"post_trig_sqrtpow", 0},
    {"post_trig_exppow", 0},          {"post_trig_logpow", 0},        {"post_trig_asinhpow", 0},
    {"post_trig_acoshpow", 0},        {"post_trig_atanhpow", 0},      {"post_trig_asinpow", 0},
    {"post_trig_acospow", 0},         {"post_trig_atanpow", 0},       {"post_trig_sinpow", 0},
    {"post_trig_cospow", 0},          {"post_trig_tanpow", 0},        {"post_trig_sinhpow", 0},
    {"post_trig_coshpow", 0},         {"post_trig_tanhpow", 0}};

// A post row: applied in place to the xform's summed point (VariationInfo::isPost).
constexpr VariationInfo postRow(VariationId id, std::string_view name,
                                std::span<const VariationParam> params) {
    VariationInfo info{id, name, params};
    info.isPost = true;
    return info;
}

using V = VariationId;
const VariationRow kRows[] = {
    {postRow(V::PostTrig, "post_trig", kPostTrigParams), postTrig},
};

} // namespace

std::span<const VariationRow> jwildfireLongTailMoreVariations() {
    return kRows;
}

} // namespace qm::flame
