// JWildfire's small variations: flips, discs, squarize, tile_hlp, chunk, blurs along a line or in a circle,
// the waves family
// beyond waves2 (waves3, waves4, waves22, waves23, waves42, waves2_radial), each from its
// src/org/jwildfire/create/tina/variation/*Func.java, in its 2D sense (z = 0 in, z dropped out).
// Parameter names and defaults are JWildfire's; a parameter JWildfire converts to a whole number with a
// cast is truncated, one it clamps when set is clamped here.

#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

// A uniform point of the disc of radius w.
Vec2 circleblur(const VariationArgs& a) {
    const double radius = std::sqrt(a.unit());
    return polarPoint(a.w * radius, 2.0 * kPi * a.unit());
}

// linear, y mirrored on the right half-plane.
Vec2 flipy(const VariationArgs& a) {
    return {a.w * a.x, a.x > 0.0 ? -a.w * a.y : a.w * a.y};
}

// linear, y mirrored inside the circle of radius w.
Vec2 flipcircle(const VariationArgs& a) {
    return {a.w * a.x, a.r2 > a.w * a.w ? a.w * a.y : -a.w * a.y};
}

// polar's inverse: x is the angle (in half turns), 1 + y the radius.
Vec2 invpolar(const VariationArgs& a) {
    const double radius = a.w * (1.0 + a.y);
    return {radius * std::sin(a.x * kPi), radius * std::cos(a.x * kPi)};
}

// disc with the roles of angle and radius exchanged.
Vec2 idisc(const VariationArgs& a) {
    const double angle = kPi / (a.r + 1.0);
    return polarPoint(a.phi() * a.w / kPi, angle);
}

// A random point of Temple Fay's chrysanthemum curve; ignores the input.
Vec2 chrysanthemum(const VariationArgs& a) {
    const double u = 21.0 * kPi * a.unit();
    const double p4 = std::sin(17.0 * u / 3.0), p8 = std::sin(2.0 * std::cos(3.0 * u) - 28.0 * u);
    const double p4Squared = p4 * p4, p8Squared = p8 * p8, p8Fourth = p8Squared * p8Squared;
    const double r =
        5.0 * (1.0 + std::sin(11.0 * u / 5.0)) - 4.0 * p4Squared * p4Squared * p8Fourth * p8Fourth;
    return polarPoint(a.w * 0.1 * r, u);
}

// The cubes of the coordinates, divided by the sum of their sizes: a square diamond.
Vec2 pyramid(const VariationArgs& a) {
    const double x = a.x * a.x * a.x, y = a.y * a.y * a.y;
    const double m = a.w / (std::fabs(x) + std::fabs(y) + 1e-9);
    return {x * m, y * m};
}

// spherical with probability d_spher_weight, linear otherwise.
Vec2 dSpherical(const VariationArgs& a) {
    const double m = a.unit() < a.p[0] ? a.w / a.r2 : a.w;
    return {a.x * m, a.y * m};
}

// A uniform point of the segment from the origin to w along the direction (delta, phi), in half turns,
// seen from above; ignores the input.
Vec2 line(const VariationArgs& a) {
    const double delta = a.p[0] * kPi, phi = a.p[1] * kPi;
    double ux = std::cos(delta) * std::cos(phi), uy = std::sin(delta) * std::cos(phi);
    const double uz = std::sin(phi);
    const double length = std::sqrt(ux * ux + uy * uy + uz * uz);
    ux /= length, uy /= length;
    const double along = a.unit() * a.w;
    return {ux * along, uy * along};
}

// The unit disc shrunk by `scale` and the plane outside it grown by 1/scale.
Vec2 circus(const VariationArgs& a) {
    const double scale = a.p[0];
    const double radius = a.r <= 1.0 ? a.r * scale : a.r * (1.0 / scale);
    return polarPoint(a.w * radius, a.phi());
}

