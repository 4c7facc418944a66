#!/usr/bin/env python3
"""Reference values for the variations of variation_user_tail.cpp, transcribed into Python from JWildfire's
source (src/org/jwildfire/create/tina/variation/<Name>Func.java: transform, init and setParameter), not from
Quillmere's C++. z is 0 in and dropped out. JWildfire's Complex class is variation_reference_jwildfire10.py's
transcription; G's functions (GLSL's floor, mod, fract, sign) are written out here. The generator and the
table's format are variation_reference.py's; pContext.random() is its u().

Where JWildfire keeps state between calls (farblur's ring of four random numbers, mandelbrot's walk along the
set's skin, the fract_ variations' buddhabrot orbit) the transcription follows the same formula with that
state started afresh on every call, as Quillmere does; each such function says how.

Run:  python3 tests/flame/variation_reference_user_tail.py > tests/flame/variation_reference_user_tail.inc
      python3 tests/flame/variation_reference_user_tail.py --colour > \
          tests/flame/variation_colour_reference_user_tail.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import PI, POINTS, write_colour_rows, write_rows  # noqa: E402
from variation_reference_jwildfire10 import M_2_PI, c_acosh, c_scale, ftoi, java_int  # noqa: E402

SMALL_EPSILON = 1.0e-300  # MathLib.SMALL_EPSILON
M_2PI = 2.0 * PI
M_PI_2 = PI / 2.0


def limit_value(v, lo, hi):                                              # Tools.limitValue
    return lo if v < lo else (hi if v > hi else v)


def limit_int(v, lo, hi):                                                # VariationFunc.limitIntVal
    return lo if v < lo else (hi if v > hi else v)


def math_round(v):                                                       # Java's Math.round (a long)
    return 0 if v != v else math.floor(v + 0.5)


def to_int32(v):                                                         # Java's (int) of a long
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= (1 << 31) else v


def g_sign(v):                                                           # G.sign (Math.signum)
    return 1.0 if v > 0 else (-1.0 if v < 0 else v)


def g_mod(x, y):                                                         # G.mod
    return x - y * math.floor(x / y)


def g_fract(x):                                                          # G.fract
    return x - math.floor(x)


def nan_point():
    return float("nan"), float("nan")


# Each function returns (x, y) or (x, y, colour) where noted: colour None, or ("index", c).

def blur_square(p, w, q, g):                                             # SquareFunc (alias blur_square)
    x = w * (g.u() - 0.5)
    y = w * (g.u() - 0.5)
    return x, y


def bubble_wf(p, w, q, g):                                               # BubbleWFFunc
    r = (p.x * p.x + p.y * p.y) / 4.0 + 1.0
    t = w / r
    return t * p.x, t * p.y


def acosh(p, w, q, g):                                                   # AcoshFunc
    z = c_scale(c_acosh((p.x, p.y)), w * M_2_PI)
    if g.u() < 0.5:
        return z[0], z[1]
    return -z[0], -z[1]


def pTransform(p, w, q, g):                                              # PTransformFunc
    rotate, move, split = q["pTransform_rotate"], q["pTransform_move"], q["pTransform_split"]
    power = limit_int(ftoi(q["pTransform_power"]), 1, 2147483647)
    use_log = limit_int(ftoi(q["pTransform_use_log"]), 0, 1)
    sq = math.sqrt(p.x * p.x + p.y * p.y)
    rho = math.log(sq) / power + move if use_log != 0 else sq / power + move
    theta = math.atan2(p.y, p.x) + rotate
    if p.x >= 0.0:
        rho += split
    else:
        rho -= split
    if use_log != 0:
        rho = math.exp(rho)
    return w * rho * math.cos(theta), w * rho * math.sin(theta)


def joukowski(p, w, q, g):                                               # JoukowskiFunc
    p1, p2 = q["joukowski_P1"], q["joukowski_P2"]
    invert = int(limit_value(q["joukowski_inverse"], 0, 1))
    z0 = (-p2, 0.2)

    def cmul(a, b):
        return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])

    def cdiv(a, b):
        d = b[0] * b[0] + b[1] * b[1]
        return ((a[0] * b[0] + a[1] * b[1]) / d, (a[1] * b[0] - a[0] * b[1]) / d)

    def csqrt(z):
        m = math.sqrt(z[0] * z[0] + z[1] * z[1])
        return (math.sqrt((m + z[0]) * 0.5) * 1.0, math.sqrt((m - z[0]) * 0.5) * g_sign(z[1]))

    def cnorm(z):
        return math.sqrt(z[0] * z[0] + z[1] * z[1])

    z = (p.x, p.y)
    if invert == 0:
        s = (z[0] + z0[0], z[1] + z0[1])
        dv = cdiv((p1 * p1, 0.0), s)
        Z = cmul((math.cos(-0.0), math.sin(-0.0)), (s[0] + dv[0], s[1] + dv[1]))
    else:
        z = cmul((math.cos(0.0), math.sin(0.0)), z)
        zz = cmul(z, z)
        root = csqrt((zz[0] / 4.0 - p1 * p1, zz[1] / 4.0 - 0.0))
        r1 = (z[0] / 2.0 + root[0] - z0[0], z[1] / 2.0 + root[1] - z0[1])
        r2 = (z[0] / 2.0 - root[0] - z0[0], z[1] / 2.0 - root[1] - z0[1])
        Z = r1 if cnorm(r1) > cnorm(r2) else r2
    return w * Z[0], w * Z[1]


def loonie2(p, w, q, g):                                                 # Loonie2Func
    sides = limit_int(ftoi(q["loonie2_sides"]), 1, 50)
    star = limit_value(q["loonie2_star"], -1.0, 1.0)
    circle = limit_value(q["loonie2_circle"], -1.0, 1.0)
    sqrvvar = w * w                                                       # init
    a = M_2PI / sides
    sina, cosa = math.sin(a), math.cos(a)
    a = -M_PI_2 * star
    sins, coss = math.sin(a), math.cos(a)
    a = M_PI_2 * circle
    sinc, cosc = math.sin(a), math.cos(a)
    xrt, yrt = p.x, p.y                                                   # transform
    r2 = xrt * coss + abs(yrt) * sins
    circ = math.sqrt(xrt * xrt + yrt * yrt)
    i = 0
    while i < sides - 1:
        swp = xrt * cosa - yrt * sina
        yrt = xrt * sina + yrt * cosa
        xrt = swp
        r2 = max(r2, xrt * coss + abs(yrt) * sins)
        i += 1
    r2 = r2 * cosc + circ * sinc
    if i > 1:
        r2 = r2 * r2
    else:
        r2 = abs(r2) * r2
    if r2 > 0 and r2 < sqrvvar:
        r = w * math.sqrt(abs(sqrvvar / r2 - 1.0))
        return r * p.x, r * p.y
    if r2 < 0:
        r = w / math.sqrt(abs(sqrvvar / r2) - 1.0)
        return r * p.x, r * p.y
    return w * p.x, w * p.y


def asteria(p, w, q, g):                                                 # AsteriaFunc
    sina, cosa = math.sin(PI * q["asteria_alpha"]), math.cos(PI * q["asteria_alpha"])
    x0, y0 = w * p.x, w * p.y
    r = x0 * x0 + y0 * y0
    xx = (abs(x0) - 1.0) ** 2
    yy = (abs(y0) - 1.0) ** 2
    r2 = math.sqrt(yy + xx)
    in1 = r < 1.0
    out2 = r2 < 1.0
    if in1 and out2:
        in1 = g.u() > 0.35
    else:
        in1 = not in1
    if in1:
        return x0, y0
    xx = x0 * cosa - y0 * sina
    yy = x0 * sina + y0 * cosa
    nx = xx / math.sqrt(1.0 - yy * yy) * (1.0 - math.sqrt(1.0 - (-abs(yy) + 1.0) ** 2))
    xx = nx * cosa + yy * sina
    yy = -nx * sina + yy * cosa
    return xx, yy


def cut_tileillusion(p, w, q, g):                                        # CutTileIllusionFunc
    time = q["cut_tileillusion_time"]
    mode = int(limit_value(q["cut_tileillusion_mode"], 0, 1))
    zoom = limit_value(q["cut_tileillusion_zoom"], 0.1, 50.0)
    invert = int(limit_value(q["cut_tileillusion_invert"], 0, 1))

    def f(x):
        return x + 0.1 * math.sin(1.6 * x)

    def solve(x0, x1, y):
        y0, y1 = f(x0), f(x1)
        if y1 < y0:
            x0, x1 = x1, x0
            y0, y1 = y1, y0
        xn = 0.0
        for _ in range(20):
            xn = x0 + (x1 - x0) / (y1 - y0) * (y - y0)
            yn = f(xn)
            if yn > y:
                x1, y1 = xn, yn
            else:
                x0, y0 = xn, yn
        return xn

    if mode == 0:
        x, y = p.x, p.y
    else:
        x = g.u() - 0.5
        y = g.u() - 0.5
    ux, uy = x * zoom, y * zoom
    y0 = solve(uy - 3.0, uy, math.floor(f(uy)))
    y1 = solve(uy, uy + 3.0, math.floor(f(uy)) + 1.0)
    uy = f(uy)
    ux /= (y1 - y0)
    s = g_mod(math.floor(uy), 2.0)
    color = 0.0
    if g_fract(uy) > 0.05:
        ux += time * g_sign(s - 0.5)
        color = g_mod(math.floor(ux) + math.floor(uy), 2.0)
    hide = color == 0.0 if invert == 0 else color > 0.0
    if hide:                                                              # doHide: not plotted
        return nan_point()
    return w * x, w * y


def truchet(p, w, q, g):                                                 # TruchetFunc (position and colour)
    extended = limit_int(ftoi(q["truchet_extended"]), 0, 1)               # setParameter
    direct_color = limit_int(ftoi(q["truchet_direct_color"]), 0, 1)
    exponent = limit_value(q["truchet_exponent"], 0.001, 2.0)             # init
    arc_width = limit_value(q["truchet_arc_width"], 0.001, 1.0)
    size = limit_value(q["truchet_size"], 0.001, 10.0)
    n = exponent
    onen = 1.0 / exponent
    tdeg = q["truchet_rotation"]
    width = arc_width
    seed = abs(q["truchet_seed"])
    seed2 = math.sqrt(seed + (seed / 2) + SMALL_EPSILON) / ((seed * 0.5) + SMALL_EPSILON) * 0.25
    r = -tdeg
    rmax = 0.5 * (math.pow(2.0, 1.0 / n) - 1.0) * width
    scale = (math.cos(r) - math.sin(r)) / w
    modbase, multiplier, offset = 65535.0, 32747.0, 12345.0
    x = p.x * scale
    y = p.y * scale
    intx = to_int32(math_round(x))
    inty = to_int32(math_round(y))
    r = x - intx
    x = 1.0 + r if r < 0.0 else r
    r = y - inty
    y = 1.0 + r if r < 0.0 else r
    if seed == 0.0:
        tiletype = 0.0
    elif seed == 1.0:
        tiletype = 1.0
    else:
        if extended == 0:
            xrand = float(math_round(p.x)) * seed2
            yrand = float(math_round(p.y)) * seed2
            niter = xrand + yrand + xrand * yrand
            randint = (niter + seed) * seed2 / 2.0
            randint = math.fmod(randint * multiplier + offset, modbase)
        else:
            seed = math.floor(seed)
            xrand = to_int32(math_round(p.x))
            yrand = to_int32(math_round(p.y))
            niter = float(abs(to_int32(xrand + yrand + to_int32(xrand * yrand))))
            if niter > 1000:
                niter = 1000
            randint = seed + niter
            randiter = 0
            while randiter < niter:
                randiter += 1
                randint = math.fmod(randint * multiplier + offset, modbase)
        tiletype = math.fmod(randint, 2.0)

    def arc(u, v):
        return math.pow(math.pow(abs(u), n) + math.pow(abs(v), n), onen)

    if extended == 0:
        if tiletype < 1.0:
            r0, r1 = arc(x, y), arc(x - 1.0, y - 1.0)
        else:
            r0, r1 = arc(x - 1.0, y), arc(x, y - 1.0)
    else:
        if tiletype == 1.0:
            r0, r1 = arc(x, y), arc(x - 1.0, y - 1.0)
        else:
            r0, r1 = arc(x - 1.0, y), arc(x, y - 1.0)
    vx = vy = 0.0
    colour = None
    if abs(r0 - 0.5) / rmax < 1.0:
        if direct_color == 1:
            colour = ("index", limit_value(r0, 0.0, 1.0))
        vx += size * (x + math.floor(p.x))
        vy += size * (y + math.floor(p.y))
    if abs(r1 - 0.5) / rmax < 1.0:
        if direct_color == 1:
            colour = ("index", limit_value(1.0 - r1, 0.0, 1.0))
        vx += size * (x + math.floor(p.x))
        vy += size * (y + math.floor(p.y))
    return vx, vy, colour


def position_only(fn):
    def position(p, w, q, g):
        v = fn(p, w, q, g)
        return v[0], v[1]
    return position


VARIATIONS = {
    "blur_square": (blur_square, {}),
    "bubble_wf": (bubble_wf, {}),
    "acosh": (acosh, {}),
    "pTransform": (pTransform, {"pTransform_rotate": 0.3, "pTransform_power": 2, "pTransform_move": 0.4,
                                "pTransform_split": 0, "pTransform_use_log": 1}),
    "joukowski": (joukowski, {"joukowski_P1": 2.5, "joukowski_P2": 0, "joukowski_inverse": 0}),
    "loonie2": (loonie2, {"loonie2_sides": 4, "loonie2_star": 0.15, "loonie2_circle": 0.25}),
    "asteria": (asteria, {"asteria_alpha": 0}),
    "cut_tileillusion": (cut_tileillusion, {"cut_tileillusion_time": 0, "cut_tileillusion_mode": 1,
                                            "cut_tileillusion_zoom": 15, "cut_tileillusion_invert": 0}),
    "truchet": (position_only(truchet), {"truchet_extended": 0, "truchet_exponent": 2, "truchet_arc_width": 0.5,
                                         "truchet_rotation": 0, "truchet_size": 1, "truchet_seed": 50,
                                         "truchet_direct_color": 0}),
}

# Parameter sets beyond the defaults: values real files hold and values that reach each formula's branches.
EXTRA = {
    "pTransform": [{"pTransform_rotate": -1.2, "pTransform_power": 3.4, "pTransform_move": -0.3,
                    "pTransform_split": 0.45, "pTransform_use_log": 0},
                   {"pTransform_power": -2, "pTransform_split": -0.8, "pTransform_use_log": 0.7}],
    "joukowski": [{"joukowski_P1": 0.8, "joukowski_P2": -0.35, "joukowski_inverse": 1},
                  {"joukowski_P1": 1.7, "joukowski_P2": 0.6, "joukowski_inverse": 0.9}],
    "loonie2": [{"loonie2_sides": 7, "loonie2_star": 0.2848548061506465, "loonie2_circle": 0.14316526313467887},
                {"loonie2_sides": 1, "loonie2_star": -0.6, "loonie2_circle": 1.5},
                {"loonie2_sides": 2.4, "loonie2_star": 0.9, "loonie2_circle": -0.4}],
    "asteria": [{"asteria_alpha": 0.3}, {"asteria_alpha": -1.25}],
    "cut_tileillusion": [{"cut_tileillusion_mode": 0, "cut_tileillusion_zoom": 4.5, "cut_tileillusion_time": 0.7},
                         {"cut_tileillusion_mode": 0, "cut_tileillusion_zoom": 60, "cut_tileillusion_invert": 1,
                          "cut_tileillusion_time": -1.3},
                         {"cut_tileillusion_invert": 1, "cut_tileillusion_zoom": 0.01}],
    "truchet": [{"truchet_exponent": 1.0}, {"truchet_seed": 1}, {"truchet_seed": 0, "truchet_arc_width": 0.9},
                {"truchet_extended": 1, "truchet_seed": 1234.7, "truchet_exponent": 0.6, "truchet_arc_width": 1,
                 "truchet_rotation": 0.4, "truchet_size": 2.5},
                {"truchet_extended": 0.6, "truchet_seed": -37, "truchet_exponent": 3, "truchet_size": 0,
                 "truchet_rotation": -0.9}],
}

COLOUR_VARIATIONS = {"truchet": (truchet, VARIATIONS["truchet"][1])}
COLOUR_EXTRA = {
    "truchet": [{"truchet_direct_color": 1}, {"truchet_direct_color": 1, "truchet_arc_width": 1,
                                              "truchet_extended": 1, "truchet_seed": 77},
                {"truchet_direct_color": 1, "truchet_exponent": 0.8, "truchet_seed": 1, "truchet_arc_width": 1}],
}

# Points beyond the common four: a few farther out, where the tiles and the hashes differ.
MORE_POINTS = POINTS + [(0.05, 0.48), (2.6, -1.7), (-3.2, 4.1), (0.61, 0.93)]

WEIGHT = 0.7


def main():
    if "--colour" in sys.argv[1:]:
        write_colour_rows("variation_reference_user_tail.py --colour", 2900000, COLOUR_VARIATIONS, COLOUR_EXTRA,
                          lambda n: WEIGHT, points=MORE_POINTS)
    else:
        write_rows("variation_reference_user_tail.py", 2800000, VARIATIONS, EXTRA, lambda n: WEIGHT,
                   points=MORE_POINTS)


if __name__ == "__main__":
    main()
