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

// A 3×3 matrix as js.glsl.mat3 holds it: aRC is row R, column C, listed column by column as mat3's
// constructor takes them.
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
// circlesblue: `bubbles` soft discs rising through the square, blue to green, each pulsing with time.

struct CirclesBluePattern {
    double time, radius, bubbles;
};

CirclesBluePattern circlesBluePattern(double time, double radius, double bubbles) {
    return {glsl::limitValue(time, 1.0, 1000.0), glsl::limitValue(radius, 0.0, 1.0),
            javaInt(glsl::limitValue(bubbles, 1, 100))};
}

vec3 circlesBlueColour(vec2 uv, const CirclesBluePattern& s) {
    vec3 colour(0.0);
    for (int i = 0; i < s.bubbles; ++i) {
        const double pha = std::tan(double(i) * 6. + 1.0) * 0.5 + 0.5;
        const double siz = std::pow(std::cos(double(i) * 2.4 + 5.0) * 0.5 + 0.5, 4.0);
        const double pox = std::cos(double(i) * 3.55 + 4.1);
        const double rad = s.radius + std::sin(double(i)) * 0.12 + 0.08;
        const vec2 pos(pox + std::sin(s.time / 15. + pha + siz),
                       -1.0 - rad +
                           (2.0 + 2.0 * rad) * glsl::mod(pha + 0.1 * (s.time / 5.) * (0.2 + 0.8 * siz), 1.0));
        const double dis = glsl::length(uv - pos);
        const vec3 col = glsl::mix(vec3(0.1, 0.2, 0.8), vec3(0.2, 0.8, 0.6),
                                   0.5 + 0.5 * std::sin(double(i) * std::sin(s.time * pox * 0.03) + 1.9));
        colour =
            colour + col * (1. - glsl::smoothstep(rad * (0.65 + 0.20 * std::sin(pox * s.time)), rad, dis)) *
                         (1.0 - std::cos(pox * s.time));
    }
    return colour * 0.3;
}

// dc_circlesblue: seed, time, zoom, radius, bubles, then the five base parameters.
Vec2 dcCirclesBlue(const VariationArgs& v) {
    const CirclesBluePattern pattern = circlesBluePattern(v.p[1], v.p[3], v.p[4]);
    const double zoom = glsl::limitValue(v.p[2], 0.01, 100.0);
    return glsl::directColourShaderOnWideSquare(
        v, v.p + 5, [&](vec2 uv) { return circlesBlueColour(uv * zoom, pattern); });
}

// glsl_circlesblue: Density Pixels, Seed, time, Radiusy, Bubles, Gradient.
Vec2 glslCirclesBlue(const VariationArgs& v) {
    const CirclesBluePattern pattern = circlesBluePattern(v.p[2], v.p[3], v.p[4]);
    const double columns = glslColumns(v.p[0]);
    return glsl::glslShaderByRedShare(v, columns, kGlslRows, glslGradient(v.p[5]), [&](double i, double j) {
        return circlesBlueColour(pixelOnWideSquare(i, j, columns), pattern);
    });
}

// ---------------------------------------------------------------------------------------------------
// circuits (Kali's "circuits"): the plane turned and folded eleven times by z ← |z| / clamp(z·z) − t, the
// orbit's nearest approach to lines and rings drawn as glowing traces, the last of up to 24 samples
// of a pixel's neighbourhood kept.
//
// JWildfire sums the traces' glow into a field of the variation that it never resets, so that each
// point's brightness carries part of the point before it (and of the thread that drew it). Here each
// point starts the sum afresh, so that a point's colour is its own: the glow only the point itself
// gives, divided by floor(loops) as JWildfire divides it.

struct CircuitsPattern {
    double time, rate, intensity, focus, pulse, loops, zoom;
};

