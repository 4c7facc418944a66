#!/usr/bin/env python3
"""Reference values for the shader variations of variation_shaders_b.cpp, transcribed into Python from
JWildfire's Java (src/org/jwildfire/create/tina/variation/DC_<Name>Func.java and GLSL<Name>Func.java,
their bases DC_BaseFunc.java and GLSLFunc.java, and the GLSL helpers of src/js/glsl/G.java), not from
Quillmere's C++. The generator and the tables' format are variation_reference.py's; the random numbers
are drawn in the order Java evaluates the expressions.

Each variation is a function (point, weight, parameters, generator) -> (x, y, colour), colour as
write_colour_rows takes it; the position table uses the same functions without the colour.

Run:  python3 tests/flame/variation_reference_shaders_b.py > tests/flame/variation_reference_shaders_b.inc
      python3 tests/flame/variation_reference_shaders_b.py --colour > tests/flame/variation_colour_reference_shaders_b.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import write_colour_rows, write_rows  # noqa: E402
from java_reference import g_max, g_min, java_int, limit_value as limit  # noqa: E402

PI = math.pi
RES_Y = 1000000  # GLSLFunc subclasses' resolutionY: set once from resolutionX's initial value


def java_min(a, b):
    if a != a or b != b:
        return float("nan")
    return min(a, b)


def java_max(a, b):
    if a != a or b != b:
        return float("nan")
    return max(a, b)


# ---- G.java, on tuples
def g_atan2(y, x):
    c1 = PI / 4.0
    c2 = 3.0 * c1
    ay = abs(y)
    if x >= 0.0:
        r = (x - ay) / (x + ay)
        ang = c1 - c1 * r
    else:
        r = (x + ay) / (ay - x)
        ang = c2 - c1 * r
    return -ang if y < 0.0 else ang


def g_mod(x, y):
    return x - y * math.floor(x / y)


def g_fract(x):
    return x - math.floor(x)


def g_clamp(x, lo, hi):
    return java_min(java_max(x, lo), hi)


def g_smoothstep(e0, e1, x):
    t = g_clamp((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def signum(v):
    if v != v or v == 0:
        return v
    return 1.0 if v > 0 else -1.0


def length(v):
    return math.sqrt(sum(c * c for c in v))


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def kscope(uv, k):
    angle = abs(g_mod(g_atan2(uv[1], uv[0]), 2.0 * k) - k) + 0.1 * 0.0
    ln = length(uv)
    return (ln * math.cos(angle), ln * math.sin(angle))


def times_mat2(v, a00, a10, a01, a11):
    """vec2.times(mat2(a00, a10, a01, a11))."""
    return (a00 * v[0] + a10 * v[1], v[0] * a01 + v[1] * a11)


# ---- the bases
def dbl2int(c):
    return [max(0, min(255, java_int(math.floor(v * 256.0)))) for v in c]


def greyscale(t):
    return (java_int(t[0] * 0.299) + java_int(t[1] * 0.587) + java_int(t[2] * 0.114)) / 255.0


def dc_colour(gradient, c):
    t = dbl2int(c)
    if gradient == 0:
        return ("direct", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    if gradient == 1:
        return ("nearest", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    return ("index", greyscale(t))


def dc_base(p, w, q, g, name, colour_fn, span):
    """DC_BaseFunc.transform (span 0.5: random - 0.5) or the subclasses' copy of it (span 1: 2 random - 1)."""
    colour_only = java_int(limit(q[name + "_ColorOnly"], 0, 1))
    gradient = java_int(limit(q[name + "_Gradient"], 0, 2))
    if colour_only == 1:
        x, y = p.x, p.y
    elif span == 1:
        x = 2.0 * g.u() - 1.0
        y = 2.0 * g.u() - 1.0
    else:
        x = g.u() - 0.5
        y = g.u() - 0.5
    c = colour_fn(x, y)
    return w * x, w * y, dc_colour(gradient, c)


