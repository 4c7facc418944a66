#!/usr/bin/env python3
"""Reference values for the variations of variation_shaders_d.cpp, transcribed into Python from the
peers' sources, not from Quillmere's C++: dc_linear and dc_perlin from JWildfire's
src/org/jwildfire/create/tina/variation/DCLinearFunc.java and DCPerlinFunc.java (with NoiseTools'
simplex noise, as variation_reference5.py transcribes it), julian2dc from Georg Kiehne's Apophysis
plugin julian2dc.c, and the shaders from JWildfire's DC_<Name>Func.java (getRGBColor) on DC_BaseFunc's
transform, with the GLSL helpers of src/js/glsl/G.java. The generator and the tables' format are
variation_reference.py's; random numbers are drawn in the order Java evaluates the expressions.

Each function returns (x, y, colour): the variation's value and the colour it gives (write_colour_rows
of variation_reference.py). The position table takes the value alone.

Only the standard library. Run:
  python3 tests/flame/variation_reference_shaders_d.py > tests/flame/variation_reference_shaders_d.inc
  python3 tests/flame/variation_reference_shaders_d.py --colour > tests/flame/variation_colour_reference_shaders_d.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import PI, write_colour_rows, write_rows  # noqa: E402
from variation_reference5 import simplex_noise3d  # noqa: E402

M_2PI = 2 * PI


def java_int(v):
    """Java's (int) cast of a double."""
    if v != v:
        return 0
    return int(max(min(v, 2147483647.0), -2147483648.0))


def ftoi(v):
    """JWildfire's Tools.FTOI: halves away from zero."""
    if v != v or v == 0:
        return 0
    return java_int(v + 0.5) if v > 0 else java_int(0.0 - (abs(v) + 0.5))


def limit(v, lo, hi):
    """JWildfire's limitVal / Tools.limitValue."""
    return lo if v < lo else hi if v > hi else v


def java_fmod(a, b):
    """Java's %: the sign of the dividend."""
    return math.fmod(a, b)


# --- the colour-coordinate variations ----------------------------------------------------------------

def dc_linear(p, w, q, g):  # DCLinearFunc: pVarTP is the variation's own value here
    scale = q["dc_linear_scale"]
    ldcs = 1.0 / (10e-6 if scale == 0.0 else scale)
    px, py = w * p.x, w * p.y
    s, c = math.sin(q["dc_linear_angle"]), math.cos(q["dc_linear_angle"])
    colour = java_fmod(abs(0.5 * (ldcs * ((c * px + s * py + q["dc_linear_offset"])) + 1.0)), 1.0)
    return px, py, ("index", colour)


def perlin_noise3d(V, amp_scale, freq_scale, octaves):  # NoiseTools.perlinNoise3D
    n, a = 0.0, 1.0
    U = list(V)
    for _ in range(octaves):
        n += simplex_noise3d(U) / a
        a *= amp_scale
        U = [u * freq_scale for u in U]
    return n