vec3 circuitsTrace(vec2 z, double t, const CircuitsPattern& s, double& glow) {
    double m = 0.0, ot = 1000.0, ot2 = 1000.0;
    double k = std::floor(s.loops / 4.0 + std::floor(5.0 * s.zoom));
    for (int i = 0; i < 11; ++i) {
        z = glsl::abs(z) / glsl::clamp(glsl::dot(z, z), 0.1, 0.5) - t;
        const double l = glsl::length(z);
        const double o = glsl::min(glsl::max(std::fabs(glsl::min(z.x, z.y)), -l + 0.25), std::fabs(l - 0.25));
        ot = glsl::min(ot, o);
        ot2 = glsl::min(l * 0.1, ot2);
        m = glsl::max(m, double(i) * (1.0 - std::fabs(glsl::sign(ot - o))));
        if (k <= 0.0) break;
        k -= 1.0;
    }
    m += 1.0;
    const double w = (s.intensity * s.zoom) * m;
    const double circ = std::pow(glsl::max(0.0, w - ot2) / w, 6.0);
    glow += glsl::max(std::pow(glsl::max(0.0, w - ot) / w, 0.25), circ);
    const vec3 hue = glsl::normalize(vec3(0.1) + vec3(0.45, 0.75, m * 0.1));
    const vec3 shade(0.4 + glsl::mod(m / 9.0 - t * s.pulse + ot2 * 2.0, 1.));
    return hue * shade + vec3(1.0, 0.7, 0.3) * (circ * (10.0 - m) * 3.0);
}

// `pixelStep` is half a pixel of the picture's square: 0.5 / 1000 for dc_, 0.5 / columns for glsl_.
vec3 circuitsColour(vec2 pos, const CircuitsPattern& s, double pixelStep) {
    double n = s.time * 0.01 * s.rate, turn = 2.0 * s.rate;
    if (n > 6.0 * s.rate) n -= 8.0 * s.rate;
    if (n < 4.0 * s.rate) {
        turn += n;
    } else {
        turn = 8.0 * s.rate - n;
    }
    const double shrink = 1.05 - s.zoom;
    double sph = glsl::length(pos) * 0.1;
    sph = std::sqrt(1.0 - sph * sph) * 2.0;
    const double a = turn * kPi, b = a + turn, c = std::cos(a) + std::sin(b);
    vec2 uv = pos;
    uv = {std::cos(b) * uv.x + std::sin(b) * uv.y, uv.x * -std::sin(b) + uv.y * std::cos(b)};
    uv = {std::cos(a) * uv.x + -std::sin(a) * uv.y, uv.x * std::sin(a) + uv.y * std::cos(a)};
    uv = (uv - vec2(std::sin(c), std::cos(c)) / kPi) * shrink;
    const double pix = pixelStep * shrink / sph;
    const double dof = (s.zoom * s.focus) + (turn * 0.25);
    double glow = 0.0, samplesLeft = std::floor(s.loops);
    vec3 colour;
    for (int aa = 0; aa < 24; ++aa) {
        const vec2 offset = glsl::floor(vec2(double(aa) / 6.0, glsl::mod(double(aa), 6.0)));
        colour = circuitsTrace(uv + offset * pix * dof, turn, s, glow);
        if (samplesLeft <= 0.0) break;
        samplesLeft -= 1.0;
    }
    glow /= std::floor(s.loops);
    colour = colour / std::floor(s.loops);
    return glsl::mix(vec3(0.15), colour, glow) * (1.0 - glsl::length(pos)) * vec3(1.2, 1.1, 1.0);
}

// dc_circuits: Seed, time, rate, intensity, focus, pulse, glow, loops, zoom, then the base parameters.
// glow set only the glow sum's starting value in JWildfire, from its default: it changes nothing.
Vec2 dcCircuits(const VariationArgs& v) {
    const CircuitsPattern pattern{v.p[1], v.p[2], v.p[3], v.p[4], v.p[5], v.p[7], v.p[8]};
    return glsl::directColourShaderOnWideSquare(
        v, v.p + 9, [&](vec2 uv) { return circuitsColour(uv, pattern, 0.5 / 1000.0); });
}

// glsl_circuits: Density Pixels, time, rate, intensity, focus, pulse, glow, loops, zoom, Gradient.
Vec2 glslCircuits(const VariationArgs& v) {
    const CircuitsPattern pattern{v.p[1], v.p[2], v.p[3], v.p[4], v.p[5], v.p[7], v.p[8]};
    const double columns = glslColumns(v.p[0]);
    return glsl::glslShader(v, columns, kGlslRows, glslGradient(v.p[9]), [&](double i, double j) {
        return circuitsColour(pixelOnSquare(i, j, columns), pattern, 0.5 / columns);
    });
}

