#pragma once
// The complex arithmetic of JWildfire's mathlib Complex (dark-beam's), operation for operation: its
// reciprocal and division treat a divisor of squared size below 1e-100 as of size 1, its logarithm adds
// 1e-20 to the squared size, its square root keeps the real part non-negative, and its inverse
// trigonometric functions come from the hyperbolic ones by swapping the parts.
// Shared by the families that port JWildfire's complex variations (post_trig, acosech, acoth).

#include "flame/variation_kit.h"

#include <cmath>

namespace qm::flame::jwf {

struct JwfComplex {
    double re = 0, im = 0;
};

// 1 / |z|², or 1 for a z too near the origin.
inline double inverseSquaredSize(JwfComplex z) {
    const double m2 = z.re * z.re + z.im * z.im;
    return m2 < 1e-100 ? 1.0 : 1.0 / m2;
}

inline JwfComplex swapped(JwfComplex z) {
    return {z.im, z.re};
}

inline JwfComplex scaled(JwfComplex z, double s) {
    return {z.re * s, z.im * s};
}

inline JwfComplex squared(JwfComplex z) {
    return {z.re * z.re - z.im * z.im, 2 * z.re * z.im};
}

inline JwfComplex reciprocal(JwfComplex z) {
    const double mi = inverseSquaredSize(z);
    return {z.re * mi, -z.im * mi};
}

inline JwfComplex divided(JwfComplex z, JwfComplex by) {
    const double re = z.im * by.im + z.re * by.re, im = z.im * by.re - z.re * by.im;
    const double mi = inverseSquaredSize(by);
    return {re * mi, im * mi};
}

inline JwfComplex complexLog(JwfComplex z) {
    return {0.5 * std::log(z.re * z.re + z.im * z.im + 1e-20), std::atan2(z.im, z.re)};
}

inline JwfComplex complexSqrt(JwfComplex z) {
    const double radius = std::hypot(z.re, z.im);
    const double imSign = z.im < 0 ? -1.0 : 1.0;
    return {std::sqrt(0.5 * (radius + z.re)), imSign * std::sqrt(0.5 * (radius - z.re))};
}

inline JwfComplex complexExp(JwfComplex z) {
    const double e = std::exp(z.re);
    return {e * std::cos(z.im), e * std::sin(z.im)};
}

inline JwfComplex complexSinh(JwfComplex z) {
    const double e = std::exp(z.re), inverse = 1.0 / e;
    const double half = 0.5 * (e - inverse), halfPlus = half + inverse;
    return {std::cos(z.im) * half, std::sin(z.im) * halfPlus};
}

inline JwfComplex complexCosh(JwfComplex z) {
    const double e = std::exp(z.re), inverse = 1.0 / e;
    const double half = 0.5 * (e - inverse), halfPlus = half + inverse;
    return {std::cos(z.im) * halfPlus, std::sin(z.im) * half};
}

inline JwfComplex complexSin(JwfComplex z) {
    return swapped(complexSinh(swapped(z)));
}

inline JwfComplex complexCos(JwfComplex z) {
    return swapped(complexCosh(swapped(z)));
}

// log((1 + z) / (1 - z)) / 2
inline JwfComplex complexAtanh(JwfComplex z) {
    return scaled(complexLog(divided({z.re + 1.0, z.im}, {1.0 - z.re, -z.im})), 0.5);
}

// log(z + sqrt(z² + 1))
inline JwfComplex complexAsinh(JwfComplex z) {
    const JwfComplex s = squared(z);
    const JwfComplex root = complexSqrt({s.re + 1.0, s.im});
    return complexLog({z.re + root.re, z.im + root.im});
}

// log(z + sqrt(z² - 1))
inline JwfComplex complexAcosh(JwfComplex z) {
    const JwfComplex s = squared(z);
    const JwfComplex root = complexSqrt({s.re - 1.0, s.im});
    return complexLog({z.re + root.re, z.im + root.im});
}

inline JwfComplex complexAsin(JwfComplex z) {
    return swapped(complexAsinh(swapped(z)));
}

inline JwfComplex complexAcos(JwfComplex z) {
    const JwfComplex asin = complexAsin(z);
    return {kPi / 2 - asin.re, -asin.im};
}

inline JwfComplex complexAtan(JwfComplex z) {
    return swapped(complexAtanh(swapped(z)));
}

} // namespace qm::flame::jwf
