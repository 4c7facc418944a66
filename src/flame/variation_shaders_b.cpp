// JWildfire's shader variations, the second family: the dc_ and glsl_ forms of Jesus Sosa's
// kaleidoscopic, kaliset, kaliset2, mandala, mandelbox2D, randomoctree and starsfield (the two forms of
// each share one colour function and differ in where they take it), then dc_booleans, dc_butterflies,
// dc_cairotiles and dc_ducks, each from its src/org/jwildfire/create/tina/variation/DC_*Func.java or
// GLSL*Func.java. Parameter names and defaults are JWildfire's; older files' names are the aliases.
//
// Each Java setParameter limits its parameter (Tools.limitValue) or casts it to int: the formulas read
// them through the same limits. Except for dc_booleans', the seed parameters only set the time from a
// clock or a random number, which the time parameter read after them overwrites (JWildfire writes
// both), so these formulas read the time alone.

#include "flame/shader_kit.h"

#include <cstdint>

namespace qm::flame {
namespace {

using glsl::vec2;
using glsl::vec3;

// (int) Tools.limitValue(v, lo, hi), kept a double.
double limitedInt(double v, double lo, double hi) {
    return javaInt(glsl::limitValue(v, lo, hi));
}

// The glsl_ shaders' grid is resolutionX × 1000000: its height stays at its initial value whatever
// "Density Pixels" says.
inline constexpr double kGlslResolutionY = 1000000;

// A pixel's centre on [−1, 1] of the grid (2·(i + 0.5)/resolution − 1), as the glsl_ shaders map it.
double pixelOnDoubleSquare(double i, double resolution) {
    return 2.0 * (i + 0.5) / resolution - 1.0;
}
// And on [−0.5, 0.5] ((i + 0.5)/resolution − 0.5).
double pixelOnSquare(double i, double resolution) {
    return (i + 0.5) / resolution - 0.5;
}

#define QM_DC_BASE_PARAMS(name)                                                                              \
    VariationParam{name "_ColorOnly", 0}, VariationParam{name "_Gradient", 0},                               \
        VariationParam{name "_scale_z", 0, name "_z_scale"},                                                 \
        VariationParam{name "_offset_z", 0, name "_z_offset"}, VariationParam {                              \
        name "_reset_z", 1                                                                                   \
    }

// ---------------------------------------------------------------------------------------------------
// kaleidoscopic: Robert Schütze's "Fractal Colors" iteration (44 folds of p ← (1.3, 0.999, 0.678)·
// |(|p| / p·p − (1, 1.02, 0.4·p1))| with y and z swapped), on the point folded into `sides` mirrored
// wedges first when radial is 1.

vec3 kaleidoscopicColour(vec2 uv, double sides, double zoom, double p1, double radial, double time) {
    if (radial == 1) {
        const double ka = kPi / sides;
        const double angle = std::fabs(glsl::mod(glsl::roughAtan2(uv.y, uv.x), 2.0 * ka) - ka) + 0.1 * time;
        uv = vec2(std::cos(angle), std::sin(angle)) * glsl::length(uv);
    }
    vec3 p(uv.x, uv.y, zoom);
    for (int i = 0; i < 44; ++i) {
        const vec3 folded = glsl::abs(p) / glsl::dot(p, p) - vec3(1.0, 1.02, p1 * 0.4);
        const vec3 t = vec3(1.3, 0.999, 0.678) * glsl::abs(folded);
        p = {t.x, t.z, t.y};
    }
    return p;
}

constexpr VariationParam kDcKaleidoscopicParams[] = {
    {"dc_kaleidoscopic_seed", 10000, "dc_kaleidoscopic_Seed"},
    {"dc_kaleidoscopic_time", 0},
    {"dc_kaleidoscopic_sides", 8, "dc_kaleidoscopic_Sides"},
    {"dc_kaleidoscopic_zoom", 1},
    {"dc_kaleidoscopic_p1", 0, "dc_kaleidoscopic_P1"},
    {"dc_kaleidoscopic_radial", 1, "dc_kaleidoscopic_Radial"},
    QM_DC_BASE_PARAMS("dc_kaleidoscopic")};

Vec2 dcKaleidoscopic(const VariationArgs& a) {
    const double time = a.p[1], sides = limitedInt(a.p[2], 2, 20), zoom = glsl::limitValue(a.p[3], 0, 1);
    const double p1 = glsl::limitValue(a.p[4], 0, 1), radial = limitedInt(a.p[5], 0, 1);
    return glsl::directColourShaderOnWideSquare(
        a, a.p + 6, [&](vec2 uv) { return kaleidoscopicColour(uv * zoom, sides, zoom, p1, radial, time); });
}

constexpr VariationParam kGlslKaleidoscopicParams[] = {{"glsl_kaleidoscopic_Density Pixels", 1000000},
                                                       {"glsl_kaleidoscopic_Seed", 10000},
                                                       {"glsl_kaleidoscopic_time", 0},
                                                       {"glsl_kaleidoscopic_Sides", 8},
                                                       {"glsl_kaleidoscopic_zoom", 0},
                                                       {"glsl_kaleidoscopic_P1", 0},
                                                       {"glsl_kaleidoscopic_Radial", 0},
                                                       {"glsl_kaleidoscopic_Gradient", 0}};

Vec2 glslKaleidoscopic(const VariationArgs& a) {
    const double resolutionX = limitedInt(a.p[0], 100, 10000000), time = a.p[2];
    const double sides = limitedInt(a.p[3], 2, 20), zoom = glsl::limitValue(a.p[4], 0, 1),
                 p1 = glsl::limitValue(a.p[5], 0, 1);
    const double radial = limitedInt(a.p[6], 0, 1), gradient = limitedInt(a.p[7], 0, 1);
    return glsl::glslShaderByRedShare(a, resolutionX, kGlslResolutionY, gradient, [&](double i, double j) {
        const vec2 uv = vec2(pixelOnDoubleSquare(i, resolutionX), pixelOnDoubleSquare(j, kGlslResolutionY)) *
                        12.0 * (0.1 + zoom);
        return kaleidoscopicColour(uv, sides, zoom, p1, radial, time);
    });
}

// ---------------------------------------------------------------------------------------------------
// kaliset: Kali's set as on fractalforums ("very simple formula for fractal patterns"): N rounds of
// inverting the point into the unit disc, rotating, scaling and shifting it, the squared radii summed
// with a decay of 0.99; the sum picks cosines of three frequencies.

vec3 kalisetColour(vec2 v, double time, double n, vec2 shift) {
    double rsum = 0.0;
    const double pi2 = 3.6 * 2.0;
    const double c = std::cos(time / 603. * pi2), s = std::sin(time / 407.4 * pi2);
    const double zoom = time / 184.0 + 1.0;
    for (int i = 0; i < int(n); ++i) {
        double rr = v.x * v.x + v.y * v.y;
        if (rr > 1.0) {
            rr = 1.0 / rr;
            v = v * rr;
        }
        rsum = rsum * 0.99 + rr;
        v = vec2(c * v.x - s * v.y, s * v.x + c * v.y) * zoom + shift;
    }
    const double col = rsum * 0.5;
    return {std::cos(col), std::cos(col * 2.0), std::cos(col * 4.0)};
}

constexpr VariationParam kDcKalisetParams[] = {{"dc_kaliset_Seed", 10000},
                                               {"dc_kaliset_time", 200},
                                               {"dc_kaliset_zoom", 0.5},
                                               {"dc_kaliset_N", 60},
                                               {"dc_kaliset_shiftX", -0.22, "dc_kaliset_ShiftX"},
                                               {"dc_kaliset_shiftY", -0.21, "dc_kaliset_ShiftY"},
                                               QM_DC_BASE_PARAMS("dc_kaliset")};

Vec2 dcKaliset(const VariationArgs& a) {
    const double time = glsl::limitValue(a.p[1], 1, 1000), zoom = glsl::limitValue(a.p[2], 0.01, 1000);
    const double n = limitedInt(a.p[3], 1, 100);
    const vec2 shift(glsl::limitValue(a.p[4], -5, 5), glsl::limitValue(a.p[5], -5, 5));
    return glsl::directColourShaderOnWideSquare(
        a, a.p + 6, [&](vec2 uv) { return kalisetColour(uv * zoom, time, n, shift); });
}

constexpr VariationParam kGlslKalisetParams[] = {{"glsl_kaliset_Density Pixels", 1000000},
                                                 {"glsl_kaliset_Seed", 10000},
                                                 {"glsl_kaliset_time", 200},
                                                 {"glsl_kaliset_N", 60},
                                                 {"glsl_kaliset_ShiftX", -0.22},
                                                 {"glsl_kaliset_ShiftY", -0.21},
                                                 {"glsl_kaliset_Gradient", 0}};

Vec2 glslKaliset(const VariationArgs& a) {
    const double resolutionX = limitedInt(a.p[0], 100, 10000000), time = glsl::limitValue(a.p[2], 1, 1000);
    const double n = limitedInt(a.p[3], 1, 100), gradient = limitedInt(a.p[6], 0, 1);
    const vec2 shift(glsl::limitValue(a.p[4], -5, 5), glsl::limitValue(a.p[5], -5, 5));
    return glsl::glslShaderByRedShare(a, resolutionX, kGlslResolutionY, gradient, [&](double i, double j) {
        const vec2 v = vec2(pixelOnSquare(i, resolutionX), pixelOnSquare(j, kGlslResolutionY)) * 20.0;
        return kalisetColour(v, time, n, shift);
    });
}

// ---------------------------------------------------------------------------------------------------
// kaliset2: the same folding with a radius² of `radio`, the largest squared radius kept, the rotation by
// 2π·shiftX, the scale 2 + 5·shiftY and the shift (0, 2 + 2 sin 0.03·time); the colour's three
// frequencies are parameters.

struct Kaliset2Params {
    double time, n, radius2, shiftX, shiftY;
    vec3 frequencies;
};

vec3 kaliset2Colour(vec2 v, const Kaliset2Params& k) {
    double rsum = 0.0;
    const double angle = 6.2831853070 * k.shiftX;
    const double c = std::cos(angle), s = std::sin(angle);
    const vec2 shift(0.0, 2.0 + 2. * std::sin(0.03 * k.time));
    const double zoom = 2.0 + 5.0 * k.shiftY;
    for (int i = 0; i < int(k.n); ++i) {
        double rr = v.x * v.x + v.y * v.y;
        if (rr > k.radius2) {
            rr = k.radius2 / rr;
            v = v * rr;
        }
        rsum = glsl::max(rsum, rr);
        v = vec2(c * v.x - s * v.y, s * v.x + c * v.y) * zoom + shift;
    }
    const double col = rsum * rsum * (500.0 / k.n / k.radius2);
    return glsl::cos(k.frequencies * col);
}

// Parameters from `p` in the order time, N, radio, shiftX, shiftY, red, green, blue factors.
Kaliset2Params kaliset2Params(const double* p) {
    return {glsl::limitValue(p[0], 1, 1000),
            limitedInt(p[1], 1, 100),
            glsl::limitValue(p[2], 0.1, 10),
            glsl::limitValue(p[3], -1, 1),
            glsl::limitValue(p[4], -1, 1),
            {glsl::limitValue(p[5], 0, 5), glsl::limitValue(p[6], 0, 5), glsl::limitValue(p[7], 0, 5)}};
}

constexpr VariationParam kDcKaliset2Params[] = {{"dc_kaliset2_seed", 5000, "dc_kaliset2_Seed"},
                                                {"dc_kaliset2_time", 85.5},
                                                {"dc_kaliset2_zoom", 20},
                                                {"dc_kaliset2_N", 100},
                                                {"dc_kaliset2_radio", 1},
                                                {"dc_kaliset2_shiftX", -0.356, "dc_kaliset2_ShiftX"},
                                                {"dc_kaliset2_shiftY", 0.686, "dc_kaliset2_ShiftY"},
                                                {"dc_kaliset2_redF", 1.8, "dc_kaliset2_Red Fac."},
                                                {"dc_kaliset2_greenF", 1.9, "dc_kaliset2_Green Fac."},
                                                {"dc_kaliset2_blueF", 2.2, "dc_kaliset2_Blue Fac."},
                                                QM_DC_BASE_PARAMS("dc_kaliset2")};

Vec2 dcKaliset2(const VariationArgs& a) {
    const double zoom = glsl::limitValue(a.p[2], 1, 1000);
    const double params[] = {a.p[1], a.p[3], a.p[4], a.p[5], a.p[6], a.p[7], a.p[8], a.p[9]};
    const Kaliset2Params k = kaliset2Params(params);
    return glsl::directColourShaderOnWideSquare(a, a.p + 10,
                                                [&](vec2 uv) { return kaliset2Colour(uv * zoom, k); });
}

constexpr VariationParam kGlslKaliset2Params[] = {{"glsl_kaliset2_Density Pixels", 1000000},
                                                  {"glsl_kaliset2_Seed", 5000},
                                                  {"glsl_kaliset2_time", 85.5},
                                                  {"glsl_kaliset2_N", 100},
                                                  {"glsl_kaliset2_radio", 1},
                                                  {"glsl_kaliset2_ShiftX", -0.356},
                                                  {"glsl_kaliset2_ShiftY", 0.686},
                                                  {"glsl_kaliset2_Red Fac.", 1.8},
                                                  {"glsl_kaliset2_Green Fac.", 1.9},
                                                  {"glsl_kaliset2_Blue Fac.", 2.2},
                                                  {"glsl_kaliset2_Gradient", 0}};

Vec2 glslKaliset2(const VariationArgs& a) {
    const double resolutionX = limitedInt(a.p[0], 100, 10000000), gradient = limitedInt(a.p[10], 0, 1);
    const Kaliset2Params k = kaliset2Params(a.p + 2);
    return glsl::glslShaderByRedShare(a, resolutionX, kGlslResolutionY, gradient, [&](double i, double j) {
        const vec2 v = vec2(pixelOnSquare(i, resolutionX), pixelOnSquare(j, kGlslResolutionY)) * 20.0;
        return kaliset2Colour(v, k);
    });
}

// ---------------------------------------------------------------------------------------------------
// mandala: the point folded twice into wedges of π/sides (G.Kscope), the two folds mixed by the cosine
// of their dot product, optionally tiled by a modulus, then up to 73 rounds of the "Fractal Colors"
// iteration; iR, iG, iB invert a channel.

struct MandalaParams {
    double mX, mY, wedge; // wedge: π / sides
    bool tiled;
    double modulus, loops;
};

// G.Kscope: the point's angle folded into [0, k] about the wedge's middle, at the same distance.
vec2 kaleidoscopeFold(vec2 uv, double k) {
    const double angle = std::fabs(glsl::mod(glsl::roughAtan2(uv.y, uv.x), 2.0 * k) - k);
    return vec2(glsl::length(uv)) * vec2(std::cos(angle), std::sin(angle));
}

// The mandala's colour before the channels are inverted.
vec3 mandalaColour(vec2 uv, const MandalaParams& m) {
    const double rcpi = 0.318309886183791;
    const vec2 s = kaleidoscopeFold(uv, m.wedge);
    const vec2 t = kaleidoscopeFold(s, m.wedge);
    const double v = glsl::dot(t, s);
    vec2 u = glsl::mix(s, t, std::cos(v));
    if (m.tiled) {
        const vec2 swapped(u.y, u.x);
        const vec2 tiled = swapped + glsl::mod(glsl::mod(swapped, m.modulus), -u);
        u = {tiled.y, tiled.x};
    }
    vec3 p(u.x, u.y, m.mX * v);
    for (int l = 0; l < 73 && !(double(l) > m.loops); ++l) {
        const vec3 folded = glsl::abs(glsl::abs(p) / glsl::dot(p, p) - vec3(1.0, 1.02, m.mY * rcpi));
        const vec3 t4 = vec3(1.3, 0.999, 0.678) * folded;
        p = {t4.x, t4.z, t4.y};
    }
    return p;
}

vec3 invertedChannels(vec3 p, double iR, double iG, double iB) {
    if (iR == 1) p.x = 1.0 - p.x;
    if (iG == 1) p.y = 1.0 - p.y;
    if (iB == 1) p.z = 1.0 - p.z;
    return p;
}

constexpr VariationParam kDcMandalaParams[] = {{"dc_mandala_mX", 0.025},   {"dc_mandala_mY", -0.001245675},
                                               {"dc_mandala_scale", 2},    {"dc_mandala_sides", 12},
                                               {"dc_mandala_multiply", 1}, {"dc_mandala_loops", 64},
                                               {"dc_mandala_iR", 0},       {"dc_mandala_iG", 0},
                                               {"dc_mandala_iB", 1},       QM_DC_BASE_PARAMS("dc_mandala")};

Vec2 dcMandala(const VariationArgs& a) {
    const double scale = a.p[2], multiply = javaInt(a.p[4]);
    const MandalaParams m{a.p[0], a.p[1], kPi / javaInt(a.p[3]), multiply > 0, multiply, javaInt(a.p[5])};
    const double iR = limitedInt(a.p[6], 0, 1), iG = limitedInt(a.p[7], 0, 1), iB = limitedInt(a.p[8], 0, 1);
    return glsl::directColourShaderOnWideSquare(a, a.p + 9, [&](vec2 uv) {
        return invertedChannels(mandalaColour(uv * (5.5 - scale), m), iR, iG, iB);
    });
}

constexpr VariationParam kGlslMandalaParams[] = {{"glsl_mandala_Density Pixels", 1000000},
                                                 {"glsl_mandala_mX", 0.025},
                                                 {"glsl_mandala_mY", -0.001245675},
                                                 {"glsl_mandala_scale", 2},
                                                 {"glsl_mandala_sides", 12},
                                                 {"glsl_mandala_multiply", 1.5},
                                                 {"glsl_mandala_loops", 64},
                                                 {"glsl_mandala_iR", 0},
                                                 {"glsl_mandala_iG", 0},
                                                 {"glsl_mandala_iB", 1},
                                                 {"glsl_mandala_Gradient", 0}};

// GLSLMandalaFunc's own transform: Gradient 1 takes red times green as the colour coordinate from the
// channels before they are inverted (Java's vec3 keeps r, g, b apart from x, y, z, and the inversion
// writes x, y, z only).
Vec2 glslMandala(const VariationArgs& a) {
    const double resolutionX = limitedInt(a.p[0], 100, 10000000), scale = a.p[3];
    const MandalaParams m{
        a.p[1], a.p[2], kPi / std::floor(a.p[4]), a.p[5] > 0.001, std::floor(a.p[5]), std::floor(a.p[6])};
    const double iR = limitedInt(a.p[7], 0, 1), iG = limitedInt(a.p[8], 0, 1), iB = limitedInt(a.p[9], 0, 1);
    const double gradient = limitedInt(a.p[10], 0, 1);
    const double i = javaInt(a.unit() * resolutionX), j = javaInt(a.unit() * kGlslResolutionY);
    const vec2 uv =
        vec2(pixelOnDoubleSquare(i, resolutionX), pixelOnDoubleSquare(j, kGlslResolutionY)) * (5.5 - scale);
    const vec3 p = mandalaColour(uv, m);
    if (gradient == 0) {
        const vec3 c = invertedChannels(p, iR, iG, iB);
        if (a.direct)
            *a.direct = {true, glsl::wholeChannel(c.x) / 255.0, glsl::wholeChannel(c.y) / 255.0,
                         glsl::wholeChannel(c.z) / 255.0};
    } else if (a.colour) {
        *a.colour = p.x * p.y;
    }
    return {a.w * (i / resolutionX - 0.5), a.w * (j / kGlslResolutionY - 0.5)};
}

// ---------------------------------------------------------------------------------------------------
// mandelbox2D: 20 rounds of the mandelbox's box fold and ball fold in the plane, with the scale
// −5 cos(0.1·time); the distance estimate's tenth root picks the colour.

vec3 mandelbox2DColour(vec2 c, double time) {
    const double scale = -5. * std::cos(time * .1);
    vec2 point = c;
    double d = 1.;
    for (int i = 0; i < 20; ++i) {
        point = glsl::clamp(point, -1., 1.) * 2. - point;
        const double r = glsl::length(point);
        const double b = r < .5 ? 4. : r < 1. ? 1. / r : 1.;
        point = point * (scale * b) + c;
        d = b * d * std::fabs(scale) + 1.;
    }
    d = std::pow(glsl::length(point) / d, .1) * 5.;
    return vec3(std::cos(d), std::sin(10. * d + 1.), std::cos(3. * d + 1.)) * 0.5 + 0.5;
}

constexpr VariationParam kDcMandelbox2DParams[] = {{"dc_mandelbox2D_zoom", 7},
                                                   {"dc_mandelbox2D_seed", 10000},
                                                   {"dc_mandelbox2D_time", 0},
                                                   QM_DC_BASE_PARAMS("dc_mandelbox2D")};

Vec2 dcMandelbox2D(const VariationArgs& a) {
    const double zoom = glsl::limitValue(a.p[0], 0.1, 50), time = a.p[2];
    return glsl::directColourShader(a, a.p + 3, [&](vec2 uv) { return mandelbox2DColour(uv * zoom, time); });
}

constexpr VariationParam kGlslMandelbox2DParams[] = {{"glsl_mandelbox2D_Density Pixels", 1000000},
                                                     {"glsl_mandelbox2D_seed", 10000},
                                                     {"glsl_mandelbox2D_time", 0},
                                                     {"glsl_mandelbox2D_Gradient", 0}};

Vec2 glslMandelbox2D(const VariationArgs& a) {
    const double resolutionX = limitedInt(a.p[0], 100, 10000000), time = a.p[2];
    const double gradient = limitedInt(a.p[3], 0, 1);
    return glsl::glslShader(a, resolutionX, kGlslResolutionY, gradient, [&](double i, double j) {
        const double x = i + 0.5, y = j + 0.5;
        const vec2 c(7 * (x + x - resolutionX) / resolutionX,
                     7 * (y + y - kGlslResolutionY) / kGlslResolutionY);
        return mandelbox2DColour(c, time);
    });
}

// ---------------------------------------------------------------------------------------------------
// randomoctree: a ray from (0.5 + 0.4 sin t, 0.5 + 0.4 cos t, t) through the point walks a random
// octree of cubes (each cell empty, subdivided or solid by a hash of its corner and size, at most five
// levels deep), at most `steps` moves and a distance of 6; a solid cube is coloured by a hash of its
// corner and shaded by the face it was entered through, its borders darkened (or lightened).

struct RandomOctreeParams {
    double time, steps, turnX, turnY; // turnX, turnY: the camera's turns, as fractions of a turn
    double turnScaleX, turnScaleY;    // the turns count when (turnX·scaleX, turnY·scaleY) is longer than 40
    bool grid, borders, blackBorders;
};

// The cell's state: 0 empty, 1 subdivided, 2 solid (a hash of the corner and the size); the cells on
// the z axis are empty.
int octreeCellState(vec3 corner, double size) {
    if (corner.x == 0.0 && corner.y == 0.0) return 0;
    const double dotted = corner.x * 13.46 + corner.y * 41.74 + corner.z * -73.36 + size * 14.24;
    const double hash = glsl::fract(4e4 * std::sin(dotted + 17.34));
    return hash < 0.5 ? 0 : hash < 0.95 ? 1 : 2;
}

// The camera turn of JWildfire's rot(spin), as a vec2 is multiplied by it.
vec2 turned(vec2 v, double spin) {
    return glsl::timesMatrix(v, std::cos(spin), std::sin(spin), -std::sin(spin), std::cos(spin));
}

vec3 randomOctreeColour(vec2 uv, const RandomOctreeParams& o) {
    constexpr double maxDistance = 6.0;
    constexpr int detail = 5;
    double size = 1.0;
    const vec3 ro(0.5 + std::sin(o.time) * 0.4, 0.5 + std::cos(o.time) * 0.4, o.time);
    vec3 rd = glsl::normalize(vec3(uv.x, uv.y, 1.0));
    if (glsl::length(vec2(o.turnX * o.turnScaleX, o.turnY * o.turnScaleY)) > 40.0) {
        const vec2 t1 = turned(vec2(rd.y, rd.z), o.turnY * kPi - kPi / 2.0);
        rd = {rd.x, t1.x, t1.y};
        const vec2 t2 = turned(vec2(rd.x, rd.z), 2.0 * o.turnX * kPi - kPi);
        rd = {t2.x, rd.y, t2.y};
    }
    vec3 lro = glsl::mod(ro, size);
    vec3 fro = ro - lro;
    const vec3 ird = vec3(1.0) / glsl::max(glsl::abs(rd), vec3(0.001));
    const vec3 signRd = glsl::sign(rd);
    vec3 mask(0.0), lastMask(0.0);
    bool exitOctant = false;
    int recursions = 0;
    double dist = 0.0, edge = 1.0;
    for (int k = 0; k < int(o.steps); ++k) {
        if (dist > maxDistance) break;
        const int state = octreeCellState(fro, size);
        if (exitOctant) { // up a level
            const vec3 newFro = glsl::floor(fro / (size / 0.5) + 0.25) * (size * 2.0);
            lro = lro + (fro - newFro);
            fro = newFro;
            --recursions;
            size *= 2.0;
            const vec3 v1 = glsl::mod(fro / size + 0.5, 2.0) - vec3(1.0) + mask * signRd * 0.5;
            exitOctant = recursions > 0 && std::fabs(glsl::dot(v1, mask)) < 0.1;
        } else if (state == 1 && recursions <= detail) { // down a level, into the child the ray is in
            ++recursions;
            size *= 0.5;
            const vec3 child = glsl::step(vec3(size), lro);
            fro = fro + child * size;
            lro = lro - child * size;
        } else { // through the cell to its nearest face
            const double half = size * 0.5;
            const vec3 hit = (signRd * (lro - half) - half) * ird * -1.0;
            mask = hit.x < glsl::min(hit.y, hit.z) ? vec3(1, 0, 0)
                   : hit.y < hit.z                 ? vec3(0, 1, 0)
                                                   : vec3(0, 0, 1);
            const double len = glsl::dot(hit, mask);
            if (state == 2) break;
            dist += len;
            lro = lro + (rd * len - mask * signRd * size);
            fro = fro + mask * signRd * size;
            // JWildfire compares two new vectors by identity here, which always differ: any move out
            // of a child leaves its octant.
            exitOctant = recursions > 0;
            lastMask = mask;
        }
        if (o.grid) {
            const vec3 q = glsl::abs(lro / size - 0.5) * (vec3(1.0) - lastMask);
            edge = glsl::min(edge, -(glsl::max(glsl::max(q.x, q.y), q.z) - 0.5) * 80.0 * size);
        }
    }
    vec3 colour;
    if (dist < maxDistance) {
        const double val = glsl::fract(glsl::dot(fro, vec3(15.23, 754.345, 3.454)));
        const vec3 normal = lastMask * signRd * -1.0;
        colour = glsl::sin(vec3(39.896, 57.3225, 48.25) * val) * 0.5 + 0.5;
        colour = colour * (normal * 0.25 + 0.75);
        if (o.borders) {
            const vec3 q = glsl::abs(lro / size - 0.5) * (vec3(1.0) - lastMask);
            edge = glsl::clamp(-(glsl::max(glsl::max(q.x, q.y), q.z) - 0.5) * 20.0 * size, 0.0, edge);
        }
        colour = o.blackBorders ? colour * edge : vec3(1.0) - (vec3(1.0) - colour) * edge;
    } else {
        colour = vec3(o.blackBorders ? edge : 1.0 - edge);
    }
    return glsl::sqrt(colour);
}

constexpr VariationParam kDcRandomOctreeParams[] = {
    {"dc_randomoctree_seed", 10000, "dc_randomoctree_Seed"},
    {"dc_randomoctree_time", 0},
    {"dc_randomoctree_steps", 10, "dc_randomoctree_Steps"},
    {"dc_randomoctree_rotLR", 0, "dc_randomoctree_Rot. L-R"},
    {"dc_randomoctree_rotUD", 0, "dc_randomoctree_Rot. U-D"},
    {"dc_randomoctree_grid", 0, "dc_randomoctree_Grid"},
    {"dc_randomoctree_borders", 1, "dc_randomoctree_Borders"},
    {"dc_randomoctree_bBorders", 1, "dc_randomoctree_Black Borders"},
    QM_DC_BASE_PARAMS("dc_randomoctree")};

// The camera turns are the parameters' remainders by 1 (Java's %, the sign kept).
Vec2 dcRandomOctree(const VariationArgs& a) {
    const RandomOctreeParams o{a.p[1],
                               limitedInt(a.p[2], 3, 100),
                               std::fmod(a.p[3], 1.0),
                               std::fmod(a.p[4], 1.0),
                               1000.0,
                               1000.0,
                               limitedInt(a.p[5], 0, 1) == 1,
                               limitedInt(a.p[6], 0, 1) == 1,
                               limitedInt(a.p[7], 0, 1) == 1};
    return glsl::directColourShader(a, a.p + 8, [&](vec2 uv) { return randomOctreeColour(uv, o); });
}

constexpr VariationParam kGlslRandomOctreeParams[] = {{"glsl_randomoctree_Density Pixels", 1000000},
                                                      {"glsl_randomoctree_Seed", 10000},
                                                      {"glsl_randomoctree_time", 0},
                                                      {"glsl_randomoctree_Steps", 10},
                                                      {"glsl_randomoctree_Rot. L-R", 0},
                                                      {"glsl_randomoctree_Rot. U-D", 0},
                                                      {"glsl_randomoctree_Grid", 0},
                                                      {"glsl_randomoctree_Borders", 1},
                                                      {"glsl_randomoctree_Black Borders", 1},
                                                      {"glsl_randomoctree_Gradient", 0}};

// The camera turns are limited to [0, 1], and count when longer than 40 pixels of the grid (whose
// height is 1000000 whatever its width).
Vec2 glslRandomOctree(const VariationArgs& a) {
    const double resolutionX = limitedInt(a.p[0], 100, 10000000), gradient = limitedInt(a.p[9], 0, 1);
    const RandomOctreeParams o{a.p[2],
                               limitedInt(a.p[3], 3, 100),
                               glsl::limitValue(a.p[4], 0, 1),
                               glsl::limitValue(a.p[5], 0, 1),
                               resolutionX,
                               kGlslResolutionY,
                               limitedInt(a.p[6], 0, 1) == 1,
                               limitedInt(a.p[7], 0, 1) == 1,
                               limitedInt(a.p[8], 0, 1) == 1};
    return glsl::glslShaderByRedShare(a, resolutionX, kGlslResolutionY, gradient, [&](double i, double j) {
        const vec2 uv(pixelOnDoubleSquare(i, resolutionX), pixelOnDoubleSquare(j, kGlslResolutionY));
        return randomOctreeColour(uv, o);
    });
}

// ---------------------------------------------------------------------------------------------------
// starsfield: eleven layers of stars (Java's loop of i from 0 by 0.1 while below 1 runs 11 times), each
// a grid of hashed star positions turned by a hash of i, zoomed and faded in and out with time, over a
// hashed glow.

double starHash11(double p) {
    p = glsl::fract(p * 35.35);
    p += p * (p + 45.85);
    return glsl::fract(p * 7858.58);
}

double starHash21(vec2 p) {
    p = glsl::fract(p * vec2(451.45, 231.95));
    p = p + glsl::dot(p, p + 78.78);
    return glsl::fract(p.x * p.y);
}

vec2 starHash22(vec2 p) {
    vec3 q = glsl::fract(vec3(p.x, p.y, p.x) * vec3(451.45, 231.95, 7878.5));
    q = q + glsl::dot(q, q + 78.78);
    return glsl::fract(vec2(q.x, q.z) * q.y);
}

vec2 starTurn(vec2 v, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return glsl::timesMatrix(v, c, s, -s, c);
}

double starLayer(vec2 uv, double zDistance) {
    uv = uv * 5.;
    const vec2 cell = glsl::floor(uv);
    const vec2 f = glsl::fract(uv) * zDistance - 1.;
    const vec2 star = starHash22(cell) * 0.3;
    const double d = glsl::length(f - star);
    double c = glsl::smoothstep(.1 + .8 * starHash21(cell), .01, d);
    c *= (1. / d) * .2;
    return c;
}

vec3 starsFieldColour(vec2 uv, double time, double zDistance, double glow) {
    vec3 col(0.);
    uv = starTurn(uv, time);
    uv = uv + vec2(std::cos(time), std::sin(time)) * 2.0;
    for (double i = 0.; i < 1.; i += .1) {
        uv = starTurn(uv, starHash11(i) * 6.28);
        const double t = glsl::fract(i - time);
        const double s = glsl::smoothstep(0., 1., t);
        const double f = glsl::smoothstep(0., 1., t) * glsl::smoothstep(1., 0., t);
        const vec2 k = starHash22(vec2(i, i * 5.)) * 0.1;
        const double l = starLayer((uv - k) * s, zDistance);
        col = col + glsl::mix(vec3(0.), vec3(1.), l) * f;
    }
    return col + vec3(glow * starHash21(uv + time));
}

constexpr VariationParam kDcStarsFieldParams[] = {{"dc_starsfield_seed", 10000, "dc_starsfield_Seed"},
                                                  {"dc_starsfield_time", 0},
                                                  {"dc_starsfield_zdistance", 2, "dc_starsfield_Z distance"},
                                                  {"dc_starsfield_glow", 1, "dc_starsfield_Glow"},
                                                  QM_DC_BASE_PARAMS("dc_starsfield")};

Vec2 dcStarsField(const VariationArgs& a) {
    const double time = a.p[1], zDistance = glsl::limitValue(a.p[2], 2, 150),
                 glow = glsl::limitValue(a.p[3], 0, 1);
    return glsl::directColourShader(a, a.p + 4,
                                    [&](vec2 uv) { return starsFieldColour(uv, time, zDistance, glow); });
}

constexpr VariationParam kGlslStarsFieldParams[] = {{"glsl_starsfield_Density Pixels", 1000000},
                                                    {"glsl_starsfield_Seed", 10000},
                                                    {"glsl_starsfield_time", 0},
                                                    {"glsl_starsfield_Z distance", 2},
                                                    {"glsl_starsfield_Glow", 2},
                                                    {"glsl_starsfield_Gradient", 0}};

// Glow's default 2 is limited to 1 as JWildfire limits it when it reads a file.
Vec2 glslStarsField(const VariationArgs& a) {
    const double resolutionX = limitedInt(a.p[0], 100, 10000000), time = a.p[2];
    const double zDistance = glsl::limitValue(a.p[3], 2, 150), glow = glsl::limitValue(a.p[4], 0, 1);
    const double gradient = limitedInt(a.p[5], 0, 1);
    return glsl::glslShaderByRedShare(a, resolutionX, kGlslResolutionY, gradient, [&](double i, double j) {
        const vec2 uv(pixelOnSquare(i, resolutionX), pixelOnSquare(j, kGlslResolutionY));
        return starsFieldColour(uv, time, zDistance, glow);
    });
}

// ---------------------------------------------------------------------------------------------------
// booleans: the whole parts of the zoomed point, offset by two numbers drawn from java.util.Random(seed)
// and times the seed, combined bit by bit (type 0 xor, 1 and, 2 or); the sine and cosine of the result
// are a hue and a value.

// The shadertoy hsv2rgb (Sam Hocevar's): hue, saturation, value to red, green, blue.
vec3 hsvToRgb(vec3 c) {
    const vec3 p = glsl::abs(glsl::fract(vec3(c.x) + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - vec3(3.0));
    return glsl::mix(vec3(1.0), glsl::clamp(p - vec3(1.0), 0.0, 1.0), c.y) * c.z;
}

constexpr VariationParam kDcBooleansParams[] = {{"dc_booleans_randomize", 1000},
                                                {"dc_booleans_type", 1},
                                                {"dc_booleans_zoom", 1000},
                                                QM_DC_BASE_PARAMS("dc_booleans")};

Vec2 dcBooleans(const VariationArgs& a) {
    const double seed = javaInt(a.p[0]), type = limitedInt(a.p[1], 0, 2), zoom = a.p[2];
    JavaRandom random{std::int64_t(seed)};
    const double x0 = seed * random.nextDouble();
    const double y0 = seed * random.nextDouble();
    return glsl::directColourShader(a, a.p + 3, [&](vec2 uv) {
        const vec2 u = vec2(uv.x * zoom, uv.y * zoom) + vec2(x0, y0);
        const auto x = std::int32_t(javaInt(u.x)), y = std::int32_t(javaInt(u.y));
        const double combined = type == 0 ? x ^ y : type == 1 ? x & y : x | y;
        return hsvToRgb(vec3(std::sin(combined), 1.0, std::cos(combined)));
    });
}

// ---------------------------------------------------------------------------------------------------
// butterflies: iterates z ← sin((z + z0)^−4) − 0.9 (1 + 2 sin 0.1·time)·z + z0 from the zoomed point z0
// (iq's shadertoy Xd2GRh) until it settles or runs off, at most 100 times, its nearest approach to 1 and
// its last value colouring the point. The class is a VariationFunc of its own with DC_BaseFunc's
// parameters and transform, except that it sets the point (JWildfire's pVarTP.x =) where the others add
// to it: here it adds, as every variation's value does.

// z^n by the polar form, the angle by G's approximate atan2.
vec2 complexPower(vec2 z, double n) {
    const double r = glsl::length(z), angle = glsl::roughAtan2(z.y, z.x);
    return vec2(std::cos(angle * n), std::sin(angle * n)) * std::pow(r, n);
}

vec2 complexSine(vec2 z) {
    const double r = std::exp(z.y);
    return vec2((r + 1.0 / r) * std::sin(z.x), (r - 1.0 / r) * std::cos(z.x)) * 0.5;
}

vec3 butterfliesColour(vec2 p, double time, vec3 phase) {
    const vec2 z0 = p;
    const double pull = 0.9 * (1.0 + 2.0 * std::sin(0.1 * time));
    vec2 z = p;
    double nearest = 1e10;
    for (int i = 0; i < 100; ++i) {
        const vec2 previous = z;
        z = complexSine(complexPower(z + z0, -4.)) - z * pull + z0;
        nearest = glsl::javaMin(nearest, glsl::dot(z - 1.0, z - 1.0));
        const double dz = glsl::dot(z - previous, z - previous);
        if (dz < 0.00001) {
            const double k = dz / 0.00001;
            z = z * k + previous * (1.0 - k);
            break;
        }
        if (dz > 10000.0) {
            const double k = 10000.0 / dz;
            z = z * k + previous * (1.0 - k);
            break;
        }
    }
    return glsl::sin(phase + (2.3 + std::log(nearest * std::fabs(z.y * z.x)))) * 0.5 + 0.5;
}

constexpr VariationParam kDcButterfliesParams[] = {
    {"dc_butterflies_seed", 1000},   {"dc_butterflies_time", 0},
    {"dc_butterflies_zoom", 1},      {"dc_butterflies_red", 1},
    {"dc_butterflies_green", 1},     {"dc_butterflies_blue", 1},
    {"dc_butterflies_ColorOnly", 0}, {"dc_butterflies_Gradient", 0, "dc_butterflies_gradient"},
    {"dc_butterflies_scale_z", 0},   {"dc_butterflies_offset_z", 0},
    {"dc_butterflies_reset_z", 1}};

Vec2 dcButterflies(const VariationArgs& a) {
    const double time = a.p[1], zoom = a.p[2];
    const vec3 phase(glsl::limitValue(a.p[3], -1, 1), glsl::limitValue(a.p[4], -1, 1),
                     glsl::limitValue(a.p[5], -1, 1));
    return glsl::directColourShader(
        a, a.p + 6, [&](vec2 uv) { return butterfliesColour(vec2(uv.x * zoom, uv.y * zoom), time, phase); });
}

// ---------------------------------------------------------------------------------------------------
// cairotiles: the Cairo pentagonal tiling as a grid of turned squares whose size and turn follow time,
// every other cell flipped; tiles 1 and 0.4 grey on black (then gamma 2.2).

vec3 cairoTilesColour(vec2 p, double zoom, double time) {
    const double pi = std::acos(-1.);
    const double th = glsl::mod(time * pi / 5., pi * 2.);
    const double gridSize = (.5 + std::fabs(std::sin(th * 2.)) * (std::sqrt(2.) / 2. - .5)) * 2.;
    bool flip = false;
    if (glsl::fract(th / pi + .25) > .5) {
        p = p - .5;
        flip = true;
    }
    p = p * gridSize;
    const vec2 cell = glsl::floor(p / gridSize);
    p = glsl::mod(p, gridSize) - gridSize / 2.;
    p = p * (glsl::mod(cell, 2.) * 2. - 1.);
    p = glsl::timesMatrix(p, std::cos(th), std::sin(th), -std::sin(th), std::cos(th));
    const double w = zoom / 2000. * 1.5;
    double a = glsl::smoothstep(-w, +w, glsl::max(std::fabs(p.x), std::fabs(p.y)) - .5);
    if (flip) a = 1. - a;
    if (flip && a < .5 && (std::fabs(p.x) - std::fabs(p.y)) * glsl::sign(glsl::fract(th / pi) - .5) > 0.)
        a = .4;
    if (!flip && a < .5 && (glsl::mod(cell.x + cell.y, 2.) - .5) > 0.) a = .4;
    return vec3(std::pow(a, 1. / 2.2));
}

constexpr VariationParam kDcCairoTilesParams[] = {{"dc_cairotiles_zoom", 7},
                                                  {"dc_cairotiles_seed", 10000},
                                                  {"dc_cairotiles_time", 0},
                                                  QM_DC_BASE_PARAMS("dc_cairotiles")};

Vec2 dcCairoTiles(const VariationArgs& a) {
    const double zoom = glsl::limitValue(a.p[0], 0.1, 50), time = a.p[2];
    return glsl::directColourShader(a, a.p + 3,
                                    [&](vec2 uv) { return cairoTilesColour(uv * zoom, zoom, time); });
}

// ---------------------------------------------------------------------------------------------------
// ducks: 50 rounds of the complex logarithm of the point folded to the upper half plane, shifted, the
// distances summed; the sum's double logarithm picks a posterised colour (channels rotated).

vec3 ducksColour(vec2 e, double time) {
    const vec2 shift(.1 * std::sin(time / 3.) - .1, 5. + .1 * std::cos(time / 5.));
    double c = 0.;
    for (int i = 0; i < 50; ++i) {
        const vec2 folded(e.x, std::fabs(e.y));
        e = vec2(std::log(glsl::length(folded)), glsl::roughAtan2(folded.y, folded.x) - 6.2) + shift;
        c += glsl::length(e);
    }
    const double d = glsl::log2(glsl::log2(c * .05)) * 6.;
    const vec3 flower(.1 + .7 * std::sin(d), .1 + .5 * std::sin(d - .7), .7 + .7 * std::cos(d - .7));
    const vec3 t = glsl::floor(vec3(0.5) + flower * 1.1) / 1.1;
    return {t.z, t.x, t.y};
}

constexpr VariationParam kDcDucksParams[] = {
    {"dc_ducks_seed", 10000}, {"dc_ducks_time", 10}, {"dc_ducks_zoom", 1}, QM_DC_BASE_PARAMS("dc_ducks")};

Vec2 dcDucks(const VariationArgs& a) {
    const double t = a.p[1] / 65. * 30., zoom = a.p[2];
    return glsl::directColourShaderOnWideSquare(a, a.p + 3,
                                                [&](vec2 uv) { return ducksColour(uv * zoom, t); });
}

using V = VariationId;
const VariationRow kRows[] = {
    {directColourRow(V::DcKaleidoscopic, "dc_kaleidoscopic", kDcKaleidoscopicParams), dcKaleidoscopic},
    {directColourRow(V::GlslKaleidoscopic, "glsl_kaleidoscopic", kGlslKaleidoscopicParams),
     glslKaleidoscopic},
    {directColourRow(V::DcKaliset, "dc_kaliset", kDcKalisetParams), dcKaliset},
    {directColourRow(V::GlslKaliset, "glsl_kaliset", kGlslKalisetParams), glslKaliset},
    {directColourRow(V::DcKaliset2, "dc_kaliset2", kDcKaliset2Params), dcKaliset2},
    {directColourRow(V::GlslKaliset2, "glsl_kaliset2", kGlslKaliset2Params), glslKaliset2},
    {directColourRow(V::DcMandala, "dc_mandala", kDcMandalaParams), dcMandala},
    {directColourRow(V::GlslMandala, "glsl_mandala", kGlslMandalaParams), glslMandala},
    {directColourRow(V::DcMandelbox2D, "dc_mandelbox2D", kDcMandelbox2DParams), dcMandelbox2D},
    {directColourRow(V::GlslMandelbox2D, "glsl_mandelbox2D", kGlslMandelbox2DParams), glslMandelbox2D},
    {directColourRow(V::DcRandomOctree, "dc_randomoctree", kDcRandomOctreeParams), dcRandomOctree},
    {directColourRow(V::GlslRandomOctree, "glsl_randomoctree", kGlslRandomOctreeParams), glslRandomOctree},
    {directColourRow(V::DcStarsField, "dc_starsfield", kDcStarsFieldParams), dcStarsField},
    {directColourRow(V::GlslStarsField, "glsl_starsfield", kGlslStarsFieldParams), glslStarsField},
    {directColourRow(V::DcBooleans, "dc_booleans", kDcBooleansParams), dcBooleans},
    {directColourRow(V::DcButterflies, "dc_butterflies", kDcButterfliesParams), dcButterflies},
    {directColourRow(V::DcCairoTiles, "dc_cairotiles", kDcCairoTilesParams), dcCairoTiles},
    {directColourRow(V::DcDucks, "dc_ducks", kDcDucksParams), dcDucks},
};

} // namespace

std::span<const VariationRow> jwildfireShaderVariationsB() {
    return kRows;
}

} // namespace qm::flame