// ---------------------------------------------------------------------------------------------------
// fractaldots: the square turned and zoomed, then mirrored, shifted and turned up to `maxiterations`
// times (at most iterations + 2), white where it lands inside a small disc.

struct FractalDotsPattern {
    double iterations, maxIterations, complexity, pattern, spacing, rotate1, rotate2, zoom;
};

// The disc's radius: JWildfire's field, taken once from the defaults of dotsize and maxiterations
// (400 / (3 · 2^10)); setting either parameter never changes it.
constexpr double kFractalDotsRadius = 400.0 / (3.0 * 1024.0);

vec2 turned(vec2 uv, double a) {
    return {uv.x * std::cos(a) - uv.y * std::sin(a), uv.y * std::cos(a) + uv.x * std::sin(a)};
}

vec3 fractalDotsColour(vec2 uv, const FractalDotsPattern& s) {
    uv = turned(uv, s.rotate1) * s.zoom;
    double spacing = s.spacing;
    const double iterations = javaInt(glsl::limitValue(s.iterations, 1, 100));
    for (int i = 0; i < s.maxIterations; ++i) {
        uv = glsl::abs(uv) - spacing;
        uv = uv - s.complexity;
        uv = turned(uv, s.rotate2);
        spacing = spacing / s.pattern;
        if (iterations < i) break;
    }
    return vec3(glsl::length(uv) > kFractalDotsRadius ? 0.0 : 1.0);
}

// dc_fractaldots: iterations, dotsize, maxiterations, complexity, pattern, spacing, rotate1, rotate2,
// zoom, then the five base parameters.
Vec2 dcFractalDots(const VariationArgs& v) {
    const FractalDotsPattern pattern{v.p[0], v.p[2], v.p[3], v.p[4], v.p[5], v.p[6], v.p[7], v.p[8]};
    return glsl::directColourShaderOnWideSquare(v, v.p + 9,
                                                [&](vec2 uv) { return fractalDotsColour(uv, pattern); });
}

// glsl_fractaldots: Density Pixels, then the same nine as dc_fractaldots, Gradient.
Vec2 glslFractalDots(const VariationArgs& v) {
    const FractalDotsPattern pattern{v.p[1], v.p[3], v.p[4], v.p[5], v.p[6], v.p[7], v.p[8], v.p[9]};
    const double columns = glslColumns(v.p[0]);
    return glsl::glslShader(v, columns, kGlslRows, glslGradient(v.p[10]), [&](double i, double j) {
        return fractalDotsColour(pixelOnSquare(i, j, columns), pattern);
    });
}

// ---------------------------------------------------------------------------------------------------
// grid3D (kabuto's raymarching experiment): a ray from the eye through the point marched 30 steps
// through a grid of folded cells, grey by how near it passes to their walls.

vec3 gridCellDistances(vec3 p) {
    p = p * 0.1;
    double f = .1;
    for (int i = 0; i < 3; ++i) {
        p = {p.y, p.z, p.x};
        p = glsl::abs(glsl::fract(p) - 0.5) * 2.0;
        f *= 2.0;
    }
    p = p * p;
    return glsl::sqrt(p + vec3(p.y, p.z, p.x)) / f - .05;
}

vec3 grid3DColour(vec2 p, double time) {
    constexpr int kSteps = 30;
    vec3 dir = glsl::normalize(vec3(p.x, p.y, 1.));
    const double a = time * 0.021;
    vec3 pos(0.0, time * 0.1, 0.0);
    dir = times(dir, Matrix3{1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)});
    dir = times(dir, Matrix3{std::cos(a), 0, -std::sin(a), 0, 1, 0, std::sin(a), 0, std::cos(a)});
    vec3 nearness(0.0);
    for (int i = 0; i < kSteps; ++i) {
        const vec3 f2 = gridCellDistances(pos);
        const double f = glsl::min(glsl::min(f2.x, f2.y), f2.z);
        pos = pos + dir * f;
        nearness = nearness + vec3(double(kSteps - i)) / (f2 + 0.1);
    }
    const vec3 c = vec3(1.0) - vec3(1.0) / (vec3(1.0) + nearness * (.09 / double(kSteps * kSteps)));
    return vec3(c.x + c.y + c.z);
}

