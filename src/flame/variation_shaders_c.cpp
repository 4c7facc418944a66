// JWildfire's dc_ shader variations of Jesus Sosa, third family: each the colour function (getRGBColor)
// of its src/org/jwildfire/create/tina/variation/DC_*Func.java on the shader kit's DC_BaseFunc, or on
// the square or disc its class draws itself where it overrides transform. Parameter names and defaults
// are JWildfire's; each parameter is limited (Tools.limitValue) and cast to int where the Java's
// setParameter does so, here where the formula reads it.
//
// Their "seed" parameters only restart a java.util.Random the shaders never draw from and set the
// time from the clock; the file's own "time" follows them and is the one used.

#include "flame/shader_kit.h"

namespace qm::flame {
namespace {

using namespace glsl;

// Tools.limitValue: v brought into [lo, hi]; NaN stays NaN (and a Java int cast of it is 0).
double limited(double v, double lo, double hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// ---------------------------------------------------------------------------------------------------
// dc_fingerprint: rings bent by fifty vortices whose centres a hash chain draws from the time.

vec2 fingerprintHash(vec2 p) {
    p = vec2(dot(p, vec2(63.31, 127.63)), dot(p, vec2(395.467, 213.799)));
    return fract(sin(p) * 43141.59265) * 2.0 - 1.0;
}

// Parameters: zoom, seed, time, width.
vec3 fingerprintColour(const double* q, vec2 at) {
    const double zoom = limited(q[0], 1.0, 100.0), time = q[2], width = limited(q[3], 0.0, 1.0);
    vec2 uv = at * zoom;
    const double bounds = smoothstep(9., 10., length(uv * vec2(0.7, 0.5)));
    double a = 0.;
    vec2 h(std::floor(7. * time), 0.);
    for (int i = 0; i < 50; ++i) {
        const double turn = sign(h.x); // the sign of the centre before, 0 for the first at time 0
        h = fingerprintHash(h) * vec2(15., 20.);
        a += turn * approximateAtan2(uv.x - h.x, uv.y - h.y);
    }
    uv = uv + abs(fingerprintHash(h));
    a += approximateAtan2(uv.y, uv.x);
    const double pressure = (1. - bounds) * width;
    const double smoothing = min(0.3, pressure);
    const double rings = length(uv) + 0.319 * a;
    const double m = mod(rings, 2.);
    return vec3((1. - smoothstep(2. - smoothing, 2., m)) * smoothstep(pressure, pressure + smoothing, m));
}

Vec2 dcFingerprint(const VariationArgs& a) {
    return directColourShader(a, a.p + 4, [&a](vec2 at) { return fingerprintColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_fractcolor: the colour of the point after a fold of inversions, its components swapped each step.

// JWildfire runs any count its file gives; past this many steps the count is taken as this, so that a
// point costs a bounded time whatever the file says (files use tens).
constexpr double kFractColourMostIterations = 1000;

// Parameters: randomize, time, xpar, ypar, iters, zoom.
vec3 fractColour(const double* q, vec2 at) {
    const double time = q[1], xPar = limited(q[2], 0., 1.), yPar = limited(q[3], 0., 1.);
    const double iterations = std::min(javaInt(q[4]), kFractColourMostIterations);
    const double zoom = q[5];
    const vec2 u(at.x * zoom, at.y * zoom);
    const double blue = 1.5 - xPar + .04 * std::sin(time);
    vec3 o(u.x, u.y, blue);
    for (double i = 0; i < iterations; ++i) {
        const vec3 folded = abs(o / dot(o, o) - vec3(1, 1, yPar * .3)) * vec3(1.3, 1, .777);
        o = vec3(folded.x, folded.z, folded.y);
    }
    return o;
}

Vec2 dcFractcolor(const VariationArgs& a) {
    return directColourShader(a, a.p + 6, [&a](vec2 at) { return fractColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_gabornoise: the colour wheel turned by the angles to a hundred hashed centres, mirrored in x.

vec3 gaborHash(double p) {
    return fract(sin(vec3(63.31, 395.467, 1) * p) * 43141.59265) * 2. - 1.;
}

// Parameters: seed, time, zoom.
vec3 gaborNoiseColour(const double* q, vec2 at) {
    const double time = q[1], zoom = limited(q[2], 1.0, 100.0);
    const vec2 v = at * zoom;
    const vec2 u = vec2(std::fabs(v.x), v.y) * 45.0;
    double a = 0.;
    for (int i = 0; i < 100; ++i) {
        const vec3 h = gaborHash(double(i)) * 30.;
        const double turn = std::cos(h.z / 1e2 * time);
        const vec2 centre = vec2(h.x, h.y) * mat2{0 + turn, 33 + turn, 11 + turn, 0 + turn};
        a += approximateAtan2(u.x - centre.x, u.y - centre.y);
    }
    return cos(vec3(0, 23, 21) + a) * 0.6 + 0.6;
}

Vec2 dcGabornoise(const VariationArgs& a) {
    return directColourShader(a, a.p + 3, [&a](vec2 at) { return gaborNoiseColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_glypho: three rings of ten soft discs, the rings turning opposite ways with the time, banded.

// Parameters: zoom, seed, time, f1, f2, f3.
vec3 glyphoColour(const double* q, vec2 at) {
    const double zoom = limited(q[0], 0.1, 50.0), time = q[2], f1 = q[3], f2 = q[4], f3 = q[5];
    const vec2 uv = at * zoom;
    double m = 0.;
    const double stp = kPi / 5.;
    double odd = -1.;
    // The Java's own double counters, summed as it sums them: 3 rings of 10 discs.
    for (double n = 1.; n < 2.5; n += 0.5) {
        odd *= -1.;
        const double t = time * odd * .3;
        for (double i = 0.0001; i < 2. * kPi; i += stp) {
            const double angle = i + n * stp * .5 + t;
            const vec2 uvi = uv * n + vec2(std::cos(angle) * .4, std::sin(angle) * .4);
            m += smoothstep(f1 * n, .0, length(uvi)) * f3;
        }
    }
    return vec3(1. * step(f2, fract(m * f3)));
}

Vec2 dcGlypho(const VariationArgs& a) {
    return directColourShader(a, a.p + 6, [&a](vec2 at) { return glyphoColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------

// DC_BaseFunc's five parameters after a row's own (older files write z_scale and z_offset).
// clang-format off
#define QM_DC_BASE_PARAMS(name)                                                                              \
    {name "_ColorOnly", 0}, {name "_Gradient", 0}, {name "_scale_z", 0, name "_z_scale"},                   \
    {name "_offset_z", 0, name "_z_offset"}, {name "_reset_z", 1}
// clang-format on

constexpr VariationParam kDcFingerprintParams[] = {{"dc_fingerprint_zoom", 50.0},
                                                   {"dc_fingerprint_seed", 10000},
                                                   {"dc_fingerprint_time", 0.0},
                                                   {"dc_fingerprint_width", 0.8},
                                                   QM_DC_BASE_PARAMS("dc_fingerprint")};
constexpr VariationParam kDcFractcolorParams[] = {
    {"dc_fractcolor_randomize", 0},    {"dc_fractcolor_time", 0.0}, {"dc_fractcolor_xpar", 0.5},
    {"dc_fractcolor_ypar", 0.5},       {"dc_fractcolor_iters", 88}, {"dc_fractcolor_zoom", 1.0},
    QM_DC_BASE_PARAMS("dc_fractcolor")};
constexpr VariationParam kDcGabornoiseParams[] = {{"dc_gabornoise_seed", 10000},
                                                  {"dc_gabornoise_time", 0.0},
                                                  {"dc_gabornoise_zoom", 20.0},
                                                  QM_DC_BASE_PARAMS("dc_gabornoise")};
constexpr VariationParam kDcGlyphoParams[] = {{"dc_glypho_zoom", 7.0},       {"dc_glypho_seed", 10000},
                                              {"dc_glypho_time", 0.0},       {"dc_glypho_f1", 0.115},
                                              {"dc_glypho_f2", 0.75},        {"dc_glypho_f3", 1.5},
                                              QM_DC_BASE_PARAMS("dc_glypho")};

#undef QM_DC_BASE_PARAMS

using V = VariationId;
const VariationRow kRows[] = {
    {directColourRow(V::DcFingerprint, "dc_fingerprint", kDcFingerprintParams), dcFingerprint},
    {directColourRow(V::DcFractcolor, "dc_fractcolor", kDcFractcolorParams), dcFractcolor},
    {directColourRow(V::DcGabornoise, "dc_gabornoise", kDcGabornoiseParams), dcGabornoise},
    {directColourRow(V::DcGlypho, "dc_glypho", kDcGlyphoParams), dcGlypho},
};

} // namespace

std::span<const VariationRow> jwildfireShaderVariationsC() {
    return kRows;
}

} // namespace qm::flame
