// JWildfire's dc_ shader variations of Jesus Sosa, third family: each the colour function (getRGBColor)
// of its src/org/jwildfire/create/tina/variation/DC_*Func.java on the shader kit's DC_BaseFunc, or on
// the square or disc its class draws itself where it overrides transform. Parameter names and defaults
// are JWildfire's; each parameter is limited (Tools.limitValue) and cast to int where the Java's
// setParameter does so, here where the formula reads it.
//
// Their "seed" parameters only restart a java.util.Random the shaders never draw from and set the
// time from the clock; the file's own "time" follows them and is the one used. (dc_fractcolor's
// "randomize" also draws xpar and ypar, which the file likewise gives after it.)

#include "flame/shader_kit.h"

#include <array>
#include <limits>
#include <memory>

namespace qm::flame {
namespace {

using namespace glsl;

// The value of a variation whose tables are missing: a bad point.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// An int parameter as the Java's setParameter keeps it: (int) Tools.limitValue(v, lo, hi).
double limitedInt(double v, double lo, double hi) {
    return javaInt(limitValue(v, lo, hi));
}

// The square the classes that override DC_BaseFunc.transform draw from: 2 random() − 1 twice, x first.
vec2 drawSignedUnitSquare(const VariationArgs& a) {
    vec2 uv;
    uv.x = 2.0 * a.unit() - 1.0;
    uv.y = 2.0 * a.unit() - 1.0;
    return uv;
}

// ---------------------------------------------------------------------------------------------------
// dc_fingerprint: rings bent by fifty vortices whose centres a hash chain draws from the time.

vec2 fingerprintHash(vec2 p) {
    p = vec2(dot(p, vec2(63.31, 127.63)), dot(p, vec2(395.467, 213.799)));
    return fract(sin(p) * 43141.59265) * 2.0 - 1.0;
}

// Its fifty vortices and the shift of its centre depend on the time alone: built once a term.
struct FingerprintVortices final : VariationTables {
    std::array<vec2, 50> centres;
    std::array<double, 50> turns; // each the sign of the centre before it (0 for the first at time 0)
    vec2 shift;                   // of the point before its own angle is added
};

std::shared_ptr<const VariationTables> buildFingerprintVortices(const VariationTerm& term) {
    auto vortices = std::make_shared<FingerprintVortices>();
    vec2 h(std::floor(7. * term.params[2]), 0.);
    for (std::size_t i = 0; i < vortices->centres.size(); ++i) {
        vortices->turns[i] = sign(h.x);
        h = fingerprintHash(h) * vec2(15., 20.);
        vortices->centres[i] = h;
    }
    vortices->shift = abs(fingerprintHash(h));
    return vortices;
}

// Parameters: zoom, seed, time, width.
vec3 fingerprintColour(const double* q, const FingerprintVortices& vortices, vec2 at) {
    const double zoom = limitValue(q[0], 1.0, 100.0), width = limitValue(q[3], 0.0, 1.0);
    vec2 uv = at * zoom;
    const double bounds = smoothstep(9., 10., length(uv * vec2(0.7, 0.5)));
    double a = 0.;
    for (std::size_t i = 0; i < vortices.centres.size(); ++i)
        a += vortices.turns[i] * roughAtan2(uv.x - vortices.centres[i].x, uv.y - vortices.centres[i].y);
    uv = uv + vortices.shift;
    a += roughAtan2(uv.y, uv.x);
    const double pressure = (1. - bounds) * width;
    const double smoothing = min(0.3, pressure);
    const double rings = length(uv) + 0.319 * a;
    const double m = mod(rings, 2.);
    return vec3((1. - smoothstep(2. - smoothing, 2., m)) * smoothstep(pressure, pressure + smoothing, m));
}

Vec2 dcFingerprint(const VariationArgs& a) {
    const auto* vortices = static_cast<const FingerprintVortices*>(a.tables);
    if (!vortices) return {kNan, kNan};
    return directColourShader(a, a.p + 4,
                              [&a, vortices](vec2 at) { return fingerprintColour(a.p, *vortices, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_fractcolor: the colour of the point after a fold of inversions, its components swapped each step.

// JWildfire runs any count its file gives; past this many steps the count is taken as this, so that a
// point costs a bounded time whatever the file says (files use tens).
constexpr double kFractColourMostIterations = 1000;

// Parameters: randomize, time, xpar, ypar, iters, zoom.
vec3 fractColour(const double* q, vec2 at) {
    const double time = q[1], xPar = limitValue(q[2], 0., 1.), yPar = limitValue(q[3], 0., 1.);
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

// Its hundred centres depend on the time alone: built once a term.
struct GaborCentres final : VariationTables {
    std::array<vec2, 100> centres;
};

std::shared_ptr<const VariationTables> buildGaborCentres(const VariationTerm& term) {
    auto centres = std::make_shared<GaborCentres>();
    const double time = term.params[1];
    for (std::size_t i = 0; i < centres->centres.size(); ++i) {
        const vec3 h = gaborHash(double(i)) * 30.;
        const double turn = std::cos(h.z / 1e2 * time);
        centres->centres[i] = vec2(h.x, h.y) * mat2{0 + turn, 33 + turn, 11 + turn, 0 + turn};
    }
    return centres;
}

// Parameters: seed, time, zoom.
vec3 gaborNoiseColour(const double* q, const GaborCentres& centres, vec2 at) {
    const double zoom = limitValue(q[2], 1.0, 100.0);
    const vec2 v = at * zoom;
    const vec2 u = vec2(std::fabs(v.x), v.y) * 45.0;
    double a = 0.;
    for (const vec2& centre : centres.centres)
        a += roughAtan2(u.x - centre.x, u.y - centre.y);
    return cos(vec3(0, 23, 21) + a) * 0.6 + 0.6;
}

Vec2 dcGabornoise(const VariationArgs& a) {
    const auto* centres = static_cast<const GaborCentres*>(a.tables);
    if (!centres) return {kNan, kNan};
    return directColourShader(a, a.p + 3,
                              [&a, centres](vec2 at) { return gaborNoiseColour(a.p, *centres, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_glypho: three rings of ten soft discs, the rings turning opposite ways with the time, banded.

// Parameters: zoom, seed, time, f1, f2, f3.
vec3 glyphoColour(const double* q, vec2 at) {
    const double zoom = limitValue(q[0], 0.1, 50.0), time = q[2], f1 = q[3], f2 = q[4], f3 = q[5];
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
// dc_hexagons: a turning honeycomb whose cells swell and shrink in rings from the centre. Its class draws
// its own square, [−1, 1)², or a disc.

double hexagonDistance(vec2 p) {
    p.x *= 0.57735 * 2.0;
    p.y += mod(std::floor(p.x), 2.0) * 0.5;
    p = abs(mod(p, 1.0) - 0.5);
    return std::fabs(max(p.x * 1.5 + p.y, p.y * 2.0) - 1.0);
}

// Parameters: shape, seed, time, zoom.
vec3 hexagonsColour(const double* q, vec2 at) {
    const double time = q[2], zoom = q[3];
    vec2 p = at * zoom;
    double s = std::sin(dot(p, p) / -64. + time * 4.);
    s = std::pow(std::fabs(s), 0.5) * sign(s);
    const double r = .35 + .25 * s;
    double t = std::pow(std::fabs(std::sin(time * 4.)), 0.2) * sign(std::sin(time * 4.));
    t *= 10.25;
    p = p * mat2{std::cos(t), -std::sin(t), std::sin(t), std::cos(t)};
    return vec3(smoothstep(r - 0.1, r + 0.1, hexagonDistance(p)));
}

Vec2 dcHexagons(const VariationArgs& a) {
    const auto draw = [&a](const VariationArgs& args) {
        if (limitedInt(a.p[0], 0, 1) == 0) return drawSignedUnitSquare(args);
        // The disc of radius 1: a radius from the triangle of two uniform numbers' sum.
        double r = 2. * args.unit() + 2. * args.unit();
        r = r > 2.0 ? 4.0 - r : r;
        const double theta = args.unit() * (2.0 * kPi);
        return vec2(0.5 * r * std::sin(theta), 0.5 * r * std::cos(theta));
    };
    return directColourShaderDrawnBy(a, a.p + 4, draw, [&a](vec2 at) { return hexagonsColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_inversion: a point folded, scaled and inverted in a circle again and again, coloured by how near
// the origin its orbit came and where it ended. Its class draws its own square, [−1, 1)².

vec2 circleInversion(vec2 position, vec2 origin, double radius) {
    const vec2 op = position - origin;
    origin = origin - op * radius * (radius / dot(op, op));
    origin.x += std::sin(origin.x * 0.001) / std::cos(origin.y * 0.001);
    origin.y += std::sin(origin.x * 0.001) * std::cos(origin.y * 0.001);
    return origin;
}

// Parameters: seed, time, iterations, scaleX, scaleY.
vec3 inversionColour(const double* q, vec2 at) {
    const double time = q[1], iterations = limitedInt(q[2], 0, 100);
    const vec2 scale(limitValue(q[3], 1.1, 3.0), limitValue(q[4], 1.1, 3.0));
    const vec2 offset(std::sin(time * 0.123), std::atan(time * 0.0567));
    vec2 v = at;
    double l = 0.0, nearest = 10000.0;
    for (double i = 0; i < iterations; ++i) {
        v.x = std::fabs(v.x);
        v = v * scale + offset;
        v = circleInversion(v, vec2(0.5, 0.5), 0.9);
        l = length(v * v);
        nearest = min(l, nearest);
    }
    const double t = 2.1 + time * 0.025;
    const vec3 base =
        normalize(vec3(std::sin(t * 1.790), std::sin(t * 1.345), std::sin(t * 1.123)) * 0.5 + 0.5);
    const double brightness = 11.0;
    vec3 colour = base * (l * l * brightness);
    const double parabola = std::pow(3.0 * nearest * (1.0 - nearest), 5.0);
    colour = colour * (parabola + 0.14);
    return vec3(1.0) - exp(colour * -1.);
}

Vec2 dcInversion(const VariationArgs& a) {
    return directColourShaderDrawnBy(a, a.p + 5, drawSignedUnitSquare,
                                     [&a](vec2 at) { return inversionColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_layers: up to ten shells of a sine noise seen through a tilted plane, nearer shells brighter. Its
// class draws its own square, [−1, 1)².

double layersNoise(vec3 v) {
    return std::sin(v.x * 4.) * std::cos(v.y * 4.) - std::sin(v.z * 4.);
}

// v · m for the matrix of columns c0, c1, c2 (js.glsl's vec3.times(mat3)).
vec3 timesColumns(vec3 v, vec3 c0, vec3 c1, vec3 c2) {
    return {dot(v, c0), dot(v, c1), dot(v, c2)};
}

// v turned about x by r.y, then about y by r.x, as row vectors.
vec3 layersRotate(vec3 v, vec2 r) {
    const double cy = std::cos(r.y), sy = std::sin(r.y), cx = std::cos(r.x), sx = std::sin(r.x);
    v = timesColumns(v, vec3(1, 0, 0), vec3(0, cy, -sy), vec3(0, sy, cy));
    return timesColumns(v, vec3(cx, 0, -sx), vec3(0, 1, 0), vec3(sx, 0, cx));
}

// Parameters: N, Amplitude, seed, time, zoom.
vec3 layersColour(const double* q, vec2 at) {
    const double shells = limitedInt(q[0], 1, 10), amplitude = limitValue(q[1], 0.0, 10.0);
    const double time = q[3], zoom = q[4];
    const vec2 p = at * zoom;
    const vec2 m = vec2(2., 1.) * (amplitude * kPi);
    const vec3 pos = normalize(layersRotate(vec3(p.x, p.y, 1.0), m));
    double dist = 0.0;
    for (double k = 1; k <= shells; ++k) {
        double shell = std::fabs(layersNoise(pos * k + vec3(time, 0, 0) * 0.13));
        shell = smoothstep(0.25, 0.2, shell);
        dist = max(dist, shell * (1. - (k / 8.)));
    }
    return mix(vec3(1., 1.0, 1.0), vec3(.0, 0., 0.), 1. - dist);
}

Vec2 dcLayers(const VariationArgs& a) {
    return directColourShaderDrawnBy(a, a.p + 5, drawSignedUnitSquare,
                                     [&a](vec2 at) { return layersColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_mandbrot: the Mandelbrot set's escape colours near −1.002 + 0.304i, seen through a fold of
// inversions that the time turns and zooms.

// The colour where the orbit of p escapes (sines of its summed radii), black where it stays.
vec3 mandelbrotEscapeColour(vec2 p, double iterations, vec3 rates) {
    vec2 s = p;
    double d = 0.0;
    for (double i = 0; i < iterations; ++i) {
        s = vec2(s.x * s.x - s.y * s.y + p.x, 2.0 * s.x * s.y + p.y);
        const double l = length(s);
        d += l + 0.5;
        if (l > 2.0) return vec3(std::sin(d * rates.x), std::sin(d * rates.y), std::sin(d * rates.z));
    }
    return vec3(0.0);
}

// Parameters: nIters, N, Complexity, seed, time, zoom, red, green, blue.
vec3 mandbrotColour(const double* q, vec2 at) {
    const double iterations = limitedInt(q[0], 10, 1000), folds = limitedInt(q[1], 2, 10);
    const double complexity = limitValue(q[2], 0.0, 1.0), time = q[4], zoom = q[5];
    const vec3 rates(limitValue(q[6], 0.0, 1.0), limitValue(q[7], 0.0, 1.0), limitValue(q[8], 0.0, 1.0));
    const double t = time / 65. * 10.;
    vec2 p = at * zoom;
    p = p * (fract(t * .0001) * 100. + 1.);
    double s = .5;
    const double cs = std::cos(t), sn = std::sin(t);
    const mat2 rot{cs, sn, -sn, cs};
    for (double i = 0; i < folds; ++i) {
        p = abs(p) / dot(p, p) - s;
        p = p * rot;
        s *= complexity;
    }
    const double f = std::sin(t * 0.10 + 99.0) * 0.5 + 0.5;
    p = p * std::pow(1.5, f * (-31.0));
    p = p + vec2(-1.002029, 0.303864);
    return vec3(1.) - mandelbrotEscapeColour(p, iterations, rates);
}

Vec2 dcMandbrot(const VariationArgs& a) {
    return directColourShader(a, a.p + 9, [&a](vec2 at) { return mandbrotColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_menger: the Sierpinski carpet to a depth of one to five, white inside.

double boxDistance(vec2 p, vec2 size) {
    p = abs(p) - size;
    return length(max(p, 0.0)) + min(max(p.x, p.y), 0.0);
}

double crossDistance(vec2 p) {
    p = abs(p);
    return min(p.x, p.y) - 1.0;
}

// Parameters: zoom, level.
vec3 mengerColour(const double* q, vec2 at) {
    const double zoom = q[0], level = limitedInt(q[1], 1, 5);
    const vec2 p = at * zoom * 1.3;
    double d = boxDistance(p, vec2(1.0));
    double s = 1.0;
    for (double i = 0; i < level; ++i) {
        const vec2 a = mod(p * s, 2.0) - 1.0;
        const vec2 r = vec2(1.0) - abs(a) * 3.0;
        s *= 3.0;
        d = max(d, crossDistance(r) / s);
    }
    return d > 0.0 ? vec3(0.0) : vec3(1.0);
}

Vec2 dcMenger(const VariationArgs& a) {
    return directColourShader(a, a.p + 2, [&a](vec2 at) { return mengerColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_moebiuslog: a grid of rounded cells seen through a Moebius map and a log spiral, each optional.

// Parameters: zoom, seed, time, Log, Moebius, scale, angle.
vec3 moebiusLogColour(const double* q, vec2 at) {
    const double zoom = limitValue(q[0], 0.1, 50.0);
    const double logSpiral = limitedInt(q[3], 0, 1), moebius = limitedInt(q[4], 0, 1);
    const double scale = limitValue(q[5], 1.0, 10.0), angle = limitValue(q[6], 1.0, 10.0);
    vec2 u = at * zoom;
    const vec2 z = u - vec2(-1., 0);
    if (moebius == 1) {
        u.x -= .5;
        u = u * mat2{z.x, z.y, -z.y, z.x} / dot(u, u);
    }
    if (logSpiral == 1) {
        u = u + .5;
        u = vec2(0.5, -0.5) * std::log(length(u)) + vec2(angle, 1) * (roughAtan2(u.y, u.x) / 6.3);
    }
    return vec3(0.) + length(fract(u * scale));
}

Vec2 dcMoebiuslog(const VariationArgs& a) {
    return directColourShader(a, a.p + 7, [&a](vec2 at) { return moebiusLogColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_pentatiles: the Cairo tiling of pentagons, each tile its own colour, with optional borders.

struct PentaTiles {
    double width; // of the border lines

    // The smooth region v < 0 and the smooth line v = 0 of the shader.
    double region(double v) const { return smoothstep(width, 0., v); }
    double line(double v) const { return region(std::fabs(v)); }
    // The signed distance of (x, y) from the line through 0 of normal (a, b).
    static double lineEquation(double x, double y, double a, double b) {
        return dot(vec2(x, y), normalize(vec2(a, b)));
    }
    double drawnLine(double x, double y, double a, double b) const { return line(lineEquation(x, y, a, b)); }
    // 1 on or below the line, 0 above.
    static double below(double x, double y, double a, double b) { return step(lineEquation(x, y, a, b), 0.); }
};

// Parameters: zoom, border, width.
vec3 pentaTilesColour(const double* q, vec2 at) {
    const double zoom = limitValue(q[0], 1.0, 100.0), border = limitedInt(q[1], 0, 1);
    const PentaTiles tiles{limitValue(q[2], 0.01, 0.25)};
    vec2 u = at * zoom;
    const double h = (std::sqrt(3.) + 1.) / 2., c = std::sqrt(3.) - 1., r = h + c / 2.; // r = √3
    const vec2 t = mod(u, r + r) - r;
    const vec2 v = abs(t); // the first tile in bricks: its centre one supertile, its corners quarters
    const double red = PentaTiles::below(v.x, v.y - h, -(c / 2. - h), r);
    const double green = PentaTiles::below(v.x - c / 2., v.y, -std::sqrt(3.), 1);
    const double blue = 1.;
    u = floor(u / (r + r)) * 2.; // the supertile
    if (red == 0.) u = u + sign(t);
    const double tile = (red + 2. * green + 4. * blue) + 8. * (u.x + 12. * u.y);
    vec3 o = cos(vec3(0, 23, 21) + tile) * 0.6 + 0.6;
    o = o * (.4 + .6 * fract(1234. * std::sin(43. * tile)));
    if (border == 1) {
        const double b = tiles.line(v.x) * step(h, v.y) + tiles.line(r - v.x) * step(v.y, c / 2.) +
                         tiles.drawnLine(v.x, v.y - h, -(c / 2. - h), r) +
                         tiles.line(v.y) * step(v.x, c / 2.) + tiles.line(r - v.y) * step(r - v.x, c / 2.) +
                         tiles.drawnLine(v.x - c / 2., v.y, -std::sqrt(3.), 1);
        o = o * (1. - b);
    }
    return o;
}

Vec2 dcPentatiles(const VariationArgs& a) {
    return directColourShader(a, a.p + 3, [&a](vec2 at) { return pentaTilesColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_poincaredisc: the hyperbolic tiling {n, p} of the unit disc by reflections, checkered by the
// parity of the folds each point took, shaded by its distance from the mirror circle.

// Parameters: zoom, MaxIter, N, P, checkers0, checkers1, checkers2.
vec3 poincareDiscColour(const double* q, vec2 at) {
    const double zoom = q[0], maxIterations = limitedInt(q[1], 0, 20);
    const double n = limitedInt(q[2], 3, 20), p = limitedInt(q[3], 3, 20);
    const vec3 counted(limitedInt(q[4], 0, 1) == 1 ? 1 : 0, limitedInt(q[5], 0, 1) == 1 ? 1 : 0,
                       limitedInt(q[6], 0, 1) == 1 ? 1 : 0);
    // The mirrors of the triangle (π/n, π/p, π/2), as the Java's init finds them; past
    // 1/n + 1/p = 1/2 the angle b is taken just below the limit.
    const double a = kPi / n;
    double b = kPi / p;
    if (a + b >= 0.5 * kPi) b = 0.5 * kPi - a - 0.01;
    const double ca = std::cos(a), sa = std::sin(a), sb = std::sin(b), c1 = std::cos(a + b);
    const double s = c1 / std::sqrt(1. - sa * sa - sb * sb);
    const double sx = (s * s + 1.) / (2. * s * ca), sr = std::sqrt(sx * sx - 1.);
    const vec2 mirror(sa, -ca);

    vec2 z = at * zoom;
    if (dot(z, z) > 1.) return vec3(0.);
    // The Moebius map that keeps the unit circle, at its fixed a = 1, b = 0 (written out, so that a NaN
    // travels as in the Java).
    const vec2 zn(z.x * 1. - z.y * 0. + 0., z.x * 0. + z.y * 1. + 0.);
    const vec2 zd(z.x * 0. + z.y * 0. + 1., -z.x * 0. + z.y * 0. - 0.);
    z = vec2(dot(zn, zd), dot(zn, vec2(zd.y, zd.x) * vec2(-1., 1.))) * (1. / dot(zd, zd));
    // The Java stops when the point comes back to where it was, but compares two references to one
    // vector: it always runs MaxIter times, and counts a first fold only where z.y is NaN.
    vec3 folds(0.);
    for (double i = 0; i < maxIterations; ++i) {
        z.y = std::fabs(z.y);
        folds.x += std::isnan(z.y) ? 1. : 0.;
        const double t = 2. * min(0., dot(z, mirror));
        folds.y += t < 0. ? 1. : 0.;
        z = z - mirror * t;
        z.x -= sx;
        const double r2 = dot(z, z);
        const double k = max(sr * sr / r2, 1.);
        folds.z += k != 1. ? 1. : 0.;
        z = z * k;
        z.x += sx;
    }
    const double r = std::pow(std::fabs(length(vec2(z.x - sx, z.y)) - sr), 0.25);
    const double k = mod(dot(counted, folds), 2.);
    return vec3(r) * (0.5 * k + 0.5);
}

Vec2 dcPoincaredisc(const VariationArgs& a) {
    return directColourShader(a, a.p + 7, [&a](vec2 at) { return poincareDiscColour(a.p, at); });
}

// ---------------------------------------------------------------------------------------------------
// dc_quadtree: squares split into four while a hash of their number and the time says so, the deeper
// the brighter, with dark borders.

// Parameters: zoom, seed, time, width, levels.
vec3 quadtreeColour(const double* q, vec2 at) {
    const double zoom = limitValue(q[0], 0.1, 50.0), time = q[2], width = limitValue(q[3], 100., 1000.);
    const double levels = limitedInt(q[4], 1, 50);
    const auto hash = [time](double p) {
        return .5 + .5 * std::sin(p + time) * std::sin(p * 2.17 - time) * std::sin(p * 5.7 + time);
    };
    double r = 1., id = 1.;
    vec2 u = at / zoom + vec2(0.5, 0.5);
    // The shader's dark blue background goes to js.glsl's separate b field, which the colour does not
    // read: the background is black.
    vec3 o(0.);
    for (double i = 0; i < levels; ++i) {
        const vec2 fromEdge = min(u, vec2(1.) - u);
        if (min(fromEdge.x, fromEdge.y) < 0.3 * r / width) { // on the cell's border
            o = o - 1.;
            break;
        }
        if (hash(id) > .7) break; // the cell is not split
        const vec2 child = step(.5, u);
        id = 4. * id + 2. * child.y + child.x;
        u = u * 2. - child;
        r *= 2.;
        if (r > width) break;
        o = o + 0.13;
    }
    return o;
}

Vec2 dcQuadtree(const VariationArgs& a) {
    return directColourShader(a, a.p + 5, [&a](vec2 at) { return quadtreeColour(a.p, at); });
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

constexpr VariationParam kDcHexagonsParams[] = {{"dc_hexagons_shape", 0},
                                                {"dc_hexagons_seed", 10000},
                                                {"dc_hexagons_time", 0.0},
                                                {"dc_hexagons_zoom", 4.0},
                                                QM_DC_BASE_PARAMS("dc_hexagons")};
constexpr VariationParam kDcInversionParams[] = {{"dc_inversion_seed", 10000},
                                                 {"dc_inversion_time", 0.0},
                                                 {"dc_inversion_iterations", 50},
                                                 {"dc_inversion_scaleX", 1.5, "dc_inversion_ScaleX"},
                                                 {"dc_inversion_scaleY", 1.5, "dc_inversion_ScaleY"},
                                                 QM_DC_BASE_PARAMS("dc_inversion")};
constexpr VariationParam kDcLayersParams[] = {{"dc_layers_N", 8},        {"dc_layers_Amplitude", 0.995},
                                              {"dc_layers_seed", 10000}, {"dc_layers_time", 0.0},
                                              {"dc_layers_zoom", 8.0},   QM_DC_BASE_PARAMS("dc_layers")};
constexpr VariationParam kDcMandbrotParams[] = {
    {"dc_mandbrot_nIters", 250},     {"dc_mandbrot_N", 8},        {"dc_mandbrot_Complexity", 0.995},
    {"dc_mandbrot_seed", 10000},     {"dc_mandbrot_time", 0.0},   {"dc_mandbrot_zoom", 4.0},
    {"dc_mandbrot_red", 0.0314},     {"dc_mandbrot_green", 0.02}, {"dc_mandbrot_blue", 0.011},
    QM_DC_BASE_PARAMS("dc_mandbrot")};

constexpr VariationParam kDcMengerParams[] = {
    {"dc_menger_zoom", 1.0}, {"dc_menger_level", 3}, QM_DC_BASE_PARAMS("dc_menger")};
constexpr VariationParam kDcMoebiuslogParams[] = {
    {"dc_moebiuslog_zoom", 7.0},  {"dc_moebiuslog_seed", 10000},     {"dc_moebiuslog_time", 0.0},
    {"dc_moebiuslog_Log", 1},     {"dc_moebiuslog_Moebius", 1},      {"dc_moebiuslog_scale", 5.0},
    {"dc_moebiuslog_angle", 5.0}, QM_DC_BASE_PARAMS("dc_moebiuslog")};
constexpr VariationParam kDcPentatilesParams[] = {{"dc_pentatiles_zoom", 20.0},
                                                  {"dc_pentatiles_border", 1},
                                                  {"dc_pentatiles_width", 0.1},
                                                  QM_DC_BASE_PARAMS("dc_pentatiles")};
constexpr VariationParam kDcPoincarediscParams[] = {{"dc_poincaredisc_zoom", 2.0},
                                                    {"dc_poincaredisc_MaxIter", 10},
                                                    {"dc_poincaredisc_N", 4, "dc_poincaredisc_n"},
                                                    {"dc_poincaredisc_P", 5, "dc_poincaredisc_p"},
                                                    {"dc_poincaredisc_checkers0", 1},
                                                    {"dc_poincaredisc_checkers1", 1},
                                                    {"dc_poincaredisc_checkers2", 1},
                                                    QM_DC_BASE_PARAMS("dc_poincaredisc")};
constexpr VariationParam kDcQuadtreeParams[] = {{"dc_quadtree_zoom", 1.0},
                                                {"dc_quadtree_seed", 10000},
                                                {"dc_quadtree_time", 0.0},
                                                {"dc_quadtree_width", 1000.0},
                                                {"dc_quadtree_levels", 30, "dc_quadtree_Leves"},
                                                QM_DC_BASE_PARAMS("dc_quadtree")};

#undef QM_DC_BASE_PARAMS

using V = VariationId;
const VariationRow kRows[] = {
    {directColourRow(V::DcFingerprint, "dc_fingerprint", kDcFingerprintParams), dcFingerprint,
     buildFingerprintVortices},
    {directColourRow(V::DcFractcolor, "dc_fractcolor", kDcFractcolorParams), dcFractcolor},
    {directColourRow(V::DcGabornoise, "dc_gabornoise", kDcGabornoiseParams), dcGabornoise, buildGaborCentres},
    {directColourRow(V::DcGlypho, "dc_glypho", kDcGlyphoParams), dcGlypho},
    {directColourRow(V::DcHexagons, "dc_hexagons", kDcHexagonsParams), dcHexagons},
    {directColourRow(V::DcInversion, "dc_inversion", kDcInversionParams), dcInversion},
    {directColourRow(V::DcLayers, "dc_layers", kDcLayersParams), dcLayers},
    {directColourRow(V::DcMandbrot, "dc_mandbrot", kDcMandbrotParams), dcMandbrot},
    {directColourRow(V::DcMenger, "dc_menger", kDcMengerParams), dcMenger},
    {directColourRow(V::DcMoebiuslog, "dc_moebiuslog", kDcMoebiuslogParams), dcMoebiuslog},
    {directColourRow(V::DcPentatiles, "dc_pentatiles", kDcPentatilesParams), dcPentatiles},
    {directColourRow(V::DcPoincaredisc, "dc_poincaredisc", kDcPoincarediscParams), dcPoincaredisc},
    {directColourRow(V::DcQuadtree, "dc_quadtree", kDcQuadtreeParams), dcQuadtree},
};

} // namespace

std::span<const VariationRow> jwildfireShaderVariationsC() {
    return kRows;
}

} // namespace qm::flame