// dc_grid3D: zoom, Seed, time, then the five base parameters.
Vec2 dcGrid3D(const VariationArgs& v) {
    const double zoom = glsl::limitValue(v.p[0], 0.01, 1000.0), time = glsl::limitValue(v.p[2], 1.0, 1000.0);
    return glsl::directColourShaderOnWideSquare(v, v.p + 3,
                                                [&](vec2 uv) { return grid3DColour(uv * zoom, time); });
}

// glsl_grid3D: Density Pixels, Seed, time; it has no Gradient and always gives the direct colour.
Vec2 glslGrid3D(const VariationArgs& v) {
    const double columns = glslColumns(v.p[0]), time = glsl::limitValue(v.p[2], 1.0, 1000.0);
    return glsl::glslShader(v, columns, kGlslRows, 0.0, [&](double i, double j) {
        return grid3DColour(pixelOnSquare(i, j, columns), time);
    });
}

// ---------------------------------------------------------------------------------------------------
// hoshi: the plane folded into a tile, then folded, scaled, shifted and turned `steps` times; the hue
// from the angle it ends at (by G's approximate atan2), bands of it, the brightness from its distance.

struct HoshiPattern {
    double time, steps, scale, translate;
};

HoshiPattern hoshiPattern(double time, double steps, double scale, double translate) {
    return {time, javaInt(glsl::limitValue(steps, 1, 60)), glsl::limitValue(scale, 1., 5.0),
            glsl::limitValue(translate, 0., 5.0)};
}

vec3 hoshiHsv(double h, double s, double v) {
    vec3 t = glsl::fract((vec3(3., 2., 1.) + h) / 3.0) * 6.0 - 3.0;
    t = glsl::clamp(glsl::abs(t) - 1.0, 0., 1.);
    return glsl::mix(vec3(3.1), t, s) * v;
}

vec3 hoshiColour(vec2 p, const HoshiPattern& s) {
    p = p * 0.182;
    const double x = p.y;
    p = glsl::abs(glsl::mod(p, 4.0) - 2.0);
    const vec2 fold(-0.5, -0.5);
    for (int i = int(s.steps); i > 0; --i) {
        p = glsl::abs(p - fold) + fold;
        p = p * s.scale - s.translate;
        p = turned(p, 3.14159 / (0.10 + std::sin(s.time * 0.0005 + double(i) * 0.5000001) * 0.4999 + 0.5 +
                                 (10. / s.time) + std::sin(s.time) / 100.));
    }
    const double angle = x * x + glsl::roughAtan2(p.y, p.x) + s.time * 0.02;
    double h = std::floor(angle * 4.0) / 8.0 + 1.107;
    h += glsl::smoothstep(-0.1, 0.8, glsl::mod(angle * 2.0 / 5.0, 1.0 / 4.0) * 900.0) / 0.010 - 0.5;
    return hoshiHsv(h, 1.0, glsl::smoothstep(-3.0, 3.0, glsl::length(p) * 1.0));
}

// dc_hoshi: seed, time, steps, scale, translate, then the five base parameters.
Vec2 dcHoshi(const VariationArgs& v) {
    const HoshiPattern pattern = hoshiPattern(v.p[1], v.p[2], v.p[3], v.p[4]);
    return glsl::directColourShaderOnWideSquare(v, v.p + 5,
                                                [&](vec2 uv) { return hoshiColour(uv, pattern); });
}

// glsl_hoshi: Density Pixels, Seed, time, Steps, Scale, Translate, Gradient. It places the pixel by its
// corner (2i / columns − 1), not its centre.
Vec2 glslHoshi(const VariationArgs& v) {
    const HoshiPattern pattern = hoshiPattern(v.p[2], v.p[3], v.p[4], v.p[5]);
    const double columns = glslColumns(v.p[0]);
    return glsl::glslShader(v, columns, kGlslRows, glslGradient(v.p[6]), [&](double i, double j) {
        return hoshiColour({2.0 * i / columns - 1.0, 2.0 * j / kGlslRows - 1.0}, pattern);
    });
}