def dc_perlin(p, w, q, g):  # DCPerlinFunc
    shape = limit(ftoi(q["dc_perlin_shape"]), 0, 2)
    mp = limit(ftoi(q["dc_perlin_map"]), 0, 5)
    select_centre = limit(q["dc_perlin_select_centre"], -1.0, 1.0)
    select_range = limit(q["dc_perlin_select_range"], 0.1, 2.0)
    centre, rng, edge = q["dc_perlin_centre"], q["dc_perlin_range"], q["dc_perlin_edge"]
    scale = q["dc_perlin_scale"]
    octaves = limit(ftoi(q["dc_perlin_octaves"]), 1, 5)
    amps, freqs, z = q["dc_perlin_amps"], q["dc_perlin_freqs"], q["dc_perlin_z"]
    select_bailout = limit(ftoi(q["dc_perlin_select_bailout"]), 2, 1000)
    color_only = limit(ftoi(q["dc_perlin_color_only"]), 0, 1)
    # init
    notch_bottom = select_centre - select_range
    notch_bottom = 0.75 if notch_bottom > 0.75 else notch_bottom
    notch_bottom = -3.0 if notch_bottom < -2.0 else notch_bottom
    notch_top = select_centre + select_range
    notch_top = -0.75 if notch_top < -0.75 else notch_top
    notch_top = 3.0 if notch_top > 3.0 else notch_top
    # transform
    t = 0
    while True:
        e = 0.0
        if w == 0:
            Vx, Vy = p.x, p.y
        elif shape == 0:
            Vx = (1.0 + edge) * ((p.x if color_only > 0 else g.u()) - 0.5)
            Vy = (1.0 + edge) * ((p.y if color_only > 0 else g.u()) - 0.5)
            r = Vx if Vx * Vx > Vy * Vy else Vy
            if r > 1.0 - edge:
                e = 0.5 * (r - 1.0 + edge) / edge
        elif shape == 1:
            r = g.u() + g.u()
            r = 2.0 - r if r > 1.0 else r
            r *= (1.0 + edge)
            if r > 1.0 - edge:
                e = 0.5 * (r - 1.0 + edge) / edge
            theta = g.u() * M_2PI
            Vx, Vy = 0.5 * r * math.sin(theta), 0.5 * r * math.cos(theta)
        else:
            r = (1.0 + edge) * g.u()
            if r > 1.0 - edge:
                e = 0.5 * (r - 1.0 + edge) / edge
            theta = g.u() * M_2PI
            Vx, Vy = 0.5 * r * math.sin(theta), 0.5 * r * math.cos(theta)
        if mp == 0:
            V = [scale * Vx, scale * Vy, scale * z]
        elif mp in (1, 2, 3):
            r = 1.0 / (Vx * Vx + Vy * Vy + {1: 1.0e-300, 2: 0.5, 3: 0.25}[mp])
            V = [scale * Vx * r, scale * Vy * r, scale * z]
        else:
            r = 0.25 - (Vx * Vx + Vy * Vy)
            r = math.sqrt(-r) if r < 0.0 else math.sqrt(r)
            V = [scale * Vx, scale * Vy, scale * ((r if mp == 4 else 2 * r) + z)]
        pn = perlin_noise3d(V, amps, freqs, octaves)
        if pn > 0.0:
            e = pn * (1.0 + e * e * 20.0) + 2.0 * e
        else:
            e = pn * (1.0 + e * e * 20.0) - 2.0 * e
        if not (e < notch_bottom or e > notch_top):
            break
        old_t = t
        t += 1
        if not old_t < select_bailout:
            break
    col = centre + rng * pn
    return w * Vx, w * Vy, ("index", col - math.floor(col))


def julian2dc(p, w, q, g):  # julian2dc.c (Apophysis plugin)
    power = java_int(q["julian2dc_power"])
    if power == 0:
        return 0.0, 0.0, None
    abs_n = abs(power)
    c_n = q["julian2dc_dist"] / power / 2
    x = q["julian2dc_a"] * p.x + q["julian2dc_b"] * p.y + q["julian2dc_e"]
    y = q["julian2dc_c"] * p.x + q["julian2dc_d"] * p.y + q["julian2dc_f"]
    k = math.floor(g.u() * abs_n)  # rand() % absN: a uniform root
    angle = (math.atan2(y, x) + M_2PI * k) / power
    r = w * (x * x + y * y) ** c_n
    col = q["julian2dc_col"]
    colour = math.fmod(abs(r * col + (angle / M_2PI) * (1 - col)), 1.0)
    return r * math.cos(angle), r * math.sin(angle), ("index", colour)