// The plane as a checkerboard of cells `size` wide, the two colours moved apart by (-x, -y) and (x, y)
// and each blurred by up to `rnd` along one axis.
Vec2 checks(const VariationArgs& a) {
    const double cx = a.p[0], cy = a.p[1], size = a.p[2], rnd = a.p[3];
    const double cells = 1.0 / (size + 1e-8);
    const double parity = std::fmod(std::nearbyint(a.x * cells) + std::nearbyint(a.y * cells), 2.0);
    const double rx = rnd * a.unit(), ry = rnd * a.unit();
    const double dx = parity == 0 ? -cx + rx : cx, dy = parity == 0 ? -cy : cy + ry;
    return {a.w * (a.x + dx), a.w * (a.y + dy)};
}

// Each coordinate raised to its own power, its sign kept (zero counts as negative, as in JWildfire).
Vec2 linearT(const VariationArgs& a) {
    const auto signedPower = [](double v, double power) {
        return (v > 0 ? 1.0 : -1.0) * std::pow(std::fabs(v), power);
    };
    return {a.w * signedPower(a.x, a.p[0]), a.w * signedPower(a.y, a.p[1])};
}

// waves2 whose amplitudes themselves wave with the other coordinate.
Vec2 waves3(const VariationArgs& a) {
    const double scalex = a.p[0], scaley = a.p[1], freqx = a.p[2], freqy = a.p[3];
    const double sxFreq = a.p[4], syFreq = a.p[5];
    const double ampX = 0.5 * scalex * (1.0 + std::sin(a.y * sxFreq));
    const double ampY = 0.5 * scaley * (1.0 + std::sin(a.x * syFreq));
    return {a.w * (a.x + std::sin(a.y * freqx) * ampX), a.w * (a.y + std::sin(a.x * freqy) * ampY)};
}

// A pseudo-random amplitude in [0, 1) (or 0 or 1 with `stepped`) for each band `band` of y: the
// fractional part of a large multiple of a sine, the usual shader hash.
double bandAmplitude(double band, double y, double yfact, bool stepped) {
    double h = std::sin(band * 12.9898 + band * 78.233 + 1.0 + y * 0.001 * yfact) * 43758.5453;
    h -= std::trunc(h);
    return stepped ? (h > 0.5 ? 1.0 : 0.0) : h;
}

// waves2 whose x amplitude changes from one band of y to the next, the bands one wave long.
Vec2 waves4(const VariationArgs& a) {
    const double scalex = a.p[0], scaley = a.p[1], freqx = a.p[2], freqy = a.p[3];
    const bool stepped = std::trunc(std::clamp(a.p[4], 0.0, 1.0)) == 1.0;
    const double amp = bandAmplitude(std::floor(a.y * freqx / (2.0 * kPi)), a.y, a.p[5], stepped);
    return {a.w * (a.x + std::sin(a.y * freqx) * amp * amp * scalex),
            a.w * (a.y + std::sin(a.x * freqy) * scaley)};
}

// waves4 with the bands' width set apart from the wave (freqx2 bands per unit).
Vec2 waves42(const VariationArgs& a) {
    const double scalex = a.p[0], scaley = a.p[1], freqx = a.p[2], freqy = a.p[3];
    const bool stepped = std::trunc(std::clamp(a.p[4], 0.0, 1.0)) == 1.0;
    const double amp = bandAmplitude(std::floor(a.y * a.p[6]), a.y, a.p[5], stepped);
    return {a.w * (a.x + std::sin(a.y * freqx) * amp * amp * scalex),
            a.w * (a.y + std::sin(a.x * freqy) * scaley)};
}

// waves2 with the sines raised to whole powers, optionally lifted to [0, 1] first (mode 1).
Vec2 waves22(const VariationArgs& a) {
    const double scalex = a.p[0], scaley = a.p[1], freqx = a.p[2], freqy = a.p[3];
    const double modex = std::trunc(std::clamp(a.p[4], 0.0, 1.0)),
                 modey = std::trunc(std::clamp(a.p[5], 0.0, 1.0));
    const double powerx = std::trunc(a.p[6]), powery = std::trunc(a.p[7]);
    const double sx = std::sin(a.y * freqx), sy = std::sin(a.x * freqy);
    const double wx = modex == 0 ? sx : 0.5 * (1.0 + sx), wy = modey == 0 ? sy : 0.5 * (1.0 + sy);
    return {a.w * (a.x + std::pow(wx, powerx) * scalex), a.w * (a.y + std::pow(wy, powery) * scaley)};
}

