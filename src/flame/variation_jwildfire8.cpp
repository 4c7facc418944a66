// More of JWildfire's shapes: disc3, boarders2, crown_js and the leaves (maple_leaf, oak_leaf,
// japanese_maple_leaf), each from its src/org/jwildfire/create/tina/variation/*Func.java, in its 2D
// sense. Parameter names and defaults are JWildfire's. crown_js also sets the point's colour in
// JWildfire; a variation here moves the point only.

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

// disc with eight factors: the angle from the y axis scaled, the radius of an ellipse.
Vec2 disc3(const VariationArgs& a) {
    const double pa = a.p[0], pb = a.p[1], pc = a.p[2], pd = a.p[3], pe = a.p[4], pf = a.p[5], pg = a.p[6],
                 ph = a.p[7];
    const double rPi = kPi * std::sqrt(a.x * pd * a.x * pe + a.y * pf * a.y * pg);
    const double r = a.w * a.theta() / kPi * pc;
    return {std::sin(rPi) * pa * ph * r, std::cos(rPi) * pb * ph * r};
}

// boarders with the squares' scale c and the chances and widths of the borders set apart.
Vec2 boarders2(const VariationArgs& a) {
    constexpr double kJwfEpsilon = 1e-8; // JWildfire's MathLib.EPSILON
    double c = std::fabs(a.p[0]), left = std::fabs(a.p[1]), right = std::fabs(a.p[2]);
    if (c == 0) c = kJwfEpsilon;
    if (left == 0) left = kJwfEpsilon;
    if (right == 0) right = kJwfEpsilon;
    const double border = c * left, chance = c + c * right;
    const double roundX = std::nearbyint(a.x), roundY = std::nearbyint(a.y);
    const double offsetX = a.x - roundX, offsetY = a.y - roundY;
    if (a.unit() >= chance) return {a.w * (offsetX * c + roundX), a.w * (offsetY * c + roundY)};
    if (std::fabs(offsetX) >= std::fabs(offsetY)) {
        const double side = offsetX >= 0.0 ? border : -border;
        return {a.w * (offsetX * c + roundX + side), a.w * (offsetY * c + roundY + side * offsetY / offsetX)};
    }
    const double side = offsetY >= 0.0 ? border : -border;
    return {a.w * (offsetX * c + roundX + offsetX / offsetY * side), a.w * (offsetY * c + roundY + side)};
}

// A random point of the Weierstrass-like crown: Σ_{k=1}^{14} ±(sin, cos)(a^k·t)/a^(b·k), t uniform in
// [−π, π]; ignores the input. The point's colour becomes fmod(x² + y², 1) of the value, as JWildfire's:
// JWildfire takes it of the xform's sum so far, which is the value itself when crown_js is the xform's
// first summed variation (the sum of those before it is not seen here).
Vec2 crownJs(const VariationArgs& a) {
    const double pa = a.p[0], pb = a.p[1];
    const double t = -kPi + 2.0 * kPi * a.unit();
    double x = 0, y = 0;
    for (int k = 1; k < 15; ++k) {
        const double denom = std::pow(pa, pb * k);
        const double sign = k % 2 == 0 ? -1.0 : 1.0;
        const double th = std::pow(pa, double(k)) * t * sign;
        x += std::sin(th) / denom;
        y += std::cos(th) / denom;
    }
    const Vec2 v{a.w * x, a.w * y};
    if (a.colour) *a.colour = std::fmod(std::fabs(v.x * v.x + v.y * v.y), 1.0);
    return v;
}

// The leaves: a closed curve along the point's angle θ from the y axis, filled inward at random with
// the chance `filled` (the radius then a uniform part of the weight).
double leafRadius(const VariationArgs& a, double filled, double scale) {
    if (filled > 0 && filled > a.unit()) return a.w * a.unit() * scale;
    return a.w * scale;
}

Vec2 mapleLeaf(const VariationArgs& a) {
    const double t = a.theta() - kPi / 2;
    const double r = leafRadius(a, a.p[0], 1.0);
    const double c6 = std::cos(6.0 * t), c30 = std::cos(30.0 * t), ct = std::cos(t), c3 = std::cos(3.0 * t);
    const double s6pow10 = std::pow(std::sin(6.0 * t), 10.0);
    // JWildfire's 1/4 here is a division of whole numbers: 0.
    const double lx = (1.0 + std::pow(c6, 2.0) + 1.0 / 5.0 * std::pow(c6 * std::cos(24.0 * t), 10.0) +
                       (0.0 * std::pow(c30, 2) + 1.0 / 9.0 * std::pow(c30, 12.0)) * (1.0 - s6pow10)) *
                      std::sin(2.0 * t) * (1.0 - std::pow(ct, 4.0)) *
                      (1.0 - std::pow(ct, 10.0) * std::pow(c3, 2.0));
    const double ly = 21.0 / 20.0 * std::cos(2.0 * t) *
                      (1.0 - std::pow(ct, 4.0) + 1.0 / 2.0 * std::pow(ct * c3, 10.0)) *
                      (1.0 + std::pow(c6, 2.0) + 1.0 / 5.0 * std::pow(c6 * std::cos(18.0 * t), 10.0) +
                       (1.0 / 4.0 * std::pow(c30, 4) + 1.0 / 10.0 * std::pow(c30, 12.0)) *
                           (1.0 - std::pow(ct, 10.0) * std::pow(c3, 2.0)) * (1.0 - s6pow10));
    return {r * lx, r * ly};
}

