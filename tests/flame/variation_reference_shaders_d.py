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
from variation_reference import PI, fmt, write_colour_rows, write_rows  # noqa: E402
from java_reference import g_max, g_min, java_int, limit_value as limit  # noqa: E402
from variation_reference5 import simplex_noise3d  # noqa: E402

M_2PI = 2 * PI


def ftoi(v):
    """JWildfire's Tools.FTOI: halves away from zero."""
    if v != v or v == 0:
        return 0
    return java_int(v + 0.5) if v > 0 else java_int(0.0 - (abs(v) + 0.5))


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


# --- DC_BaseFunc and the GLSL helpers (js.glsl.G, vec2, vec3, mat2) ---------------------------------
# Vectors are tuples; each helper is the G function of the same name.

def vadd(a, b): return tuple(x + y for x, y in zip(a, b))
def vsub(a, b): return tuple(x - y for x, y in zip(a, b))
def vmul(a, b): return tuple(x * y for x, y in zip(a, b))
def vdiv(a, b): return tuple(x / y for x, y in zip(a, b))
def vs(a, k): return tuple(x * k for x in a)  # multiply(double)
def vfill(v, n): return (v,) * n
def g_abs(a): return tuple(x if x >= 0 else -x for x in a)
def g_dot(a, b): return sum(x * y for x, y in zip(a, b))
def g_length(a): return math.sqrt(g_dot(a, a))
def g_mod1(x, y): return x - y * math.floor(x / y)
def g_mod(a, y): return tuple(g_mod1(x, y) for x in a)
def g_clamp1(x, lo, hi): return min(max(x, lo), hi)
def g_clamp(a, lo, hi): return tuple(g_clamp1(x, lo, hi) for x in a)
def g_mix(a, b, t): return tuple(x * (1 - t) + y * t for x, y in zip(a, b))
def g_sin(a): return tuple(math.sin(x) for x in a)
def g_cos(a): return tuple(math.cos(x) for x in a)
def g_fract1(x): return x - math.floor(x)
def g_fract(a): return tuple(g_fract1(x) for x in a)
def g_floor(a): return tuple(float(math.floor(x)) for x in a)


def mat2(a00, a10, a01, a11):
    return (a00, a10, a01, a11)


def v2_times_m(v, m):  # vec2.times(mat2)
    a00, a10, a01, a11 = m
    return (a00 * v[0] + a10 * v[1], v[0] * a01 + v[1] * a11)


def java_floor_int(v):
    """(int) Math.floor(v): NaN to 0, saturating."""
    if v != v:
        return 0
    if math.isinf(v):
        return 2147483647 if v > 0 else -2147483648
    return java_int(math.floor(v))


def dbl2int(c):
    return [max(0, min(255, java_floor_int(v * 256.0))) for v in c]


def greyscale(r, g_, b):
    return (java_int(r * 0.299) + java_int(g_ * 0.587) + java_int(b * 0.114)) / 255


def dc_base(name, colour_at):
    """DC_BaseFunc.transform around a shader's getRGBColor(xp, yp, q)."""
    def fn(p, w, q, g):
        colour_only = java_int(limit(q[name + "_ColorOnly"], 0, 1))
        gradient = java_int(limit(q[name + "_Gradient"], 0, 2))
        if colour_only == 1:
            ux, uy = p.x, p.y
        else:
            ux = g.u() - 0.5
            uy = g.u() - 0.5
        tcolor = dbl2int(colour_at(ux, uy, q))
        z = greyscale(*tcolor)
        if gradient == 0:
            colour = ("direct",) + tuple(c / 255.0 for c in tcolor)
        elif gradient == 1:
            colour = ("nearest",) + tuple(c / 255.0 for c in tcolor)
        else:
            colour = ("index", z)
        return w * ux, w * uy, colour
    return fn


def base_defaults(name):
    return {name + "_ColorOnly": 0, name + "_Gradient": 0, name + "_scale_z": 0.0, name + "_offset_z": 0.0,
            name + "_reset_z": 1}


# --- DC_RotationsFunc ---------------------------------------------------------------------------------

def hsv2rgb_smooth(c):
    t1 = vadd((0.0, 4.0, 2.0), vfill(c[0] * 6.0, 3))
    t2 = vsub(g_mod(t1, 6.0), vfill(3.0, 3))
    rgb = g_clamp(vsub(g_abs(t2), vfill(1.0, 3)), 0.0, 1.0)
    t0 = vsub(vfill(3.0, 3), vs(rgb, 2.0))
    rgb = vmul(vmul(rgb, rgb), t0)
    return vs(g_mix(vfill(1.0, 3), rgb, c[1]), c[2])


def rotations_colour(xt, yt, q):
    levels = java_int(limit(q["dc_rotations_levels"], 1, 50))
    time, zoom = q["dc_rotations_time"], q["dc_rotations_zoom"]

    def rotate(a):
        return mat2(math.cos(a), math.sin(a), -math.sin(a), math.cos(a))

    def rot(a):
        return mat2(math.cos(a), -math.sin(a), math.sin(a), math.cos(a))
    uv = vs((xt, yt), zoom)
    d = 1.0 - g_length(uv)
    s = 0.5
    for _ in range(levels):
        dd = g_dot(uv, uv)
        uv = vsub(tuple(c / dd for c in g_abs(uv)), vfill(s, 2))
        uv = v2_times_m(uv, rot(time * .1))
        s *= .955
    uv = v2_times_m(uv, rotate(time + uv[0] * 0.05))
    ch_color = hsv2rgb_smooth((time * 0.4 + uv[1] * .1, 1.0, 1.0))
    bg_color = (d * 0.1, d * 0.2, d * 0.1)
    return g_mix(ch_color, bg_color, 0.0)


# --- DC_SpacefoldFunc ---------------------------------------------------------------------------------

def spacefold_colour(xp, yp, q):
    time, zoom = q["dc_spacefold_time"], q["dc_spacefold_zoom"]

    def rot(a):
        return mat2(math.cos(a), -math.sin(a), math.sin(a), math.cos(a))
    uv = (xp * zoom, yp * zoom)
    for _ in range(64):
        uv = g_abs(uv)
        uv = v2_times_m(uv, rot(time / 30.0))
        uv = vsub(uv, (0.5, 0.5))
        uv = vs(uv, 1.03)
    uv = tuple(math.pow(v, 0.3) for v in g_abs(g_sin(uv)))
    t = uv[0] * uv[1] * 1.9
    a, b, c, d = vfill(0.5, 3), vfill(0.5, 3), (1.0, 1.0, 0.5), (0.8, 0.9, 0.3)
    return vadd(a, vmul(b, g_cos(vs(vadd(vs(c, t), d), 6.28318))))


