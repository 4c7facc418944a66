#pragma once
// What the shader variations are written with: JWildfire's dc_ and glsl_ variations colour their point
// by a small picture (a GLSL shader ported to Java, most by Jesus Sosa) and place it on that picture's
// square. The picture is a function from a point of the square to red, green and blue; the two bases
// below do the rest, as JWildfire's DC_BaseFunc and GLSLBaseFunc do, so that a variation of either kind
// is its colour function and one line.
//
// The GLSL vocabulary follows JWildfire's js.glsl.G: the functions keep Java's conventions (mod and fract
// by floor, clamp by Math.min/max, so that NaN stays NaN), so that a ported shader computes the same
// numbers.

#include "flame/variation_kit.h"

#include <cmath>

namespace qm::flame::glsl {

struct vec2 {
    double x = 0, y = 0;
    constexpr vec2() = default;
    constexpr explicit vec2(double v) : x(v), y(v) {}
    constexpr vec2(double x_, double y_) : x(x_), y(y_) {}
};

struct vec3 {
    double x = 0, y = 0, z = 0;
    constexpr vec3() = default;
    constexpr explicit vec3(double v) : x(v), y(v), z(v) {}
    constexpr vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
};

// Java's Math.min and Math.max: NaN when either is NaN.
inline double javaMin(double a, double b) {
    return a != a || b != b ? a + b : (a <= b ? a : b);
}
inline double javaMax(double a, double b) {
    return a != a || b != b ? a + b : (a >= b ? a : b);
}

#define QM_GLSL_COMPONENTWISE_2(op)                                                                          \
    constexpr vec2 operator op(vec2 a, vec2 b) {                                                             \
        return {a.x op b.x, a.y op b.y};                                                                     \
    }                                                                                                        \
    constexpr vec2 operator op(vec2 a, double b) {                                                           \
        return {a.x op b, a.y op b};                                                                         \
    }                                                                                                        \
    constexpr vec2 operator op(double a, vec2 b) {                                                           \
        return {a op b.x, a op b.y};                                                                         \
    }                                                                                                        \
    constexpr vec3 operator op(vec3 a, vec3 b) {                                                             \
        return {a.x op b.x, a.y op b.y, a.z op b.z};                                                         \
    }                                                                                                        \
    constexpr vec3 operator op(vec3 a, double b) {                                                           \
        return {a.x op b, a.y op b, a.z op b};                                                               \
    }                                                                                                        \
    constexpr vec3 operator op(double a, vec3 b) {                                                           \
        return {a op b.x, a op b.y, a op b.z};                                                               \
    }
QM_GLSL_COMPONENTWISE_2(+)
QM_GLSL_COMPONENTWISE_2(-)
QM_GLSL_COMPONENTWISE_2(*)
QM_GLSL_COMPONENTWISE_2(/)
#undef QM_GLSL_COMPONENTWISE_2
constexpr vec2 operator-(vec2 a) {
    return {-a.x, -a.y};
}
constexpr vec3 operator-(vec3 a) {
    return {-a.x, -a.y, -a.z};
}

// A function of one double applied to each component, as G's vector overloads do.
template <class F> vec2 each(vec2 v, F f) {
    return {f(v.x), f(v.y)};
}
template <class F> vec3 each(vec3 v, F f) {
    return {f(v.x), f(v.y), f(v.z)};
}

inline double mod(double x, double y) {
    return x - y * std::floor(x / y);
}
inline double fract(double x) {
    return x - std::floor(x);
}
inline double clamp(double x, double lo, double hi) {
    return javaMin(javaMax(x, lo), hi);
}
inline double mix(double x, double y, double a) {
    return x * (1 - a) + y * a;
}
inline double step(double edge, double x) {
    return x < edge ? 0.0 : 1.0;
}
inline double smoothstep(double edge0, double edge1, double x) {
    const double t = clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
inline double dot(vec2 a, vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double dot(vec3 a, vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double length(vec2 a) {
    return std::sqrt(dot(a, a));
}
inline double length(vec3 a) {
    return std::sqrt(dot(a, a));
}
inline vec2 normalize(vec2 a) {
    return a / length(a);
}
inline vec3 normalize(vec3 a) {
    return a / length(a);
}
template <class V> V mod(V v, double y) {
    return each(v, [y](double c) { return mod(c, y); });
}
template <class V> V fract(V v) {
    return each(v, [](double c) { return fract(c); });
}
template <class V> V floor(V v) {
    return each(v, [](double c) { return std::floor(c); });
}
template <class V> V abs(V v) {
    return each(v, [](double c) { return std::fabs(c); });
}
template <class V> V sin(V v) {
    return each(v, [](double c) { return std::sin(c); });
}
template <class V> V cos(V v) {
    return each(v, [](double c) { return std::cos(c); });
}
template <class V> V clamp(V v, double lo, double hi) {
    return each(v, [lo, hi](double c) { return clamp(c, lo, hi); });
}
inline vec2 mix(vec2 x, vec2 y, double a) {
    return x * (1 - a) + y * a;
}
inline vec3 mix(vec3 x, vec3 y, double a) {
    return x * (1 - a) + y * a;
}

// JWildfire's DC_BaseFunc: the five parameters every dc_ variation ends with, in this order. A row lists
// them after its own, named "<variation>_ColorOnly" and so on (older files write "_z_scale" and
// "_z_offset" for the third and fourth: give those as aliases).
inline constexpr int kDirectColourBaseParams = 5; // ColorOnly, Gradient, scale_z, offset_z, reset_z

// A dc_ variation whose shader's square is drawn by `drawPoint(a) -> vec2` when ColorOnly is 0 (some
// subclasses of DC_BaseFunc draw their own square or disc): the colour function `colourAt(vec2) -> vec3`
// of its shader on the point after the pre-transform (ColorOnly 1) or on the drawn point, the colour as
// whole numbers of 0 to 255 (floor of 256·c, clamped); Gradient 0 gives the point that colour directly,
// 1 the palette's nearest colour to it, 2 its grey (0.299 r + 0.587 g + 0.114 b, each truncated, over
// 255) as the colour coordinate. The variation's value is its weight times the point the colour was
// taken at. `base` points at the row's five base parameters. z (scale_z, offset_z, reset_z) is
// dropped, as every 2D value is.
// A colour component as the whole number 0 to 255 that DC_BaseFunc.dbl2int and GLSLFunc.dbl2int make of
// it: the floor of 256·c, clamped.
inline double wholeChannel(double v) {
    return std::clamp(javaInt(std::floor(v * 256.0)), 0.0, 255.0);
}

template <class DrawPoint, class ColourAt>
Vec2 directColourShaderDrawnBy(const VariationArgs& a, const double* base, DrawPoint drawPoint,
                               ColourAt colourAt) {
    const double colourOnly = std::clamp(javaInt(base[0]), 0.0, 1.0);
    const double gradient = std::clamp(javaInt(base[1]), 0.0, 2.0);
    const vec2 uv = colourOnly == 1 ? vec2(a.x, a.y) : drawPoint(a);
    const vec3 c = colourAt(uv);
    const double red = wholeChannel(c.x), green = wholeChannel(c.y), blue = wholeChannel(c.z);
    if (gradient == 2) {
        if (a.colour)
            *a.colour = (javaInt(red * 0.299) + javaInt(green * 0.587) + javaInt(blue * 0.114)) / 255.0;
    } else if (a.direct) {
        *a.direct = {true, red / 255.0, green / 255.0, blue / 255.0, gradient == 1};
    }
    return {a.w * uv.x, a.w * uv.y};
}

// DC_BaseFunc itself: with ColorOnly 0 the colour is taken at a uniform point of [−0.5, 0.5)², drawn x
// first.
template <class ColourAt>
Vec2 directColourShader(const VariationArgs& a, const double* base, ColourAt colourAt) {
    const auto centredUnitSquare = [](const VariationArgs& args) {
        vec2 uv;
        uv.x = args.unit() - 0.5;
        uv.y = args.unit() - 0.5;
        return uv;
    };
    return directColourShaderDrawnBy(a, base, centredUnitSquare, colourAt);
}

// JWildfire's GLSLBaseFunc: a glsl_ variation draws a pixel (i, j) of a resolutionX × resolutionY grid
// (i first), takes its shader's colour there (`colourAt(i, j) -> vec3`, the pixel numbers as doubles),
// and with Gradient 0 gives the point that colour directly (each component truncated from 256·c, at most
// 255; below 0 taken as 0, where JWildfire would subtract light), otherwise red times green as the colour
// coordinate. Its value is its weight times (i / resolutionX − 0.5, j / resolutionY − 0.5).
template <class ColourAt>
Vec2 glslShader(const VariationArgs& a, double resolutionX, double resolutionY, double gradient,
                ColourAt colourAt) {
    const double i = javaInt(a.unit() * resolutionX), j = javaInt(a.unit() * resolutionY);
    const vec3 c = colourAt(i, j);
    if (gradient == 0) {
        const auto whole = [](double v) { return std::clamp(javaInt(256.0 * v), 0.0, 255.0); };
        if (a.direct) *a.direct = {true, whole(c.x) / 255.0, whole(c.y) / 255.0, whole(c.z) / 255.0};
    } else if (a.colour) {
        *a.colour = c.x * c.y;
    }
    return {a.w * (i / resolutionX - 0.5), a.w * (j / resolutionY - 0.5)};
}

// JWildfire's Tools.limitValue: v held to [lo, hi], NaN let through (a NaN parameter stays NaN, and
// Java's int conversion of it is 0).
inline double limitValue(double v, double lo, double hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// G.min and G.max, which are not Math's: the second argument only when it is strictly smaller (larger),
// so that a NaN second argument gives the first.
inline double min(double x, double y) {
    return y < x ? y : x;
}
inline double max(double x, double y) {
    return x < y ? y : x;
}
inline vec3 min(vec3 a, vec3 b) {
    return {min(a.x, b.x), min(a.y, b.y), min(a.z, b.z)};
}
inline vec3 max(vec3 a, vec3 b) {
    return {max(a.x, b.x), max(a.y, b.y), max(a.z, b.z)};
}
inline vec2 mod(vec2 x, vec2 y) {
    return {mod(x.x, y.x), mod(x.y, y.y)};
}
inline vec3 step(vec3 edge, vec3 x) {
    return {step(edge.x, x.x), step(edge.y, x.y), step(edge.z, x.z)};
}

// G.sign: Java's Math.signum, −1, 1, or the argument itself for ±0 and NaN.
inline double sign(double v) {
    return v > 0 ? 1.0 : v < 0 ? -1.0 : v;
}

// G.atan2: not the exact angle but JWildfire's rational approximation (π/4 − π/4·r on the right half,
// 3π/4 − π/4·r on the left, r the ratio of x ∓ |y| to x ± |y|), its sign from y; the shaders that use it
// draw their picture by it.
inline double roughAtan2(double y, double x) {
    const double quarter = kPi / 4.0, threeQuarters = 3.0 * quarter;
    const double absY = std::fabs(y);
    double angle;
    if (x >= 0.0) {
        angle = quarter - quarter * ((x - absY) / (x + absY));
    } else {
        angle = threeQuarters - quarter * ((x + absY) / (absY - x));
    }
    return y < 0.0 ? -angle : angle;
}

template <class V> V sign(V v) {
    return each(v, [](double c) { return sign(c); });
}
template <class V> V sqrt(V v) {
    return each(v, [](double c) { return std::sqrt(c); });
}
inline double log2(double v) {
    return std::log(v) / std::log(2.0);
}

// DC_BaseFunc's transform as most dc_ shaders override it: as directColourShader, but with ColorOnly 0
// the point is drawn on [−1, 1)² (2u − 1, x first) instead of [−0.5, 0.5)².
template <class ColourAt>
Vec2 directColourShaderOnWideSquare(const VariationArgs& a, const double* base, ColourAt colourAt) {
    if (std::clamp(javaInt(base[0]), 0.0, 1.0) == 1) return directColourShader(a, base, colourAt);
    // 2(u − 0.5) is 2u − 1 exactly for the generator's multiples of 2^−53, so the doubled weight and
    // the doubled point give JWildfire's numbers.
    VariationArgs doubled = a;
    doubled.w = 2.0 * a.w;
    return directColourShader(doubled, base, [&colourAt](vec2 uv) { return colourAt(uv * 2.0); });
}

// GLSLFunc's transform as many glsl_ shaders override it: as glslShader, but with Gradient 1 the colour
// coordinate is sin(r / (r + g + b)) of the shader's colour instead of r·g.
template <class ColourAt>
Vec2 glslShaderByRedShare(const VariationArgs& a, double resolutionX, double resolutionY, double gradient,
                          ColourAt colourAt) {
    vec3 c;
    const Vec2 v = glslShader(a, resolutionX, resolutionY, gradient, [&](double i, double j) {
        c = colourAt(i, j);
        return c;
    });
    if (gradient != 0 && a.colour) *a.colour = std::sin(c.x / (c.x + c.y + c.z));
    return v;
}

// G's min, max and sign of vectors, each component as above.
inline vec2 min(vec2 x, vec2 y) {
    return {min(x.x, y.x), min(x.y, y.y)};
}
inline vec2 max(vec2 x, double y) {
    return {max(x.x, y), max(x.y, y)};
}

template <class V> V exp(V v) {
    return each(v, [](double c) { return std::exp(c); });
}

inline vec2 step(double edge, vec2 x) {
    return {step(edge, x.x), step(edge, x.y)};
}

// GLSL's mat2, stored by columns as js.glsl.mat2's constructor takes it: mat2(a00, a10, a01, a11).
struct mat2 {
    double a00, a10, a01, a11;
};
// v · m, a row vector times the matrix (js.glsl's vec2.times(mat2)).
constexpr vec2 operator*(vec2 v, mat2 m) {
    return {m.a00 * v.x + m.a10 * v.y, v.x * m.a01 + v.y * m.a11};
}

// v · mat2(a00, a10, a01, a11), the matrix given by its entries.
inline vec2 timesMatrix(vec2 v, double a00, double a10, double a01, double a11) {
    return v * mat2{a00, a10, a01, a11};
}

// m · v, the matrix times a column vector (js.glsl's mat2.times(vec2)).
constexpr vec2 operator*(mat2 m, vec2 v) {
    return {m.a00 * v.x + m.a01 * v.y, m.a10 * v.x + m.a11 * v.y};
}

// G.pow of two vectors: each component of x to the power of y's.
inline vec2 pow(vec2 x, vec2 y) {
    return {std::pow(x.x, y.x), std::pow(x.y, y.y)};
}

// G.random: the shaders' hash of a point to [0, 1), the fraction of a large multiple of a sine.
inline double random(vec2 st) {
    return fract(std::sin(dot(st, vec2(12.9898, 78.233))) * 43758.5453123);
}

// G.truchetPattern: the point of a unit tile turned or mirrored one of four ways, chosen by `index`
// (0 to 1).
inline vec2 truchetPattern(vec2 st, double index) {
    index = fract((index - 0.5) * 2.0);
    if (index > 0.75) return vec2(1.0) - st;
    if (index > 0.5) return vec2(1.0 - st.x, st.y);
    if (index > 0.25) return vec2(1.0) - vec2(1.0 - st.x, st.y);
    return st;
}

// G.hash3: three hashes of a point to [0, 1).
inline vec3 hash3(vec2 p) {
    const vec3 q(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)), dot(p, vec2(419.2, 371.9)));
    return fract(sin(q) * 43758.5453);
}

// G.iqnoise, Inigo Quilez's voronoise: from cell noise (u 0) to jittered Voronoi cells (u 1), blended
// sharply (v 0) to smoothly (v 1) over the 5×5 cells about x.
inline double iqnoise(vec2 x, double u, double v) {
    const vec2 p = floor(x), f = fract(x);
    const double k = 1.0 + 63.0 * std::pow(1.0 - v, 4.0);
    double value = 0.0, weight = 0.0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const vec2 g(i, j);
            const vec3 o = hash3(p + g) * vec3(u, u, 1.0);
            const vec2 r = g - f + vec2(o.x, o.y);
            const double w = std::pow(1.0 - smoothstep(0.0, 1.414, std::sqrt(dot(r, r))), k);
            value += o.z * w;
            weight += w;
        }
    return value / weight;
}

} // namespace qm::flame::glsl
