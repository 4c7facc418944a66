#!/usr/bin/env python3
"""Reference values for the shader variations of variation_shaders_a.cpp (Jesus Sosa's dc_ and glsl_
shaders acrilic, apollonian, circlesblue, circuits, fractaldots, grid3D, hoshi, hyperbolictile and
kaleidocomplex), transcribed into Python from JWildfire's Java, not from Quillmere's C++:
src/org/jwildfire/create/tina/variation/DC_<Name>Func.java and GLSL<Name>Func.java (named at each
function; dc_hyperbolictile is DC_HyperbolicFunc.java), their bases DC_BaseFunc.java and GLSLFunc.java,
and the GLSL helpers of src/js/glsl (G.java, mat2.java, mat3.java, vec2.java, vec3.java). The generator
and the tables' format are variation_reference.py's; the random numbers are drawn in the order Java
evaluates the expressions.

The position table (--positions, the default) gives each variation's point; the colour table (--colour)
gives its point with the colour it sets.

Run:  python3 tests/flame/variation_reference_shaders_a.py > tests/flame/variation_reference_shaders_a.inc
      python3 tests/flame/variation_reference_shaders_a.py --colour > tests/flame/variation_colour_reference_shaders_a.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import PI, write_colour_rows, write_rows  # noqa: E402
from java_reference import g_atan2, g_max, g_min, java_int, limit_value  # noqa: E402

WEIGHT = 0.7


# ---------------------------------------------------------------------------------------------------
# Java's conventions.


def java_floor(v):
    """Math.floor, which keeps infinities and NaN."""
    return v if not math.isfinite(v) else float(math.floor(v))


def jmin(a, b):
    """Math.min: NaN when either is."""
    return a + b if a != a or b != b else min(a, b)


def jmax(a, b):
    return a + b if a != a or b != b else max(a, b)


# G.java, the functions these shaders call, each on doubles; the vector ones on tuples.


def g_abs(v):
    return v if v >= 0 else -v


def g_clamp(x, lo, hi):
    return jmin(jmax(x, lo), hi)


def g_mod(x, y):
    return x - y * java_floor(x / y)


def g_fract(x):
    return x - java_floor(x)


def g_mix(x, y, a):
    return x * (1 - a) + y * a


def g_smoothstep(e0, e1, x):
    t = g_clamp((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def g_sign(v):
    """Math.signum."""
    if v != v or v == 0:
        return v
    return 1.0 if v > 0 else -1.0


def dot3(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def mat3(a00, a10, a20, a01, a11, a21, a02, a12, a22):
    """mat3's constructor order: column by column."""
    return {"a00": a00, "a10": a10, "a20": a20, "a01": a01, "a11": a11, "a21": a21,
            "a02": a02, "a12": a12, "a22": a22}


def mat3_cols(v1, v2, v3):
    return mat3(v1[0], v1[1], v1[2], v2[0], v2[1], v2[2], v3[0], v3[1], v3[2])


def mat3_scale(m, f):
    return {k: v * f for k, v in m.items()}


def mat3_times_vec(m, v):
    """mat3.times(vec3)."""
    return (m["a00"] * v[0] + m["a01"] * v[1] + m["a02"] * v[2],
            m["a10"] * v[0] + m["a11"] * v[1] + m["a12"] * v[2],
            m["a20"] * v[0] + m["a21"] * v[1] + m["a22"] * v[2])


def vec_times_mat3(v, m):
    """vec3.times(mat3)."""
    return (v[0] * m["a00"] + v[1] * m["a10"] + v[2] * m["a20"],
            v[0] * m["a01"] + v[1] * m["a11"] + v[2] * m["a21"],
            v[0] * m["a02"] + v[1] * m["a12"] + v[2] * m["a22"])


def vec2_times_mat2(v, a00, a10, a01, a11):
    """vec2.times(new mat2(a00, a10, a01, a11))."""
    return (a00 * v[0] + a10 * v[1], v[0] * a01 + v[1] * a11)


# ---------------------------------------------------------------------------------------------------
# The two bases.

def dbl2int(c):
    """DC_BaseFunc.dbl2int and GLSLFunc.dbl2int: floor of 256·c, held to 0..255."""
    return [max(0, min(255, java_int(java_floor(v * 256.0)))) for v in c]