// waves2 with a sawtooth folded at its middle in place of the sine.
Vec2 waves23(const VariationArgs& a) {
    const double scalex = a.p[0], scaley = a.p[1], freqx = a.p[2], freqy = a.p[3];
    const auto fold = [](double m) {
        const double f = m - std::floor(m);
        return f > 0.5 ? 0.5 - f : f;
    };
    return {a.w * (a.x + fold(a.y * freqx / (2.0 * kPi)) * scalex),
            a.w * (a.y + fold(a.x * freqy / (2.0 * kPi)) * scaley)};
}

// waves2 faded in with the distance: none inside `null`, full beyond `distance`.
Vec2 waves2Radial(const VariationArgs& a) {
    const double scalex = a.p[0], scaley = a.p[1], freqx = a.p[2], freqy = a.p[3];
    const double null = a.p[4], distance = a.p[5];
    double factor = a.r < distance ? (a.r - null) / (distance - null) : 1.0;
    if (a.r < null) factor = 0.0;
    return {a.w * (a.x + factor * std::sin(a.y * freqx) * scalex),
            a.w * (a.y + factor * std::sin(a.x * freqy) * scaley)};
}

// The point's angle measured along the perimeter of the square of its radius: circles become squares.
Vec2 squarize(const VariationArgs& a) {
    const double s = a.r;
    double angle = a.phi();
    if (angle < 0.0) angle += 2.0 * kPi;
    const double p = 4.0 * s * angle / kPi; // the distance along the perimeter, 8s round
    if (p <= s) return {a.w * s, a.w * p};
    if (p <= 3.0 * s) return {a.w * (2.0 * s - p), a.w * s};
    if (p <= 5.0 * s) return {-a.w * s, a.w * (4.0 * s - p)};
    if (p <= 7.0 * s) return {-a.w * (6.0 * s - p), -a.w * s};
    return {a.w * s, -a.w * (8.0 * s - p)};
}

// linear, the point sometimes moved one tile of `width` toward the y axis: a random wrap that turns a
// strip of tiles into a pattern repeating every `width`.
Vec2 tileHlp(const VariationArgs& a) {
    const double width = a.p[0];
    const double x = a.x / width;
    const double fold = std::cos((x > 0.0 ? x - std::trunc(x) : x + std::trunc(x)) * kPi);
    double shift = 0;
    if (fold < a.unit() * 2.0 - 1.0) shift = x > 0 ? -width * a.w : width * a.w;
    return {a.x * a.w + shift, a.w * a.y};
}

// The point itself, unweighted, where the conic a·x² + b·xy + c·y² + d·x + e·y + f (times the weight)
// is at most 0 (mode 0) or above 0 (mode 1); nothing elsewhere.
Vec2 chunk(const VariationArgs& a) {
    const double mode = std::clamp(std::round(a.p[6]), 0.0, 1.0);
    const double conic = a.w * a.p[0] * a.x * a.x + a.w * a.p[1] * a.x * a.y + a.w * a.p[2] * a.y * a.y +
                         a.w * a.p[3] * a.x + a.w * a.p[4] * a.y + a.w * a.p[5];
    const bool inside = mode == 0 ? conic <= 0 : conic > 0;
    return inside ? Vec2{a.x, a.y} : Vec2{0, 0};
}

constexpr VariationParam kTileHlpParams[] = {{"tile_hlp_width", 1}};
constexpr VariationParam kChunkParams[] = {{"chunk_a", 1}, {"chunk_b", 0},  {"chunk_c", 1},   {"chunk_d", 0},
                                           {"chunk_e", 0}, {"chunk_f", -1}, {"chunk_mode", 0}};
