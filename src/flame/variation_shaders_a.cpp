// Jesus Sosa's shader variations for JWildfire, each in its dc_ form (DC_*Func.java: the picture on the
// point after the pre-transform or on a drawn point, the point kept) and its glsl_ form (GLSL*Func.java:
// a drawn pixel of the picture's square): acrilic, apollonian, circlesblue, circuits, fractaldots,
// grid3D, hoshi, hyperbolictile and kaleidocomplex. The two forms of a shader share its colour function;
// each form maps its own point to the shader's coordinates as JWildfire's does. Parameter names and
// defaults are JWildfire's, the older names its files use as aliases.
//
// The glsl_ forms take their pixel's row from a grid of 1,000,000 rows whatever "Density Pixels" says:
// JWildfire sets only the number of columns from it.

#include "flame/shader_kit.h"

namespace qm::flame {
namespace {

using glsl::vec2;
using glsl::vec3;

// The rows of a glsl_ shader's square: GLSLFunc's resolutionY, fixed at its default.
constexpr double kGlslRows = 1000000.0;

// "Density Pixels": the columns of a glsl_ shader's square, Java's int of 100 to 10,000,000.
double glslColumns(double densityPixels) {
    return javaInt(glsl::limitValue(densityPixels, 100, 10000000));
}

// A glsl_ shader's "Gradient": 0 (direct colour) or 1 (a colour coordinate).
double glslGradient(double gradient) {
    return javaInt(glsl::limitValue(gradient, 0, 1));
}

// The centre of pixel (i, j) on [−1, 1)², as most glsl_ shaders place it (2x/resolution − 1).
vec2 pixelOnWideSquare(double i, double j, double columns) {
    return {2.0 * (i + 0.5) / columns - 1.0, 2.0 * (j + 0.5) / kGlslRows - 1.0};
}

// The centre of pixel (i, j) on [−0.5, 0.5)² (x/resolution − 0.5).
vec2 pixelOnSquare(double i, double j, double columns) {
    return {(i + 0.5) / columns - 0.5, (j + 0.5) / kGlslRows - 0.5};
}

// ---------------------------------------------------------------------------------------------------
// acrilic: the point pushed along sines and cosines `steps` times, once for each channel, each channel
// cos(factor · (sin(p5·x²) + sin(p6·y²))).

struct AcrilicPattern {
    double time, steps, p1, p2, p3, p4, p5, p6, redFactor, greenFactor, blueFactor;
};

AcrilicPattern acrilicPattern(const double* p) { // time, steps, p1 … p6, red, green, blue factors
    const auto waveParam = [](double v) { return glsl::limitValue(v, 1.0, 100.0); };
    const auto factor = [](double v) { return glsl::limitValue(v, 0.0, 5.0); };
    return {p[0],
            javaInt(glsl::limitValue(p[1], 3, 100)),
            waveParam(p[2]),
            waveParam(p[3]),
            waveParam(p[4]),
            waveParam(p[5]),
            waveParam(p[6]),
            waveParam(p[7]),
            factor(p[8]),
            factor(p[9]),
            factor(p[10])};
}

vec3 acrilicColour(vec2 p, const AcrilicPattern& s) {
    double channel[3];
    for (int j = 0; j < 3; ++j) {
        for (int i = 1; i < s.steps; ++i) {
            p.x +=
                0.1 / (i + j) * std::sin(i * s.p1 * p.y + s.time + std::cos((s.time / (s.p2 * i)) * i + j));
            p.y +=
                0.1 / (i + j) * std::cos(i * s.p3 * p.x + s.time + std::sin((s.time / (s.p4 * i)) * i + j));
        }
        channel[j] = std::sin(s.p5 * (p.x * p.x)) + std::sin(s.p6 * (p.y * p.y));
    }
    return {std::cos(channel[0] * s.redFactor), std::cos(channel[1] * s.greenFactor),
            std::cos(channel[2] * s.blueFactor)};
}

// dc_acrilic: seed, time, zoom, steps, p1 … p6, redf, greenf, bluef, then the five base parameters.
Vec2 dcAcrilic(const VariationArgs& v) {
    const double values[] = {v.p[1], v.p[3], v.p[4],  v.p[5],  v.p[6], v.p[7],
                             v.p[8], v.p[9], v.p[10], v.p[11], v.p[12]};
    const AcrilicPattern pattern = acrilicPattern(values);
    const double zoom = v.p[2];
    return glsl::directColourShader(v, v.p + 13, [&](vec2 uv) {
        return acrilicColour({zoom * uv.x, zoom * uv.y}, pattern);
    });
}

// glsl_acrilic: Density Pixels, Seed, time, Steps, p1 … p6, the three factors, Gradient.
Vec2 glslAcrilic(const VariationArgs& v) {
    const AcrilicPattern pattern = acrilicPattern(v.p + 2);
    const double columns = glslColumns(v.p[0]);
    return glsl::glslShaderByRedShare(v, columns, kGlslRows, glslGradient(v.p[13]), [&](double i, double j) {
        return acrilicColour({0.7 * (i + 0.5) / columns, 0.7 * (j + 0.5) / kGlslRows}, pattern);
    });
}

// ---------------------------------------------------------------------------------------------------
// apollonian (shadertoy Xdcyzl): a point of the plane turned by a time-driven rotation, folded 50 times
// by v ← |m·k·v / (v·v) / 2 − 1/2|·2 − 1, its sine the colour.

// A 3×3 matrix as js.glsl.mat3 holds it: aRC is row R, column C.
struct Matrix3 {
    double a00, a10, a20, a01, a11, a21, a02, a12, a22;
};

vec3 times(const Matrix3& m, vec3 v) { // mat3 · vec3
    return {m.a00 * v.x + m.a01 * v.y + m.a02 * v.z, m.a10 * v.x + m.a11 * v.y + m.a12 * v.z,
            m.a20 * v.x + m.a21 * v.y + m.a22 * v.z};
}

vec3 times(vec3 v, const Matrix3& m) { // vec3 · mat3
    return {v.x * m.a00 + v.y * m.a10 + v.z * m.a20, v.x * m.a01 + v.y * m.a11 + v.z * m.a21,
            v.x * m.a02 + v.y * m.a12 + v.z * m.a22};
}

Matrix3 scaled(const Matrix3& m, double f) {
    return {m.a00 * f, m.a10 * f, m.a20 * f, m.a01 * f, m.a11 * f,
            m.a21 * f, m.a02 * f, m.a12 * f, m.a22 * f};
}

// G.rot: the rotation by the three angles of s, its columns as written.
Matrix3 rotationOf(vec3 s) {
    const double sa = std::sin(s.x), ca = std::cos(s.x), sb = std::sin(s.y), cb = std::cos(s.y),
                 sc = std::sin(s.z), cc = std::cos(s.z);
    return {cb * cc,
            -cb * sc,
            sb,
            sa * sb * cc + ca * sc,
            -sa * sb * sc + ca * cc,
            -sa * cb,
            -ca * sb * cc + sa * sc,
            ca * sb * sc + sa * cc,
            ca * cb};
}

vec3 apollonianColour(vec2 uv, double time) {
    const double t = 0.05 * time;
    const Matrix3 m = rotationOf(vec3(t) + vec3(1, 2, 3));
    const double k = 1.2 + 0.1 * std::sin(0.1 * time);
    const double f1 = 2. + 0.25 * std::sin(0.3 * time);
    vec3 v = times(scaled(m, f1), vec3(2.0 * uv.x, 2.0 * uv.y, 0.0));
    const Matrix3 mk = scaled(m, k);
    for (int i = 0; i < 50; ++i)
        v = glsl::abs(times(mk, v) / glsl::dot(v, v) * 0.5 - 0.5) * 2.0 - 1.0;
    return glsl::sin(v) * 0.6 + 0.5;
}

// dc_apollonian: seed, time, then the five base parameters.
Vec2 dcApollonian(const VariationArgs& v) {
    const double time = v.p[1];
    return glsl::directColourShaderOnWideSquare(v, v.p + 2,
                                                [time](vec2 uv) { return apollonianColour(uv, time); });
}

// glsl_apollonian: Density Pixels, seed, time, Gradient.
Vec2 glslApollonian(const VariationArgs& v) {
    const double columns = glslColumns(v.p[0]), time = v.p[2];
    return glsl::glslShader(v, columns, kGlslRows, glslGradient(v.p[3]), [&](double i, double j) {
        return apollonianColour(pixelOnWideSquare(i, j, columns), time);
    });
}

// ---------------------------------------------------------------------------------------------------
// The rows. A dc_ row ends with DC_BaseFunc's five parameters; older files write "z_scale" and
// "z_offset" for scale_z and offset_z, and capitalised or longer names for some of the shader's own.

// clang-format off
#define QM_DC_BASE_PARAMS(prefix)                                                                            \
    {prefix "_ColorOnly", 0}, {prefix "_Gradient", 0}, {prefix "_scale_z", 0, prefix "_z_scale"},            \
    {prefix "_offset_z", 0, prefix "_z_offset"}, {prefix "_reset_z", 1}
// clang-format on

constexpr VariationParam kDcAcrilicParams[] = {{"dc_acrilic_seed", 10000, "dc_acrilic_Seed"},
                                               {"dc_acrilic_time", 0},
                                               {"dc_acrilic_zoom", 0.7},
                                               {"dc_acrilic_steps", 10, "dc_acrilic_Steps"},
                                               {"dc_acrilic_p1", 12},
                                               {"dc_acrilic_p2", 12},
                                               {"dc_acrilic_p3", 12},
                                               {"dc_acrilic_p4", 12},
                                               {"dc_acrilic_p5", 75},
                                               {"dc_acrilic_p6", 75},
                                               {"dc_acrilic_redf", 1, "dc_acrilic_Red Fac."},
                                               {"dc_acrilic_greenf", 1, "dc_acrilic_Green Fac."},
                                               {"dc_acrilic_bluef", 1, "dc_acrilic_Blue Fac."},
                                               QM_DC_BASE_PARAMS("dc_acrilic")};
constexpr VariationParam kGlslAcrilicParams[] = {{"glsl_acrilic_Density Pixels", 1000000},
                                                 {"glsl_acrilic_Seed", 10000},
                                                 {"glsl_acrilic_time", 0},
                                                 {"glsl_acrilic_Steps", 10},
                                                 {"glsl_acrilic_p1", 12},
                                                 {"glsl_acrilic_p2", 12},
                                                 {"glsl_acrilic_p3", 12},
                                                 {"glsl_acrilic_p4", 12},
                                                 {"glsl_acrilic_p5", 75},
                                                 {"glsl_acrilic_p6", 75},
                                                 {"glsl_acrilic_Red Fac.", 1},
                                                 {"glsl_acrilic_Green Fac.", 1},
                                                 {"glsl_acrilic_Blue Fac.", 1},
                                                 {"glsl_acrilic_Gradient", 0}};

constexpr VariationParam kDcApollonianParams[] = {
    {"dc_apollonian_seed", 10000}, {"dc_apollonian_time", 0}, QM_DC_BASE_PARAMS("dc_apollonian")};
constexpr VariationParam kGlslApollonianParams[] = {{"glsl_apollonian_Density Pixels", 1000000},
                                                    {"glsl_apollonian_seed", 10000},
                                                    {"glsl_apollonian_time", 0},
                                                    {"glsl_apollonian_Gradient", 0}};

#undef QM_DC_BASE_PARAMS

using V = VariationId;
const VariationRow kRows[] = {
    {directColourRow(V::DcAcrilic, "dc_acrilic", kDcAcrilicParams), dcAcrilic},
    {directColourRow(V::GlslAcrilic, "glsl_acrilic", kGlslAcrilicParams), glslAcrilic},
    {directColourRow(V::DcApollonian, "dc_apollonian", kDcApollonianParams), dcApollonian},
    {directColourRow(V::GlslApollonian, "glsl_apollonian", kGlslApollonianParams), glslApollonian},
};

} // namespace

std::span<const VariationRow> jwildfireShaderVariationsA() {
    return kRows;
}

} // namespace qm::flame
