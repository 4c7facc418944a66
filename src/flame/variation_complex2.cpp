// Brad Stefanov's "_bs" forms of cothe's complex functions (JWildfire's Sin2_BSFunc ... Coth2_BSFunc):
// sin, cos, tan, sec, csc and cot of x + iy and their hyperbolic twins, each of the four factors
// sin, cos, sinh and cosh taken at its own multiple of the coordinate (x1, x2, y1, y2), so that the
// functions can be pulled apart. With every multiple at 1 (2 for tan, cot, tanh and coth, whose plain
// forms take the doubled angles) they are the plain complex functions. sec, csc, sech and csch keep the plain
// denominator whatever the multiples; a zero denominator adds nothing, as in JWildfire (except cot,
// which JWildfire divides by zero and so gives an infinity, left to the caller).

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

// sin(x1·u), cos(x2·u), sinh(y1·v), cosh(y2·v): u, v = x, y for the circular functions and y, x for
// the hyperbolic ones.
struct Factors {
    double sin, cos, sinh, cosh;
};

Factors factorsOf(double u, double v, const double* p) {
    return {std::sin(p[0] * u), std::cos(p[1] * u), std::sinh(p[2] * v), std::cosh(p[3] * v)};
}

// The hyperbolic forms name their multiples the other way round: x1, x2 for sinh and cosh of x, y1,
// y2 for sin and cos of y.
Factors hyperbolicFactorsOf(double x, double y, const double* p) {
    return {std::sin(p[2] * y), std::cos(p[3] * y), std::sinh(p[0] * x), std::cosh(p[1] * x)};
}

Vec2 sin2(const VariationArgs& a) {
    const Factors f = factorsOf(a.x, a.y, a.p);
    return {a.w * f.sin * f.cosh, a.w * f.cos * f.sinh};
}

Vec2 cos2(const VariationArgs& a) {
    const Factors f = factorsOf(a.x, a.y, a.p);
    return {a.w * f.cos * f.cosh, -a.w * f.sin * f.sinh};
}

Vec2 tan2(const VariationArgs& a) {
    const Factors f = factorsOf(a.x, a.y, a.p);
    const double d = f.cos + f.cosh;
    if (d == 0) return {0, 0};
    return {a.w / d * f.sin, a.w / d * f.sinh};
}

Vec2 sec2(const VariationArgs& a) {
    const Factors f = factorsOf(a.x, a.y, a.p);
    const double d = std::cos(2.0 * a.x) + std::cosh(2.0 * a.y);
    if (d == 0) return {0, 0};
    const double m = a.w * 2.0 / d;
    return {m * f.cos * f.cosh, m * f.sin * f.sinh};
}

Vec2 csc2(const VariationArgs& a) {
    const Factors f = factorsOf(a.x, a.y, a.p);
    const double d = std::cosh(2.0 * a.y) - std::cos(2.0 * a.x);
    if (d == 0) return {0, 0};
    const double m = a.w * 2.0 / d;
    return {m * f.sin * f.cosh, -m * f.cos * f.sinh};
}

Vec2 cot2(const VariationArgs& a) {
    const Factors f = factorsOf(a.x, a.y, a.p);
    const double m = a.w / (f.cosh - f.cos);
    return {m * f.sin, -m * f.sinh};
}

Vec2 sinh2(const VariationArgs& a) {
    const Factors f = hyperbolicFactorsOf(a.x, a.y, a.p);
    return {a.w * f.sinh * f.cos, a.w * f.cosh * f.sin};
}

Vec2 cosh2(const VariationArgs& a) {
    const Factors f = hyperbolicFactorsOf(a.x, a.y, a.p);
    return {a.w * f.cosh * f.cos, a.w * f.sinh * f.sin};
}

Vec2 tanh2(const VariationArgs& a) {
    const Factors f = hyperbolicFactorsOf(a.x, a.y, a.p);
    const double d = f.cos + f.cosh;
    if (d == 0) return {0, 0};
    return {a.w / d * f.sinh, a.w / d * f.sin};
}

Vec2 sech2(const VariationArgs& a) {
    const Factors f = hyperbolicFactorsOf(a.x, a.y, a.p);
    const double d = std::cos(2.0 * a.y) + std::cosh(2.0 * a.x);
    if (d == 0) return {0, 0};
    const double m = a.w * 2.0 / d;
    return {m * f.cos * f.cosh, -m * f.sin * f.sinh};
}

Vec2 csch2(const VariationArgs& a) {
    const Factors f = hyperbolicFactorsOf(a.x, a.y, a.p);
    const double d = std::cosh(2.0 * a.x) - std::cos(2.0 * a.y);
    if (d == 0) return {0, 0};
    const double m = a.w * 2.0 / d;
    return {m * f.sinh * f.cos, -m * f.cosh * f.sin};
}

Vec2 coth2(const VariationArgs& a) {
    const Factors f = hyperbolicFactorsOf(a.x, a.y, a.p);
    const double d = f.cosh - f.cos;
    if (d == 0) return {0, 0};
    return {a.w / d * f.sinh, a.w / d * f.sin};
}

#define QM_BS_PARAMS(name, x1, x2, y1, y2)                                                                   \
    constexpr VariationParam k_##name##Params[] = {                                                          \
        {#name "_x1", x1}, {#name "_x2", x2}, {#name "_y1", y1}, {#name "_y2", y2}};
QM_BS_PARAMS(sin2_bs, 1, 1, 1, 1)
QM_BS_PARAMS(cos2_bs, 1, 1, 1, 1)
QM_BS_PARAMS(tan2_bs, 2, 2, 2, 2)
QM_BS_PARAMS(sec2_bs, 1.25, 0.75, 1.5, 0.5)
QM_BS_PARAMS(csc2_bs, 1, 1, 1, 1)
QM_BS_PARAMS(cot2_bs, 2, 2, 2, 2)
QM_BS_PARAMS(sinh2_bs, 1, 1, 1, 1)
QM_BS_PARAMS(cosh2_bs, 1, 1, 1, 1)
QM_BS_PARAMS(tanh2_bs, 2, 2, 2, 2)
QM_BS_PARAMS(sech2_bs, 1.25, 0.75, 1.5, 0.75)
QM_BS_PARAMS(csch2_bs, 1, 1, 1, 1)
QM_BS_PARAMS(coth2_bs, 2, 2, 2, 2)
#undef QM_BS_PARAMS

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Sin2Bs, "sin2_bs", k_sin2_bsParams}, sin2},     {{V::Cos2Bs, "cos2_bs", k_cos2_bsParams}, cos2},
    {{V::Tan2Bs, "tan2_bs", k_tan2_bsParams}, tan2},     {{V::Sec2Bs, "sec2_bs", k_sec2_bsParams}, sec2},
    {{V::Csc2Bs, "csc2_bs", k_csc2_bsParams}, csc2},     {{V::Cot2Bs, "cot2_bs", k_cot2_bsParams}, cot2},
    {{V::Sinh2Bs, "sinh2_bs", k_sinh2_bsParams}, sinh2}, {{V::Cosh2Bs, "cosh2_bs", k_cosh2_bsParams}, cosh2},
    {{V::Tanh2Bs, "tanh2_bs", k_tanh2_bsParams}, tanh2}, {{V::Sech2Bs, "sech2_bs", k_sech2_bsParams}, sech2},
    {{V::Csch2Bs, "csch2_bs", k_csch2_bsParams}, csch2}, {{V::Coth2Bs, "coth2_bs", k_coth2_bsParams}, coth2},
};

} // namespace

std::span<const VariationRow> complexFunctionTwoVariations() {
    return kRows;
}

} // namespace qm::flame