Vec2 oakLeaf(const VariationArgs& a) {
    const double t = -a.theta() * 0.5 - kPi / 2;
    const double r = leafRadius(a, a.p[0], 2.0);
    const double s10sq = std::pow(std::sin(10.0 * t), 2.0);
    const double lx = std::pow(std::cos(t), 9.0) / 100.0 * std::pow(std::cos(5.0 * t), 10.0) +
                      std::sin(2.0 * t) / 4.0 * (1.0 - s10sq / 2.0) *
                          (1.0 - std::pow(std::cos(t) * std::cos(3.0 * t), 8.0));
    const double ly = std::sin(t) * (1.0 - s10sq / 5.0 * (0.5 + std::pow(std::sin(2.0 * t), 2.0)));
    return {r * lx, r * ly};
}

Vec2 japaneseMapleLeaf(const VariationArgs& a) {
    const double t = a.theta() * 0.5 + kPi / 2;
    const double r = leafRadius(a, a.p[0], 0.667);
    const double c8 = std::cos(8.0 * t), c80 = std::cos(80.0 * t), ct = std::cos(t), c3 = std::cos(3.0 * t);
    const double s8pow10 = std::pow(std::sin(8.0 * t), 10.0);
    const double lobes = 1.0 / 6.0 * std::pow(c80, 2.0) + 1.0 / 15.0 * std::pow(c80, 10.0);
    const double lx =
        (4.0 / 15.0 + std::pow(c8, 2.0) + 1.0 / 5.0 * std::pow(c8 * std::cos(24.0 * t), 10.0) + lobes) *
        (1.0 - s8pow10) * std::sin(2.0 * t) * (1.0 + std::sin(t)) *
        (1 - std::pow(ct, 10.0) * std::pow(c3, 2.0) +
         1.0 / 30.0 * std::pow(ct, 9.0) * std::pow(std::cos(5.0 * t), 10.0));
    const double ly = (8.0 / 30.0 + std::pow(c8, 2.0) + 1.0 / 5.0 * std::pow(c8 * std::cos(24.0 * t), 10.0) +
                       lobes * (1.0 - std::pow(ct, 10.0) * std::pow(c3, 2.0)) * (1.0 - s8pow10)) *
                      std::cos(2.0 * t) * (1.0 + std::sin(t) + std::pow(ct * c3, 10.0));
    return {r * lx, r * ly};
}

constexpr VariationParam kDisc3Params[] = {{"disc3_a", 1}, {"disc3_b", 1}, {"disc3_c", 1}, {"disc3_d", 1},
                                           {"disc3_e", 1}, {"disc3_f", 1}, {"disc3_g", 1}, {"disc3_h", 1}};
constexpr VariationParam kBoarders2Params[] = {
    {"boarders2_c", 0.4}, {"boarders2_left", 0.65}, {"boarders2_right", 0.35}};
// b's default is log 2 / log 3.
constexpr VariationParam kCrownJsParams[] = {{"crown_js_a", 5}, {"crown_js_b", 0.63092975357145743710}};
constexpr VariationParam kMapleLeafParams[] = {{"maple_leaf_filled", 0.5}};
constexpr VariationParam kOakLeafParams[] = {{"oak_leaf_filled", 0.25}};
constexpr VariationParam kJapaneseMapleLeafParams[] = {{"japanese_maple_leaf_filled", 0.15}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Disc3, "disc3", kDisc3Params}, disc3},
    {{V::Boarders2, "boarders2", kBoarders2Params}, boarders2},
    {{V::CrownJs, "crown_js", kCrownJsParams}, crownJs},
    {{V::MapleLeaf, "maple_leaf", kMapleLeafParams}, mapleLeaf},
    {{V::OakLeaf, "oak_leaf", kOakLeafParams}, oakLeaf},
    {{V::JapaneseMapleLeaf, "japanese_maple_leaf", kJapaneseMapleLeafParams}, japaneseMapleLeaf},
};

} // namespace

std::span<const VariationRow> jwildfireShapeAndLeafVariations() {
    return kRows;
}

} // namespace qm::flame