// ---------------------------------------------------------------------------------------------------
// hyperbolictile: the unit disc tiled by reflections in two lines through its centre and one circle
// (lines and circle as polar pairs, radius ≥ 100 meaning a line), a point black or white by whether
// an even or odd number of line reflections brings it into the wedge between π/2 and 3π/4. Angles are
// G's approximate atan2, as JWildfire draws them.

vec2 toCartesian(vec2 polar) {
    return {polar.x * std::cos(polar.y), polar.x * std::sin(polar.y)};
}

vec2 toPolar(vec2 c) {
    return {std::sqrt(c.x * c.x + c.y * c.y), glsl::roughAtan2(c.y, c.x)};
}

vec2 mirrored(vec2 line, vec2 point) {
    if (line.x < 100.0) {
        const vec2 centre = toCartesian(line), cart = toCartesian(point);
        const double dx = cart.x - centre.x, dy = cart.y - centre.y;
        const double rr = (line.x * line.x - 1.0) / (dx * dx + dy * dy);
        return toPolar(centre + vec2(dx * rr, dy * rr));
    }
    return {point.x, -point.y + 2.0 * line.y + kPi};
}

bool inFundamentalWedge(double angle) {
    return angle >= kPi / 2.0 && angle < kPi * 0.75;
}

vec3 hyperbolicTileColour(vec2 position) {
    const vec2 line1(1000.0, 0.0), line2(1000.0, kPi / 8.0),
        circle(std::sqrt(std::sqrt(2.0) + 1.0), kPi / 2.0);
    vec2 p = toPolar(position);
    if (p.x > 1.0) return vec3(0.0);
    double reflections = 0;
    for (int i = 0; i < 7; ++i) {
        bool reflecting = true;
        for (int j = 1; j < 8; ++j) {
            if (!reflecting || inFundamentalWedge(p.y)) {
                reflecting = false;
            } else {
                reflections += 1;
                p = mirrored(line2, mirrored(line1, p));
            }
        }
        p = mirrored(circle, p);
        if (inFundamentalWedge(p.y)) break;
    }
    return vec3(glsl::mod(reflections, 2.0));
}

// dc_hyperbolictile: zoom, then the five base parameters.
Vec2 dcHyperbolicTile(const VariationArgs& v) {
    const double zoom = glsl::limitValue(v.p[0], 0.01, 50.0);
    return glsl::directColourShaderOnWideSquare(v, v.p + 1,
                                                [zoom](vec2 uv) { return hyperbolicTileColour(uv * zoom); });
}

// glsl_hyperbolictile: Density Pixels, Gradient.
Vec2 glslHyperbolicTile(const VariationArgs& v) {
    const double columns = glslColumns(v.p[0]);
    return glsl::glslShaderByRedShare(v, columns, kGlslRows, glslGradient(v.p[1]), [&](double i, double j) {
        return hyperbolicTileColour(pixelOnWideSquare(i, j, columns));
    });
}

// ---------------------------------------------------------------------------------------------------
// kaleidocomplex: the point's |x|, |y| iterated up to iMax + 1 times by z ← (|z · (1 + i)| + r − 10.5) ·
// (sin t + i cos t), r alternating sign, each channel summing how near z passes to a hyperbola until
// a part of z falls below 0.51 (which then sets the colour) or z escapes.

struct KaleidoComplexPattern {
    double time, iterations, colourScale, redFactor, greenFactor, blueFactor;
};

KaleidoComplexPattern kaleidoComplexPattern(const double* p) { // time, iMax, color, the three factors
    const auto factor = [](double v) { return glsl::limitValue(v, 0.0, 5.0); };
    return {p[0], javaInt(glsl::limitValue(p[1], 1, 50)), p[2], factor(p[3]), factor(p[4]), factor(p[5])};
}

vec2 complexTimes(vec2 a, vec2 b) {
    return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
}

