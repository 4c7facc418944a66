// Variations that colour their point: dc_linear and julian2dc (Georg Kiehne's Apophysis plugins),
// dc_perlin (slobo777's), which set the point's colour coordinate, and JWildfire's dc_ shaders by
// Jesus Sosa (src/org/jwildfire/create/tina/variation/DC_*Func.java), which give it a colour of a small
// picture (see shader_kit.h). Parameter names and defaults are JWildfire's; a parameter it clamps or
// rounds when it is set is clamped or rounded where the formula reads it, and what it works out once in
// init() is worked out from the parameters on every call (dc_triantess's triangle and colours once a
// term, in its tables).

#include "flame/shader_kit.h"
#include "flame/simplex_noise.h"
#include "flame/variation_kit.h"

namespace qm::flame {
namespace {

// JWildfire's limitVal: a parameter clamped to [lo, hi] when it is set; NaN stays NaN.
double limitedParam(double v, double lo, double hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// A whole-number parameter JWildfire rounds (Tools.FTOI) and clamps to [lo, hi] when it is set.
double wholeParam(double v, double lo, double hi) {
    return std::clamp(javaRoundedInt(v), lo, hi);
}

// ---------------------------------------------------------------------------------------------------
// dc_linear: the point itself (linear), coloured by its distance along the direction `angle`, moved
// by `offset`, the palette passed once every 2·scale. The plugin reads the xform's sum so far; a term
// reads its own value, which is the sum when dc_linear is the xform's only variation.
Vec2 dcLinear(const VariationArgs& a) {
    const double offset = a.p[0], angle = a.p[1], scale = a.p[2];
    const Vec2 v{a.w * a.x, a.w * a.y};
    const double stripes = 1.0 / (scale == 0 ? 10e-6 : scale);
    const double along = std::cos(angle) * v.x + std::sin(angle) * v.y + offset;
    if (a.colour) *a.colour = std::fmod(std::fabs(0.5 * (stripes * along + 1.0)), 1.0);
    return v;
}

// ---------------------------------------------------------------------------------------------------
// dc_perlin: a point of a square, a disc or a blurred disc (or the point itself when the weight is 0,
// or with color_only), mapped onto a flat, spherical or bubble surface and coloured by `octaves` of
// simplex noise there. Points whose noise (with the edge's effect) falls outside the band
// select_centre ± select_range are drawn again, at most select_bailout more times.

// Octaves of simplex noise, each `freqScale` times finer and `ampScale` times weaker than the one before.
double perlinNoise3(double x, double y, double z, double ampScale, double freqScale, double octaves) {
    double sum = 0, amplitude = 1;
    for (double i = 0; i < octaves; ++i) {
        sum += simplexNoise3(x, y, z) / amplitude;
        amplitude *= ampScale;
        x *= freqScale, y *= freqScale, z *= freqScale;
    }
    return sum;
}

Vec2 dcPerlin(const VariationArgs& a) {
    const double shape = wholeParam(a.p[0], 0, 2), map = wholeParam(a.p[1], 0, 5);
    const double selectCentre = limitedParam(a.p[2], -1, 1), selectRange = limitedParam(a.p[3], 0.1, 2);
    const double centre = a.p[4], range = a.p[5], edge = a.p[6], scale = a.p[7];
    const double octaves = wholeParam(a.p[8], 1, 5), amps = a.p[9], freqs = a.p[10], z = a.p[11];
    const double bailout = wholeParam(a.p[12], 2, 1000);
    const bool colourOnly = wholeParam(a.p[13], 0, 1) > 0;
    double bottom = selectCentre - selectRange;
    bottom = bottom > 0.75 ? 0.75 : bottom;
    bottom = bottom < -2.0 ? -3.0 : bottom;
    double top = selectCentre + selectRange;
    top = top < -0.75 ? -0.75 : top;
    top = top > 3.0 ? 3.0 : top;
    // How far into the edge band a radius r lies, 0 inside it.
    const auto edgeOf = [edge](double r) { return r > 1.0 - edge ? 0.5 * (r - 1.0 + edge) / edge : 0.0; };
    double vx = 0, vy = 0, noise = 0;
    for (double tries = 0;;) {
        double e = 0;
        if (a.w == 0) {
            vx = a.x, vy = a.y;
        } else if (shape == 0) {
            vx = (1.0 + edge) * ((colourOnly ? a.x : a.unit()) - 0.5);
            vy = (1.0 + edge) * ((colourOnly ? a.y : a.unit()) - 0.5);
            e = edgeOf(vx * vx > vy * vy ? vx : vy);
        } else {
            double r;
            if (shape == 1) {
                r = a.unit() + a.unit();
                r = r > 1.0 ? 2.0 - r : r;
                r *= 1.0 + edge;
            } else {
                r = (1.0 + edge) * a.unit();
            }
            e = edgeOf(r);
            const double theta = a.unit() * 2 * kPi;
            vx = 0.5 * r * std::sin(theta);
            vy = 0.5 * r * std::cos(theta);
        }
        double nx = scale * vx, ny = scale * vy, nz = scale * z;
        if (map >= 1 && map <= 3) {
            const double lift = map == 1 ? 1e-300 : map == 2 ? 0.5 : 0.25;
            const double r = 1.0 / (vx * vx + vy * vy + lift);
            nx *= r, ny *= r;
        } else if (map >= 4) {
            const double height = std::sqrt(std::fabs(0.25 - (vx * vx + vy * vy)));
            nz = scale * ((map == 4 ? 1.0 : 2.0) * height + z);
        }
        noise = perlinNoise3(nx, ny, nz, amps, freqs, octaves);
        e = noise > 0 ? noise * (1.0 + e * e * 20.0) + 2.0 * e : noise * (1.0 + e * e * 20.0) - 2.0 * e;
        if (!((e < bottom || e > top) && tries++ < bailout)) break;
    }
    if (a.colour) {
        const double c = centre + range * noise;
        *a.colour = c - std::floor(c);
    }
    return {a.w * vx, a.w * vy};
}

// ---------------------------------------------------------------------------------------------------
// julian2dc: julian2 (an affine map, then one of the |power| roots z^(dist/power) at random), coloured
// by the root's radius (col 1), its angle (col 0) or a mix of the two (a spiral).
Vec2 julian2dc(const VariationArgs& a) {
    const double power = javaInt(a.p[0]), dist = a.p[1], col = a.p[2];
    if (power == 0) return {0, 0};
    const double x = a.p[3] * a.x + a.p[4] * a.y + a.p[7];
    const double y = a.p[5] * a.x + a.p[6] * a.y + a.p[8];
    const double root = randomIndex(a.random, std::fabs(power));
    const double angle = (std::atan2(y, x) + 2 * kPi * root) / power;
    const double r = a.w * std::pow(x * x + y * y, dist / power / 2);
    if (a.colour) *a.colour = std::fmod(std::fabs(r * col + angle / (2 * kPi) * (1 - col)), 1.0);
    return polarPoint(r, angle);
}

// ---------------------------------------------------------------------------------------------------
// The dc_ shaders. Each is its picture's colour at a point of the square (getRGBColor) on
// glsl::directColourShader; `a.p + n` are the five base parameters after the shader's own n. The
// `seed` or `randomize` some of them have only reset JWildfire's clock (its `time`): the file's `time`
// is used instead, and the seed is read by none of them.

using glsl::mat2;
using glsl::vec2;
using glsl::vec3;

// The rotation matrices the shaders build with mat2(c, -s, s, c) (turning v·m by +a) and with
// mat2(c, s, -s, c) (by −a).
mat2 turnBy(double angle) {
    return {std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle)};
}
mat2 turnBack(double angle) {
    return {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle)};
}

// Hue, saturation and value to red, green and blue, the hue's ramps smoothed by a cubic (Inigo
// Quilez's hsv2rgb_smooth).
vec3 hsvToRgbSmooth(vec3 c) {
    const vec3 shifted = glsl::mod(vec3(0.0, 4.0, 2.0) + c.x * 6.0, 6.0) - 3.0;
    vec3 rgb = glsl::clamp(glsl::abs(shifted) - 1.0, 0.0, 1.0);
    rgb = rgb * rgb * (vec3(3.0) - rgb * 2.0);
    return glsl::mix(vec3(1.0), rgb, c.y) * c.z;
}

// dc_rotations: `levels` folds of the plane by inversion in the unit circle, each turned by time/10;
// coloured by hue from the folded point's height.
Vec2 dcRotations(const VariationArgs& a) {
    const double levels = javaInt(limitedParam(a.p[0], 1, 50)), time = a.p[2], zoom = a.p[3];
    return glsl::directColourShader(a, a.p + 4, [&](vec2 uv) {
        uv = uv * zoom;
        const double fade = 1.0 - glsl::length(uv);
        double shift = 0.5;
        for (double k = 0; k < levels; ++k) {
            uv = glsl::abs(uv) / glsl::dot(uv, uv) - shift;
            uv = uv * turnBy(time * 0.1);
            shift *= 0.955;
        }
        uv = uv * turnBack(time + uv.x * 0.05);
        const vec3 hue = hsvToRgbSmooth(vec3(time * 0.4 + uv.y * 0.1, 1.0, 1.0));
        const vec3 background(fade * 0.1, fade * 0.2, fade * 0.1);
        return glsl::mix(hue, background, 0.0);
    });
}

// dc_spacefold: 64 folds of the plane (mirrored, turned by time/30, moved and grown), coloured from
// Inigo Quilez's cosine palette.
Vec2 dcSpacefold(const VariationArgs& a) {
    const double time = a.p[1], zoom = a.p[2];
    return glsl::directColourShader(a, a.p + 3, [&](vec2 uv) {
        uv = uv * zoom;
        for (int i = 0; i < 64; ++i) {
            uv = glsl::abs(uv);
            uv = uv * turnBy(time / 30.0);
            uv = uv - vec2(0.5, 0.5);
            uv = uv * 1.03;
        }
        uv = glsl::pow(glsl::abs(glsl::sin(uv)), vec2(0.3));
        const double t = uv.x * uv.y * 1.9;
        return vec3(0.5) + vec3(0.5) * glsl::cos((vec3(1.0, 1.0, 0.5) * t + vec3(0.8, 0.9, 0.3)) * 6.28318);
    });
}

// dc_sunflower: a sunflower's seeds, N to a turn of a polar grid whose rows are offset by `step`, with
// the grid's lines (GridX, GridY, or both diagonals when neither) and its rings (Polar) drawn.

// 1 on a line of distance d, fading to 0 at distance r (an antialiased stroke).
double stroke(double d, double r) {
    return glsl::smoothstep(r, 0.0, d);
}

// The distance from p to the segment from a to b.
double segmentDistance(vec2 p, vec2 a, vec2 b) {
    p = p - a;
    b = b - a;
    const double h = glsl::clamp(glsl::dot(p, b) / glsl::dot(b, b), 0.0, 1.0);
    return glsl::length(p - b * h);
}

// The distance from u to the segment through its grid cell's centre along ±(x, y).
double cellSegmentDistance(vec2 u, double x, double y) {
    const vec2 centre = glsl::floor(u + 0.5);
    return segmentDistance(u, centre - vec2(x, y), centre + vec2(x, y));
}

Vec2 dcSunflower(const VariationArgs& a) {
    const double zoom = limitedParam(a.p[0], 0.1, 50), step = limitedParam(a.p[1], -1, 1);
    const double seeds = javaInt(a.p[2]);
    const bool polar = javaInt(limitedParam(a.p[3], 0, 1)) == 1,
               dots = javaInt(limitedParam(a.p[4], 0, 1)) == 1;
    const double gridX = javaInt(limitedParam(a.p[5], 0, 1)), gridY = javaInt(limitedParam(a.p[6], 0, 1));
    return glsl::directColourShader(a, a.p + 7, [&](vec2 u) {
        u = u * zoom;
        const double l = glsl::length(u);
        const vec2 jacobian(l * 6.28, 1.0); // the dots' stretch along the rings
        u = vec2(glsl::roughAtan2(u.y, u.x) / 6.28, l) * seeds;
        const double width = 0.1;
        u.x += step * std::floor(u.y + 0.5);
        vec3 o(0.0);
        if (gridX == 1) o.x = stroke(cellSegmentDistance(u, (step < 0 ? -1.0 : 1.0) - step, 1), width);
        if (gridY == 1) o.y = stroke(cellSegmentDistance(u, -step, 1), width);
        if (gridX == 0 && gridY == 0) {
            const double half = (step < 0 ? -0.5 : 0.5) - step;
            o.z = stroke(cellSegmentDistance(u, half, 1), width);
            u.x += 0.5;
            o.z += stroke(cellSegmentDistance(u, half, 1), width);
            u.x -= 0.5;
        }
        if (polar) o = o + 0.5 * stroke(cellSegmentDistance(u, 1, 0), width);
        if (dots) {
            u = glsl::fract(u + 0.5) - 0.5;
            o = o + stroke(glsl::length(u * jacobian) - 0.3, seeds * 2.0 / 2000.0);
        }
        return o;
    });
}

// dc_tesla: grey lightning, the fractal field of a point of the plane folded `levels` times (Kali's
// "field" formula), each fold weighed less by `style`.
Vec2 dcTesla(const VariationArgs& a) {
    const double levels = javaInt(limitedParam(a.p[0], 1, 25)), style = limitedParam(a.p[1], 5, 100);
    const double time = a.p[3], zoom = a.p[4];
    return glsl::directColourShader(a, a.p + 5, [&](vec2 uv) {
        const vec2 pos = uv * zoom;
        vec3 p(pos.x, pos.y, 1.0);
        const double s = 0.5;
        const double strength = 20.0 + 0.03 * std::log(1.e-6 + glsl::fract(std::sin(time * 10.0) * 4500.0));
        double accum = s * 3.0, previous = 0, total = 0;
        for (double i = 0; i < levels; ++i) {
            const double mag = glsl::dot(p, p) * std::pow(s, 1.0 * std::fabs(std::sin(time / 8.0)));
            p = glsl::abs(p) / mag + vec3(-0.9, -0.234560 * std::fabs(std::sin(time)), -1.0);
            const double w = std::exp(-i / style);
            accum += w * std::exp(-strength * std::pow(std::fabs(mag / previous), 1.2));
            total += w * w;
            previous = mag;
        }
        return vec3(glsl::max(0.0, 6.0 * accum / total - 2.0));
    });
}

// dc_tree: a tree drawn by `levels` branchings of the plane (Fabrice Neyret's shadertoy wslGz7), each
// folded, grown and turned in polar coordinates; the branches' strokes `thicknes` thin, their grey
// waved by `style`.

// Polar coordinates (radius, G's approximate angle) of v, and back.
vec2 toPolar(vec2 v) {
    return {glsl::length(v), glsl::roughAtan2(v.y, v.x)};
}
vec2 fromPolar(vec2 u) {
    return vec2(std::cos(u.y), std::sin(u.y)) * u.x;
}

// The distance from p to the segment from a to b, p first swayed sideways by the wind at `time`; the
// swayed p is handed back, as the shader's segment function moves its argument.
double swayedSegmentDistance(vec2& p, vec2 a, vec2 b, double time) {
    const double r = glsl::clamp(glsl::dot(p - a, b - a) / glsl::dot(b - a, b - a), 0.0, 1.0);
    p.x += (0.7 + 0.5 * std::sin(0.1 * time)) * 0.2 * glsl::smoothstep(1.0, 0.0, std::fabs(r * 2.0 - 1.0)) *
           std::sin(3.14159 * (r - 4.0 * time));
    return (1.0 + 0.5 * r) * glsl::length((p - a) - (b - a) * r);
}

Vec2 dcTree(const VariationArgs& a) {
    const double levels = javaInt(limitedParam(a.p[0], 1, 25));
    const double thickness = javaInt(limitedParam(a.p[1], -1500, 1500)), style = limitedParam(a.p[2], 1, 100);
    const double shift = limitedParam(a.p[3], -100, 100), time = a.p[5], zoom = a.p[6];
    return glsl::directColourShader(a, a.p + 7, [&](vec2 u) {
        u = u * zoom;
        double r = 1e9;
        u.y += shift;
        vec3 col(0.0);
        for (double k = 1; k < levels; ++k) {
            const double sway =
                0.3 * (std::sin(2.0 * time) + 0.5 * std::sin(4.53 * time) + 0.1 * std::cos(12.2 * time));
            u = fromPolar(toPolar(u) + vec2(0, 1) * sway);
            r = glsl::min(r, swayedSegmentDistance(u, vec2(0.0), vec2(0, 1.0), time));
            u.y -= 1.0;
            u.x = std::fabs(u.x);
            u = u * (1.4 + 0.1 * std::sin(time) + 0.05 * std::sin(0.2455 * time) * k);
            u = toPolar(u);
            u.y += 1.0 + 0.5 * std::sin(0.553 * time) * std::sin(std::sin(time) * k) +
                   0.1 * std::sin(0.4 * time) + 0.05 * std::sin(0.554 * time);
            u = fromPolar(u);
            const double stroke = std::exp(-thickness * r * r) * style;
            col = col + glsl::sin(vec3(1.0, 1.0, 1.0) * stroke);
        }
        return col;
    });
}

// dc_truchet: Truchet tiles, each of a `zoom`-fine grid turned at random: a maze (type 0), quarter
// circles (1) or triangles (2).
Vec2 dcTruchet(const VariationArgs& a) {
    const double type = javaInt(limitedParam(a.p[0], 0, 2)), zoom = a.p[1];
    return glsl::directColourShader(a, a.p + 2, [&](vec2 st) {
        st = st * zoom;
        const vec2 tile = glsl::truchetPattern(glsl::fract(st), glsl::random(glsl::floor(st)));
        double shade = 0.0;
        if (type == 0) {
            shade = glsl::smoothstep(tile.x - 0.3, tile.x, tile.y) -
                    glsl::smoothstep(tile.x, tile.x + 0.3, tile.y);
        } else if (type == 1) {
            const double near = glsl::length(tile), far = glsl::length(tile - vec2(1.0));
            shade = (glsl::step(near, 0.6) - glsl::step(near, 0.4)) +
                    (glsl::step(far, 0.6) - glsl::step(far, 0.4));
        } else {
            shade = glsl::step(tile.x, tile.y);
        }
        return vec3(shade);
    });
}

// dc_turbulence: grey swirls of water, `level` rounds of a point chasing its own sines (joltz0r's
// shadertoy "water turbulence"). JWildfire keeps `time` within 1 to 1000 when it is set.
Vec2 dcTurbulence(const VariationArgs& a) {
    const double time = limitedParam(a.p[1], 1, 1000), zoom = a.p[2],
                 level = javaInt(limitedParam(a.p[3], 1, 5));
    return glsl::directColourShader(a, a.p + 4, [&](vec2 uv) {
        const vec2 p = uv * zoom - 20.0;
        vec2 ik = p;
        double c = 1.0;
        const double intensity = 0.05;
        for (double n = 0; n < level; ++n) {
            const double t = time * (1.0 - (3.0 / (n + 1)));
            ik = p + vec2(std::cos(t - ik.x) + std::sin(t + ik.y), std::sin(t - ik.y) + std::cos(t + ik.x));
            c += 1.0 / glsl::length(vec2(p.x / (std::sin(ik.x + t) / intensity),
                                         p.y / (std::cos(ik.y + t) / intensity)));
        }
        c /= level;
        c = 1.5 - std::sqrt(c);
        return vec3(c * c * c * c);
    });
}

// dc_vortex: grey value noise carried along the flow of a row of 30 vortices of alternating spin
// (dr2's shadertoy MlS3Rh): the point is moved `flowStrength` steps back along the flow, and the
// noise's octaves are `Blending` times finer.

// Value noise: the hashed corners of p's unit cell, blended by a cubic.
double valueNoise(vec2 p) {
    const vec2 i = glsl::floor(p);
    vec2 f = glsl::fract(p);
    f = f * f * (vec2(3.0) - f * 2.0);
    const double corner = glsl::dot(i, vec2(1.0, 57.0));
    const auto hash = [corner](double offset) { return glsl::fract(std::sin(offset + corner) * 43758.54); };
    return glsl::mix(glsl::mix(hash(0.0), hash(1.0), f.x), glsl::mix(hash(57.0), hash(58.0), f.x), f.y);
}

double fractalValueNoise(vec2 p) {
    double sum = 0, amplitude = 1;
    for (int i = 0; i < 6; ++i) {
        sum += amplitude * valueNoise(p);
        amplitude *= 0.5;
        p = p * 2.0;
    }
    return sum;
}

// The flow at q of the vortex at c.
vec2 vortexFlow(vec2 q, vec2 c) {
    const vec2 d = q - c;
    return vec2(d.y, -d.x) / (glsl::dot(d, d) + 0.05) * -0.25;
}

vec2 vortexRowFlow(vec2 q, double time) {
    double spin = 1.0;
    vec2 c(glsl::mod(time, 10.0) - 20.0, 0.6 * spin);
    vec2 flow(0.0);
    for (int k = 0; k < 30; ++k) {
        flow = flow + vortexFlow(q * 4.0, c) * spin;
        c = vec2(c.x + 1.0, -c.y);
        spin = -spin;
    }
    return flow;
}

Vec2 dcVortex(const VariationArgs& a) {
    const double time = a.p[1], strength = javaInt(limitedParam(a.p[2], 1, 15));
    const double softness = limitedParam(a.p[3], 1, 5), zoom = a.p[4];
    return glsl::directColourShader(a, a.p + 5, [&](vec2 uv) {
        vec2 p = uv * zoom;
        for (double i = 0; i < strength; ++i)
            p = p - vortexRowFlow(p, time) * 0.03;
        return vec3(0.5, 0.5, 0.5) * fractalValueNoise(p * softness + vec2(-0.1 * time, 0.0));
    });
}

// dc_voronoise: grey voronoise (G.iqnoise), its jitter deltaX and its smoothness deltaY.
Vec2 dcVoronoise(const VariationArgs& a) {
    const double zoom = a.p[0], jitter = limitedParam(a.p[1], 0, 1), smoothness = limitedParam(a.p[2], 0, 1);
    return glsl::directColourShader(
        a, a.p + 3, [&](vec2 st) { return vec3(glsl::iqnoise(st * zoom, jitter, smoothness)); });
}

// dc_worley: Fabrice Neyret's Worley noise, shaded by the distances to the three nearest of the nodes
// of the 3×3 cells about the point (each cell's node placed by a hash whose grain is `pattern`, as far
// from the cell's corner as `distort` lets it).
Vec2 dcWorley(const VariationArgs& a) {
    const double zoom = limitedParam(a.p[0], 0.1, 50), pattern = limitedParam(a.p[1], 0.1, 100);
    const double distort = limitedParam(a.p[2], 0, 1);
    const auto node = [&](vec2 n) {
        return glsl::fract(vec2(1, 12.34) + 1e4 * std::sin(n.x + n.y / (pattern * 0.01))) * (distort * 0.75) +
               0.3;
    };
    return glsl::directColourShader(a, a.p + 3, [&](vec2 u) {
        u = u * zoom;
        vec3 o = vec3(0.0) + 1e9 - vec3(0.0);
        for (int k = 0; k < 9; ++k) {
            const vec2 p =
                glsl::each(u, [](double c) { return std::ceil(c); }) + vec2(k - k / 3 * 3, k / 3) - 2.0;
            const vec2 c = node(p) + p - u;
            const double l = glsl::dot(c, c);
            // The three least distances, kept in order as the shader does (its second shift copies
            // the new second into the third).
            if (l < o.x) {
                o.y = o.x;
                o.z = o.y;
                o.x = l;
            } else if (l < o.y) {
                o.z = o.y;
                o.y = l;
            } else if (l < o.z) {
                o.z = l;
            }
        }
        o = glsl::each(o, [](double c) { return std::sqrt(c); }) * 5.0;
        o = o - o.x;
        return o + 4.0 * (o.y / (o.y / o.z + 1.0) - 0.5) - o;
    });
}

// dc_warping: Inigo Quilez's domain warping (shadertoy MdSXzz), fractal noise of fractal noise of the
// point, coloured from red to orange and lit by its slope; `x0` moves the picture along the diagonal.
// JWildfire draws x0 from `randomize` when that is set, and files since the version that has x0 carry
// it; an older file, without it, is drawn unmoved here.

// A hash of a point to [-1, 1).
double warpingHash(vec2 p) {
    return -1.0 + 2.0 * glsl::fract(std::sin(glsl::dot(p, vec2(127.1, 311.7))) * 43758.5453123);
}

// Value noise, blended by the cube of the fraction (the shader's (3 - 2)·f makes its smoothing f³).
double warpingNoise(vec2 p) {
    const vec2 i = glsl::floor(p), f = glsl::fract(p);
    const vec2 u = f * f * ((vec2(3.0) - vec2(2.0)) * f);
    return glsl::mix(glsl::mix(warpingHash(i + vec2(0.0, 0.0)), warpingHash(i + vec2(1.0, 0.0)), u.x),
                     glsl::mix(warpingHash(i + vec2(0.0, 1.0)), warpingHash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// Four octaves, each turned by the matrix (0.8, −0.6; 0.6, 0.8) and about twice as fine.
double warpingFbm(vec2 p) {
    constexpr mat2 turn{0.80, 0.60, -0.60, 0.80};
    double f = 0.0;
    f += 0.5000 * warpingNoise(p);
    p = turn * (p * vec2(2.02));
    f += 0.2500 * warpingNoise(p);
    p = turn * (p * vec2(2.03));
    f += 0.1250 * warpingNoise(p);
    p = turn * (p * vec2(2.01));
    f += 0.0625 * warpingNoise(p);
    return f / 0.9375;
}

vec2 warpingFbm2(vec2 p) {
    return {warpingFbm(vec2(p.x, p.y)), warpingFbm(vec2(p.y, p.x))};
}

vec3 warpingMap(vec2 p) {
    p = p * vec2(0.7);
    const vec2 warped = p + warpingFbm2((p + warpingFbm2(p * 4.0)) * 2.0);
    const double f = glsl::dot(warpingFbm2(warped), vec2(1.0, -1.0));
    const double blend = glsl::smoothstep(-0.8, 0.8, f);
    const double tint = glsl::smoothstep(-1.0, 1.0, warpingFbm(p));
    return glsl::mix(glsl::mix(vec3(0.50, 0.00, 0.00), vec3(1.00, 0.75, 0.35), tint), vec3(0.00, 0.00, 0.02),
                     blend);
}

Vec2 dcWarping(const VariationArgs& a) {
    const double zoom = a.p[1], x0 = a.p[2];
    return glsl::directColourShader(a, a.p + 3, [&](vec2 uv) {
        const vec2 p = vec2(uv.x * zoom, uv.y * zoom) + vec2(x0, x0);
        const double e = 0.0045;
        const vec3 third(0.333);
        const vec3 centre = warpingMap(p);
        const double gc = glsl::dot(centre, third);
        const double ga = glsl::dot(warpingMap(p + vec2(e, 0.0)), third);
        const double gb = glsl::dot(warpingMap(p + vec2(0.0, e)), third);
        const vec3 normal = glsl::normalize(vec3(ga - gc, e, gb - gc));
        vec3 col = centre;
        col = col + vec3(1.0, 0.7, 0.6) * (8.0 * std::fabs(2.0 * gc - ga - gb));
        col = col * (1.0 + 0.2 * normal.y * normal.y);
        col = col + 0.05 * normal.y * normal.y * normal.y;
        const vec2 q((uv.x + 1.) / 2.0, (uv.y + 1.) / 2.0);
        return col * std::pow(16.0 * q.x * q.y * (1.0 - q.x) * (1.0 - q.y), 0.1);
    });
}

// dc_triantess: a tessellation of the sphere, the plane or the hyperbolic plane (by the sign of
// 1/p + 1/q + 1/r − 1) by the triangle group (p, q, r), after knighty's shader: the point, lifted onto
// the space and turned by RotAngle, is folded into the fundamental triangle; its face (coloured by which
// of the triangle's corners the point (U, V, W) is nearest), the segments from that point to the edges
// and the point itself are drawn SRadius and VRadius wide. The six colours are text parameters, six
// hexadecimal digits each. JWildfire works out the triangle once in init(); so do the term's tables.

struct TriantessTables final : VariationTables {
    double spaceType = 0; // 1 spherical, 0 Euclidean, −1 hyperbolic
    vec3 nb, nc;          // the normals of the fundamental triangle's second and third mirrors
    vec3 vertex;          // the drawn point, on the space
    vec3 gA, gB, gC;      // which corner's face a point lies in
    double vertexRadius = 0, segmentRadius = 0; // half-widths in the space's measure
    double cosTurn = 1, sinTurn = 0;            // of RotAngle, in the space's trigonometry
    vec3 faceA, faceB, faceC, segment, vertexColour, background;
};

// JWildfire's reading of a colour text: its first six characters as hexadecimal red, green and blue
// (Long.parseLong lets the first carry a sign), or `fallback` when they are not; a text shorter than
// six characters is not a colour either.
vec3 colourOfHexText(const std::string& text, vec3 fallback) {
    if (text.size() < 6) return fallback;
    const auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    const bool signedFirst = text[0] == '+' || text[0] == '-';
    for (std::size_t i = signedFirst ? 1 : 0; i < 6; ++i)
        if (digit(text[i]) < 0) return fallback;
    const double red =
        signedFirst ? (text[0] == '-' ? -1 : 1) * digit(text[1]) : digit(text[0]) * 16 + digit(text[1]);
    return vec3(red / 255.0, (digit(text[2]) * 16 + digit(text[3])) / 255.0,
                (digit(text[4]) * 16 + digit(text[5])) / 255.0);
}

// The space's dot products: of two points, of two duals (normals), and their lengths.
double pointDot(const TriantessTables& t, vec3 a, vec3 b) {
    return glsl::dot(vec2(a.x, a.y), vec2(b.x, b.y)) + t.spaceType * a.z * b.z;
}
double dualDot(const TriantessTables& t, vec3 a, vec3 b) {
    return t.spaceType * glsl::dot(vec2(a.x, a.y), vec2(b.x, b.y)) + a.z * b.z;
}
double pointLength(const TriantessTables& t, vec3 v) {
    return std::sqrt(std::fabs(pointDot(t, v, v)));
}
double dualLength(const TriantessTables& t, vec3 v) {
    return std::sqrt(std::fabs(dualDot(t, v, v)));
}

std::shared_ptr<const VariationTables> buildTriantessTables(const VariationTerm& term) {
    auto t = std::make_shared<TriantessTables>();
    const auto whole = [&](int i, double lo, double hi) {
        return javaInt(limitedParam(term.params[std::size_t(i)], lo, hi));
    };
    const double p = whole(4, 2, 20), q = whole(5, 2, 20), r = whole(6, 2, 20);
    const double u = limitedParam(term.params[7], 0, 1), v = limitedParam(term.params[8], 0, 1);
    const double w = limitedParam(term.params[9], 0, 1);
    const double vertexRadius = limitedParam(term.params[10], 0, 0.25);
    const double segmentRadius = limitedParam(term.params[11], 0, 0.05);
    const double turn = limitedParam(term.params[12], -3, 3);
    const double sum = q * r + p * r + p * q - p * q * r;
    t->spaceType = sum > 0 ? 1.0 : sum < 0 ? -1.0 : 0.0;
    const double cosP = std::cos(kPi / p), sinP = std::sin(kPi / p), cosQ = std::cos(kPi / q);
    const double cosR = std::cos(kPi / r), sinR = std::sin(kPi / r);
    const double k = (cosQ + cosP * cosR) / sinP;
    t->nb = vec3(-cosP, sinP, 0.0);
    t->nc = vec3(-cosR, -k, std::sqrt(std::fabs((k + sinR) * (-k + sinR))));
    if (t->spaceType == 0) t->nc.z = 0.25;
    const vec3 nb = t->nb, nc = t->nc;
    const vec3 pA(nb.y * nc.z, -nb.x * nc.z, nb.x * nc.y - nb.y * nc.x), pB(0.0, nc.z, -nc.y),
        pC(0.0, 0.0, nb.y);
    const vec3 point = pA * u + pB * v + pC * w;
    const double length = dualLength(*t, point);
    t->gA = pA * (length / dualDot(*t, pA, point)) - point;
    t->gB = pB * (length / dualDot(*t, pB, point)) - point;
    t->gC = pC * (length / dualDot(*t, pC, point)) - point;
    t->vertex = point * (1.0 / dualLength(*t, point));
    const auto sinh = [](double x) {
        const double e = std::exp(x);
        return (e - 1.0 / e) / 2.0;
    };
    const auto cosh = [](double x) {
        const double e = std::exp(x);
        return (e + 1.0 / e) / 2.0;
    };
    if (t->spaceType == -1) {
        t->vertexRadius = sinh(0.5 * vertexRadius) / cosh(0.5 * vertexRadius);
        t->segmentRadius = sinh(0.5 * segmentRadius) / cosh(0.5 * segmentRadius);
        t->cosTurn = cosh(turn), t->sinTurn = sinh(turn);
    } else if (t->spaceType == 1) {
        t->vertexRadius = std::sin(0.5 * vertexRadius) / std::cos(0.5 * vertexRadius);
        t->segmentRadius = std::sin(0.5 * segmentRadius) / std::cos(0.5 * segmentRadius);
        t->cosTurn = std::cos(turn), t->sinTurn = std::sin(turn);
    } else {
        t->vertexRadius = 0.5 * vertexRadius;
        t->segmentRadius = 0.5 * segmentRadius;
        t->cosTurn = 1.0, t->sinTurn = turn;
    }
    const auto text = [&](std::size_t i) { return i < term.texts.size() ? term.texts[i] : std::string(); };
    t->faceA = colourOfHexText(text(0), vec3(1.0));
    t->faceB = colourOfHexText(text(1), vec3(0.0));
    t->faceC = colourOfHexText(text(2), vec3(0.0));
    t->segment = colourOfHexText(text(3), vec3(1.0));
    t->vertexColour = colourOfHexText(text(4), vec3(0.0));
    t->background = colourOfHexText(text(5), vec3(0.0));
    return t;
}

// The distance measure the shader draws with, corrected for the projection at radius r.
double triantessDistance(const TriantessTables& t, double tha, double r) {
    return tha * (1. + t.spaceType * r * r) / (1. + t.spaceType * t.spaceType * r * tha);
}

double distanceToSegment(const TriantessTables& t, vec3 z, vec3 n, double r) {
    const vec3 p = t.vertex;
    const double pn = dualDot(t, p, n), nn = dualDot(t, n, n), pp = dualDot(t, p, p);
    const double zn = dualDot(t, z, n), zp = dualDot(t, z, p);
    const double det = 1. / (pn * pn - pp * nn);
    const double alpha = det * (pn * zn - zp * nn), beta = det * (-pp * zn + pn * zp);
    const vec3 nearest = p * alpha + n * glsl::min(0., beta);
    const vec3 onSpace = nearest * (1. / dualLength(t, nearest));
    const double tha = pointLength(t, onSpace - z) / dualLength(t, onSpace + z);
    return triantessDistance(t, (tha - t.segmentRadius) / (1. + t.spaceType * tha * t.segmentRadius), r);
}

vec3 triantessColour(const TriantessTables& t, const double* params, vec2 uv) {
    const double zoom = params[0], iterations = javaInt(limitedParam(params[3], 0, 20));
    const bool showVertex = javaInt(limitedParam(params[13], 0, 1)) == 1;
    const bool showSegments = javaInt(limitedParam(params[14], 0, 1)) == 1;
    const bool showFaces = javaInt(limitedParam(params[15], 0, 1)) == 1;
    const double aaScale = 0.0005, st = t.spaceType;
    const vec2 pos = uv / zoom + vec2(params[1], params[2]);
    const double r = glsl::length(pos);
    const vec2 lifted = pos * 2.0;
    vec3 z = vec3(lifted.x, lifted.y, 1. - st * r * r) * (1. / (1. + st * r * r));
    if (st == -1. && r >= 1.) return t.background; // outside the Poincaré disc
    // Turned by RotAngle about the axis (0, 1).
    const vec2 axis = glsl::normalize(vec2(0.0, 1.0));
    const double along = glsl::dot(axis, vec2(z.x, z.y));
    const vec2 shift = axis * ((along * (t.cosTurn - 1.)) - z.z * t.sinTurn);
    z = vec3(z.x + shift.x, z.y + shift.y, z.z + (along * st * t.sinTurn + z.z * (t.cosTurn - 1.)));
    // Folded into the fundamental triangle, until a fold changes nothing (the shader compares the new
    // point with the old one after mirroring the old one's x).
    vec2 before(z.x + 1., z.y + 1.);
    for (double i = 0; i < iterations && (z.x != before.x || z.y != before.y); ++i) {
        z.x = std::fabs(z.x);
        before = vec2(z.x, z.y);
        z = z + t.nb * vec3(1., 1., st) * (-2. * glsl::min(0., glsl::dot(t.nb, z)));
        z = z + t.nc * vec3(1., 1., st) * (-2. * glsl::min(0., glsl::dot(t.nc, z)));
    }
    vec3 color = t.background;
    if (showFaces) {
        const double fa = pointDot(t, t.gA, z), fb = pointDot(t, t.gB, z), fc = pointDot(t, t.gC, z);
        const double f = glsl::max(fa, glsl::max(fb, fc));
        const vec3 nearest(fa == f ? 1. : 0., fb == f ? 1. : 0., fc == f ? 1. : 0.);
        const vec3 weights = nearest * (1. / (nearest.x + nearest.y + nearest.z));
        color = t.faceA * weights.x + t.faceB * weights.y + t.faceC * weights.z;
    }
    if (showSegments) {
        const double da = distanceToSegment(t, z, vec3(1., 0., 0.), r), db = distanceToSegment(t, z, t.nb, r);
        const double dc = distanceToSegment(t, z, t.nc * vec3(1., 1., st), r);
        const double ds = glsl::min(glsl::min(da, db), dc);
        color = glsl::mix(t.segment, color, glsl::smoothstep(-1., 1., ds * 0.5 / aaScale));
    }
    if (showVertex) {
        const double tha = pointLength(t, t.vertex - z) / dualLength(t, t.vertex + z);
        const double dv = triantessDistance(t, (tha - t.vertexRadius) / (1. + st * tha * t.vertexRadius), r);
        color = glsl::mix(t.vertexColour, color, glsl::smoothstep(-1., 1., dv * 0.5 / aaScale));
    }
    if (st == -1.) color = glsl::mix(t.background, color, glsl::smoothstep(0., 1., (1. - r) * 0.5 / aaScale));
    return color;
}

Vec2 dcTriantess(const VariationArgs& a) {
    const auto* tables = static_cast<const TriantessTables*>(a.tables);
    if (!tables) return {std::nan(""), std::nan("")};
    return glsl::directColourShader(a, a.p + 16, [&](vec2 uv) { return triantessColour(*tables, a.p, uv); });
}

constexpr VariationParam kDcLinearParams[] = {
    {"dc_linear_offset", 0}, {"dc_linear_angle", 0.3}, {"dc_linear_scale", 0.8}};
constexpr VariationParam kDcPerlinParams[] = {{"dc_perlin_shape", 0},
                                              {"dc_perlin_map", 0},
                                              {"dc_perlin_select_centre", 0},
                                              {"dc_perlin_select_range", 1},
                                              {"dc_perlin_centre", 0.25},
                                              {"dc_perlin_range", 0.25},
                                              {"dc_perlin_edge", 0},
                                              {"dc_perlin_scale", 1},
                                              {"dc_perlin_octaves", 2},
                                              {"dc_perlin_amps", 2},
                                              {"dc_perlin_freqs", 2},
                                              {"dc_perlin_z", 0},
                                              {"dc_perlin_select_bailout", 10},
                                              {"dc_perlin_color_only", 0}};
constexpr VariationParam kJulian2dcParams[] = {
    {"julian2dc_power", 2}, {"julian2dc_dist", 1}, {"julian2dc_col", 0},
    {"julian2dc_a", 1},     {"julian2dc_b", 0},    {"julian2dc_c", 0},
    {"julian2dc_d", 1},     {"julian2dc_e", 0},    {"julian2dc_f", 0}};

// The five parameters of JWildfire's DC_BaseFunc a dc_ row ends with; older files name the third and
// fourth "z_scale" and "z_offset".
// clang-format off
#define QM_DC_BASE_PARAMS(name)                                                                  \
    {name "_ColorOnly", 0}, {name "_Gradient", 0}, {name "_scale_z", 0, name "_z_scale"},        \
    {name "_offset_z", 0, name "_z_offset"}, {name "_reset_z", 1}
// clang-format on
constexpr VariationParam kDcRotationsParams[] = {{"dc_rotations_levels", 20},
                                                 {"dc_rotations_seed", 10000},
                                                 {"dc_rotations_time", 0},
                                                 {"dc_rotations_zoom", 4},
                                                 QM_DC_BASE_PARAMS("dc_rotations")};
constexpr VariationParam kDcSpacefoldParams[] = {{"dc_spacefold_randomize", 1000},
                                                 {"dc_spacefold_time", 0},
                                                 {"dc_spacefold_zoom", 2.5},
                                                 QM_DC_BASE_PARAMS("dc_spacefold")};

constexpr VariationParam kDcSunflowerParams[] = {
    {"dc_sunflower_zoom", 7},  {"dc_sunflower_step", 0.1},       {"dc_sunflower_N", 30},
    {"dc_sunflower_Polar", 1}, {"dc_sunflower_Dots", 1},         {"dc_sunflower_GridX", 1},
    {"dc_sunflower_GridY", 1}, QM_DC_BASE_PARAMS("dc_sunflower")};
constexpr VariationParam kDcTeslaParams[] = {{"dc_tesla_levels", 20},  {"dc_tesla_style", 10},
                                             {"dc_tesla_seed", 10000}, {"dc_tesla_time", 0},
                                             {"dc_tesla_zoom", 4},     QM_DC_BASE_PARAMS("dc_tesla")};

constexpr VariationParam kDcTreeParams[] = {
    {"dc_tree_levels", 20},  {"dc_tree_thicknes", 1000}, {"dc_tree_style", 50}, {"dc_tree_shift", 1.5},
    {"dc_tree_seed", 10000}, {"dc_tree_time", 0},        {"dc_tree_zoom", 4},   QM_DC_BASE_PARAMS("dc_tree")};
constexpr VariationParam kDcTruchetParams[] = {
    {"dc_truchet_type", 0}, {"dc_truchet_zoom", 10}, QM_DC_BASE_PARAMS("dc_truchet")};

constexpr VariationParam kDcTurbulenceParams[] = {{"dc_turbulence_seed", 10000},
                                                  {"dc_turbulence_time", 0},
                                                  {"dc_turbulence_zoom", 8},
                                                  {"dc_turbulence_level", 3, "dc_turbulence_Level"},
                                                  QM_DC_BASE_PARAMS("dc_turbulence")};
constexpr VariationParam kDcVortexParams[] = {{"dc_vortex_randomize", 0},
                                              {"dc_vortex_time", 0},
                                              {"dc_vortex_flowStrength", 10, "dc_vortex_Flow strength"},
                                              {"dc_vortex_Blending", 5},
                                              {"dc_vortex_zoom", 1},
                                              QM_DC_BASE_PARAMS("dc_vortex")};

constexpr VariationParam kDcVoronoiseParams[] = {{"dc_voronoise_zoom", 8},
                                                 {"dc_voronoise_deltaX", 0.5, "dc_voronoise_pX"},
                                                 {"dc_voronoise_deltaY", 0.5, "dc_voronoise_pY"},
                                                 QM_DC_BASE_PARAMS("dc_voronoise")};
constexpr VariationParam kDcWorleyParams[] = {{"dc_worley_zoom", 7},
                                              {"dc_worley_pattern", 70},
                                              {"dc_worley_distort", 1},
                                              QM_DC_BASE_PARAMS("dc_worley")};

constexpr VariationParam kDcWarpingParams[] = {{"dc_warping_randomize", 0},
                                               {"dc_warping_zoom", 1},
                                               {"dc_warping_x0", 0},
                                               QM_DC_BASE_PARAMS("dc_warping")};

constexpr VariationParam kDcTriantessParams[] = {{"dc_triantess_zoom", 0.5},
                                                 {"dc_triantess_CenterX", 0},
                                                 {"dc_triantess_CenterY", 0},
                                                 {"dc_triantess_Iterations", 13},
                                                 {"dc_triantess_pParam", 2},
                                                 {"dc_triantess_qParam", 3},
                                                 {"dc_triantess_rParam", 7},
                                                 {"dc_triantess_U", 1},
                                                 {"dc_triantess_V", 1},
                                                 {"dc_triantess_W", 0},
                                                 {"dc_triantess_VRadius", 0},
                                                 {"dc_triantess_SRadius", 0.02528},
                                                 {"dc_triantess_RotAngle", 0},
                                                 {"dc_triantess_Vertex", 1},
                                                 {"dc_triantess_Segments", 1},
                                                 {"dc_triantess_Faces", 1},
                                                 QM_DC_BASE_PARAMS("dc_triantess")};
constexpr VariationTextParam kDcTriantessTexts[] = {
    {"dc_triantess_FaceA_-RGB", "FFFFFF"},  {"dc_triantess_FaceB_-RGB", "000000"},
    {"dc_triantess_FaceC_-RGB", "000000"},  {"dc_triantess_Segment_-RGB", "FFFFFF"},
    {"dc_triantess_Vertex_-RGB", "000000"}, {"dc_triantess_Background_-RGB", "000000"}};

// A row with text parameters as well.
constexpr VariationInfo withTexts(VariationInfo info, std::span<const VariationTextParam> texts) {
    info.textParams = texts;
    return info;
}

using V = VariationId;
const VariationRow kRows[] = {
    {{V::DcLinear, "dc_linear", kDcLinearParams}, dcLinear},
    {{V::DcPerlin, "dc_perlin", kDcPerlinParams}, dcPerlin},
    {{V::Julian2dc, "julian2dc", kJulian2dcParams}, julian2dc},
    {directColourRow(V::DcRotations, "dc_rotations", kDcRotationsParams), dcRotations},
    {directColourRow(V::DcSpacefold, "dc_spacefold", kDcSpacefoldParams), dcSpacefold},
    {directColourRow(V::DcSunflower, "dc_sunflower", kDcSunflowerParams), dcSunflower},
    {directColourRow(V::DcTesla, "dc_tesla", kDcTeslaParams), dcTesla},
    {directColourRow(V::DcTree, "dc_tree", kDcTreeParams), dcTree},
    {withTexts(directColourRow(V::DcTriantess, "dc_triantess", kDcTriantessParams), kDcTriantessTexts),
     dcTriantess, buildTriantessTables},
    {directColourRow(V::DcTruchet, "dc_truchet", kDcTruchetParams), dcTruchet},
    {directColourRow(V::DcTurbulence, "dc_turbulence", kDcTurbulenceParams), dcTurbulence},
    {directColourRow(V::DcVortex, "dc_vortex", kDcVortexParams), dcVortex},
    {directColourRow(V::DcVoronoise, "dc_voronoise", kDcVoronoiseParams), dcVoronoise},
    {directColourRow(V::DcWarping, "dc_warping", kDcWarpingParams), dcWarping},
    {directColourRow(V::DcWorley, "dc_worley", kDcWorleyParams), dcWorley},
};
#undef QM_DC_BASE_PARAMS

} // namespace

std::span<const VariationRow> jwildfireShaderVariationsD() {
    return kRows;
}

} // namespace qm::flame