def glsl_base(w, g, res_x, gradient, colour_fn, coordinate):
    """GLSLFunc-style transform: pixel (i, j); Gradient 0 the colour, else coordinate(colour)."""
    i = java_int(g.u() * res_x)
    j = java_int(g.u() * RES_Y)
    c = colour_fn(i, j)
    if gradient == 0:
        t = dbl2int(c)
        colour = ("direct", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    else:
        colour = ("index", coordinate(c))
    return w * (i / res_x - 0.5), w * (j / RES_Y - 0.5), colour


def sine_of_red(c):
    s = c[0] + c[1] + c[2]
    return math.sin(c[0] / s)


def red_times_green(c):
    return c[0] * c[1]


def dc_base_defaults(name):
    return {name + "_ColorOnly": 0, name + "_Gradient": 0, name + "_scale_z": 0, name + "_offset_z": 0,
            name + "_reset_z": 1}


# ---- kaleidoscopic (DC_KaleidoscopicFunc, GLSLKaleidoscopicFunc)
def kaleido_rgb(uv, sides, zoom, p1, radial, time):
    ka = PI / sides
    if radial == 1:
        angle = abs(g_mod(g_atan2(uv[1], uv[0]), 2.0 * ka) - ka) + 0.1 * time
        ln = length(uv)
        uv = (math.cos(angle) * ln, math.sin(angle) * ln)
    px, py, pz = uv[0], uv[1], zoom
    for _ in range(44):
        d = px * px + py * py + pz * pz
        t0 = (abs(px) / d - 1.0, abs(py) / d - 1.02, abs(pz) / d - p1 * 0.4)
        t2 = (1.3 * abs(t0[0]), 0.999 * abs(t0[1]), 0.678 * abs(t0[2]))
        px, py, pz = t2[0], t2[2], t2[1]
    return (px, py, pz)


def dc_kaleidoscopic(p, w, q, g):
    n = "dc_kaleidoscopic"
    time = q[n + "_time"]
    sides = java_int(limit(q[n + "_sides"], 2, 20))
    zoom = limit(q[n + "_zoom"], 0.0, 1.0)
    p1 = limit(q[n + "_p1"], 0.0, 1.0)
    radial = java_int(limit(q[n + "_radial"], 0, 1))
    return dc_base(p, w, q, g, n,
                   lambda x, y: kaleido_rgb((x * zoom, y * zoom), sides, zoom, p1, radial, time), 1)


def glsl_kaleidoscopic(p, w, q, g):
    n = "glsl_kaleidoscopic"
    res_x = java_int(limit(q[n + "_Density Pixels"], 100, 10000000))
    time = q[n + "_time"]
    sides = java_int(limit(q[n + "_Sides"], 2, 20))
    zoom = limit(q[n + "_zoom"], 0.0, 1.0)
    p1 = limit(q[n + "_P1"], 0.0, 1.0)
    radial = java_int(limit(q[n + "_Radial"], 0, 1))
    gradient = java_int(limit(q[n + "_Gradient"], 0, 1))

    def rgb(i, j):
        x, y = i + 0.5, j + 0.5
        uv = ((2.0 * x / res_x - 1.0) * 12.0, (2.0 * y / RES_Y - 1.0) * 12.0)
        uv = (uv[0] * (0.1 + zoom), uv[1] * (0.1 + zoom))
        return kaleido_rgb(uv, sides, zoom, p1, radial, time)
    return glsl_base(w, g, res_x, gradient, rgb, sine_of_red)


# ---- kaliset (DC_KaliSetFunc, GLSLKaliSetFunc)
def kaliset_rgb(vx, vy, time, n_iter, shiftx, shifty):
    rsum = 0.0
    pi2 = 3.6 * 2.0
    c = math.cos(time / 603. * pi2)
    s = math.sin(time / 407.4 * pi2)
    zoom = time / 184.0 + 1.0
    for _ in range(n_iter):
        rr = vx * vx + vy * vy
        if rr > 1.0:
            rr = 1.0 / rr
            vx = vx * rr
            vy = vy * rr
        rsum *= 0.99
        rsum += rr
        vx, vy = (c * vx - s * vy) * zoom + shiftx, (s * vx + c * vy) * zoom + shifty
    col = rsum * 0.5
    return (math.cos(col * 1.0), math.cos(col * 2.0), math.cos(col * 4.0))


def dc_kaliset(p, w, q, g):
    n = "dc_kaliset"
    time = limit(q[n + "_time"], 1.0, 1000.0)
    zoom = limit(q[n + "_zoom"], 0.01, 1000.0)
    n_iter = java_int(limit(q[n + "_N"], 1, 100))
    sx = limit(q[n + "_shiftX"], -5.0, 5.0)
    sy = limit(q[n + "_shiftY"], -5.0, 5.0)
    return dc_base(p, w, q, g, n, lambda x, y: kaliset_rgb(x * zoom, y * zoom, time, n_iter, sx, sy), 1)


def glsl_kaliset(p, w, q, g):
    n = "glsl_kaliset"
    res_x = java_int(limit(q[n + "_Density Pixels"], 100, 10000000))
    time = limit(q[n + "_time"], 1.0, 1000.0)
    n_iter = java_int(limit(q[n + "_N"], 1, 100))
    sx = limit(q[n + "_ShiftX"], -5.0, 5.0)
    sy = limit(q[n + "_ShiftY"], -5.0, 5.0)
    gradient = java_int(limit(q[n + "_Gradient"], 0, 1))

    def rgb(i, j):
        x, y = i + 0.5, j + 0.5
        return kaliset_rgb((x / res_x - .5) * 20.0, (y / RES_Y - .5) * 20.0, time, n_iter, sx, sy)
    return glsl_base(w, g, res_x, gradient, rgb, sine_of_red)


# ---- kaliset2 (DC_KaliSet2Func, GLSLKaliSet2Func)
def kaliset2_rgb(vx, vy, time, n_iter, rad2, shiftx, shifty, fr, fg, fb):
    rsum = 0.0
    angle = 6.2831853070 * shiftx
    c, s = math.cos(angle), math.sin(angle)
    shift = (0.0, 2.0 + 2. * math.sin(0.03 * time))
    zoom = 2.0 + 5.0 * shifty
    for _ in range(n_iter):
        rr = vx * vx + vy * vy
        if rr > rad2:
            rr = rad2 / rr
            vx = vx * rr
            vy = vy * rr
        rsum = g_max(rsum, rr)
        vx, vy = (c * vx - s * vy) * zoom + shift[0], (s * vx + c * vy) * zoom + shift[1]
    col = rsum * rsum * (500.0 / n_iter / rad2)
    return (math.cos(col * fr), math.cos(col * fg), math.cos(col * fb))


def kaliset2_args(q, n, time_name, n_name, r_name, sx, sy, fr, fg, fb):
    return (limit(q[n + time_name], 1.0, 1000.0), java_int(limit(q[n + n_name], 1, 100)),
            limit(q[n + r_name], 0.1, 10.0), limit(q[n + sx], -1.0, 1.0), limit(q[n + sy], -1.0, 1.0),
            limit(q[n + fr], 0.0, 5.0), limit(q[n + fg], 0.0, 5.0), limit(q[n + fb], 0.0, 5.0))


def dc_kaliset2(p, w, q, g):
    n = "dc_kaliset2"
    zoom = limit(q[n + "_zoom"], 1.0, 1000.0)
    args = kaliset2_args(q, n, "_time", "_N", "_radio", "_shiftX", "_shiftY", "_redF", "_greenF", "_blueF")
    return dc_base(p, w, q, g, n, lambda x, y: kaliset2_rgb(x * zoom, y * zoom, *args), 1)


def glsl_kaliset2(p, w, q, g):
    n = "glsl_kaliset2"
    res_x = java_int(limit(q[n + "_Density Pixels"], 100, 10000000))
    args = kaliset2_args(q, n, "_time", "_N", "_radio", "_ShiftX", "_ShiftY", "_Red Fac.", "_Green Fac.",
                         "_Blue Fac.")
    gradient = java_int(limit(q[n + "_Gradient"], 0, 1))

    def rgb(i, j):
        x, y = i + 0.5, j + 0.5
        return kaliset2_rgb((x / res_x - .5) * 20.0, (y / RES_Y - .5) * 20.0, *args)
    return glsl_base(w, g, res_x, gradient, rgb, sine_of_red)


# ---- mandala (DC_MandalaFunc, GLSLMandalaFunc): returns (x, y, z) after the inversions and (r, g) before
def mandala_rgb(uvx, uvy, k, multiply_on, modulus, loops, mx, my, ir, ig, ib):
    rcpi = 0.318309886183791
    s = kscope((uvx, uvy), k)
    t = kscope(s, k)
    v = dot(t, s)
    cv = math.cos(v)
    u = (s[0] * (1 - cv) + t[0] * cv, s[1] * (1 - cv) + t[1] * cv)
    if multiply_on:
        t1 = (u[1], u[0])
        t2 = (g_mod(t1[0], modulus), g_mod(t1[1], modulus))
        t3 = (-u[0], -u[1])
        t4 = (u[1], u[0])
        t5 = (t4[0] + g_mod(t2[0], t3[0]), t4[1] + g_mod(t2[1], t3[1]))
        u = (t5[1], t5[0])
    px, py, pz = u[0], u[1], mx * v
    for l in range(73):
        if l > loops:
            break
        d = px * px + py * py + pz * pz
        t2 = (abs(px) / d - 1.0, abs(py) / d - 1.02, abs(pz) / d - my * rcpi)
        t4 = (1.3 * abs(t2[0]), 0.999 * abs(t2[1]), 0.678 * abs(t2[2]))
        px, py, pz = t4[0], t4[2], t4[1]
    r, gg = px, py
    if ir == 1:
        px = 1.0 - px
    if ig == 1:
        py = 1.0 - py
    if ib == 1:
        pz = 1.0 - pz
    return (px, py, pz), (r, gg)


def dc_mandala(p, w, q, g):
    n = "dc_mandala"
    scale = q[n + "_scale"]
    sides = java_int(q[n + "_sides"])
    multiply = java_int(q[n + "_multiply"])
    loops = java_int(q[n + "_loops"])
    inv = [java_int(limit(q[n + c], 0, 1)) for c in ("_iR", "_iG", "_iB")]
    k = PI / sides if sides != 0 else math.inf

    def rgb(x, y):
        return mandala_rgb((5.5 - scale) * x, (5.5 - scale) * y, k, multiply > 0, float(multiply), loops,
                           q[n + "_mX"], q[n + "_mY"], *inv)[0]
    return dc_base(p, w, q, g, n, rgb, 1)


def glsl_mandala(p, w, q, g):
    n = "glsl_mandala"
    res_x = java_int(limit(q[n + "_Density Pixels"], 100, 10000000))
    scale = q[n + "_scale"]
    k = PI / math.floor(q[n + "_sides"])
    multiply = q[n + "_multiply"]
    loops = math.floor(q[n + "_loops"])
    inv = [java_int(limit(q[n + c], 0, 1)) for c in ("_iR", "_iG", "_iB")]
    gradient = java_int(limit(q[n + "_Gradient"], 0, 1))
    i = java_int(g.u() * res_x)
    j = java_int(g.u() * RES_Y)
    xt, yt = i + 0.5, j + 0.5
    c, rg = mandala_rgb((5.5 - scale) * (2.0 * xt / res_x - 1.0), (5.5 - scale) * (2.0 * yt / RES_Y - 1.0), k,
                        multiply > 0.001, math.floor(multiply), loops, q[n + "_mX"], q[n + "_mY"], *inv)
    if gradient == 0:
        t = dbl2int(c)
        colour = ("direct", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    else:
        colour = ("index", rg[0] * rg[1])
    return w * (i / res_x - 0.5), w * (j / RES_Y - 0.5), colour


# ---- mandelbox2D (DC_MandelBox2DFunc, GLSLMandelBox2DFunc)
def mandelbox_rgb(ix, iy, time):
    ox, oy, oz = ix, iy, -5. * math.cos(time * .1)
    d = 1.
    for _ in range(20):
        ix = g_clamp(ix, -1., 1.) * 2. - ix
        iy = g_clamp(iy, -1., 1.) * 2. - iy
        oa = math.sqrt(ix * ix + iy * iy)
        b = 4. if oa < .5 else (1. / oa if oa < 1. else 1.)
        ix = ix * (oz * b) + ox
        iy = iy * (oz * b) + oy
        d = b * d * abs(oz) + 1.
    d = math.pow(math.sqrt(ix * ix + iy * iy) / d, .1) * 5.
    return (math.cos(d) * 0.5 + 0.5, math.sin(10. * d + 1.) * 0.5 + 0.5, math.cos(3. * d + 1.) * 0.5 + 0.5)


def dc_mandelbox2D(p, w, q, g):
    n = "dc_mandelbox2D"
    zoom = limit(q[n + "_zoom"], 0.1, 50.0)
    time = q[n + "_time"]
    return dc_base(p, w, q, g, n, lambda x, y: mandelbox_rgb(zoom * x, zoom * y, time), 0.5)


def glsl_mandelbox2D(p, w, q, g):
    n = "glsl_mandelbox2D"
    res_x = java_int(limit(q[n + "_Density Pixels"], 100, 10000000))
    time = q[n + "_time"]
    gradient = java_int(limit(q[n + "_Gradient"], 0, 1))

    def rgb(i, j):
        x, y = i + 0.5, j + 0.5
        return mandelbox_rgb(7 * (x + x - res_x) / res_x, 7 * (y + y - RES_Y) / RES_Y, time)
    return glsl_base(w, g, res_x, gradient, rgb, red_times_green)


# ---- randomoctree (DC_RandomOctreeFunc, GLSLRandomOctreeFunc), vec3 as tuples
def v_add(a, b): return tuple(x + y for x, y in zip(a, b))
def v_sub(a, b): return tuple(x - y for x, y in zip(a, b))
def v_mul(a, b): return tuple(x * y for x, y in zip(a, b))
def v_div(a, b): return tuple(x / y for x, y in zip(a, b))
def v_s(v): return (v, v, v)
def v_sign(a): return tuple(signum(x) for x in a)
def v_floor(a): return tuple(float(math.floor(x)) for x in a)


def octree_rnd(v):
    return g_fract(4e4 * math.sin(v[0] * 13.46 + v[1] * 41.74 + v[2] * -73.36 + v[3] * 14.24 + 17.34))


def getvoxel(p, size):
    if p[0] == 0.0 and p[1] == 0.0:
        return 0
    val = octree_rnd((p[0], p[1], p[2], size))
    if val < 0.5:
        return 0
    if val < 0.95:
        return 1
    return 2


def rot_times(v, spin):
    return times_mat2(v, math.cos(spin), math.sin(spin), -math.sin(spin), math.cos(spin))


def octree_rgb(uvx, uvy, time, steps, mouse_x, mouse_y, scale_x, scale_y, grid, borders, blackborders):
    size = 1.0
    maxdistance = 6.0
    ro = (0.5 + math.sin(time) * 0.4, 0.5 + math.cos(time) * 0.4, time)
    ln = length((uvx, uvy, 1.0))
    rd = (uvx / ln, uvy / ln, 1.0 / ln)
    if length((mouse_x * scale_x, mouse_y * scale_y)) > 40.0:
        t1 = rot_times((rd[1], rd[2]), mouse_y * PI - PI / 2.0)
        rd = (rd[0], t1[0], t1[1])
        t2 = rot_times((rd[0], rd[2]), 2.0 * mouse_x * PI - PI)
        rd = (t2[0], rd[1], t2[1])
    lro = tuple(g_mod(c, size) for c in ro)
    fro = v_sub(ro, lro)
    ird = tuple(1.0 / g_max(abs(c), 0.001) for c in rd)
    mask = v_s(0.0)
    exitoct = False
    recursions = 0
    dist = 0.0
    i = 0
    edge = 1.0
    lastmask = v_s(0.0)
    detail = 5
    for k in range(steps):
        if dist > maxdistance:
            break
        voxelstate = getvoxel(fro, size)
        if exitoct:
            v1 = tuple(c / (size / 0.5) + 0.25 for c in fro)
            newfro = tuple(c * (size * 2.0) for c in v_floor(v1))
            lro = v_add(lro, v_sub(fro, newfro))
            fro = newfro
            recursions -= 1
            size *= 2.0
            v0 = tuple(g_mod(c / size + 0.5, 2.0) for c in fro)
            v3 = tuple(c * 0.5 for c in v_mul(mask, v_sign(rd)))
            v1 = v_add(v_sub(v0, v_s(1.0)), v3)
            f1 = abs(dot(v1, mask))
            exitoct = recursions > 0 and f1 < 0.1
        elif voxelstate == 1 and recursions <= detail:
            recursions += 1
            size *= 0.5
            mask2 = tuple(0.0 if c < size else 1.0 for c in lro)
            fro = v_add(fro, tuple(c * size for c in mask2))
            lro = v_sub(lro, tuple(c * size for c in mask2))
        elif voxelstate == 0 or voxelstate == 2 or recursions > detail:
            hs = size * 0.5
            hit = tuple(((sg * (l - hs)) - hs) * ir * -1.0 for sg, l, ir in zip(v_sign(rd), lro, ird))
            if hit[0] < g_min(hit[1], hit[2]):
                mask = (1.0, 0.0, 0.0)
            elif hit[1] < hit[2]:
                mask = (0.0, 1.0, 0.0)
            else:
                mask = (0.0, 0.0, 1.0)
            ln = dot(hit, mask)
            if voxelstate == 2:
                break
            dist += ln
            ms = tuple(c * size for c in v_mul(mask, v_sign(rd)))
            lro = v_add(lro, v_sub(tuple(c * ln for c in rd), ms))
            fro = v_add(fro, ms)
            exitoct = recursions > 0  # Java: (G.floor(v4) != G.floor(v4)), two new objects
            lastmask = mask
        if grid == 1:
            q = v_mul(tuple(abs(c / size - 0.5) for c in lro), v_sub(v_s(1.0), lastmask))
            edge = g_min(edge, -(g_max(g_max(q[0], q[1]), q[2]) - 0.5) * 80.0 * size)
    if i < steps and dist < maxdistance:
        val = g_fract(dot(fro, (15.23, 754.345, 3.454)))
        normal = tuple(c * -1.0 for c in v_mul(lastmask, v_sign(rd)))
        color = tuple(math.sin(f * val) * 0.5 + 0.5 for f in (39.896, 57.3225, 48.25))
        color = v_mul(color, tuple(c * 0.25 + 0.75 for c in normal))
        if borders == 1:
            q = v_mul(tuple(abs(c / size - 0.5) for c in lro), v_sub(v_s(1.0), lastmask))
            edge = g_clamp(-(g_max(g_max(q[0], q[1]), q[2]) - 0.5) * 20.0 * size, 0.0, edge)
        if blackborders == 1:
            color = tuple(c * edge for c in color)
        else:
            color = tuple(1.0 - (1.0 - c) * edge for c in color)
    else:
        color = v_s(edge) if blackborders == 1 else v_s(1.0 - edge)
    return tuple(math.sqrt(c) for c in color)


def dc_randomoctree(p, w, q, g):
    n = "dc_randomoctree"
    args = (q[n + "_time"], java_int(limit(q[n + "_steps"], 3, 100)), math.fmod(q[n + "_rotLR"], 1.0),
            math.fmod(q[n + "_rotUD"], 1.0), 1000.0, 1000.0, java_int(limit(q[n + "_grid"], 0, 1)),
            java_int(limit(q[n + "_borders"], 0, 1)), java_int(limit(q[n + "_bBorders"], 0, 1)))
    return dc_base(p, w, q, g, n, lambda x, y: octree_rgb(x, y, *args), 0.5)


def glsl_randomoctree(p, w, q, g):
    n = "glsl_randomoctree"
    res_x = java_int(limit(q[n + "_Density Pixels"], 100, 10000000))
    args = (q[n + "_time"], java_int(limit(q[n + "_Steps"], 3, 100)), limit(q[n + "_Rot. L-R"], 0.0, 1.0),
            limit(q[n + "_Rot. U-D"], 0.0, 1.0), res_x, RES_Y, java_int(limit(q[n + "_Grid"], 0, 1)),
            java_int(limit(q[n + "_Borders"], 0, 1)), java_int(limit(q[n + "_Black Borders"], 0, 1)))
    gradient = java_int(limit(q[n + "_Gradient"], 0, 1))

    def rgb(i, j):
        x, y = i + 0.5, j + 0.5
        return octree_rgb(2.0 * x / res_x - 1.0, 2.0 * y / RES_Y - 1.0, *args)
    return glsl_base(w, g, res_x, gradient, rgb, sine_of_red)


# ---- starsfield (DC_StarsFieldFunc, GLSLStarsFieldFunc)
def hash11(p):
    p = g_fract(p * 35.35)
    p += p * (p + 45.85)
    return g_fract(p * 7858.58)


def hash21(p):
    p = (g_fract(p[0] * 451.45), g_fract(p[1] * 231.95))
    d = p[0] * (p[0] + 78.78) + p[1] * (p[1] + 78.78)
    p = (p[0] + d, p[1] + d)
    return g_fract(p[0] * p[1])


def hash22(p):
    q = (g_fract(p[0] * 451.45), g_fract(p[1] * 231.95), g_fract(p[0] * 7878.5))
    d = q[0] * (q[0] + 78.78) + q[1] * (q[1] + 78.78) + q[2] * (q[2] + 78.78)
    q = (q[0] + d, q[1] + d, q[2] + d)
    return (g_fract(q[0] * q[1]), g_fract(q[2] * q[1]))


def star_rotate(uv, a):
    c, s = math.cos(a), math.sin(a)
    return times_mat2(uv, c, s, -s, c)


def star_layer(uv, zdistance):
    uv = (uv[0] * 5., uv[1] * 5.)
    i = (float(math.floor(uv[0])), float(math.floor(uv[1])))
    f = (g_fract(uv[0]) * zdistance - 1., g_fract(uv[1]) * zdistance - 1.)
    hp = hash22(i)
    p = (hp[0] * 0.3, hp[1] * 0.3)
    d = length((f[0] - p[0], f[1] - p[1]))
    c = 0.
    c += g_smoothstep(.1 + .8 * hash21(i), .01, d)
    c *= (1. / d) * .2
    return c


def stars_rgb(uv, time, zdistance, glow):
    col = [0., 0., 0.]
    uv = star_rotate(uv, time)
    uv = (uv[0] + math.cos(time) * 2.0, uv[1] + math.sin(time) * 2.0)
    i = 0.
    while i < 1.:
        uv = star_rotate(uv, hash11(i) * 6.28)
        t = g_fract(i - time)
        s = g_smoothstep(0., 1., t)
        f = g_smoothstep(0., 1., t)
        f *= g_smoothstep(1., 0., t)
        hk = hash22((i, i * 5.))
        k = (hk[0] * 0.1, hk[1] * 0.1)
        l = star_layer(((uv[0] - k[0]) * s, (uv[1] - k[1]) * s), zdistance)
        m = 0. * (1 - l) + 1. * l
        col = [c + m * f for c in col]
        i += .1
    t1 = glow * hash21((uv[0] + time, uv[1] + time))
    return tuple(c + t1 for c in col)


def dc_starsfield(p, w, q, g):
    n = "dc_starsfield"
    time = q[n + "_time"]
    zd = limit(q[n + "_zdistance"], 2.0, 150.0)
    glow = limit(q[n + "_glow"], 0.0, 1.0)
    return dc_base(p, w, q, g, n, lambda x, y: stars_rgb((x, y), time, zd, glow), 0.5)


def glsl_starsfield(p, w, q, g):
    n = "glsl_starsfield"
    res_x = java_int(limit(q[n + "_Density Pixels"], 100, 10000000))
    time = q[n + "_time"]
    zd = limit(q[n + "_Z distance"], 2.0, 150.0)
    glow = limit(q[n + "_Glow"], 0.0, 1.0)
    gradient = java_int(limit(q[n + "_Gradient"], 0, 1))

    def rgb(i, j):
        x, y = i + 0.5, j + 0.5
        return stars_rgb((x / res_x - .5, y / RES_Y - .5), time, zd, glow)
    return glsl_base(w, g, res_x, gradient, rgb, sine_of_red)


# ---- booleans (DC_BooleansFunc), with java.util.Random
class JavaRandom:
    MASK = (1 << 48) - 1

    def __init__(self, seed):
        self.seed = (seed ^ 0x5DEECE66D) & self.MASK

    def next(self, bits):
        self.seed = (self.seed * 0x5DEECE66D + 0xB) & self.MASK
        return self.seed >> (48 - bits)

    def next_double(self):
        return ((self.next(26) << 27) + self.next(27)) * 2.0 ** -53


def hsv2rgb(c):
    k = (1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0)
    p = [abs(g_fract(c[0] + kk) * 6.0 - k[3]) for kk in k[:3]]
    return tuple((1.0 * (1 - c[1]) + g_clamp(pp - 1.0, 0.0, 1.0) * c[1]) * c[2] for pp in p)


def dc_booleans(p, w, q, g):
    n = "dc_booleans"
    seed = java_int(q[n + "_randomize"])
    typ = java_int(limit(q[n + "_type"], 0, 2))
    zoom = q[n + "_zoom"]
    r = JavaRandom(seed)
    x0 = seed * r.next_double()
    y0 = seed * r.next_double()

    def rgb(x, y):
        ux, uy = x * zoom + x0, y * zoom + y0
        a, b = java_int(ux), java_int(uy)
        temp = float(a ^ b if typ == 0 else a & b if typ == 1 else a | b)
        return hsv2rgb((math.sin(temp), 1.0, math.cos(temp)))
    return dc_base(p, w, q, g, n, rgb, 0.5)


# ---- butterflies (DC_ButerfliesFunc: its own copy of the base, random - 0.5)
def butterflies_rgb(px, py, time, red, green, blue):
    z0 = (px, py)
    z = (px, py)
    gg = 1e10
    for _ in range(100):
        prev = z
        a = (z[0] + z0[0], z[1] + z0[1])
        r = math.sqrt(a[0] * a[0] + a[1] * a[1])
        ang = g_atan2(a[1], a[0])
        pw = math.pow(r, -4.)
        cp = (math.cos(ang * -4.) * pw, math.sin(ang * -4.) * pw)
        e = math.exp(cp[1])
        cs = ((e + 1.0 / e) * math.sin(cp[0]) * 0.5, (e - 1.0 / e) * math.cos(cp[0]) * 0.5)
        m = 0.9 * (1.0 + 2.0 * math.sin(0.1 * time))
        z = (cs[0] - z[0] * m + z0[0], cs[1] - z[1] * m + z0[1])
        gg = java_min(gg, (z[0] - 1.0) ** 2 + (z[1] - 1.0) ** 2)
        dz = (z[0] - prev[0]) ** 2 + (z[1] - prev[1]) ** 2
        if dz < 0.00001:
            k = dz / 0.00001
            z = (z[0] * k + prev[0] * (1.0 - k), z[1] * k + prev[1] * (1.0 - k))
            break
        if dz > 10000.0:
            k = 10000.0 / dz
            z = (z[0] * k + prev[0] * (1.0 - k), z[1] * k + prev[1] * (1.0 - k))
            break
    s = 2.3 + math.log(gg * abs(z[1] * z[0]))
    return tuple(math.sin(c + s) * 0.5 + 0.5 for c in (red, green, blue))


def dc_butterflies(p, w, q, g):
    n = "dc_butterflies"
    time, zoom = q[n + "_time"], q[n + "_zoom"]
    rgb = [limit(q[n + c], -1.0, 1.0) for c in ("_red", "_green", "_blue")]
    return dc_base(p, w, q, g, n, lambda x, y: butterflies_rgb(x * zoom, y * zoom, time, *rgb), 0.5)


# ---- cairotiles (DC_CairoTilesFunc)
def cairo_rgb(x, y, zoom, time):
    pi = math.acos(-1.)
    px, py = x * zoom, y * zoom
    th = g_mod(time * pi / 5., pi * 2.)
    gridsize = (.5 + abs(math.sin(th * 2.)) * (math.sqrt(2.) / 2. - .5)) * 2.
    flip = 0
    if g_fract(th / pi + .25) > .5:
        px, py = px - .5, py - .5
        flip = 1
    px, py = px * gridsize, py * gridsize
    cpx, cpy = float(math.floor(px / gridsize)), float(math.floor(py / gridsize))
    px, py = g_mod(px, gridsize) - gridsize / 2., g_mod(py, gridsize) - gridsize / 2.
    px, py = px * (g_mod(cpx, 2.) * 2. - 1.), py * (g_mod(cpy, 2.) * 2. - 1.)
    px, py = times_mat2((px, py), math.cos(th), math.sin(th), -math.sin(th), math.cos(th))
    w = zoom / 2000. * 1.5
    a = g_smoothstep(-w, +w, g_max(abs(px), abs(py)) - .5)
    if flip == 1:
        a = 1. - a
    if flip == 1 and a < .5 and (abs(px) - abs(py)) * signum(g_fract(th / pi) - .5) > 0.:
        a = .4
    if flip == 0 and a < .5 and (g_mod(cpx + cpy, 2.) - .5) > 0.:
        a = .4
    v = math.pow(a, 1. / 2.2)
    return (v, v, v)


def dc_cairotiles(p, w, q, g):
    n = "dc_cairotiles"
    zoom = limit(q[n + "_zoom"], 0.1, 50.0)
    time = q[n + "_time"]
    return dc_base(p, w, q, g, n, lambda x, y: cairo_rgb(x, y, zoom, time), 0.5)


# ---- ducks (DC_DucksFunc)
def ducks_rgb(ex, ey, t):
    c = 0.
    for _ in range(50):
        ax, ay = ex, abs(ey)
        bx, by = math.log(math.sqrt(ax * ax + ay * ay)), g_atan2(ay, ax) - 6.2
        ex, ey = bx + (.1 * math.sin(t / 3.) - .1), by + (5. + .1 * math.cos(t / 5.))
        c += math.sqrt(ex * ex + ey * ey)
    d = math.log(math.log(c * .05) / math.log(2.0)) / math.log(2.0) * 6.
    flori = (.1 + .7 * math.sin(d), .1 + .5 * math.sin(d - .7), .7 + .7 * math.cos(d - .7))
    t0 = [math.floor(0.5 + f * 1.1) / 1.1 for f in flori]
    return (t0[2], t0[0], t0[1])


def dc_ducks(p, w, q, g):
    n = "dc_ducks"
    t = q[n + "_time"] / 65. * 30.
    zoom = q[n + "_zoom"]
    return dc_base(p, w, q, g, n, lambda x, y: ducks_rgb(x * zoom, y * zoom, t), 1)


def dc_defaults(name, own):
    d = {name + "_" + k: v for k, v in own.items()}
    d.update(dc_base_defaults(name))
    return d


def glsl_defaults(name, own):
    return {name + "_" + k: v for k, v in own.items()}


VARIATIONS = {
    "dc_kaleidoscopic": (dc_kaleidoscopic, dc_defaults("dc_kaleidoscopic", {
        "seed": 10000, "time": 0, "sides": 8, "zoom": 1, "p1": 0, "radial": 1})),
    "glsl_kaleidoscopic": (glsl_kaleidoscopic, glsl_defaults("glsl_kaleidoscopic", {
        "Density Pixels": 1000000, "Seed": 10000, "time": 0, "Sides": 8, "zoom": 0, "P1": 0, "Radial": 0,
        "Gradient": 0})),
    "dc_kaliset": (dc_kaliset, dc_defaults("dc_kaliset", {
        "Seed": 10000, "time": 200, "zoom": 0.5, "N": 60, "shiftX": -0.22, "shiftY": -0.21})),
    "glsl_kaliset": (glsl_kaliset, glsl_defaults("glsl_kaliset", {
        "Density Pixels": 1000000, "Seed": 10000, "time": 200, "N": 60, "ShiftX": -0.22, "ShiftY": -0.21,
        "Gradient": 0})),
    "dc_kaliset2": (dc_kaliset2, dc_defaults("dc_kaliset2", {
        "seed": 5000, "time": 85.5, "zoom": 20, "N": 100, "radio": 1, "shiftX": -0.356, "shiftY": 0.686,
        "redF": 1.8, "greenF": 1.9, "blueF": 2.2})),
    "glsl_kaliset2": (glsl_kaliset2, glsl_defaults("glsl_kaliset2", {
        "Density Pixels": 1000000, "Seed": 5000, "time": 85.5, "N": 100, "radio": 1, "ShiftX": -0.356,
        "ShiftY": 0.686, "Red Fac.": 1.8, "Green Fac.": 1.9, "Blue Fac.": 2.2, "Gradient": 0})),
    "dc_mandala": (dc_mandala, dc_defaults("dc_mandala", {
        "mX": 0.025, "mY": -0.001245675, "scale": 2, "sides": 12, "multiply": 1, "loops": 64, "iR": 0, "iG": 0,
        "iB": 1})),
    "glsl_mandala": (glsl_mandala, glsl_defaults("glsl_mandala", {
        "Density Pixels": 1000000, "mX": 0.025, "mY": -0.001245675, "scale": 2, "sides": 12, "multiply": 1.5,
        "loops": 64, "iR": 0, "iG": 0, "iB": 1, "Gradient": 0})),
    "dc_mandelbox2D": (dc_mandelbox2D, dc_defaults("dc_mandelbox2D", {"zoom": 7, "seed": 10000, "time": 0})),
    "glsl_mandelbox2D": (glsl_mandelbox2D, glsl_defaults("glsl_mandelbox2D", {
        "Density Pixels": 1000000, "seed": 10000, "time": 0, "Gradient": 0})),
    "dc_randomoctree": (dc_randomoctree, dc_defaults("dc_randomoctree", {
        "seed": 10000, "time": 0, "steps": 10, "rotLR": 0, "rotUD": 0, "grid": 0, "borders": 1, "bBorders": 1})),
    "glsl_randomoctree": (glsl_randomoctree, glsl_defaults("glsl_randomoctree", {
        "Density Pixels": 1000000, "Seed": 10000, "time": 0, "Steps": 10, "Rot. L-R": 0, "Rot. U-D": 0,
        "Grid": 0, "Borders": 1, "Black Borders": 1, "Gradient": 0})),
    "dc_starsfield": (dc_starsfield, dc_defaults("dc_starsfield", {
        "seed": 10000, "time": 0, "zdistance": 2, "glow": 1})),
    "glsl_starsfield": (glsl_starsfield, glsl_defaults("glsl_starsfield", {
        "Density Pixels": 1000000, "Seed": 10000, "time": 0, "Z distance": 2, "Glow": 2, "Gradient": 0})),
    "dc_booleans": (dc_booleans, dc_defaults("dc_booleans", {"randomize": 1000, "type": 1, "zoom": 1000})),
    "dc_butterflies": (dc_butterflies, dc_defaults("dc_butterflies", {
        "seed": 1000, "time": 0, "zoom": 1, "red": 1, "green": 1, "blue": 1})),
    "dc_cairotiles": (dc_cairotiles, dc_defaults("dc_cairotiles", {"zoom": 7, "seed": 10000, "time": 0})),
    "dc_ducks": (dc_ducks, dc_defaults("dc_ducks", {"seed": 10000, "time": 10, "zoom": 1})),
}


def dc_sets(name, *own_sets):
    """Parameter sets of a dc_ variation: its own sets, then the base's branches (the point itself with
    each gradient, the drawn point with the palette's nearest and the colour coordinate)."""
    sets = [{name + "_" + k: v for k, v in s.items()} for s in own_sets]
    sets += [{name + "_ColorOnly": 1, name + "_Gradient": 0}, {name + "_ColorOnly": 1, name + "_Gradient": 2},
             {name + "_Gradient": 1}, {name + "_Gradient": 2}]
    return sets


def glsl_sets(name, *own_sets):
    sets = [{name + "_" + k: v for k, v in s.items()} for s in own_sets]
    sets += [{name + "_Gradient": 1}, {name + "_Density Pixels": 640, name + "_Gradient": 1}]
    return sets


EXTRA = {
    "dc_kaleidoscopic": dc_sets("dc_kaleidoscopic", {"sides": 5, "zoom": 0.7, "p1": 0.6, "time": 2.5},
                                {"radial": 0, "zoom": 0.4, "sides": 40}),
    "glsl_kaleidoscopic": glsl_sets("glsl_kaleidoscopic", {"Sides": 6, "zoom": 0.3, "P1": 0.45, "Radial": 1,
                                                           "time": 82.2},
                                    {"Density Pixels": 1000, "zoom": 2, "Sides": 1}),
    "dc_kaliset": dc_sets("dc_kaliset", {"time": 1000, "zoom": 0.2, "N": 75},
                          {"time": 0, "zoom": 3, "N": 200, "shiftX": 0.8, "shiftY": -7}),
    "glsl_kaliset": glsl_sets("glsl_kaliset", {"time": 203.1, "N": 55, "ShiftX": 0.82, "ShiftY": 0.554}),
    "dc_kaliset2": dc_sets("dc_kaliset2", {"time": 48.8, "N": 69, "radio": 0.872, "shiftX": -0.484,
                                           "shiftY": 0.678, "blueF": 2.0},
                           {"zoom": 0.5, "radio": 20, "redF": 7, "greenF": -1, "N": 0}),
    "glsl_kaliset2": glsl_sets("glsl_kaliset2", {"time": 63.9, "ShiftX": -0.38, "ShiftY": 0.614, "N": 40}),
    "dc_mandala": dc_sets("dc_mandala", {"mX": 0.457, "mY": -0.237, "scale": 1.5, "sides": 4, "multiply": 2,
                                         "loops": 32},
                          {"multiply": 0, "loops": 3.7, "sides": 5.9, "iR": 1, "iG": 1, "iB": 0}),
    "glsl_mandala": glsl_sets("glsl_mandala", {"mX": 0.877, "mY": -0.241, "scale": 1.56, "sides": 6.5,
                                               "multiply": 2.5, "loops": 20.5, "iR": 1, "iG": 1},
                              {"multiply": 0, "iB": 0, "Gradient": 1, "iR": 1}),
    "dc_mandelbox2D": dc_sets("dc_mandelbox2D", {"zoom": 10, "time": 84.0}, {"zoom": 0.01, "time": 30}),
    "glsl_mandelbox2D": glsl_sets("glsl_mandelbox2D", {"time": 8839.68}),
    "dc_randomoctree": dc_sets("dc_randomoctree", {"time": 61, "steps": 15, "rotLR": 1.0, "rotUD": 0.852},
                               {"time": 3.3, "steps": 60, "rotLR": -0.7, "rotUD": 2.25, "grid": 1, "borders": 0,
                                "bBorders": 0},
                               {"time": 12.5, "steps": 100, "grid": 1}),
    "glsl_randomoctree": glsl_sets("glsl_randomoctree", {"time": 9314, "Steps": 9, "Rot. L-R": 0.352,
                                                         "Rot. U-D": 0.624},
                                   {"time": 7.7, "Steps": 80, "Grid": 1, "Black Borders": 0, "Rot. L-R": 3}),
    "dc_starsfield": dc_sets("dc_starsfield", {"time": 36.2, "zdistance": 3, "glow": 0.25},
                             {"time": -0.4, "zdistance": 400, "glow": 3}),
    "glsl_starsfield": glsl_sets("glsl_starsfield", {"time": 0.36, "Z distance": 3.528, "Glow": 0.23}),
    "dc_booleans": dc_sets("dc_booleans", {"randomize": 3711, "type": 0}, {"randomize": -25, "type": 2, "zoom": 37.5},
                           {"type": 7, "zoom": -900}),
    "dc_butterflies": dc_sets("dc_butterflies", {"time": 90, "red": -1, "blue": -1},
                              {"time": 3.5, "zoom": 2.5, "red": 0.3, "green": -4, "blue": 0.6}),
    "dc_cairotiles": dc_sets("dc_cairotiles", {"time": 11.596}, {"time": 2.0, "zoom": 3}, {"time": 7.4, "zoom": 80},
                             {"time": -3.1, "zoom": 1.5}),
    "dc_ducks": dc_sets("dc_ducks", {"time": 40, "zoom": 1.16}, {"time": -7, "zoom": 3.5}),
}

WEIGHT = 0.8


def position_only(fn):
    def run(p, w, q, g):
        x, y, _ = fn(p, w, q, g)
        return x, y
    return run


def main():
    if "--colour" in sys.argv[1:]:
        write_colour_rows("variation_reference_shaders_b.py --colour", 2600000, VARIATIONS, EXTRA,
                          lambda n: WEIGHT)
    else:
        write_rows("variation_reference_shaders_b.py", 2500000,
                   {n: (position_only(fn), d) for n, (fn, d) in VARIATIONS.items()}, EXTRA, lambda n: WEIGHT)


if __name__ == "__main__":
    main()