def dc_transform(p, w, q, g, prefix, colour_at, wide):
    """DC_BaseFunc.transform, or with `wide` the override most subclasses carry (2·random − 1)."""
    colour_only = java_int(limit_value(q[prefix + "_ColorOnly"], 0, 1))
    gradient = java_int(limit_value(q[prefix + "_Gradient"], 0, 2))
    if colour_only == 1:
        ux, uy = p.x, p.y
    elif wide:
        ux = 2.0 * g.u() - 1.0
        uy = 2.0 * g.u() - 1.0
    else:
        ux = g.u() - 0.5
        uy = g.u() - 0.5
    t = dbl2int(colour_at(ux, uy))
    if gradient == 0:
        colour = ("direct", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    elif gradient == 1:
        colour = ("nearest", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    else:  # greyscale
        colour = ("index", (java_int(t[0] * 0.299) + java_int(t[1] * 0.587) + java_int(t[2] * 0.114)) / 255.0)
    return w * ux, w * uy, colour


RESOLUTION_Y = 1000000  # GLSLFunc's resolutionY: "Density Pixels" sets only resolutionX


def glsl_transform(w, g, res_x, gradient, colour_at, red_share):
    """The transform of the GLSL*Func classes: colour r·g, or with `red_share` sin(r / (r + g + b)),
    for Gradient 1."""
    i = java_int(g.u() * res_x)
    j = java_int(g.u() * RESOLUTION_Y)
    c = colour_at(i, j)
    if gradient == 0:
        t = dbl2int(c)
        colour = ("direct", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    elif red_share:
        colour = ("index", math.sin(c[0] / (c[0] + c[1] + c[2])))
    else:
        colour = ("index", c[0] * c[1])
    return w * (i / res_x - 0.5), w * (j / RESOLUTION_Y - 0.5), colour


def glsl_res_x(q, prefix):
    return java_int(limit_value(q[prefix + "_Density Pixels"], 100, 10000000))


def glsl_gradient(q, prefix):
    return java_int(limit_value(q[prefix + "_Gradient"], 0, 1))


def dc_base_defaults(prefix):
    return {prefix + "_ColorOnly": 0.0, prefix + "_Gradient": 0.0, prefix + "_scale_z": 0.0,
            prefix + "_offset_z": 0.0, prefix + "_reset_z": 1.0}


# ---------------------------------------------------------------------------------------------------
# acrilic: DC_AcrilicFunc.getRGBColor and GLSLAcrilicFunc.getRGBColor (the same loop).

def acrilic_colour(px, py, time, steps, p1, p2, p3, p4, p5, p6, fr, fg, fb):
    col = [0.0, 0.0, 0.0]
    for j in range(3):
        for i in range(1, steps):
            px += 0.1 / (i + j) * math.sin(i * p1 * py + time + math.cos((time / (p2 * i)) * i + j))
            py += 0.1 / (i + j) * math.cos(i * p3 * px + time + math.sin((time / (p4 * i)) * i + j))
        col[j] = math.sin(p5 * (px * px)) + math.sin(p6 * (py * py))
    return (math.cos(col[0] * fr), math.cos(col[1] * fg), math.cos(col[2] * fb))


def acrilic_settings(q, names):
    """setParameter's limits on time, steps, p1..p6, the factors (named by `names`)."""
    time, steps, p1, p2, p3, p4, p5, p6, fr, fg, fb = (q[n] for n in names)
    lim = lambda v: limit_value(v, 1.0, 100.0)  # noqa: E731
    fac = lambda v: limit_value(v, 0.0, 5.0)  # noqa: E731
    return (time, java_int(limit_value(steps, 3, 100)), lim(p1), lim(p2), lim(p3), lim(p4), lim(p5), lim(p6),
            fac(fr), fac(fg), fac(fb))


def dc_acrilic(p, w, q, g):
    pre = "dc_acrilic"
    s = acrilic_settings(q, [pre + n for n in ("_time", "_steps", "_p1", "_p2", "_p3", "_p4", "_p5", "_p6",
                                                 "_redf", "_greenf", "_bluef")])
    zoom = q[pre + "_zoom"]
    return dc_transform(p, w, q, g, pre, lambda x, y: acrilic_colour(zoom * x, zoom * y, *s), wide=False)


def glsl_acrilic(p, w, q, g):
    pre = "glsl_acrilic"
    s = acrilic_settings(q, [pre + n for n in ("_time", "_Steps", "_p1", "_p2", "_p3", "_p4", "_p5", "_p6",
                                                 "_Red Fac.", "_Green Fac.", "_Blue Fac.")])
    res_x = glsl_res_x(q, pre)

    def colour_at(i, j):
        x, y = i + 0.5, j + 0.5
        return acrilic_colour(0.7 * x / res_x, 0.7 * y / RESOLUTION_Y, *s)
    return glsl_transform(w, g, res_x, glsl_gradient(q, pre), colour_at, red_share=True)


# ---------------------------------------------------------------------------------------------------
# apollonian: DC_ApollonianFunc (its own rot and app) and GLSLApollonianFunc (G.rot, G.app).

def g_rot(s):
    sa, ca, sb, cb, sc, cc = (math.sin(s[0]), math.cos(s[0]), math.sin(s[1]), math.cos(s[1]),
                              math.sin(s[2]), math.cos(s[2]))
    return mat3_cols((cb * cc, -cb * sc, sb),
                     (sa * sb * cc + ca * sc, -sa * sb * sc + ca * cc, -sa * cb),
                     (-ca * sb * cc + sa * sc, ca * sb * sc + sa * cc, ca * cb))


def g_app(v, k, m):
    for _ in range(50):
        m1 = mat3_scale(m, k)
        mv = mat3_times_vec(m1, v)
        d = dot3(v, v)
        v = tuple(g_abs(c / d * 0.5 - 0.5) * 2.0 - 1.0 for c in mv)
    return v


def apollonian_colour(ux, uy, time):
    t = 0.05 * time
    m = g_rot((t + 1, t + 2, t + 3))
    k = 1.2 + 0.1 * math.sin(0.1 * time)
    f1 = 2. + 0.25 * math.sin(0.3 * time)
    v = mat3_times_vec(mat3_scale(m, f1), (2.0 * ux, 2.0 * uy, 0.0))
    v3 = [math.sin(c) for c in g_app(v, k, m)]
    return tuple(c * 0.6 + 0.5 for c in v3)


def dc_apollonian(p, w, q, g):
    time = q["dc_apollonian_time"]
    return dc_transform(p, w, q, g, "dc_apollonian", lambda x, y: apollonian_colour(x, y, time), wide=True)


def glsl_apollonian(p, w, q, g):
    pre = "glsl_apollonian"
    res_x, time = glsl_res_x(q, pre), q[pre + "_time"]

    def colour_at(i, j):
        x, y = i + 0.5, j + 0.5
        return apollonian_colour(2.0 * x / res_x - 1.0, 2.0 * y / RESOLUTION_Y - 1.0, time)
    return glsl_transform(w, g, res_x, glsl_gradient(q, pre), colour_at, red_share=False)


# ---------------------------------------------------------------------------------------------------
# circlesblue: DC_CirclesBlueFunc.getRGBColor and GLSLCirclesBlueFunc.getRGBColor.

def circlesblue_colour(ux, uy, time, f_radius, bubles):
    color = (0.0, 0.0, 0.0)
    for i in range(bubles):
        pha = math.tan(float(i) * 6. + 1.0) * 0.5 + 0.5
        siz = math.pow(math.cos(float(i) * 2.4 + 5.0) * 0.5 + 0.5, 4.0)
        pox = math.cos(float(i) * 3.55 + 4.1)
        rad = f_radius + math.sin(float(i)) * 0.12 + 0.08
        pos = (pox + math.sin(time / 15. + pha + siz),
               -1.0 - rad + (2.0 + 2.0 * rad) * g_mod(pha + 0.1 * (time / 5.) * (0.2 + 0.8 * siz), 1.0))
        dx, dy = ux - pos[0], uy - pos[1]
        dis = math.sqrt(dx * dx + dy * dy)
        a = 0.5 + 0.5 * math.sin(float(i) * math.sin(time * pox * 0.03) + 1.9)
        col = (g_mix(0.1, 0.2, a), g_mix(0.2, 0.8, a), g_mix(0.8, 0.6, a))
        f1 = 1. - g_smoothstep(rad * (0.65 + 0.20 * math.sin(pox * time)), rad, dis)
        f2 = 1.0 - math.cos(pox * time)
        color = tuple(c + (k * f1) * f2 for c, k in zip(color, col))
    return tuple(c * 0.3 for c in color)


def dc_circlesblue(p, w, q, g):
    pre = "dc_circlesblue"
    time = limit_value(q[pre + "_time"], 1.0, 1000.0)
    zoom = limit_value(q[pre + "_zoom"], 0.01, 100.0)
    radius = limit_value(q[pre + "_radius"], 0.0, 1.0)
    bubles = java_int(limit_value(q[pre + "_bubles"], 1, 100))
    return dc_transform(p, w, q, g, pre, lambda x, y: circlesblue_colour(x * zoom, y * zoom, time, radius, bubles),
                        wide=True)


def glsl_circlesblue(p, w, q, g):
    pre = "glsl_circlesblue"
    res_x = glsl_res_x(q, pre)
    time = limit_value(q[pre + "_time"], 1.0, 1000.0)
    radius = limit_value(q[pre + "_Radiusy"], 0.0, 1.0)
    bubles = java_int(limit_value(q[pre + "_Bubles"], 1, 100))

    def colour_at(i, j):
        x, y = i + 0.5, j + 0.5
        return circlesblue_colour(2 * x / res_x - 1., 2 * y / RESOLUTION_Y - 1.0, time, radius, bubles)
    return glsl_transform(w, g, res_x, glsl_gradient(q, pre), colour_at, red_share=True)


# ---------------------------------------------------------------------------------------------------
# circuits: DC_CircuitsFunc and GLSLCircuitsFunc (formula and getRGBColor). The field S, which JWildfire
# never resets between points, starts at 0 for each point here, as in Quillmere.

class CircuitsState:
    def __init__(self, q, pre):
        self.time, self.rate, self.intensity = q[pre + "_time"], q[pre + "_rate"], q[pre + "_intensity"]
        self.focus, self.pulse = q[pre + "_focus"], q[pre + "_pulse"]
        self.loops, self.zoom = q[pre + "_loops"], q[pre + "_zoom"]
        self.S = 0.0

    def formula(self, z, t):
        M = 0.0
        ot = ot2 = 1000.0
        K = java_floor(self.loops / 4.0 + java_floor(5.0 * self.zoom))
        for i in range(11):
            d = g_clamp(z[0] * z[0] + z[1] * z[1], 0.1, 0.5)
            z = (g_abs(z[0]) / d - t, g_abs(z[1]) / d - t)
            l = math.sqrt(z[0] * z[0] + z[1] * z[1])
            o = g_min(g_max(g_abs(g_min(z[0], z[1])), -l + 0.25), g_abs(l - 0.25))
            ot = g_min(ot, o)
            ot2 = g_min(l * 0.1, ot2)
            M = g_max(M, float(i) * (1.0 - g_abs(g_sign(ot - o))))
            if K <= 0.0:
                break
            K -= 1.0
        M += 1.0
        w = (self.intensity * self.zoom) * M
        circ = math.pow(g_max(0.0, w - ot2) / w, 6.0)
        self.S += g_max(math.pow(g_max(0.0, w - ot) / w, 0.25), circ)
        t1 = (0.1 + 0.45, 0.1 + 0.75, 0.1 + M * 0.1)
        n = math.sqrt(t1[0] * t1[0] + t1[1] * t1[1] + t1[2] * t1[2])
        col = tuple(c / n for c in t1)
        t2 = 0.4 + g_mod(M / 9.0 - t * self.pulse + ot2 * 2.0, 1.)
        color = tuple(0.0 + c * t2 for c in col)
        f1 = circ * (10.0 - M) * 3.0
        return tuple(c + k * f1 for c, k in zip(color, (1.0, 0.7, 0.3)))

    def colour(self, px, py, pix_base):
        rate, zoom = self.rate, self.zoom
        R = 0.0
        N = self.time * 0.01 * rate
        T = 2.0 * rate
        if N > 6.0 * rate:
            R += 1.0
            N -= (R * 8.0 * rate)
        if N < 4.0 * rate:
            T += N
        else:
            T = 8.0 * rate - N
        Z = (1.05 - zoom)
        uv = (px, py)
        sph = math.sqrt(px * px + py * py) * 0.1
        sph = math.sqrt(1.0 - sph * sph) * 2.0
        a = T * PI
        b = a + T
        c = math.cos(a) + math.sin(b)
        uv = vec2_times_mat2(uv, math.cos(b), math.sin(b), -math.sin(b), math.cos(b))
        uv = vec2_times_mat2(uv, math.cos(a), -math.sin(a), math.sin(a), math.cos(a))
        uv = (uv[0] - math.sin(c) / PI, uv[1] - math.cos(c) / PI)
        uv = (uv[0] * Z, uv[1] * Z)
        pix = pix_base * Z / sph
        dof = (zoom * self.focus) + (T * 0.25)
        L = java_floor(self.loops)
        for aa in range(24):
            aauv = (java_floor(aa / 6.0), java_floor(g_mod(float(aa), 6.0)))
            color = self.formula((uv[0] + aauv[0] * pix * dof, uv[1] + aauv[1] * pix * dof), T)
            if L <= 0.0:
                break
            L -= 1.0
        self.S /= java_floor(self.loops)
        color = tuple(v / java_floor(self.loops) for v in color)
        fade = 1.0 - math.sqrt(px * px + py * py)
        colo = tuple(g_mix(0.15, v, self.S) * fade for v in color)
        return tuple(v * k for v, k in zip(colo, (1.2, 1.1, 1.0)))


def dc_circuits(p, w, q, g):
    pre = "dc_circuits"
    return dc_transform(p, w, q, g, pre, lambda x, y: CircuitsState(q, pre).colour(x, y, 0.5 / 1000.0), wide=True)


def glsl_circuits(p, w, q, g):
    pre = "glsl_circuits"
    res_x = glsl_res_x(q, pre)

    def colour_at(i, j):
        xt, yt = i + 0.5, j + 0.5
        return CircuitsState(q, pre).colour(xt / res_x - 0.5, yt / RESOLUTION_Y - 0.5, 0.5 / res_x)
    return glsl_transform(w, g, res_x, glsl_gradient(q, pre), colour_at, red_share=False)

# ---------------------------------------------------------------------------------------------------
# fractaldots: DC_FractalDotsFunc and GLSLFractalDotsFunc. circleSize is a field computed when the
# object is made, from the defaults dotsize = 400 and maxiterations = 10; setParameter never updates it.

CIRCLE_SIZE = 400. / (3.0 * math.pow(2.0, 10.0))


def fd_rot(uv, a):
    return (uv[0] * math.cos(a) - uv[1] * math.sin(a), uv[1] * math.cos(a) + uv[0] * math.sin(a))


def fractaldots_colour(uv, q, pre, names):
    iterations = java_int(limit_value(q[pre + names[0]], 1, 100))
    maxiterations, complexity, pattern, spacing, rotate1, rotate2, zoom = (q[pre + n] for n in names[1:])
    uv = fd_rot(uv, rotate1)
    uv = (uv[0] * zoom, uv[1] * zoom)
    s = spacing
    i = 0
    while i < maxiterations:
        uv = (g_abs(uv[0]) - s, g_abs(uv[1]) - s)
        uv = (uv[0] - complexity, uv[1] - complexity)
        uv = fd_rot(uv, rotate2)
        s = s / pattern
        if iterations < i:
            break
        i += 1
    c = 0.0 if math.sqrt(uv[0] * uv[0] + uv[1] * uv[1]) > CIRCLE_SIZE else 1.0
    return (c, c, c)


FD_DC_NAMES = ("_iterations", "_maxiterations", "_complexity", "_pattern", "_spacing", "_rotate1", "_rotate2",
               "_zoom")
FD_GLSL_NAMES = ("_iterations", "_MaxIterations", "_complexity", "_pattern", "_spacing", "_rotate1", "_rotate2",
                 "_zoom")


def dc_fractaldots(p, w, q, g):
    pre = "dc_fractaldots"
    return dc_transform(p, w, q, g, pre, lambda x, y: fractaldots_colour((x, y), q, pre, FD_DC_NAMES), wide=True)


def glsl_fractaldots(p, w, q, g):
    pre = "glsl_fractaldots"
    res_x = glsl_res_x(q, pre)

    def colour_at(i, j):
        x, y = i + 0.5, j + 0.5
        return fractaldots_colour((x / res_x - .5, y / RESOLUTION_Y - .5), q, pre, FD_GLSL_NAMES)
    return glsl_transform(w, g, res_x, glsl_gradient(q, pre), colour_at, red_share=False)


# ---------------------------------------------------------------------------------------------------
# grid3D: DC_Grid3DFunc and GLSLGrid3DFunc (field and getRGBColor).

def grid_field(p):
    p = tuple(c * 0.1 for c in p)
    f = .1
    for _ in range(3):
        p = (p[1], p[2], p[0])
        p = tuple(g_abs(g_fract(c) - 0.5) for c in p)
        p = tuple(c * 2.0 for c in p)
        f *= 2.0
    p = tuple(c * c for c in p)
    rolled = (p[1], p[2], p[0])
    return tuple(math.sqrt(a + b) / f - .05 for a, b in zip(p, rolled))


def grid3d_colour(px, py, time):
    MAXITER = 30
    n = math.sqrt(px * px + py * py + 1. * 1.)
    dir_ = (px / n, py / n, 1. / n)
    a = time * 0.021
    pos = (0.0, time * 0.1, 0.0)
    dir_ = vec_times_mat3(dir_, mat3(1, 0, 0, 0, math.cos(a), -math.sin(a), 0, math.sin(a), math.cos(a)))
    dir_ = vec_times_mat3(dir_, mat3(math.cos(a), 0, -math.sin(a), 0, 1, 0, math.sin(a), 0, math.cos(a)))
    color = (0.0, 0.0, 0.0)
    for i in range(MAXITER):
        f2 = grid_field(pos)
        f = g_min(g_min(f2[0], f2[1]), f2[2])
        pos = tuple(pc + dc * f for pc, dc in zip(pos, dir_))
        color = tuple(c + float(MAXITER - i) / (v + 0.1) for c, v in zip(color, f2))
    color3 = tuple(1.0 - 1.0 / (1.0 + c * (.09 / float(MAXITER * MAXITER))) for c in color)
    grey = color3[0] + color3[1] + color3[2]
    return (grey, grey, grey)


def dc_grid3d(p, w, q, g):
    pre = "dc_grid3D"
    zoom = limit_value(q[pre + "_zoom"], 0.01, 1000.0)
    time = limit_value(q[pre + "_time"], 1.0, 1000.0)
    return dc_transform(p, w, q, g, pre, lambda x, y: grid3d_colour(x * zoom, y * zoom, time), wide=True)


def glsl_grid3d(p, w, q, g):
    pre = "glsl_grid3D"
    res_x = glsl_res_x(q, pre)
    time = limit_value(q[pre + "_time"], 1.0, 1000.0)

    def colour_at(i, j):
        x, y = i + 0.5, j + 0.5
        return grid3d_colour(x / res_x - .5, y / RESOLUTION_Y - .5, time)
    return glsl_transform(w, g, res_x, 0, colour_at, red_share=True)  # no Gradient: GLSLFunc's 0

# ---------------------------------------------------------------------------------------------------
# hoshi: DC_HoshiFunc and GLSLHoshiFunc (hsv, rotate, getRGBColor; init sets translate and scale from
# the parameters).

def hoshi_hsv(h, s, v):
    t1 = tuple((c + h) / 3.0 for c in (3., 2., 1.))
    t2 = tuple(g_fract(c) * 6.0 - 3.0 for c in t1)
    t2 = tuple(g_abs(c) - 1.0 for c in t2)
    t2 = tuple(g_clamp(c, 0., 1.) for c in t2)
    return tuple(g_mix(3.1, c, s) * v for c in t2)


def hoshi_rotate(p, a):
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def hoshi_colour(px, py, time, steps, scale, translt):
    fold = (-0.5, -0.5)
    p = (px * 0.182, py * 0.182)
    x = p[1]
    p = tuple(g_abs(g_mod(c, 4.0) - 2.0) for c in p)
    for i in range(steps, 0, -1):
        p = (g_abs(p[0] - fold[0]) + fold[0], g_abs(p[1] - fold[1]) + fold[1])
        p = (p[0] * scale - translt, p[1] * scale - translt)
        p = hoshi_rotate(p, 3.14159 / (0.10 + math.sin(time * 0.0005 + float(i) * 0.5000001) * 0.4999 + 0.5
                                       + (10. / time) + math.sin(time) / 100.))
    i = x * x + g_atan2(p[1], p[0]) + time * 0.02
    h = java_floor(i * 4.0) / 8.0 + 1.107
    h += g_smoothstep(-0.1, 0.8, g_mod(i * 2.0 / 5.0, 1.0 / 4.0) * 900.0) / 0.010 - 0.5
    return hoshi_hsv(h, 1.0, g_smoothstep(-3.0, 3.0, math.sqrt(p[0] * p[0] + p[1] * p[1]) * 1.0))


def hoshi_settings(q, pre, names):
    time, steps, sc, translt = (q[pre + n] for n in names)
    return (time, java_int(limit_value(steps, 1, 60)), limit_value(sc, 1., 5.0), limit_value(translt, 0., 5.0))


def dc_hoshi(p, w, q, g):
    pre = "dc_hoshi"
    s = hoshi_settings(q, pre, ("_time", "_steps", "_scale", "_translate"))
    return dc_transform(p, w, q, g, pre, lambda x, y: hoshi_colour(x, y, *s), wide=True)


def glsl_hoshi(p, w, q, g):
    pre = "glsl_hoshi"
    res_x = glsl_res_x(q, pre)
    s = hoshi_settings(q, pre, ("_time", "_Steps", "_Scale", "_Translate"))

    def colour_at(xp, yp):
        return hoshi_colour(2.0 * xp / res_x - 1.0, 2.0 * yp / RESOLUTION_Y - 1.0, *s)
    return glsl_transform(w, g, res_x, glsl_gradient(q, pre), colour_at, red_share=False)


# ---------------------------------------------------------------------------------------------------
# hyperbolictile: DC_HyperbolicFunc and GLSLHyperbolicFunc (tocart, topolar, mirror, getRGBColor).

def tocart(polar):
    return (polar[0] * math.cos(polar[1]), polar[0] * math.sin(polar[1]))


def topolar(cart):
    return (math.sqrt(cart[0] * cart[0] + cart[1] * cart[1]), g_atan2(cart[1], cart[0]))


def mirror(line, point):
    r1 = line[0]
    if r1 < 100.0:
        linecenter = tocart(line)
        cart = tocart(point)
        dx = cart[0] - linecenter[0]
        dy = cart[1] - linecenter[1]
        r1 = line[0] * line[0] - 1.0
        r2 = dx * dx + dy * dy
        rr = r1 / r2
        return topolar((linecenter[0] + dx * rr, linecenter[1] + dy * rr))
    return (point[0], -point[1] + 2.0 * line[1] + PI)


def hyperbolic_colour(x, y):
    l1 = (1000.0, 0.0)
    l2 = (1000.0, PI / 8.0)
    l3 = (math.sqrt(math.sqrt(2.0) + 1.0), PI / 2.0)
    p = topolar((x, y))
    if p[0] > 1.0:
        color = 0.0
    else:
        g2 = 0
        k1 = 1
        for _ in range(7):
            if k1 == 0:
                continue
            k = 1
            for _ in range(1, 8):
                if k == 0 or (p[1] >= (PI / 2.0)) and (p[1] < (PI * 0.75)):
                    k = 0
                else:
                    g2 = g2 + 1
                    p = mirror(l2, mirror(l1, p))
            p1 = mirror(l3, p)
            if (p1[1] >= (PI / 2.0)) and (p1[1] < (PI * 0.75)):
                k1 = 0
            p = p1
        color = g_mod(float(g2), 2.0) / 1.0
    return (color, color, color)


def dc_hyperbolictile(p, w, q, g):
    pre = "dc_hyperbolictile"
    zoom = limit_value(q[pre + "_zoom"], 0.01, 50.0)
    return dc_transform(p, w, q, g, pre, lambda x, y: hyperbolic_colour(x * zoom, y * zoom), wide=True)


def glsl_hyperbolictile(p, w, q, g):
    pre = "glsl_hyperbolictile"
    res_x = glsl_res_x(q, pre)

    def colour_at(i, j):
        x, y = i + 0.5, j + 0.5
        return hyperbolic_colour(2.0 * x / res_x - 1., 2.0 * y / RESOLUTION_Y - 1.0)
    return glsl_transform(w, g, res_x, glsl_gradient(q, pre), colour_at, red_share=True)

# ---------------------------------------------------------------------------------------------------
# kaleidocomplex: DC_KaleidoComplexFunc and GLSLKaleidoComplexFunc (cmult, getRGBColor; dc_ keeps
# DC_BaseFunc's transform). Java divides by zero into infinities and NaN: jdiv does the same.

def jdiv(a, b):
    if b == 0.0:
        if a == 0.0 or a != a:
            return float("nan")
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


def cmult(a, b):
    return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])


def jexp(v):
    """Math.exp, which overflows to infinity."""
    try:
        return math.exp(v)
    except OverflowError:
        return math.inf


def kaleido_colour(ux, uy, time, i_max, fc, fr, fg, fb):
    of = (g_abs(ux) / 0.125 * 1.0, g_abs(uy) / 0.125 * 1.0)
    z = [of[0], of[1], 0.0, 0.0]
    col = [0.0, 0.0, 0.0]
    ii = -1
    r = 1.
    for _ in range(-1, i_max):
        r *= -1.
        ii += 1
        t1 = cmult((z[0], z[1]), (1., 1.))
        z[0], z[1] = t1
        t1 = (g_abs(z[0]) + (r - 10.5), g_abs(z[1]) + (r - 10.5))
        z[0], z[1] = t1
        t1 = cmult((z[0], z[1]), (math.sin(time), math.cos(time)))
        z[0], z[1] = t1
        z[2] = fc * (z[0] * z[2] - z[1] * z[3])
        z[3] = fc * (z[1] * z[2] - z[0] * z[3])
        dist_x = z[0] * z[0] + z[1] * z[1]
        dist_y = z[2] * z[2] + z[3] * z[3]
        if float(ii) > 0. and (math.sqrt(z[0] * z[0]) < .51 or math.sqrt(z[1] * z[1]) < .51):
            col[0] = jexp(-abs(z[0] * z[0] * z[1]))
            col[1] = jexp(-abs(z[1] * z[0] * z[1]))
            col[2] = jexp(-abs(g_min(z[0], z[1])))
            break
        d = float(ii)
        col[0] += fc * jexp(-abs(jdiv(-z[0], d) + jdiv(d, z[0])))
        col[1] += fc * jexp(-abs(jdiv(-z[1], d) + jdiv(d, z[1])))
        col[2] += fc * jexp(-abs(jdiv(-z[0] - z[1], d) + jdiv(d, z[0] + z[1])))
        if dist_x > 10000000.0 or dist_y > 100000000000.0:
            break
    return (math.cos(col[0] * fr), math.cos(col[1] * fg), math.cos(col[2] * fb))


def kaleido_settings(q, pre, names):
    time, i_max, fc, fr, fg, fb = (q[pre + n] for n in names)
    fac = lambda v: limit_value(v, 0.0, 5.0)  # noqa: E731
    return (time, java_int(limit_value(i_max, 1, 50)), fc, fac(fr), fac(fg), fac(fb))


def dc_kaleidocomplex(p, w, q, g):
    pre = "dc_kaleidocomplex"
    s = kaleido_settings(q, pre, ("_time", "_iMax", "_color", "_redF", "_greenF", "_blueF"))
    return dc_transform(p, w, q, g, pre, lambda x, y: kaleido_colour(x, y, *s), wide=False)


def glsl_kaleidocomplex(p, w, q, g):
    pre = "glsl_kaleidocomplex"
    res_x = glsl_res_x(q, pre)
    s = kaleido_settings(q, pre, ("_time", "_iMax", "_Color", "_Red Fac.", "_Green Fac.", "_Blue Fac."))

    def colour_at(i, j):
        x, y = i + 0.5, j + 0.5
        return kaleido_colour(x / res_x - .5, y / RESOLUTION_Y - .5, *s)
    return glsl_transform(w, g, res_x, glsl_gradient(q, pre), colour_at, red_share=True)

# ---------------------------------------------------------------------------------------------------
# The table: each variation with its defaults (JWildfire's fields) and parameter sets that reach the
# bases' branches (ColorOnly 0 and 1, Gradient 0, 1, 2) and the shader's own limits and loops.

def dc(prefix, fn, own):
    d = dict(own)
    d.update(dc_base_defaults(prefix))
    return fn, d


def dc_branch_sets(prefix):
    return [{prefix + "_ColorOnly": 1.0}, {prefix + "_Gradient": 1.0}, {prefix + "_Gradient": 2.0},
            {prefix + "_ColorOnly": 1.0, prefix + "_Gradient": 2.0},
            {prefix + "_ColorOnly": 7.5, prefix + "_Gradient": -3.0, prefix + "_z_scale": 2.0,
             prefix + "_z_offset": 0.5, prefix + "_reset_z": 0.0}]


def glsl_branch_sets(prefix):
    return [{prefix + "_Gradient": 1.0}, {prefix + "_Density Pixels": 1000.0},
            {prefix + "_Density Pixels": 20.0, prefix + "_Gradient": 4.0}]


VARIATIONS = {
    "dc_acrilic": dc("dc_acrilic", dc_acrilic, {
        "dc_acrilic_seed": 10000.0, "dc_acrilic_time": 0.0, "dc_acrilic_zoom": 0.7, "dc_acrilic_steps": 10.0,
        "dc_acrilic_p1": 12.0, "dc_acrilic_p2": 12.0, "dc_acrilic_p3": 12.0, "dc_acrilic_p4": 12.0,
        "dc_acrilic_p5": 75.0, "dc_acrilic_p6": 75.0, "dc_acrilic_redf": 1.0, "dc_acrilic_greenf": 1.0,
        "dc_acrilic_bluef": 1.0}),
    "glsl_acrilic": (glsl_acrilic, {
        "glsl_acrilic_Density Pixels": 1000000.0, "glsl_acrilic_Seed": 10000.0, "glsl_acrilic_time": 0.0,
        "glsl_acrilic_Steps": 10.0, "glsl_acrilic_p1": 12.0, "glsl_acrilic_p2": 12.0, "glsl_acrilic_p3": 12.0,
        "glsl_acrilic_p4": 12.0, "glsl_acrilic_p5": 75.0, "glsl_acrilic_p6": 75.0,
        "glsl_acrilic_Red Fac.": 1.0, "glsl_acrilic_Green Fac.": 1.0, "glsl_acrilic_Blue Fac.": 1.0,
        "glsl_acrilic_Gradient": 0.0}),
    "dc_apollonian": dc("dc_apollonian", dc_apollonian, {
        "dc_apollonian_seed": 10000.0, "dc_apollonian_time": 0.0}),
    "glsl_apollonian": (glsl_apollonian, {
        "glsl_apollonian_Density Pixels": 1000000.0, "glsl_apollonian_seed": 10000.0,
        "glsl_apollonian_time": 0.0, "glsl_apollonian_Gradient": 0.0}),
    "dc_circlesblue": dc("dc_circlesblue", dc_circlesblue, {
        "dc_circlesblue_seed": 10000.0, "dc_circlesblue_time": 1.0, "dc_circlesblue_zoom": 1.0,
        "dc_circlesblue_radius": 0.04, "dc_circlesblue_bubles": 40.0}),
    "glsl_circlesblue": (glsl_circlesblue, {
        "glsl_circlesblue_Density Pixels": 1000000.0, "glsl_circlesblue_Seed": 10000.0,
        "glsl_circlesblue_time": 1.0, "glsl_circlesblue_Radiusy": 0.04, "glsl_circlesblue_Bubles": 40.0,
        "glsl_circlesblue_Gradient": 0.0}),
    "dc_circuits": dc("dc_circuits", dc_circuits, {
        "dc_circuits_Seed": 1000000.0, "dc_circuits_time": 0.0, "dc_circuits_rate": 0.8,
        "dc_circuits_intensity": 0.9, "dc_circuits_focus": 1.5, "dc_circuits_pulse": 10.0,
        "dc_circuits_glow": 2.0, "dc_circuits_loops": 15.0, "dc_circuits_zoom": 1.0}),
    "glsl_circuits": (glsl_circuits, {
        "glsl_circuits_Density Pixels": 1000000.0, "glsl_circuits_time": 0.0, "glsl_circuits_rate": 0.8,
        "glsl_circuits_intensity": 0.9, "glsl_circuits_focus": 1.5, "glsl_circuits_pulse": 10.0,
        "glsl_circuits_glow": 2.0, "glsl_circuits_loops": 15.0, "glsl_circuits_zoom": 1.0,
        "glsl_circuits_Gradient": 0.0}),
    "dc_fractaldots": dc("dc_fractaldots", dc_fractaldots, {
        "dc_fractaldots_iterations": 9.0, "dc_fractaldots_dotsize": 400.0, "dc_fractaldots_maxiterations": 10.0,
        "dc_fractaldots_complexity": 0.001245675, "dc_fractaldots_pattern": 2.5, "dc_fractaldots_spacing": 12.0,
        "dc_fractaldots_rotate1": 1.5, "dc_fractaldots_rotate2": 64.0, "dc_fractaldots_zoom": 64.0}),
    "glsl_fractaldots": (glsl_fractaldots, {
        "glsl_fractaldots_Density Pixels": 1000000.0, "glsl_fractaldots_iterations": 9.0,
        "glsl_fractaldots_DotSize": 400.0, "glsl_fractaldots_MaxIterations": 10.0,
        "glsl_fractaldots_complexity": 0.001245675, "glsl_fractaldots_pattern": 2.5,
        "glsl_fractaldots_spacing": 12.0, "glsl_fractaldots_rotate1": 1.5, "glsl_fractaldots_rotate2": 64.0,
        "glsl_fractaldots_zoom": 64.0, "glsl_fractaldots_Gradient": 0.0}),
    "dc_grid3D": dc("dc_grid3D", dc_grid3d, {
        "dc_grid3D_zoom": 1.0, "dc_grid3D_Seed": 10000.0, "dc_grid3D_time": 200.0}),
    "glsl_grid3D": (glsl_grid3d, {
        "glsl_grid3D_Density Pixels": 1000000.0, "glsl_grid3D_Seed": 10000.0, "glsl_grid3D_time": 200.0}),
    "dc_hoshi": dc("dc_hoshi", dc_hoshi, {
        "dc_hoshi_seed": 100000.0, "dc_hoshi_time": 10.0, "dc_hoshi_steps": 28.0, "dc_hoshi_scale": 1.25,
        "dc_hoshi_translate": 1.5}),
    "glsl_hoshi": (glsl_hoshi, {
        "glsl_hoshi_Density Pixels": 1000000.0, "glsl_hoshi_Seed": 100000.0, "glsl_hoshi_time": 10.0,
        "glsl_hoshi_Steps": 28.0, "glsl_hoshi_Scale": 1.25, "glsl_hoshi_Translate": 1.5,
        "glsl_hoshi_Gradient": 0.0}),
    "dc_hyperbolictile": dc("dc_hyperbolictile", dc_hyperbolictile, {"dc_hyperbolictile_zoom": 1.0}),
    "glsl_hyperbolictile": (glsl_hyperbolictile, {
        "glsl_hyperbolictile_Density Pixels": 1000000.0, "glsl_hyperbolictile_Gradient": 0.0}),
    "dc_kaleidocomplex": dc("dc_kaleidocomplex", dc_kaleidocomplex, {
        "dc_kaleidocomplex_seed": 1000000.0, "dc_kaleidocomplex_time": 0.0, "dc_kaleidocomplex_iMax": 12.0,
        "dc_kaleidocomplex_color": 2.0, "dc_kaleidocomplex_redF": 1.0, "dc_kaleidocomplex_greenF": 1.0,
        "dc_kaleidocomplex_blueF": 1.0}),
    "glsl_kaleidocomplex": (glsl_kaleidocomplex, {
        "glsl_kaleidocomplex_Density Pixels": 1000000.0, "glsl_kaleidocomplex_Seed": 10000.0,
        "glsl_kaleidocomplex_time": 0.0, "glsl_kaleidocomplex_iMax": 12.0, "glsl_kaleidocomplex_Color": 2.0,
        "glsl_kaleidocomplex_Red Fac.": 1.0, "glsl_kaleidocomplex_Green Fac.": 1.0,
        "glsl_kaleidocomplex_Blue Fac.": 1.0, "glsl_kaleidocomplex_Gradient": 0.0}),
}

EXTRA = {
    "dc_acrilic": dc_branch_sets("dc_acrilic") + [
        # the file's older names; limits on steps, the p's and the factors
        {"dc_acrilic_time": 4.048, "dc_acrilic_p1": 14.0, "dc_acrilic_p3": 14.0, "dc_acrilic_Red Fac.": 1.5,
         "dc_acrilic_Green Fac.": 1.6, "dc_acrilic_Blue Fac.": 1.5, "dc_acrilic_ColorOnly": 1.0},
        {"dc_acrilic_Steps": 500.0, "dc_acrilic_p2": 0.2, "dc_acrilic_p5": 300.0, "dc_acrilic_redf": 9.0,
         "dc_acrilic_time": 152.44, "dc_acrilic_zoom": 2.5, "dc_acrilic_ColorOnly": 1.0},
        {"dc_acrilic_steps": 1.0, "dc_acrilic_greenf": -2.0, "dc_acrilic_time": 7.0, "dc_acrilic_Gradient": 2.0}],
    "glsl_acrilic": glsl_branch_sets("glsl_acrilic") + [
        {"glsl_acrilic_time": 152.44, "glsl_acrilic_Steps": 8.0, "glsl_acrilic_p1": 10.0, "glsl_acrilic_p3": 18.0,
         "glsl_acrilic_Green Fac.": 1.5, "glsl_acrilic_Blue Fac.": 1.3},
        {"glsl_acrilic_Steps": 0.0, "glsl_acrilic_p4": 200.0, "glsl_acrilic_Red Fac.": 6.0,
         "glsl_acrilic_time": 3.5, "glsl_acrilic_Gradient": 1.0}],
    "dc_apollonian": dc_branch_sets("dc_apollonian") + [
        {"dc_apollonian_time": 130.0}, {"dc_apollonian_time": 130.0, "dc_apollonian_ColorOnly": 1.0},
        {"dc_apollonian_time": 37.25, "dc_apollonian_Gradient": 2.0}],
    "glsl_apollonian": glsl_branch_sets("glsl_apollonian") + [
        {"glsl_apollonian_time": 197.572}, {"glsl_apollonian_time": 41.0, "glsl_apollonian_Gradient": 1.0}],
    "dc_circlesblue": dc_branch_sets("dc_circlesblue") + [
        {"dc_circlesblue_Seed": 10006.0, "dc_circlesblue_Radius": 0.25, "dc_circlesblue_time": 79.696,
         "dc_circlesblue_ColorOnly": 1.0},
        {"dc_circlesblue_Bubles": 100.0, "dc_circlesblue_time": 1500.0, "dc_circlesblue_zoom": 0.5,
         "dc_circlesblue_Gradient": 2.0},
        {"dc_circlesblue_bubles": 0.0, "dc_circlesblue_radius": 2.0, "dc_circlesblue_time": -4.0,
         "dc_circlesblue_zoom": 0.001, "dc_circlesblue_ColorOnly": 1.0}],
    "glsl_circlesblue": glsl_branch_sets("glsl_circlesblue") + [
        {"glsl_circlesblue_Bubles": 100.0, "glsl_circlesblue_Radiusy": 0.252, "glsl_circlesblue_time": 57.5},
        {"glsl_circlesblue_Bubles": 250.0, "glsl_circlesblue_Radiusy": -1.0, "glsl_circlesblue_time": 2000.0,
         "glsl_circlesblue_Gradient": 1.0}],
    "dc_circuits": dc_branch_sets("dc_circuits") + [
        {"dc_circuits_Seed": 40.0, "dc_circuits_intensity": 0.2, "dc_circuits_loops": 10.0,
         "dc_circuits_rate": 0.9, "dc_circuits_time": 20.0, "dc_circuits_zoom": 1.01, "dc_circuits_ColorOnly": 1.0},
        {"dc_circuits_time": 900.0, "dc_circuits_loops": 30.0, "dc_circuits_zoom": 0.3, "dc_circuits_Gradient": 2.0},
        {"dc_circuits_time": 500.0, "dc_circuits_rate": 0.5, "dc_circuits_loops": 2.5, "dc_circuits_zoom": -0.5,
         "dc_circuits_ColorOnly": 1.0}],
    "glsl_circuits": glsl_branch_sets("glsl_circuits") + [
        {"glsl_circuits_intensity": 0.9, "glsl_circuits_loops": 18.0, "glsl_circuits_rate": 0.508,
         "glsl_circuits_time": 71.0, "glsl_circuits_zoom": 2.5},
        {"glsl_circuits_time": 650.0, "glsl_circuits_loops": 4.0, "glsl_circuits_zoom": 0.2,
         "glsl_circuits_Gradient": 1.0}],
    "dc_fractaldots": dc_branch_sets("dc_fractaldots") + [
        # the file's settings, at points scaled down into the dots' scale
        {"dc_fractaldots_DotSize": 900.0, "dc_fractaldots_MaxIterations": 10.0, "dc_fractaldots_complexity": 0.2,
         "dc_fractaldots_iterations": 8.0, "dc_fractaldots_pattern": 2.584, "dc_fractaldots_rotate1": 1.5708,
         "dc_fractaldots_rotate2": 0.7853, "dc_fractaldots_spacing": 16.0, "dc_fractaldots_zoom": 64.0},
        {"dc_fractaldots_zoom": 1.0, "dc_fractaldots_spacing": 0.05, "dc_fractaldots_pattern": 1.5,
         "dc_fractaldots_iterations": 0.0, "dc_fractaldots_ColorOnly": 1.0},
        {"dc_fractaldots_maxiterations": 1e9, "dc_fractaldots_iterations": 400.0, "dc_fractaldots_zoom": 0.3,
         "dc_fractaldots_spacing": 0.2, "dc_fractaldots_pattern": 1.01, "dc_fractaldots_ColorOnly": 1.0}],
    "glsl_fractaldots": glsl_branch_sets("glsl_fractaldots") + [
        {"glsl_fractaldots_complexity": 0.277245675, "glsl_fractaldots_iterations": 7.0,
         "glsl_fractaldots_pattern": 1.988, "glsl_fractaldots_rotate1": 1.6, "glsl_fractaldots_rotate2": 65.484,
         "glsl_fractaldots_spacing": 12.624, "glsl_fractaldots_zoom": 68.0},
        {"glsl_fractaldots_zoom": 0.5, "glsl_fractaldots_spacing": 0.01, "glsl_fractaldots_MaxIterations": 3.0,
         "glsl_fractaldots_Gradient": 1.0}],
    "dc_grid3D": dc_branch_sets("dc_grid3D") + [
        {"dc_grid3D_time": 30.0, "dc_grid3D_ColorOnly": 1.0},
        {"dc_grid3D_time": 0.0, "dc_grid3D_zoom": 5000.0, "dc_grid3D_Gradient": 2.0},
        {"dc_grid3D_time": 2000.0, "dc_grid3D_zoom": 0.0, "dc_grid3D_ColorOnly": 1.0}],
    "glsl_grid3D": [{"glsl_grid3D_time": 410.032}, {"glsl_grid3D_Density Pixels": 1000.0, "glsl_grid3D_time": 0.5}],
    "dc_hoshi": dc_branch_sets("dc_hoshi") + [
        {"dc_hoshi_Scale": 1.29, "dc_hoshi_Seed": 100000.0, "dc_hoshi_Steps": 28.0, "dc_hoshi_Translate": 1.356,
         "dc_hoshi_time": 10.5, "dc_hoshi_ColorOnly": 1.0},
        {"dc_hoshi_steps": 100.0, "dc_hoshi_scale": 0.5, "dc_hoshi_translate": 9.0, "dc_hoshi_time": 3.25,
         "dc_hoshi_Gradient": 2.0},
        {"dc_hoshi_steps": 0.0, "dc_hoshi_time": 1234.5, "dc_hoshi_ColorOnly": 1.0}],
    "glsl_hoshi": glsl_branch_sets("glsl_hoshi") + [
        {"glsl_hoshi_Scale": 1.29, "glsl_hoshi_Steps": 27.0, "glsl_hoshi_Translate": 1.672, "glsl_hoshi_time": 10.568},
        {"glsl_hoshi_Steps": 90.0, "glsl_hoshi_Scale": 7.0, "glsl_hoshi_Translate": -1.0, "glsl_hoshi_time": 77.0,
         "glsl_hoshi_Gradient": 1.0}],
    "dc_hyperbolictile": dc_branch_sets("dc_hyperbolictile") + [
        {"dc_hyperbolictile_zoom": 0.7, "dc_hyperbolictile_ColorOnly": 1.0},
        {"dc_hyperbolictile_zoom": 100.0, "dc_hyperbolictile_Gradient": 2.0},
        {"dc_hyperbolictile_zoom": 0.0, "dc_hyperbolictile_ColorOnly": 1.0, "dc_hyperbolictile_Gradient": 1.0},
        {"dc_hyperbolictile_zoom": 0.6}],
    "glsl_hyperbolictile": glsl_branch_sets("glsl_hyperbolictile"),
    "dc_kaleidocomplex": dc_branch_sets("dc_kaleidocomplex") + [
        {"dc_kaleidocomplex_Color": 1.5, "dc_kaleidocomplex_Seed": 1000000.0, "dc_kaleidocomplex_iMax": 8.0,
         "dc_kaleidocomplex_time": 1.636, "dc_kaleidocomplex_Red Fac.": 1.2, "dc_kaleidocomplex_ColorOnly": 1.0},
        {"dc_kaleidocomplex_iMax": 80.0, "dc_kaleidocomplex_color": -3.0, "dc_kaleidocomplex_time": 4.7,
         "dc_kaleidocomplex_greenF": 9.0, "dc_kaleidocomplex_Blue Fac.": -1.0, "dc_kaleidocomplex_Gradient": 2.0},
        {"dc_kaleidocomplex_iMax": 0.0, "dc_kaleidocomplex_time": 2.2, "dc_kaleidocomplex_ColorOnly": 1.0}],
    "glsl_kaleidocomplex": glsl_branch_sets("glsl_kaleidocomplex") + [
        {"glsl_kaleidocomplex_Blue Fac.": 1.5, "glsl_kaleidocomplex_Color": 2.0,
         "glsl_kaleidocomplex_Green Fac.": 0.2, "glsl_kaleidocomplex_iMax": 10.0, "glsl_kaleidocomplex_time": 40.74},
        {"glsl_kaleidocomplex_iMax": 50.0, "glsl_kaleidocomplex_Color": 0.5, "glsl_kaleidocomplex_time": 0.3,
         "glsl_kaleidocomplex_Gradient": 1.0}],
}


# The older names JWildfire's files use (the C++ rows' aliases), each for the name the Java reads now.
ALIASES = {
    "dc_acrilic_Seed": "dc_acrilic_seed", "dc_acrilic_Steps": "dc_acrilic_steps",
    "dc_acrilic_Red Fac.": "dc_acrilic_redf", "dc_acrilic_Green Fac.": "dc_acrilic_greenf",
    "dc_acrilic_Blue Fac.": "dc_acrilic_bluef",
    "dc_circlesblue_Seed": "dc_circlesblue_seed", "dc_circlesblue_Radius": "dc_circlesblue_radius",
    "dc_circlesblue_Bubles": "dc_circlesblue_bubles",
    "dc_fractaldots_DotSize": "dc_fractaldots_dotsize", "dc_fractaldots_MaxIterations": "dc_fractaldots_maxiterations",
    "dc_hoshi_Seed": "dc_hoshi_seed", "dc_hoshi_Steps": "dc_hoshi_steps", "dc_hoshi_Scale": "dc_hoshi_scale",
    "dc_hoshi_Translate": "dc_hoshi_translate",
    "dc_kaleidocomplex_Seed": "dc_kaleidocomplex_seed", "dc_kaleidocomplex_Color": "dc_kaleidocomplex_color",
    "dc_kaleidocomplex_Red Fac.": "dc_kaleidocomplex_redF", "dc_kaleidocomplex_Green Fac.": "dc_kaleidocomplex_greenF",
    "dc_kaleidocomplex_Blue Fac.": "dc_kaleidocomplex_blueF",
}
for prefix in [n for n in VARIATIONS if n.startswith("dc_")]:
    ALIASES[prefix + "_z_scale"] = prefix + "_scale_z"
    ALIASES[prefix + "_z_offset"] = prefix + "_offset_z"


def with_current_names(fn):
    """fn reading a row's parameters under the names the Java reads now, whichever the row gives."""
    def call(p, w, q, g):
        return fn(p, w, {ALIASES.get(k, k): v for k, v in q.items()}, g)
    return call


def main():
    script = "variation_reference_shaders_a.py"
    variations = {name: (with_current_names(fn), defaults) for name, (fn, defaults) in VARIATIONS.items()}
    if "--colour" in sys.argv[1:]:
        write_colour_rows(script, 7200000, variations, EXTRA, lambda n: WEIGHT)
    else:
        positions = {name: (lambda p, w, q, g, fn=fn: fn(p, w, q, g)[:2], defaults)
                     for name, (fn, defaults) in variations.items()}
        write_rows(script, 7100000, positions, EXTRA, lambda n: WEIGHT)


if __name__ == "__main__":
    main()