vec3 kaleidoComplexColour(vec2 uv, const KaleidoComplexPattern& s) {
    const double fc = s.colourScale;
    vec2 z(std::fabs(uv.x) / 0.125, std::fabs(uv.y) / 0.125);
    double zz = 0.0, zw = 0.0; // z's third and fourth components
    vec3 col(0.0);
    double ii = -1, r = 1.;
    for (int i = -1; i < s.iterations; ++i) {
        r *= -1.;
        ii += 1;
        z = complexTimes(z, {1., 1.});
        z = glsl::abs(z) + (r - 10.5);
        z = complexTimes(z, {std::sin(s.time), std::cos(s.time)});
        zz = fc * (z.x * zz - z.y * zw);
        zw = fc * (z.y * zz - z.x * zw);
        const double distXY = glsl::dot(z, z), distZW = zz * zz + zw * zw;
        if (ii > 0. && (std::sqrt(z.x * z.x) < .51 || std::sqrt(z.y * z.y) < .51)) {
            col = {std::exp(-std::fabs(z.x * z.x * z.y)), std::exp(-std::fabs(z.y * z.x * z.y)),
                   std::exp(-std::fabs(glsl::min(z.x, z.y)))};
            break;
        }
        col.x += fc * std::exp(-std::fabs(-z.x / ii + ii / z.x));
        col.y += fc * std::exp(-std::fabs(-z.y / ii + ii / z.y));
        col.z += fc * std::exp(-std::fabs((-z.x - z.y) / ii + ii / (z.x + z.y)));
        if (distXY > 10000000.0 || distZW > 100000000000.0) break;
    }
    return {std::cos(col.x * s.redFactor), std::cos(col.y * s.greenFactor), std::cos(col.z * s.blueFactor)};
}

// dc_kaleidocomplex: seed, time, iMax, color, redF, greenF, blueF, then the five base parameters; it
// keeps DC_BaseFunc's drawn point on [−0.5, 0.5)².
Vec2 dcKaleidoComplex(const VariationArgs& v) {
    const KaleidoComplexPattern pattern = kaleidoComplexPattern(v.p + 1);
    return glsl::directColourShader(v, v.p + 7, [&](vec2 uv) { return kaleidoComplexColour(uv, pattern); });
}