# --- DC_SunFlowerFunc ---------------------------------------------------------------------------------

def g_atan2(y, x):  # G.atan2: an approximation by octants, not Math.atan2
    coeff_1 = math.pi / 4
    coeff_2 = 3 * coeff_1
    abs_y = abs(y)
    if x >= 0:
        r = (x - abs_y) / (x + abs_y)
        angle = coeff_1 - coeff_1 * r
    else:
        r = (x + abs_y) / (abs_y - x)
        angle = coeff_2 - coeff_1 * r
    return -angle if y < 0 else angle


def g_smoothstep(e0, e1, x):
    t = g_clamp1((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def sunflower_colour(xp, yp, q):
    zoom = limit(q["dc_sunflower_zoom"], 0.1, 50.0)
    step = limit(q["dc_sunflower_step"], -1.0, 1.0)
    n = java_int(q["dc_sunflower_N"])
    polar = java_int(limit(q["dc_sunflower_Polar"], 0, 1))
    dots = java_int(limit(q["dc_sunflower_Dots"], 0, 1))
    grid_x = java_int(limit(q["dc_sunflower_GridX"], 0, 1))
    grid_y = java_int(limit(q["dc_sunflower_GridY"], 0, 1))

    def S(d, r):
        return g_smoothstep(r, 0., d)

    def line(p, a, b):
        p = vsub(p, a)
        b = vsub(b, a)
        h = g_clamp1(g_dot(p, b) / g_dot(b, b), 0., 1.)
        return g_length(vsub(p, vs(b, h)))

    def L(U, x, y):
        f = g_floor(vadd(U, (.5, .5)))
        return line(U, vsub(f, (x, y)), vadd(f, (x, y)))
    U = vs((xp, yp), zoom)
    J = [1.0, 1.0]
    r = step
    O = [0.0, 0.0, 0.0]
    l = g_length(U)
    J[0] = l * 6.28
    U = vs((g_atan2(U[1], U[0]) / 6.28, l), n)
    w = .1
    U = (U[0] + r * math.floor(U[1] + .5), U[1])
    if grid_x == 1:
        O[0] = S(L(U, (-1. if r < 0 else 1.) - r, 1), w)
    if grid_y == 1:
        O[1] = S(L(U, -r, 1), w)
    if grid_x == 0 and grid_y == 0:
        O[2] = S(L(U, (-.5 if r < 0 else .5) - r, 1), w)
        U = (U[0] + .5, U[1])
        O[2] += S(L(U, (-.5 if r < 0 else .5) - r, 1), w)
        U = (U[0] - .5, U[1])
    if polar == 1:
        O = [o + .5 * S(L(U, 1, 0), w) for o in O]
    if dots == 1:
        U = vsub(g_fract(vadd(U, (.5, .5))), (.5, .5))
        d = S(g_length(vmul(U, J)) - .3, n * 2. / 2000.)
        O = [o + d for o in O]
    return O


# --- DC_TeslaFunc -------------------------------------------------------------------------------------

def java_div(a, b):
    """Java's double division: ±Infinity or NaN where Python raises (a zero denominator)."""
    if b != 0:
        return a / b
    if a != a or a == 0:
        return float("nan")
    return math.copysign(float("inf"), a) * math.copysign(1.0, b)


def tesla_colour(xt, yt, q):
    levels = java_int(limit(q["dc_tesla_levels"], 1, 25))
    style = limit(q["dc_tesla_style"], 5., 100.)
    time, zoom = q["dc_tesla_time"], q["dc_tesla_zoom"]

    def field21(p, s):
        strength = 20. + .03 * math.log(1.e-6 + g_fract1(math.sin(time * 10.) * 4500.0))
        accum = s * 3.
        prev = 0.
        tw = 0.
        for i in range(levels):
            mag = g_dot(p, p) * math.pow(s, 1.0 * abs(math.sin(time / 8.0)))
            p = vadd(tuple(c / mag for c in g_abs(p)), (-.9, -.234560 * abs(math.sin(time)), -1.))
            w = math.exp(-float(i) / style)
            accum += w * math.exp(-strength * math.pow(abs(java_div(mag, prev)), 1.2))
            tw += w * w
            prev = mag
        v = 6. * accum / tw - 2.
        return v if 0. < v else 0.  # G.max(0., v)
    pos = vs((xt, yt), zoom)
    col = field21((pos[0], pos[1], 1.0), 0.5)
    return (col, col, col)


# --- DC_TreeFunc --------------------------------------------------------------------------------------


def tree_colour(xt, yt, q):
    levels = java_int(limit(q["dc_tree_levels"], 1, 25))
    thickness = java_int(limit(q["dc_tree_thicknes"], -1500., 1500.))
    style = limit(q["dc_tree_style"], 1., 100.)
    shift = limit(q["dc_tree_shift"], -100., 100.)
    time, zoom = q["dc_tree_time"], q["dc_tree_zoom"]

    def po(v):
        return [g_length(v), g_atan2(v[1], v[0])]

    def ca(u):
        return [math.cos(u[1]) * u[0], math.sin(u[1]) * u[0]]

    def ln(p, a, b):  # moves p.x, as the Java's ln moves its argument
        r = g_dot(vsub(p, a), vsub(b, a)) / g_dot(vsub(b, a), vsub(b, a))
        r = g_clamp1(r, 0., 1.)
        p[0] += (0.7 + 0.5 * math.sin(0.1 * time)) * 0.2 * g_smoothstep(1., 0., abs(r * 2. - 1.)) \
            * math.sin(3.14159 * (r - 4. * time))
        t0 = vsub(p, a)
        t1 = vs(vsub(b, a), r)
        return (1. + 0.5 * r) * g_length(vsub(t0, t1))
    U = list(vs((xt, yt), zoom))
    r = 1e9
    U[1] += shift
    col = [0.0, 0.0, 0.0]
    for k in range(1, levels):
        s1 = 0.3 * (math.sin(2. * time) + 0.5 * math.sin(4.53 * time) + 0.1 * math.cos(12.2 * time))
        t = vadd(po(U), (0 * s1, 1 * s1))
        U = ca(t)
        r = g_min(r, ln(U, (0.0, 0.0), (0.0, 1.)))
        U[1] -= 1.
        U[0] = abs(U[0])
        U = list(vs(U, 1.4 + 0.1 * math.sin(time) + 0.05 * math.sin(0.2455 * time) * float(k)))
        U = po(U)
        U[1] += 1. + 0.5 * math.sin(0.553 * time) * math.sin(math.sin(time) * float(k)) + 0.1 * math.sin(0.4 * time) \
            + 0.05 * math.sin(0.554 * time)
        U = ca(U)
        s0 = math.exp(-thickness * r * r) * style
        col = vadd(col, g_sin(vs((1., 1., 1.), s0)))
    return col


# --- DC_TruchetFunc -----------------------------------------------------------------------------------

def g_random(st):
    return g_fract1(math.sin(g_dot(st, (12.9898, 78.233))) * 43758.5453123)


def g_truchet_pattern(st, index):
    index = g_fract1((index - 0.5) * 2.0)
    if index > 0.75:
        st = vsub((1.0, 1.0), st)
    elif index > 0.5:
        st = (1. - st[0], st[1])
    elif index > 0.25:
        st = vsub((1.0, 1.0), (1.0 - st[0], st[1]))
    return st


def g_step(lim, x):
    return 0.0 if x < lim else 1.0


def truchet_colour(x, y, q):
    typ = java_int(limit(q["dc_truchet_type"], 0, 2))
    zoom = q["dc_truchet_zoom"]
    st = vs((x, y), zoom)
    ipos = g_floor(st)
    fpos = g_fract(st)
    tile = g_truchet_pattern(fpos, g_random(ipos))
    icolor = 0.0
    if typ == 0:
        icolor = g_smoothstep(tile[0] - 0.3, tile[0], tile[1]) - g_smoothstep(tile[0], tile[0] + 0.3, tile[1])
    elif typ == 1:
        icolor = (g_step(g_length(tile), 0.6) - g_step(g_length(tile), 0.4)) + \
                 (g_step(g_length(vsub(tile, (1., 1.))), 0.6) - g_step(g_length(vsub(tile, (1., 1.))), 0.4))
    elif typ == 2:
        icolor = g_step(tile[0], tile[1])
    return (icolor, icolor, icolor)


# --- DC_TurbulenceFunc --------------------------------------------------------------------------------

def turbulence_colour(xp, yp, q):
    time = limit(q["dc_turbulence_time"], 1.0, 1000.0)
    zoom = q["dc_turbulence_zoom"]
    level = java_int(limit(q["dc_turbulence_level"], 1, 5))
    p = vsub(vs((xp, yp), zoom), (20.0, 20.0))
    ik = p
    c = 1.0
    inten = .05
    for n in range(level):
        t = time * (1.0 - (3.0 / float(n + 1)))
        ik = vadd(p, (math.cos(t - ik[0]) + math.sin(t + ik[1]), math.sin(t - ik[1]) + math.cos(t + ik[0])))
        c += 1.0 / g_length((p[0] / (math.sin(ik[0] + t) / inten), p[1] / (math.cos(ik[1] + t) / inten)))
    c /= float(level)
    c = 1.5 - math.sqrt(c)
    return vfill(c * c * c * c, 3)


# --- DC_VortexFunc ------------------------------------------------------------------------------------

C_HASH_A4 = (0., 1., 57., 58.)
C_HASH_A3 = (1., 57., 113.)
C_HASH_M = 43758.54


def hashv4f(p):
    return g_fract(vs(g_sin(vadd(C_HASH_A4, vfill(p, 4))), C_HASH_M))


def noisefv2(p):
    i = g_floor(p)
    f = g_fract(p)
    f = vmul(vmul(f, f), vsub((3., 3.), vs(f, 2.)))
    t = hashv4f(g_dot(i, (C_HASH_A3[0], C_HASH_A3[1])))
    mix = lambda x, y, a: x * (1 - a) + y * a  # noqa: E731 (G.mix)
    return mix(mix(t[0], t[1], f[0]), mix(t[2], t[3], f[0]), f[1])


def fbm2(p):
    s, a = 0., 1.
    for _ in range(6):
        s += a * noisefv2(p)
        a *= 0.5
        p = vs(p, 2.)
    return s


def vort_f(q, c):
    d = vsub(q, c)
    k = g_dot(d, d) + 0.05
    return vs((d[1] / k, -d[0] / k), -0.25)


def flow_field(q, time):
    direction = 1.
    c = (g_mod1(time, 10.) - 20., 0.6 * direction)
    vr = (0., 0.)
    for _ in range(30):
        vr = vadd(vr, vs(vort_f(vs(q, 4.), c), direction))
        c = (c[0] + 1., -c[1])
        direction = -direction
    return vr


def vortex_colour(xp, yp, q):
    time = q["dc_vortex_time"]
    strength = java_int(limit(q["dc_vortex_flowStrength"], 1, 15))
    softness = limit(q["dc_vortex_Blending"], 1., 5.)
    zoom = q["dc_vortex_zoom"]
    p = (xp * zoom, yp * zoom)
    for _ in range(strength):
        p = vsub(p, vs(flow_field(p, time), 0.03))
    return vs((0.5, 0.5, 0.5), fbm2(vadd(vs(p, softness), (-0.1 * time, 0.))))


# --- DC_VoronoiseFunc (G.iqnoise, G.hash3) ----------------------------------------------------------

def g_hash3(p):
    q = (g_dot(p, (127.1, 311.7)), g_dot(p, (269.5, 183.3)), g_dot(p, (419.2, 371.9)))
    return g_fract(vs(g_sin(q), 43758.5453))


def g_iqnoise(x, u, v):
    p = g_floor(x)
    f = g_fract(x)
    k = 1.0 + 63.0 * math.pow(1.0 - v, 4.0)
    va = 0.0
    wt = 0.0
    for j in range(-2, 3):
        for i in range(-2, 3):
            g = (float(i), float(j))
            o = vmul(g_hash3(vadd(p, g)), (u, u, 1.0))
            r = vadd(vsub(g, f), (o[0], o[1]))
            d = g_dot(r, r)
            ww = math.pow(1.0 - g_smoothstep(0.0, 1.414, math.sqrt(d)), k)
            va += o[2] * ww
            wt += ww
    return va / wt


def voronoise_colour(xp, yp, q):
    zoom = q["dc_voronoise_zoom"]
    dx = limit(q["dc_voronoise_deltaX"], 0.0, 1.0)
    dy = limit(q["dc_voronoise_deltaY"], 0.0, 1.0)
    n = g_iqnoise(vs((xp, yp), zoom), dx, dy)
    return (n, n, n)


# --- DC_WorleyFunc ------------------------------------------------------------------------------------

def worley_colour(xp, yp, q):
    zoom = limit(q["dc_worley_zoom"], 0.1, 50.0)
    pattern = limit(q["dc_worley_pattern"], 0.1, 100.0)
    distort = limit(q["dc_worley_distort"], 0.0, 1.0)

    def H(n):
        return vadd(vs(g_fract(vadd((1, 12.34), vfill(1e4 * math.sin(n[0] + n[1] / (pattern * .01)), 2))),
                       distort * 0.75), (.3, .3))
    U = vs((xp, yp), zoom)
    O = [1e9, 1e9, 1e9]  # O.plus(1e9).minus(O) from 0
    for k in range(9):
        p = vsub(vadd(tuple(float(math.ceil(c)) for c in U), (k - k // 3 * 3, k // 3)), (2., 2.))
        c = vsub(vadd(H(p), p), U)
        l = g_dot(c, c)
        if l < O[0]:
            O[1] = O[0]
            O[2] = O[1]
            O[0] = l
        elif l < O[1]:
            O[2] = O[1]
            O[1] = l
        elif l < O[2]:
            O[2] = l
    O = vs(tuple(math.sqrt(c) for c in O), 5.)
    O = tuple(c - O[0] for c in O)
    k = 4. * (O[1] / (O[1] / O[2] + 1.) - .5)
    return tuple((c + k) - c for c in O)


# --- DC_WarpingFunc -----------------------------------------------------------------------------------

def m_times_v2(m, v):  # mat2.times(vec2)
    a00, a10, a01, a11 = m
    return (a00 * v[0] + a01 * v[1], a10 * v[0] + a11 * v[1])


def warping_colour(xp, yp, q):
    zoom, x0 = q["dc_warping_zoom"], q["dc_warping_x0"]
    m = mat2(0.80, 0.60, -0.60, 0.80)

    def hash_(p):
        h = g_dot(p, (127.1, 311.7))
        return -1.0 + 2.0 * g_fract1(math.sin(h) * 43758.5453123)

    def noise(p):
        i = g_floor(p)
        f = g_fract(p)
        t0 = vmul(vsub((3.0, 3.0), (2.0, 2.0)), f)
        u = vmul(vmul(f, f), t0)
        mix = lambda x, y, a: x * (1 - a) + y * a  # noqa: E731 (G.mix)
        return mix(mix(hash_(vadd(i, (0.0, 0.0))), hash_(vadd(i, (1.0, 0.0))), u[0]),
                   mix(hash_(vadd(i, (0.0, 1.0))), hash_(vadd(i, (1.0, 1.0))), u[0]), u[1])

    def fbm(p):
        f = 0.0
        f += 0.5000 * noise(p)
        p = m_times_v2(m, vmul(p, (2.02, 2.02)))
        f += 0.2500 * noise(p)
        p = m_times_v2(m, vmul(p, (2.03, 2.03)))
        f += 0.1250 * noise(p)
        p = m_times_v2(m, vmul(p, (2.01, 2.01)))
        f += 0.0625 * noise(p)
        return f / 0.9375

    def fbm2(p):
        return (fbm((p[0], p[1])), fbm((p[1], p[0])))

    def map_(p):
        p = vmul(p, (0.7, 0.7))
        t1 = vs(p, 4.)
        t2 = vadd(p, fbm2(vs(vadd(p, fbm2(t1)), 2.0)))
        t0 = fbm2(t2)
        f = g_dot(t0, (1.0, -1.0))
        bl = g_smoothstep(-0.8, 0.8, f)
        ti = g_smoothstep(-1.0, 1.0, fbm(p))
        return g_mix(g_mix((0.50, 0.00, 0.00), (1.00, 0.75, 0.35), ti), (0.00, 0.00, 0.02), bl)
    p = (xp * zoom, yp * zoom)
    p = vadd(p, (x0, x0))
    e = 0.0045
    third = (0.333, 0.333, 0.333)
    colc = map_(p)
    gc = g_dot(colc, third)
    cola = map_(vadd(p, (e, 0.0)))
    ga = g_dot(cola, third)
    colb = map_(vadd(p, (0.0, e)))
    gb = g_dot(colb, third)
    v = (ga - gc, e, gb - gc)
    nor = tuple(c / g_length(v) for c in v)
    col = colc
    col = vadd(col, vs((1.0, 0.7, 0.6), 8.0 * abs(2.0 * gc - ga - gb)))
    col = vs(col, 1.0 + 0.2 * nor[1] * nor[1])
    col = vadd(col, vfill(0.05 * nor[1] * nor[1] * nor[1], 3))
    qq = ((xp + 1.) / 2.0, (yp + 1.) / 2.0)
    return vs(col, math.pow(16.0 * qq[0] * qq[1] * (1.0 - qq[0]) * (1.0 - qq[1]), 0.1))


# --- DC_TrianTessFunc (its own transform is DC_BaseFunc's) ------------------------------------------

def is_hex_number(text):  # Long.parseLong(text, 16)
    body = text[1:] if text[:1] in ("+", "-") else text
    return len(body) > 0 and all(c in "0123456789abcdefABCDEF" for c in body)


def rgb_to_vec3(rgb, color):  # RGBtovec3; a text shorter than six makes Java's substring throw: kept
    if len(rgb) < 6:
        return color
    color_rgb = rgb[0:6]
    if is_hex_number(color_rgb):
        r = int(color_rgb[0:2], 16)
        g_ = int(color_rgb[2:4], 16)
        b = int(color_rgb[4:6], 16)
        return (r / 255.0, g_ / 255.0, b / 255.0)
    return color


def g_sinh(v):
    t = math.exp(v)
    return (t - 1.0 / t) / 2.0


def g_cosh(v):
    t = math.exp(v)
    return (t + 1.0 / t) / 2.0


def g_sign(v):
    return 1.0 if v > 0 else -1.0 if v < 0 else v


def triantess_colour(xp, yp, q):
    zoom, center_x, center_y = q["dc_triantess_zoom"], q["dc_triantess_CenterX"], q["dc_triantess_CenterY"]
    iterations = java_int(limit(q["dc_triantess_Iterations"], 0, 20))
    p_param = java_int(limit(q["dc_triantess_pParam"], 2, 20))
    q_param = java_int(limit(q["dc_triantess_qParam"], 2, 20))
    r_param = java_int(limit(q["dc_triantess_rParam"], 2, 20))
    U = limit(q["dc_triantess_U"], 0., 1.)
    V = limit(q["dc_triantess_V"], 0.0, 1.0)
    W = limit(q["dc_triantess_W"], 0.0, 1.0)
    v_radius = limit(q["dc_triantess_VRadius"], 0.0, 0.25)
    s_radius = limit(q["dc_triantess_SRadius"], 0.0, 0.05)
    rot_angle = limit(q["dc_triantess_RotAngle"], -3.0, 3.0)
    display_vertices = java_int(limit(q["dc_triantess_Vertex"], 0, 1))
    display_segments = java_int(limit(q["dc_triantess_Segments"], 0, 1))
    display_faces = java_int(limit(q["dc_triantess_Faces"], 0, 1))
    face_a = rgb_to_vec3(q["dc_triantess_FaceA_-RGB"], (1., 1., 1.))
    face_b = rgb_to_vec3(q["dc_triantess_FaceB_-RGB"], (0., 0., 0.))
    face_c = rgb_to_vec3(q["dc_triantess_FaceC_-RGB"], (0., 0., 0.))
    seg_color = rgb_to_vec3(q["dc_triantess_Segment_-RGB"], (1.0, 1.0, 1.0))
    vertex_color = rgb_to_vec3(q["dc_triantess_Vertex_-RGB"], (0.0, 0.0, 0.0))
    back_ground = rgb_to_vec3(q["dc_triantess_Background_-RGB"], (0.0, 0.0, 0.0))
    aascale = 0.0005
    rot_vector = (0.0, 1.0)

    # init()
    space_type = float(g_sign(q_param * r_param + p_param * r_param + p_param * q_param - p_param * q_param * r_param))

    def hdotd(a, b): return g_dot((a[0], a[1]), (b[0], b[1])) + space_type * a[2] * b[2]
    def hdotv(a, b): return space_type * g_dot((a[0], a[1]), (b[0], b[1])) + a[2] * b[2]
    def hlengthv(v): return math.sqrt(abs(hdotv(v, v)))
    def hlengthd(v): return math.sqrt(abs(hdotd(v, v)))
    def hnormalizev(v): return vs(v, java_div(1., hlengthv(v)))
    cospip, sinpip = math.cos(math.pi / float(p_param)), math.sin(math.pi / float(p_param))
    cospiq = math.cos(math.pi / float(q_param))
    cospir, sinpir = math.cos(math.pi / float(r_param)), math.sin(math.pi / float(r_param))
    ncsincos = (cospiq + cospip * cospir) / sinpip
    nb = (-cospip, sinpip, 0.)
    nc = [-cospir, -ncsincos, math.sqrt(abs((ncsincos + sinpir) * (-ncsincos + sinpir)))]
    if space_type == 0.:
        nc[2] = 0.25
    nc = tuple(nc)
    pA = (nb[1] * nc[2], -nb[0] * nc[2], nb[0] * nc[1] - nb[1] * nc[0])
    pB = (0., nc[2], -nc[1])
    pC = (0., 0., nb[1])
    qv = vadd(vadd(vs(pA, U), vs(pB, V)), vs(pC, W))
    qq, Aq, Bq, Cq = hlengthv(qv), hdotv(pA, qv), hdotv(pB, qv), hdotv(pC, qv)
    gA = vsub(vs(pA, java_div(qq, Aq)), qv)
    gB = vsub(vs(pB, java_div(qq, Bq)), qv)
    gC = vsub(vs(pC, java_div(qq, Cq)), qv)
    p = hnormalizev(qv)
    if space_type == -1.:
        tVR = g_sinh(0.5 * v_radius) / g_cosh(0.5 * v_radius)
        tSR = g_sinh(0.5 * s_radius) / g_cosh(0.5 * s_radius)
        cRA, sRA = g_cosh(rot_angle), g_sinh(rot_angle)
    elif space_type == 1.:
        tVR = math.sin(0.5 * v_radius) / math.cos(0.5 * v_radius)
        tSR = math.sin(0.5 * s_radius) / math.cos(0.5 * s_radius)
        cRA, sRA = math.cos(rot_angle), math.sin(rot_angle)
    else:
        tVR = 0.5 * v_radius
        tSR = 0.5 * s_radius
        cRA, sRA = 1., rot_angle

    def rotate(pt):
        p1 = list(pt)  # p1 is pt itself in the Java; pt.z is read before p1.z changes
        rv = tuple(c / g_length(rot_vector) for c in rot_vector)
        vp = g_dot(rv, (pt[0], pt[1]))
        t1 = vs(rv, (vp * (cRA - 1.)) - pt[2] * sRA)
        p1[0] += t1[0]
        p1[1] += t1[1]
        p1[2] += vp * space_type * sRA + pt[2] * (cRA - 1.)
        return tuple(p1)

    def fold(pos):
        pos = list(pos)
        ap = [c + 1. for c in pos]
        i = 0
        while i < iterations and (pos[0] != ap[0] or pos[1] != ap[1]):
            ap = pos  # the same object: the next line mirrors ap's x too
            pos[0] = abs(pos[0])
            t = -2. * g_min(0., g_dot(nb, pos))
            pos = list(vadd(pos, vs(vmul(nb, (1., 1., space_type)), t)))
            t = -2. * g_min(0., g_dot(nc, pos))
            pos = list(vadd(pos, vs(vmul(nc, (1., 1., space_type)), t)))
            i += 1
        return tuple(pos)

    def DD(tha, r):
        return java_div(tha * (1. + space_type * r * r), 1. + space_type * space_type * r * tha)

    def dist2vertex(z, r):
        tha = java_div(hlengthd(vsub(p, z)), hlengthv(vadd(p, z)))
        return DD(java_div(tha - tVR, 1. + space_type * tha * tVR), r)

    def closest_ft_vertex(z):
        fa, fb, fc = hdotd(gA, z), hdotd(gB, z), hdotd(gC, z)
        f = g_max(fa, g_max(fb, fc))
        c = (1. if fa == f else 0., 1. if fb == f else 0., 1. if fc == f else 0.)
        k = java_div(1., c[0] + c[1] + c[2])
        return vs(c, k)

    def dist2segment(z, n, r):
        pn, nn, pp, zn, zp = hdotv(p, n), hdotv(n, n), hdotv(p, p), hdotv(z, n), hdotv(z, p)
        det = java_div(1., pn * pn - pp * nn)
        alpha, beta = det * (pn * zn - zp * nn), det * (-pp * zn + pn * zp)
        pmin = hnormalizev(vadd(vs(p, alpha), vs(n, g_min(0., beta))))
        tha = java_div(hlengthd(vsub(pmin, z)), hlengthv(vadd(pmin, z)))
        return DD(java_div(tha - tSR, 1. + space_type * tha * tSR), r)

    def dist2segments(z, r):
        da = dist2segment(z, (1., 0., 0.), r)
        db = dist2segment(z, nb, r)
        dc = dist2segment(z, vmul(nc, (1., 1., space_type)), r)
        return g_min(g_min(da, db), dc)

    # getRGBColor
    pos = vadd(tuple(c / zoom for c in (xp, yp)), (center_x, center_y))
    r = g_length(pos)
    z3 = vs((pos[0] * 2.0, pos[1] * 2.0, 1. - space_type * r * r), java_div(1., 1. + space_type * r * r))
    if space_type == -1. and r >= 1.:
        return back_ground
    z3 = rotate(z3)
    z3 = fold(z3)
    color = back_ground
    if display_faces == 1:
        c = closest_ft_vertex(z3)
        color = vadd(vadd(vs(face_a, c[0]), vs(face_b, c[1])), vs(face_c, c[2]))
    if display_segments == 1:
        ds = dist2segments(z3, r)
        color = g_mix(seg_color, color, g_smoothstep(-1., 1., ds * 0.5 / aascale))
    if display_vertices == 1:
        dv = dist2vertex(z3, r)
        color = g_mix(vertex_color, color, g_smoothstep(-1., 1., dv * 0.5 / aascale))
    if space_type == -1.:
        color = g_mix(back_ground, color, g_smoothstep(0., 1., (1. - r) * 0.5 / aascale))
    return color


def param_text(v):
    """A number as the tables write it, a text parameter as it is."""
    return v if isinstance(v, str) else fmt(v)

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
    "dc_rotations": (dc_base("dc_rotations", rotations_colour),
                     dict({"dc_rotations_levels": 20, "dc_rotations_seed": 10000, "dc_rotations_time": 0.0,
                           "dc_rotations_zoom": 4.0}, **base_defaults("dc_rotations"))),
    "dc_spacefold": (dc_base("dc_spacefold", spacefold_colour),
                     dict({"dc_spacefold_randomize": 1000, "dc_spacefold_time": 0.0, "dc_spacefold_zoom": 2.5},
                          **base_defaults("dc_spacefold"))),
    "dc_sunflower": (dc_base("dc_sunflower", sunflower_colour),
                     dict({"dc_sunflower_zoom": 7.0, "dc_sunflower_step": 0.1, "dc_sunflower_N": 30,
                           "dc_sunflower_Polar": 1, "dc_sunflower_Dots": 1, "dc_sunflower_GridX": 1,
                           "dc_sunflower_GridY": 1}, **base_defaults("dc_sunflower"))),
    "dc_tesla": (dc_base("dc_tesla", tesla_colour),
                 dict({"dc_tesla_levels": 20, "dc_tesla_style": 10.0, "dc_tesla_seed": 10000, "dc_tesla_time": 0.0,
                       "dc_tesla_zoom": 4.0}, **base_defaults("dc_tesla"))),
    "dc_tree": (dc_base("dc_tree", tree_colour),
                dict({"dc_tree_levels": 20, "dc_tree_thicknes": 1000.0, "dc_tree_style": 50.0, "dc_tree_shift": 1.5,
                      "dc_tree_seed": 10000, "dc_tree_time": 0.0, "dc_tree_zoom": 4.0}, **base_defaults("dc_tree"))),
    "dc_triantess": (dc_base("dc_triantess", triantess_colour),
                     dict({"dc_triantess_zoom": 0.5, "dc_triantess_CenterX": 0.0, "dc_triantess_CenterY": 0.0,
                           "dc_triantess_Iterations": 13, "dc_triantess_pParam": 2, "dc_triantess_qParam": 3,
                           "dc_triantess_rParam": 7, "dc_triantess_U": 1.0, "dc_triantess_V": 1.0,
                           "dc_triantess_W": 0.0, "dc_triantess_VRadius": 0.0, "dc_triantess_SRadius": 0.02528,
                           "dc_triantess_RotAngle": 0.0, "dc_triantess_Vertex": 1, "dc_triantess_Segments": 1,
                           "dc_triantess_Faces": 1, "dc_triantess_FaceA_-RGB": "FFFFFF",
                           "dc_triantess_FaceB_-RGB": "000000", "dc_triantess_FaceC_-RGB": "000000",
                           "dc_triantess_Segment_-RGB": "FFFFFF", "dc_triantess_Vertex_-RGB": "000000",
                           "dc_triantess_Background_-RGB": "000000"}, **base_defaults("dc_triantess"))),
    "dc_truchet": (dc_base("dc_truchet", truchet_colour),
                   dict({"dc_truchet_type": 0, "dc_truchet_zoom": 10.0}, **base_defaults("dc_truchet"))),
    "dc_turbulence": (dc_base("dc_turbulence", turbulence_colour),
                      dict({"dc_turbulence_seed": 10000, "dc_turbulence_time": 0.0, "dc_turbulence_zoom": 8.0,
                            "dc_turbulence_level": 3}, **base_defaults("dc_turbulence"))),
    "dc_vortex": (dc_base("dc_vortex", vortex_colour),
                  dict({"dc_vortex_randomize": 0, "dc_vortex_time": 0.0, "dc_vortex_flowStrength": 10,
                        "dc_vortex_Blending": 5.0, "dc_vortex_zoom": 1.0}, **base_defaults("dc_vortex"))),
    "dc_voronoise": (dc_base("dc_voronoise", voronoise_colour),
                     dict({"dc_voronoise_zoom": 8.0, "dc_voronoise_deltaX": 0.5, "dc_voronoise_deltaY": 0.5},
                          **base_defaults("dc_voronoise"))),
    "dc_warping": (dc_base("dc_warping", warping_colour),
                   dict({"dc_warping_randomize": 0, "dc_warping_zoom": 1.0, "dc_warping_x0": 0.0},
                        **base_defaults("dc_warping"))),
    "dc_worley": (dc_base("dc_worley", worley_colour),
                  dict({"dc_worley_zoom": 7.0, "dc_worley_pattern": 70.0, "dc_worley_distort": 1.0},
                       **base_defaults("dc_worley"))),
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
    "dc_rotations": [{"dc_rotations_ColorOnly": 1, "dc_rotations_Gradient": 1, "dc_rotations_levels": 7,
                      "dc_rotations_time": 1.3, "dc_rotations_zoom": 2.5},
                     {"dc_rotations_Gradient": 2, "dc_rotations_levels": 63, "dc_rotations_time": -0.4},
                     {"dc_rotations_ColorOnly": 1.8, "dc_rotations_Gradient": 0, "dc_rotations_levels": 0.5,
                      "dc_rotations_time": 2.1, "dc_rotations_zoom": 0.7}],
    "dc_spacefold": [{"dc_spacefold_ColorOnly": 1, "dc_spacefold_Gradient": 1, "dc_spacefold_time": 4.5,
                      "dc_spacefold_zoom": 1.2},
                     {"dc_spacefold_Gradient": 2, "dc_spacefold_time": -7.0, "dc_spacefold_zoom": 3.3},
                     {"dc_spacefold_ColorOnly": 1, "dc_spacefold_Gradient": 2.7}],
    "dc_sunflower": [{"dc_sunflower_ColorOnly": 1, "dc_sunflower_Gradient": 1, "dc_sunflower_zoom": 3.5,
                      "dc_sunflower_step": -0.35, "dc_sunflower_N": 12.7, "dc_sunflower_GridY": 0},
                     {"dc_sunflower_Gradient": 2, "dc_sunflower_GridX": 0, "dc_sunflower_GridY": 0,
                      "dc_sunflower_step": 0.6, "dc_sunflower_Dots": 0},
                     {"dc_sunflower_ColorOnly": 1, "dc_sunflower_GridX": 0, "dc_sunflower_GridY": 0,
                      "dc_sunflower_step": -1.7, "dc_sunflower_Polar": 0, "dc_sunflower_zoom": 80},
                     {"dc_sunflower_ColorOnly": 1, "dc_sunflower_Gradient": 2, "dc_sunflower_zoom": 0.02,
                      "dc_sunflower_N": 55, "dc_sunflower_GridX": 0}],
    "dc_tesla": [{"dc_tesla_ColorOnly": 1, "dc_tesla_Gradient": 1, "dc_tesla_levels": 9, "dc_tesla_style": 30,
                  "dc_tesla_time": 3.7, "dc_tesla_zoom": 1.5},
                 {"dc_tesla_Gradient": 2, "dc_tesla_levels": 40, "dc_tesla_style": 1, "dc_tesla_time": -12.5},
                 {"dc_tesla_ColorOnly": 1, "dc_tesla_Gradient": 2, "dc_tesla_time": 0.8, "dc_tesla_zoom": 0.6}],
    "dc_tree": [{"dc_tree_ColorOnly": 1, "dc_tree_Gradient": 1, "dc_tree_thicknes": 500.7, "dc_tree_style": 25,
                 "dc_tree_shift": 1.25, "dc_tree_time": 78.78, "dc_tree_zoom": -4},
                {"dc_tree_Gradient": 2, "dc_tree_levels": 30, "dc_tree_thicknes": 2000, "dc_tree_style": 0.2,
                 "dc_tree_shift": 130, "dc_tree_time": 2.2, "dc_tree_zoom": 0.5},
                {"dc_tree_ColorOnly": 1, "dc_tree_Gradient": 2, "dc_tree_levels": 6, "dc_tree_thicknes": -3.5,
                 "dc_tree_time": -1.1},
                # one or two branchings, thick strokes: greys between 0 and 1
                {"dc_tree_ColorOnly": 1, "dc_tree_levels": 2, "dc_tree_thicknes": 2, "dc_tree_style": 1,
                 "dc_tree_zoom": 1, "dc_tree_time": 0.7},
                {"dc_tree_ColorOnly": 1, "dc_tree_Gradient": 2, "dc_tree_levels": 3, "dc_tree_thicknes": 5,
                 "dc_tree_style": 1, "dc_tree_zoom": 1, "dc_tree_time": 0.7}],
    "dc_triantess": [
        # the corpus file's (hyperbolic), the file's colours
        {"dc_triantess_ColorOnly": 1, "dc_triantess_Iterations": 16, "dc_triantess_pParam": 3,
         "dc_triantess_qParam": 2, "dc_triantess_rParam": 7, "dc_triantess_U": 0.616, "dc_triantess_V": 0.592,
         "dc_triantess_W": 0.848, "dc_triantess_VRadius": 0.048, "dc_triantess_SRadius": 0.01,
         "dc_triantess_RotAngle": 0.64, "dc_triantess_FaceA_-RGB": "888800", "dc_triantess_FaceB_-RGB": "008800",
         "dc_triantess_FaceC_-RGB": "3000FF", "dc_triantess_Segment_-RGB": "200000",
         "dc_triantess_Vertex_-RGB": "550000", "dc_triantess_Background_-RGB": "ffffff"},
        # spherical (2, 3, 3), faces only, nearest in the palette
        {"dc_triantess_ColorOnly": 1, "dc_triantess_Gradient": 1, "dc_triantess_zoom": 0.8,
         "dc_triantess_qParam": 3.7, "dc_triantess_rParam": 3, "dc_triantess_U": 0.3, "dc_triantess_V": 0.1,
         "dc_triantess_W": 0.9, "dc_triantess_RotAngle": -1.2, "dc_triantess_Segments": 0,
         "dc_triantess_Vertex": 0, "dc_triantess_FaceB_-RGB": "12ab7F", "dc_triantess_FaceC_-RGB": "-A0010",
         "dc_triantess_CenterX": 0.1, "dc_triantess_CenterY": -0.05},
        # Euclidean (3, 3, 3) and (2, 4, 4), grey, wide vertex and segments, texts that are no colour
        {"dc_triantess_ColorOnly": 1, "dc_triantess_Gradient": 2, "dc_triantess_pParam": 3,
         "dc_triantess_qParam": 3, "dc_triantess_rParam": 3, "dc_triantess_W": 0.5, "dc_triantess_VRadius": 0.2,
         "dc_triantess_SRadius": 0.05, "dc_triantess_RotAngle": 0.4, "dc_triantess_FaceA_-RGB": "FFFFF",
         "dc_triantess_FaceB_-RGB": "80G080", "dc_triantess_FaceC_-RGB": "406080"},
        {"dc_triantess_Gradient": 0, "dc_triantess_pParam": 2, "dc_triantess_qParam": 4,
         "dc_triantess_rParam": 4, "dc_triantess_Iterations": 25, "dc_triantess_U": 0.5,
         "dc_triantess_FaceB_-RGB": "40C0FF", "dc_triantess_FaceC_-RGB": "FF4000", "dc_triantess_zoom": 0.3},
        {"dc_triantess_Gradient": 2, "dc_triantess_Iterations": 2, "dc_triantess_zoom": 0.2},
        # the points inside the Poincaré disc and the sphere's picture: the faces, segments and vertex
        {"dc_triantess_ColorOnly": 1, "dc_triantess_zoom": 1.4, "dc_triantess_pParam": 3,
         "dc_triantess_qParam": 2, "dc_triantess_rParam": 7, "dc_triantess_U": 0.616, "dc_triantess_V": 0.592,
         "dc_triantess_W": 0.848, "dc_triantess_VRadius": 0.048, "dc_triantess_SRadius": 0.01,
         "dc_triantess_RotAngle": 0.64, "dc_triantess_FaceA_-RGB": "888800", "dc_triantess_FaceB_-RGB": "008800",
         "dc_triantess_FaceC_-RGB": "3000FF", "dc_triantess_Segment_-RGB": "200000",
         "dc_triantess_Vertex_-RGB": "550000", "dc_triantess_Background_-RGB": "ffffff"},
        {"dc_triantess_ColorOnly": 1, "dc_triantess_Gradient": 2, "dc_triantess_zoom": 1.6,
         "dc_triantess_pParam": 2, "dc_triantess_qParam": 3, "dc_triantess_rParam": 5, "dc_triantess_U": 0.2,
         "dc_triantess_V": 0.7, "dc_triantess_W": 0.4, "dc_triantess_VRadius": 0.02, "dc_triantess_SRadius": 0.01,
         "dc_triantess_RotAngle": 2.1, "dc_triantess_FaceA_-RGB": "C08040", "dc_triantess_FaceB_-RGB": "4080C0",
         "dc_triantess_FaceC_-RGB": "80C040", "dc_triantess_Segment_-RGB": "FF00FF"},
        {"dc_triantess_ColorOnly": 1, "dc_triantess_zoom": 1.2, "dc_triantess_pParam": 4,
         "dc_triantess_qParam": 4, "dc_triantess_rParam": 2, "dc_triantess_Segments": 0,
         "dc_triantess_VRadius": 0.05, "dc_triantess_FaceB_-RGB": "4080C0", "dc_triantess_FaceC_-RGB": "80C040"}],
    "dc_truchet": [{"dc_truchet_ColorOnly": 1, "dc_truchet_Gradient": 1, "dc_truchet_type": 1, "dc_truchet_zoom": 3.5},
                   {"dc_truchet_Gradient": 2, "dc_truchet_type": 2, "dc_truchet_zoom": 7.25},
                   {"dc_truchet_ColorOnly": 1, "dc_truchet_type": 1, "dc_truchet_zoom": 12},
                   {"dc_truchet_ColorOnly": 1, "dc_truchet_Gradient": 2, "dc_truchet_type": 5, "dc_truchet_zoom": 6}],
    "dc_turbulence": [{"dc_turbulence_ColorOnly": 1, "dc_turbulence_Gradient": 1, "dc_turbulence_time": 37.5,
                       "dc_turbulence_zoom": 3.0, "dc_turbulence_level": 5},
                      {"dc_turbulence_Gradient": 2, "dc_turbulence_time": 2500, "dc_turbulence_level": 0},
                      {"dc_turbulence_ColorOnly": 1, "dc_turbulence_Gradient": 2, "dc_turbulence_time": 4.2,
                       "dc_turbulence_zoom": 12.0, "dc_turbulence_level": 2.9}],
    "dc_vortex": [{"dc_vortex_ColorOnly": 1, "dc_vortex_Gradient": 1, "dc_vortex_time": 13.7,
                   "dc_vortex_flowStrength": 4, "dc_vortex_Blending": 2.5, "dc_vortex_zoom": 2.0},
                  {"dc_vortex_Gradient": 2, "dc_vortex_time": -3.3, "dc_vortex_flowStrength": 22,
                   "dc_vortex_Blending": 0.2, "dc_vortex_zoom": 0.7},
                  {"dc_vortex_ColorOnly": 1, "dc_vortex_Gradient": 2, "dc_vortex_flowStrength": 0.4,
                   "dc_vortex_Blending": 7}],
    "dc_voronoise": [{"dc_voronoise_ColorOnly": 1, "dc_voronoise_Gradient": 1, "dc_voronoise_zoom": 5.0,
                      "dc_voronoise_deltaX": 0.3, "dc_voronoise_deltaY": 0.6},
                     {"dc_voronoise_Gradient": 2, "dc_voronoise_zoom": 50.0, "dc_voronoise_deltaX": 1.4,
                      "dc_voronoise_deltaY": -0.5},
                     {"dc_voronoise_ColorOnly": 1, "dc_voronoise_Gradient": 2, "dc_voronoise_zoom": 3.0,
                      "dc_voronoise_deltaX": 1.0, "dc_voronoise_deltaY": 1.0}],
    "dc_warping": [{"dc_warping_ColorOnly": 1, "dc_warping_Gradient": 1, "dc_warping_zoom": 0.4,
                    "dc_warping_x0": -0.35},
                   {"dc_warping_Gradient": 2, "dc_warping_zoom": 2.5, "dc_warping_x0": 0.8},
                   {"dc_warping_ColorOnly": 1, "dc_warping_Gradient": 2, "dc_warping_zoom": 1.7}],
    "dc_worley": [{"dc_worley_ColorOnly": 1, "dc_worley_Gradient": 1, "dc_worley_zoom": 3.0,
                   "dc_worley_pattern": 35.0, "dc_worley_distort": 0.6},
                  {"dc_worley_Gradient": 2, "dc_worley_zoom": 80.0, "dc_worley_pattern": 0.01,
                   "dc_worley_distort": 3.0},
                  {"dc_worley_ColorOnly": 1, "dc_worley_Gradient": 2, "dc_worley_zoom": 0.05,
                   "dc_worley_distort": -1.0}],
}

# dc_perlin with weight 0 colours the point where it stands: one more table for that path.
ZERO_WEIGHT = {"dc_perlin": VARIATIONS["dc_perlin"]}

WEIGHT = 0.7


def main():
    if "--colour" in sys.argv:
        write_colour_rows("variation_reference_shaders_d.py", 4400000, VARIATIONS, EXTRA, lambda n: WEIGHT,
                          param_text=param_text)
        write_colour_rows("variation_reference_shaders_d.py", 4450000, ZERO_WEIGHT, {}, lambda n: 0.0)
    else:
        positions = {name: ((lambda fn: lambda p, w, q, g: fn(p, w, q, g)[:2])(fn), defaults)
                     for name, (fn, defaults) in VARIATIONS.items()}
        write_rows("variation_reference_shaders_d.py", 4300000, positions, EXTRA, lambda n: WEIGHT,
                   param_text=param_text)


if __name__ == "__main__":
    main()