VARIATIONS = {
    "dc_linear": (dc_linear, {"dc_linear_offset": 0.0, "dc_linear_angle": 0.3, "dc_linear_scale": 0.8}),
    "dc_perlin": (dc_perlin, {"dc_perlin_shape": 0, "dc_perlin_map": 0, "dc_perlin_select_centre": 0.0,
                              "dc_perlin_select_range": 1.0, "dc_perlin_centre": 0.25, "dc_perlin_range": 0.25,
                              "dc_perlin_edge": 0.0, "dc_perlin_scale": 1.0, "dc_perlin_octaves": 2,
                              "dc_perlin_amps": 2.0, "dc_perlin_freqs": 2.0, "dc_perlin_z": 0.0,
                              "dc_perlin_select_bailout": 10, "dc_perlin_color_only": 0}),
    "julian2dc": (julian2dc, {"julian2dc_power": 2, "julian2dc_dist": 1.0, "julian2dc_col": 0.0,
                              "julian2dc_a": 1.0, "julian2dc_b": 0.0, "julian2dc_c": 0.0, "julian2dc_d": 1.0,
                              "julian2dc_e": 0.0, "julian2dc_f": 0.0}),
}

EXTRA = {
    "dc_linear": [{"dc_linear_offset": 0.4, "dc_linear_angle": -1.1, "dc_linear_scale": 0.3},
                  {"dc_linear_scale": 0}],
    "dc_perlin": [{"dc_perlin_shape": 1, "dc_perlin_map": 1, "dc_perlin_edge": 0.3, "dc_perlin_scale": 3.0,
                   "dc_perlin_octaves": 4, "dc_perlin_z": 0.2, "dc_perlin_centre": 0.5, "dc_perlin_range": 1.0},
                  {"dc_perlin_shape": 2, "dc_perlin_map": 2, "dc_perlin_edge": 0.5, "dc_perlin_select_centre": 0.3,
                   "dc_perlin_select_range": 0.2, "dc_perlin_select_bailout": 4},
                  {"dc_perlin_shape": 0, "dc_perlin_map": 4, "dc_perlin_edge": 0.2, "dc_perlin_color_only": 1,
                   "dc_perlin_scale": 2.5, "dc_perlin_z": -0.7},
                  {"dc_perlin_map": 5, "dc_perlin_scale": 4.0, "dc_perlin_octaves": 3, "dc_perlin_amps": 1.5,
                   "dc_perlin_freqs": 2.7, "dc_perlin_select_centre": -0.8, "dc_perlin_select_range": 0.1},
                  {"dc_perlin_map": 3, "dc_perlin_shape": 2.6, "dc_perlin_octaves": 9.2,
                   "dc_perlin_select_bailout": 0}],
    "julian2dc": [{"julian2dc_power": 3, "julian2dc_dist": 0.7, "julian2dc_col": 0.346, "julian2dc_a": 0.8,
                   "julian2dc_b": -0.2, "julian2dc_c": 0.3, "julian2dc_d": 1.4, "julian2dc_e": 0.2,
                   "julian2dc_f": -0.1},
                  {"julian2dc_power": -2, "julian2dc_col": 1.0},
                  {"julian2dc_power": 5.7, "julian2dc_col": -2.5, "julian2dc_dist": -1.3}],
}

# dc_perlin with weight 0 colours the point where it stands: one more table for that path.
ZERO_WEIGHT = {"dc_perlin": VARIATIONS["dc_perlin"]}

WEIGHT = 0.7


def main():
    if "--colour" in sys.argv:
        write_colour_rows("variation_reference_shaders_d.py", 4400000, VARIATIONS, EXTRA, lambda n: WEIGHT)
        write_colour_rows("variation_reference_shaders_d.py", 4450000, ZERO_WEIGHT, {}, lambda n: 0.0)
    else:
        positions = {name: ((lambda fn: lambda p, w, q, g: fn(p, w, q, g)[:2])(fn), defaults)
                     for name, (fn, defaults) in VARIATIONS.items()}
        write_rows("variation_reference_shaders_d.py", 4300000, positions, EXTRA, lambda n: WEIGHT)


if __name__ == "__main__":
    main()