// glsl_kaleidocomplex: Density Pixels, Seed, time, iMax, Color, the three factors, Gradient.
Vec2 glslKaleidoComplex(const VariationArgs& v) {
    const KaleidoComplexPattern pattern = kaleidoComplexPattern(v.p + 2);
    const double columns = glslColumns(v.p[0]);
    return glsl::glslShaderByRedShare(v, columns, kGlslRows, glslGradient(v.p[8]), [&](double i, double j) {
        return kaleidoComplexColour(pixelOnSquare(i, j, columns), pattern);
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

constexpr VariationParam kDcCirclesBlueParams[] = {{"dc_circlesblue_seed", 10000, "dc_circlesblue_Seed"},
                                                   {"dc_circlesblue_time", 1},
                                                   {"dc_circlesblue_zoom", 1},
                                                   {"dc_circlesblue_radius", 0.04, "dc_circlesblue_Radius"},
                                                   {"dc_circlesblue_bubles", 40, "dc_circlesblue_Bubles"},
                                                   QM_DC_BASE_PARAMS("dc_circlesblue")};
constexpr VariationParam kGlslCirclesBlueParams[] = {{"glsl_circlesblue_Density Pixels", 1000000},
                                                     {"glsl_circlesblue_Seed", 10000},
                                                     {"glsl_circlesblue_time", 1},
                                                     {"glsl_circlesblue_Radiusy", 0.04},
                                                     {"glsl_circlesblue_Bubles", 40},
                                                     {"glsl_circlesblue_Gradient", 0}};

constexpr VariationParam kDcCircuitsParams[] = {
    {"dc_circuits_Seed", 1000000},   {"dc_circuits_time", 0},    {"dc_circuits_rate", 0.8},
    {"dc_circuits_intensity", 0.9},  {"dc_circuits_focus", 1.5}, {"dc_circuits_pulse", 10},
    {"dc_circuits_glow", 2},         {"dc_circuits_loops", 15},  {"dc_circuits_zoom", 1},
    QM_DC_BASE_PARAMS("dc_circuits")};
constexpr VariationParam kGlslCircuitsParams[] = {{"glsl_circuits_Density Pixels", 1000000},
                                                  {"glsl_circuits_time", 0},
                                                  {"glsl_circuits_rate", 0.8},
                                                  {"glsl_circuits_intensity", 0.9},
                                                  {"glsl_circuits_focus", 1.5},
                                                  {"glsl_circuits_pulse", 10},
                                                  {"glsl_circuits_glow", 2},
                                                  {"glsl_circuits_loops", 15},
                                                  {"glsl_circuits_zoom", 1},
                                                  {"glsl_circuits_Gradient", 0}};

constexpr VariationParam kDcFractalDotsParams[] = {
    {"dc_fractaldots_iterations", 9},
    {"dc_fractaldots_dotsize", 400, "dc_fractaldots_DotSize"},
    {"dc_fractaldots_maxiterations", 10, "dc_fractaldots_MaxIterations"},
    {"dc_fractaldots_complexity", 0.001245675},
    {"dc_fractaldots_pattern", 2.5},
    {"dc_fractaldots_spacing", 12},
    {"dc_fractaldots_rotate1", 1.5},
    {"dc_fractaldots_rotate2", 64},
    {"dc_fractaldots_zoom", 64},
    QM_DC_BASE_PARAMS("dc_fractaldots")};
constexpr VariationParam kGlslFractalDotsParams[] = {{"glsl_fractaldots_Density Pixels", 1000000},
                                                     {"glsl_fractaldots_iterations", 9},
                                                     {"glsl_fractaldots_DotSize", 400},
                                                     {"glsl_fractaldots_MaxIterations", 10},
                                                     {"glsl_fractaldots_complexity", 0.001245675},
                                                     {"glsl_fractaldots_pattern", 2.5},
                                                     {"glsl_fractaldots_spacing", 12},
                                                     {"glsl_fractaldots_rotate1", 1.5},
                                                     {"glsl_fractaldots_rotate2", 64},
                                                     {"glsl_fractaldots_zoom", 64},
                                                     {"glsl_fractaldots_Gradient", 0}};

constexpr VariationParam kDcGrid3DParams[] = {{"dc_grid3D_zoom", 1},
                                              {"dc_grid3D_Seed", 10000},
                                              {"dc_grid3D_time", 200},
                                              QM_DC_BASE_PARAMS("dc_grid3D")};
constexpr VariationParam kGlslGrid3DParams[] = {
    {"glsl_grid3D_Density Pixels", 1000000}, {"glsl_grid3D_Seed", 10000}, {"glsl_grid3D_time", 200}};

constexpr VariationParam kDcHoshiParams[] = {
    {"dc_hoshi_seed", 100000, "dc_hoshi_Seed"},        {"dc_hoshi_time", 10},
    {"dc_hoshi_steps", 28, "dc_hoshi_Steps"},          {"dc_hoshi_scale", 1.25, "dc_hoshi_Scale"},
    {"dc_hoshi_translate", 1.5, "dc_hoshi_Translate"}, QM_DC_BASE_PARAMS("dc_hoshi")};
constexpr VariationParam kGlslHoshiParams[] = {{"glsl_hoshi_Density Pixels", 1000000},
                                               {"glsl_hoshi_Seed", 100000},
                                               {"glsl_hoshi_time", 10},
                                               {"glsl_hoshi_Steps", 28},
                                               {"glsl_hoshi_Scale", 1.25},
                                               {"glsl_hoshi_Translate", 1.5},
                                               {"glsl_hoshi_Gradient", 0}};

constexpr VariationParam kDcHyperbolicTileParams[] = {{"dc_hyperbolictile_zoom", 1},
                                                      QM_DC_BASE_PARAMS("dc_hyperbolictile")};
constexpr VariationParam kGlslHyperbolicTileParams[] = {{"glsl_hyperbolictile_Density Pixels", 1000000},
                                                        {"glsl_hyperbolictile_Gradient", 0}};

constexpr VariationParam kDcKaleidoComplexParams[] = {
    {"dc_kaleidocomplex_seed", 1000000, "dc_kaleidocomplex_Seed"},
    {"dc_kaleidocomplex_time", 0},
    {"dc_kaleidocomplex_iMax", 12},
    {"dc_kaleidocomplex_color", 2, "dc_kaleidocomplex_Color"},
    {"dc_kaleidocomplex_redF", 1, "dc_kaleidocomplex_Red Fac."},
    {"dc_kaleidocomplex_greenF", 1, "dc_kaleidocomplex_Green Fac."},
    {"dc_kaleidocomplex_blueF", 1, "dc_kaleidocomplex_Blue Fac."},
    QM_DC_BASE_PARAMS("dc_kaleidocomplex")};
constexpr VariationParam kGlslKaleidoComplexParams[] = {{"glsl_kaleidocomplex_Density Pixels", 1000000},
                                                        {"glsl_kaleidocomplex_Seed", 10000},
                                                        {"glsl_kaleidocomplex_time", 0},
                                                        {"glsl_kaleidocomplex_iMax", 12},
                                                        {"glsl_kaleidocomplex_Color", 2},
                                                        {"glsl_kaleidocomplex_Red Fac.", 1},
                                                        {"glsl_kaleidocomplex_Green Fac.", 1},
                                                        {"glsl_kaleidocomplex_Blue Fac.", 1},
                                                        {"glsl_kaleidocomplex_Gradient", 0}};

#undef QM_DC_BASE_PARAMS

using V = VariationId;
const VariationRow kRows[] = {
    {directColourRow(V::DcAcrilic, "dc_acrilic", kDcAcrilicParams), dcAcrilic},
    {directColourRow(V::GlslAcrilic, "glsl_acrilic", kGlslAcrilicParams), glslAcrilic},
    {directColourRow(V::DcApollonian, "dc_apollonian", kDcApollonianParams), dcApollonian},
    {directColourRow(V::GlslApollonian, "glsl_apollonian", kGlslApollonianParams), glslApollonian},
    {directColourRow(V::DcCirclesBlue, "dc_circlesblue", kDcCirclesBlueParams), dcCirclesBlue},
    {directColourRow(V::GlslCirclesBlue, "glsl_circlesblue", kGlslCirclesBlueParams), glslCirclesBlue},
    {directColourRow(V::DcCircuits, "dc_circuits", kDcCircuitsParams), dcCircuits},
    {directColourRow(V::GlslCircuits, "glsl_circuits", kGlslCircuitsParams), glslCircuits},
    {directColourRow(V::DcFractalDots, "dc_fractaldots", kDcFractalDotsParams), dcFractalDots},
    {directColourRow(V::GlslFractalDots, "glsl_fractaldots", kGlslFractalDotsParams), glslFractalDots},
    {directColourRow(V::DcGrid3D, "dc_grid3D", kDcGrid3DParams), dcGrid3D},
    {directColourRow(V::GlslGrid3D, "glsl_grid3D", kGlslGrid3DParams), glslGrid3D},
    {directColourRow(V::DcHoshi, "dc_hoshi", kDcHoshiParams), dcHoshi},
    {directColourRow(V::GlslHoshi, "glsl_hoshi", kGlslHoshiParams), glslHoshi},
    {directColourRow(V::DcHyperbolicTile, "dc_hyperbolictile", kDcHyperbolicTileParams), dcHyperbolicTile},
    {directColourRow(V::GlslHyperbolicTile, "glsl_hyperbolictile", kGlslHyperbolicTileParams),
     glslHyperbolicTile},
    {directColourRow(V::DcKaleidoComplex, "dc_kaleidocomplex", kDcKaleidoComplexParams), dcKaleidoComplex},
    {directColourRow(V::GlslKaleidoComplex, "glsl_kaleidocomplex", kGlslKaleidoComplexParams),
     glslKaleidoComplex},
};

} // namespace

std::span<const VariationRow> jwildfireShaderVariationsA() {
    return kRows;
}

} // namespace qm::flame
