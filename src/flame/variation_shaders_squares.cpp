// JWildfire's squares shader (glslsandbox.com/e#8702.0, ported by Jesus Sosa) as its two variations:
// dc_squares (DC_SquaresFunc, on DC_BaseFunc) and glsl_squares (GLSLSquaresFunc, which takes its own
// transform). The shader inverts a colour once for each of four shifted copies of a Sierpinski carpet
// that holds the point, then maps it through cosines. Parameter names and defaults are JWildfire's.
//
// Each class's seed set its time when read (dc_squares from the clock, glsl_squares from
// java.util.Random); files write the time after the seed, which so wins: the seed is kept and unused.

#include "flame/shader_kit.h"
#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

using glsl::vec2;
using glsl::vec3;

// Tools.limitValue: v held within [lo, hi]; NaN passes through.
double limitValue(double v, double lo, double hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// The shader's numbers as the classes' setParameter keeps them.
struct SquaresShader {
    double time;  // 0 to 1000
    int levels;   // N: carpet levels tried, 1 to 20 (0 for NaN, as Java's int cast gives)
    double zoom;  // 0.1 with direction 1, −1 with direction 0
    vec3 factors; // red, green and blue factors, 0 to 5
};

SquaresShader squaresShader(const double* p) {
    // p: time, N, direction, red, green, blue factors.
    const double direction = javaInt(limitValue(p[2], 0, 1));
    return {limitValue(p[0], 0, 1000), int(javaInt(limitValue(p[1], 1, 20))), direction == 1 ? 0.1 : -1.0,
            vec3(limitValue(p[3], 0, 5), limitValue(p[4], 0, 5), limitValue(p[5], 0, 5))};
}

// Whether p lies in the carpet: no level of `levels` puts it in a middle ninth.
bool inCarpet(vec2 p, const SquaresShader& s) {
    vec2 at = p / std::pow(0.5, glsl::mod(s.zoom * s.time, 1.0));
    for (int i = 0; i < s.levels; ++i) {
        const vec2 sector = glsl::floor(at * 3.0);
        if (sector.x == 1 && sector.y == 1) return false;
        at = at * 3.0 - sector;
    }
    return true;
}

// getRGBColor of both classes once each has its point: (|x|, |y|) taken modulo 1.
vec3 squaresColour(vec2 point, const SquaresShader& s) {
    const vec2 origin = glsl::mod(vec2(std::fabs(point.x), std::fabs(point.y)), 1.0);
    vec3 colour(std::cos(s.time), std::tan(s.time), std::sin(s.time));
    for (int i = 0; i < 4; ++i)
        if (inCarpet(vec2(i * 0.1) + origin, s)) colour = vec3(1.0) - colour;
    return {std::cos(colour.x * s.factors.x), std::cos(colour.y * s.factors.y),
            std::cos(colour.z * s.factors.z)};
}

constexpr VariationParam kDcSquaresParams[] = {
    {"dc_squares_seed", 5000, "dc_squares_Seed"},
    {"dc_squares_time", 85.5},
    {"dc_squares_N", 3},
    {"dc_squares_direction", 1, "dc_squares_Direction"},
    {"dc_squares_redF", 1.8, "dc_squares_Red Fac."},
    {"dc_squares_greenF", 1.9, "dc_squares_Green Fac."},
    {"dc_squares_blueF", 2.2, "dc_squares_Blue Fac."},
    {"dc_squares_ColorOnly", 0},
    {"dc_squares_Gradient", 0},
    {"dc_squares_scale_z", 0, "dc_squares_z_scale"},
    {"dc_squares_offset_z", 0, "dc_squares_z_offset"},
    {"dc_squares_reset_z", 1},
};

Vec2 dcSquares(const VariationArgs& a) {
    const SquaresShader shader = squaresShader(a.p + 1);
    return glsl::directColourShader(a, a.p + 7, [&](vec2 uv) { return squaresColour(uv, shader); });
}

constexpr VariationParam kGlslSquaresParams[] = {
    {"glsl_squares_Density Pixels", 1000000},
    {"glsl_squares_Seed", 5000},
    {"glsl_squares_time", 85.5},
    {"glsl_squares_N", 3},
    {"glsl_squares_Direction", 1},
    {"glsl_squares_Red Fac.", 1.8},
    {"glsl_squares_Green Fac.", 1.9},
    {"glsl_squares_Blue Fac.", 2.2},
    {"glsl_squares_Gradient", 0},
};

// GLSLSquaresFunc.transform: a pixel (i, j) of a resolutionX × 1 000 000 grid (the class sets its
// resolutionY once, from resolutionX's default), the shader at the pixel's centre taken to the square
// [−0.5, 0.5]²; Gradient 0 gives the point the colour (each channel floor(256·c), held within 0 to 255),
// 1 the colour coordinate sin(red / (red + green + blue)).
Vec2 glslSquares(const VariationArgs& a) {
    const double resolutionX = javaInt(limitValue(a.p[0], 100, 10000000)), resolutionY = 1000000;
    const SquaresShader shader = squaresShader(a.p + 2);
    const double gradient = javaInt(limitValue(a.p[8], 0, 1));
    const double i = javaInt(a.unit() * resolutionX), j = javaInt(a.unit() * resolutionY);
    const vec3 c = squaresColour({(i + 0.5) / resolutionX - 0.5, (j + 0.5) / resolutionY - 0.5}, shader);
    if (gradient == 0) {
        setDirectColour(a, glsl::wholeChannel(c.x) / 255.0, glsl::wholeChannel(c.y) / 255.0,
                        glsl::wholeChannel(c.z) / 255.0);
    } else if (a.colour) {
        *a.colour = std::sin(c.x / (c.x + c.y + c.z));
    }
    return {a.w * (i / resolutionX - 0.5), a.w * (j / resolutionY - 0.5)};
}

using V = VariationId;
const VariationRow kRows[] = {
    {directColourRow(V::DcSquares, "dc_squares", kDcSquaresParams), dcSquares},
    {directColourRow(V::GlslSquares, "glsl_squares", kGlslSquaresParams), glslSquares},
};

} // namespace

std::span<const VariationRow> shaderSquaresVariations() {
    return kRows;
}

} // namespace qm::flame