constexpr VariationParam kDSphericalParams[] = {{"d_spherical_d_spher_weight", 0.5}};
constexpr VariationParam kLineParams[] = {{"line_delta", 0}, {"line_phi", 0}};
constexpr VariationParam kCircusParams[] = {{"circus_scale", 0.92}};
constexpr VariationParam kChecksParams[] = {
    {"checks_x", 3}, {"checks_y", 3}, {"checks_size", 1}, {"checks_rnd", 0.5}};
constexpr VariationParam kLinearTParams[] = {{"linearT_powX", 1.2, "lT_powX"},
                                             {"linearT_powY", 0.9, "lT_powY"}};
constexpr VariationParam kWaves3Params[] = {{"waves3_scalex", 0.05}, {"waves3_scaley", 0.05},
                                            {"waves3_freqx", 7},     {"waves3_freqy", 13},
                                            {"waves3_sx_freq", 0},   {"waves3_sy_freq", 2}};
constexpr VariationParam kWaves4Params[] = {{"waves4_scalex", 0.05}, {"waves4_scaley", 0.05},
                                            {"waves4_freqx", 7},     {"waves4_freqy", 13},
                                            {"waves4_cont", 0},      {"waves4_yfact", 0.1}};
constexpr VariationParam kWaves42Params[] = {
    {"waves42_scalex", 0.05}, {"waves42_scaley", 0.05}, {"waves42_freqx", 7}, {"waves42_freqy", 13},
    {"waves42_cont", 0},      {"waves42_yfact", 0.1},   {"waves42_freqx2", 1}};
constexpr VariationParam kWaves22Params[] = {
    {"waves22_scalex", 0.05}, {"waves22_scaley", 0.05}, {"waves22_freqx", 7},  {"waves22_freqy", 13},
    {"waves22_modex", 0},     {"waves22_modey", 0},     {"waves22_powerx", 2}, {"waves22_powery", 2}};
constexpr VariationParam kWaves23Params[] = {
    {"waves23_scalex", 0.05}, {"waves23_scaley", 0.05}, {"waves23_freqx", 7}, {"waves23_freqy", 13}};
constexpr VariationParam kWaves2RadialParams[] = {
    {"waves2_radial_w2r_scalex", 0.1}, {"waves2_radial_w2r_scaley", 0.1}, {"waves2_radial_w2r_freqx", 7},
    {"waves2_radial_w2r_freqy", 13},   {"waves2_radial_w2r_null", 2},     {"waves2_radial_w2r_distance", 10}};

using V = VariationId;
const VariationRow kRows[] = {
    {{V::Circleblur, "circleblur", {}}, circleblur},
    {{V::Flipy, "flipy", {}}, flipy},
    {{V::Flipcircle, "flipcircle", {}}, flipcircle},
    {{V::Invpolar, "invpolar", {}}, invpolar},
    {{V::Idisc, "idisc", {}}, idisc},
    {{V::Chrysanthemum, "chrysanthemum", {}}, chrysanthemum},
    {{V::Pyramid, "pyramid", {}}, pyramid},
    {{V::DSpherical, "d_spherical", kDSphericalParams}, dSpherical},
    {{V::Line, "line", kLineParams}, line},
    {{V::Circus, "circus", kCircusParams}, circus},
    {{V::Checks, "checks", kChecksParams}, checks},
    {{V::LinearT, "linearT", kLinearTParams}, linearT},
    {{V::Waves3, "waves3", kWaves3Params}, waves3},
    {{V::Waves4, "waves4", kWaves4Params}, waves4},
    {{V::Waves42, "waves42", kWaves42Params}, waves42},
    {{V::Waves22, "waves22", kWaves22Params}, waves22},
    {{V::Waves23, "waves23", kWaves23Params}, waves23},
    {{V::Waves2Radial, "waves2_radial", kWaves2RadialParams}, waves2Radial},
    {{V::Squarize, "squarize", {}}, squarize},
    {{V::TileHlp, "tile_hlp", kTileHlpParams}, tileHlp},
    {{V::Chunk, "chunk", kChunkParams}, chunk},
};

} // namespace

std::span<const VariationRow> jwildfireSmallVariations() {
    return kRows;
}

} // namespace qm::flame
