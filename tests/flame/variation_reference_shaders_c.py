#!/usr/bin/env python3
"""Reference values for the variations of variation_shaders_c.cpp: JWildfire's dc_ shader variations
dc_fingerprint, dc_fractcolor, dc_gabornoise, dc_glypho, dc_hexagons, dc_inversion, dc_layers,
dc_mandbrot, dc_menger, dc_moebiuslog, dc_pentatiles, dc_poincaredisc and dc_quadtree, transcribed into
Python from JWildfire's Java (src/org/jwildfire/create/tina/variation/DC_BaseFunc.java and each
DC_<Name>Func.java, with the GLSL helpers of src/js/glsl/G.java, vec2, vec3, mat2, mat3), not from
Quillmere's C++. The generator and the tables' formats are variation_reference.py's.

DC_BaseFunc.transform: with ColorOnly 1 the colour is taken at the point itself, else at a random point
(random() - 0.5 twice, x first; the classes that override transform draw 2 random() - 1, or a disc);
the colour is dbl2int'ed (max(0, min(255, (int) floor(256 c)))); Gradient 0 sets it as the point's RGB
colour, 1 the palette's nearest, 2 sets the colour index to the greyscale of it. The point moves by
weight times the point the colour was taken at. js.glsl's vec3 keeps r, g, b apart from x, y, z: a
shader that writes O.b (dc_quadtree) leaves x, y, z, the colour, alone.

Run:  python3 tests/flame/variation_reference_shaders_c.py > tests/flame/variation_reference_shaders_c.inc
      python3 tests/flame/variation_reference_shaders_c.py --colour \\
          > tests/flame/variation_colour_reference_shaders_c.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import write_colour_rows, write_rows  # noqa: E402
from java_reference import g_atan2, g_max, g_min, limit_value as limit  # noqa: E402

PI = math.pi


# ---- Java's conversions and js.glsl's G ----

def java_int(v):
    """(int) of a double: toward zero, NaN to 0, saturating."""
    if v != v:
        return 0
    if v >= 2147483647:
        return 2147483647
    if v <= -2147483648:
        return -2147483648
    return int(v)


def jfloor(v):
    return math.floor(v) if math.isfinite(v) else v


def jmin(a, b):  # Math.min
    return a + b if a != a or b != b else min(a, b)


def jmax(a, b):  # Math.max
    return a + b if a != a or b != b else max(a, b)


def g_abs(v):  # G.abs
    return v if v >= 0 else -v


def signum(v):  # Math.signum
    if v > 0:
        return 1.0
    if v < 0:
        return -1.0
    return v


def g_mod(x, y):
    return x - y * jfloor(x / y)


def fract(x):
    return x - jfloor(x)


def clamp(x, lo, hi):  # G.clamp: Math.min(Math.max(x, lo), hi)
    return jmin(jmax(x, lo), hi)


def smoothstep(e0, e1, x):
    try:
        t = clamp((x - e0) / (e1 - e0), 0.0, 1.0)
    except ZeroDivisionError:
        d = x - e0
        t = clamp(math.nan if d == 0 or d != d else math.copysign(math.inf, d), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def step(edge, x):
    return 0.0 if x < edge else 1.0


def length2(x, y):
    return math.sqrt(x * x + y * y)


def dbl2int(c):
    return [max(0, min(255, java_int(jfloor(v * 256.0)))) for v in c]


def greyscale(r, g, b):
    return (java_int(r * 0.299) + java_int(g * 0.587) + java_int(b * 0.114)) / 255.0


# ---- DC_BaseFunc.transform and the draws of the classes that override it ----

def draw_base(g, q, name):
    x = g.u() - 0.5
    y = g.u() - 0.5
    return x, y


def draw_square(g, q, name):
    x = 2.0 * g.u() - 1.0
    y = 2.0 * g.u() - 1.0
    return x, y


def dc(name, shader, draw=draw_base):
    """The colour-row function of a dc_ variation: (x, y, colour)."""
    def fn(p, w, q, g):
        colour_only = java_int(limit(q[name + "_ColorOnly"], 0, 1))
        gradient = java_int(limit(q[name + "_Gradient"], 0, 2))
        if colour_only == 1:
            ux, uy = p.x, p.y
        else:
            ux, uy = draw(g, q, name)
        r, gr, b = dbl2int(shader(q, ux, uy))
        if gradient == 0:
            colour = ("direct", r / 255.0, gr / 255.0, b / 255.0)
        elif gradient == 1:
            colour = ("nearest", r / 255.0, gr / 255.0, b / 255.0)
        else:
            colour = ("index", greyscale(r, gr, b))
        return w * ux, w * uy, colour
    return fn


def position_only(fn):
    def f(p, w, q, g):
        x, y, _ = fn(p, w, q, g)
        return x, y
    return f


# ---- the shaders: q is the term's parameters by file name, (xp, yp) the point; each returns r, g, b ----

def fingerprint(q, xp, yp):
    zoom = limit(q["dc_fingerprint_zoom"], 1.0, 100.0)
    time = q["dc_fingerprint_time"]
    width = limit(q["dc_fingerprint_width"], 0.0, 1.0)

    def hash2(px, py):
        ax = px * 63.31 + py * 127.63
        ay = px * 395.467 + py * 213.799
        return (fract(math.sin(ax) * 43141.59265) * 2.0 - 1.0,
                fract(math.sin(ay) * 43141.59265) * 2.0 - 1.0)

    ux, uy = xp * zoom, yp * zoom
    bounds = smoothstep(9.0, 10.0, length2(ux * 0.7, uy * 0.5))
    a = 0.0
    hx, hy = float(jfloor(7.0 * time)), 0.0
    for _ in range(50):
        s = signum(hx)
        hx, hy = hash2(hx, hy)
        hx, hy = hx * 15.0, hy * 20.0
        a += s * g_atan2(ux - hx, uy - hy)
    ex, ey = hash2(hx, hy)
    ux, uy = ux + g_abs(ex), uy + g_abs(ey)
    a += g_atan2(uy, ux)
    pr = (1.0 - bounds) * width
    s = g_min(0.3, pr)
    ll = length2(ux, uy) + 0.319 * a
    m = g_mod(ll, 2.0)
    v = (1.0 - smoothstep(2.0 - s, 2.0, m)) * smoothstep(pr, pr + s, m)
    return v, v, v


def fractcolor(q, xp, yp):
    time = q["dc_fractcolor_time"]
    mx = limit(q["dc_fractcolor_xpar"], 0.0, 1.0)
    my = limit(q["dc_fractcolor_ypar"], 0.0, 1.0)
    iters = java_int(q["dc_fractcolor_iters"])
    zoom = q["dc_fractcolor_zoom"]
    ox, oy = xp * zoom, yp * zoom
    oz = 1.5 - mx + 0.04 * math.sin(time)
    for _ in range(iters):
        d = ox * ox + oy * oy + oz * oz
        tx = g_abs(ox / d - 1) * 1.3
        ty = g_abs(oy / d - 1) * 1
        tz = g_abs(oz / d - my * 0.3) * 0.777
        ox, oy, oz = tx, tz, ty
    return ox, oy, oz


def gabornoise(q, xp, yp):
    time = q["dc_gabornoise_time"]
    zoom = limit(q["dc_gabornoise_zoom"], 1.0, 100.0)
    vx, vy = xp * zoom, yp * zoom
    ux, uy = g_abs(vx) * 45.0, vy * 45.0
    a, s = 0.0, 1.0
    for i in range(100):
        p = float(i)
        hx = (fract(math.sin(63.31 * p) * 43141.59265) * 2.0 - 1.0) * 30.0
        hy = (fract(math.sin(395.467 * p) * 43141.59265) * 2.0 - 1.0) * 30.0
        hz = (fract(math.sin(1 * p) * 43141.59265) * 2.0 - 1.0) * 30.0
        c = math.cos(hz / 1e2 * time)
        # mat2(vec4) takes a00, a10, a01, a11; t.times(m) = (a00 tx + a10 ty, a01 tx + a11 ty)
        a00, a10, a01, a11 = 0 + c, 33 + c, 11 + c, 0 + c
        tx, ty = a00 * hx + a10 * hy, hx * a01 + hy * a11
        a += s * g_atan2(ux - tx, uy - ty)
    return (math.cos(0 + a) * 0.6 + 0.6, math.cos(23 + a) * 0.6 + 0.6, math.cos(21 + a) * 0.6 + 0.6)


def glypho(q, xp, yp):
    zoom = limit(q["dc_glypho_zoom"], 0.1, 50.0)
    time = q["dc_glypho_time"]
    f1, f2, f3 = q["dc_glypho_f1"], q["dc_glypho_f2"], q["dc_glypho_f3"]
    ux, uy = xp * zoom, yp * zoom
    m = 0.0
    stp = PI / 5.0
    odd = -1.0
    n = 1.0
    while n < 2.5:
        odd *= -1.0
        t = time * odd * 0.3
        i = 0.0001
        while i < 2.0 * PI:
            ix = ux * n + math.cos(i + n * stp * 0.5 + t) * 0.4
            iy = uy * n + math.sin(i + n * stp * 0.5 + t) * 0.4
            m += smoothstep(f1 * n, 0.0, length2(ix, iy)) * f3
            i += stp
        n += 0.5
    m = step(f2, fract(m * f3))
    return 1.0 * m, 1.0 * m, 1.0 * m


def draw_hexagons(g, q, name):
    if java_int(limit(q["dc_hexagons_shape"], 0, 1)) == 0:  # SHAPE_SQUARE
        return draw_square(g, q, name)
    r = 2.0 * g.u() + 2.0 * g.u()  # SHAPE_DISC
    r = 4.0 - r if r > 2.0 else r
    theta = g.u() * (2.0 * PI)
    return 0.5 * r * math.sin(theta), 0.5 * r * math.cos(theta)


def hexagons(q, xp, yp):
    time = q["dc_hexagons_time"]
    zoom = q["dc_hexagons_zoom"]
    px, py = xp * zoom, yp * zoom
    s = math.sin((px * px + py * py) / -64.0 + time * 4.0)
    s = math.pow(g_abs(s), 0.5) * signum(s)
    r = 0.35 + 0.25 * s
    t = math.pow(g_abs(math.sin(time * 4.0)), 0.2) * signum(math.sin(time * 4.0))
    t *= 10.25
    # p.times(mat2(cos t, -sin t, sin t, cos t)): a00 = cos, a10 = -sin, a01 = sin, a11 = cos
    a00, a10, a01, a11 = math.cos(t), -math.sin(t), math.sin(t), math.cos(t)
    px, py = a00 * px + a10 * py, px * a01 + py * a11
    # hex(p)
    px *= 0.57735 * 2.0
    py += g_mod(jfloor(px), 2.0) * 0.5
    px, py = g_abs(g_mod(px, 1.0) - 0.5), g_abs(g_mod(py, 1.0) - 0.5)
    hx = g_abs(g_max(px * 1.5 + py, py * 2.0) - 1.0)
    v = smoothstep(r - 0.1, r + 0.1, hx)
    return v, v, v


def inversion(q, xp, yp):
    time = q["dc_inversion_time"]
    iterations = java_int(limit(q["dc_inversion_iterations"], 0, 100))
    sx = limit(q["dc_inversion_scaleX"], 1.1, 3.0)
    sy = limit(q["dc_inversion_scaleY"], 1.1, 3.0)
    vx, vy = xp, yp
    ox, oy = math.sin(time * 0.123), math.atan(time * 0.0567)
    ll = 0.0
    minl = 10000.0
    for _ in range(iterations):
        vx = abs(vx)
        vx, vy = vx * sx + ox, vy * sy + oy
        # CircleInversion(v, (0.5, 0.5), 0.9)
        opx, opy = vx - 0.5, vy - 0.5
        k = 0.9 / (opx * opx + opy * opy)
        cx = 0.5 - opx * 0.9 * k
        cy = 0.5 - opy * 0.9 * k
        cx += math.sin(cx * 0.001) / math.cos(cy * 0.001)
        cy += math.sin(cx * 0.001) * math.cos(cy * 0.001)
        vx, vy = cx, cy
        ll = length2(vx * vx, vy * vy)
        minl = g_min(ll, minl)
    t = 2.1 + time * 0.025
    b = [math.sin(t * 1.790) * 0.5 + 0.5, math.sin(t * 1.345) * 0.5 + 0.5, math.sin(t * 1.123) * 0.5 + 0.5]
    n = math.sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2])
    b = [c / n for c in b]
    col = [c * (ll * ll * 11.0) for c in b]
    minl = math.pow(3.0 * minl * (1.0 - minl), 5.0)
    col = [c * (minl + 0.14) for c in col]
    return tuple(1.0 - math.exp(c * -1.0) for c in col)


def layers(q, xp, yp):
    n = java_int(limit(q["dc_layers_N"], 1, 10))
    amplitude = limit(q["dc_layers_Amplitude"], 0.0, 10.0)
    time = q["dc_layers_time"]
    zoom = q["dc_layers_zoom"]
    px, py = xp * zoom, yp * zoom
    mx, my = 2.0 * (amplitude * PI), 1.0 * (amplitude * PI)
    x, y, z = px, py, 1.0
    # v.times(rxmat) with mat3's columns (1,0,0), (0,cos,-sin), (0,sin,cos) of r.y
    c, s = math.cos(my), math.sin(my)
    x, y, z = x * 1 + y * 0 + z * 0, x * 0 + y * c + z * -s, x * 0 + y * s + z * c
    # then rymat: columns (cos,0,-sin), (0,1,0), (sin,0,cos) of r.x
    c, s = math.cos(mx), math.sin(mx)
    x, y, z = x * c + y * 0 + z * -s, x * 0 + y * 1 + z * 0, x * s + y * 0 + z * c
    ln = math.sqrt(x * x + y * y + z * z)
    x, y, z = x / ln, y / ln, z / ln
    dist = 0.0
    for k in range(1, n + 1):
        vx, vy, vz = x * k + time * 0.13, y * k + 0 * 0.13, z * k + 0 * 0.13
        shell = g_abs(math.sin(vx * 4.0) * math.cos(vy * 4.0) - math.sin(vz * 4.0))
        shell = smoothstep(0.25, 0.2, shell)
        dist = g_max(dist, shell * (1.0 - (k / 8.0)))
    a = 1.0 - dist
    v = 1.0 * (1 - a) + 0.0 * a
    return v, v, v


def mandbrot(q, xp, yp):
    n_iters = java_int(limit(q["dc_mandbrot_nIters"], 10, 1000))
    n = java_int(limit(q["dc_mandbrot_N"], 2, 10))
    complexity = limit(q["dc_mandbrot_Complexity"], 0.0, 1.0)
    time = q["dc_mandbrot_time"]
    zoom = q["dc_mandbrot_zoom"]
    red = limit(q["dc_mandbrot_red"], 0.0, 1.0)
    green = limit(q["dc_mandbrot_green"], 0.0, 1.0)
    blue = limit(q["dc_mandbrot_blue"], 0.0, 1.0)
    t = time / 65.0 * 10.0
    px, py = xp * zoom, yp * zoom
    k = fract(t * 0.0001) * 100.0 + 1.0
    px, py = px * k, py * k
    # FRACTALIZE2(p, t)
    s = 0.5
    cs, sn = math.cos(t), math.sin(t)
    a00, a10, a01, a11 = cs, sn, -sn, cs
    for _ in range(n):
        d = px * px + py * py
        px, py = g_abs(px) / d - s, g_abs(py) / d - s
        px, py = a00 * px + a10 * py, px * a01 + py * a11
        s *= complexity
    f = math.sin(t * 0.10 + 99.0) * 0.5 + 0.5
    k = math.pow(1.5, f * (-31.0))
    px, py = px * k + -1.002029, py * k + 0.303864
    # mandelbrot(p)
    m = (0.0, 0.0, 0.0)
    sx, sy = px, py
    d = 0.0
    for _ in range(n_iters):
        sx, sy = sx * sx - sy * sy + px, 2.0 * sx * sy + py
        ll = length2(sx, sy)
        d += ll + 0.5
        if ll > 2.0:
            m = (math.sin(d * red), math.sin(d * green), math.sin(d * blue))
            break
    return 1.0 - m[0], 1.0 - m[1], 1.0 - m[2]


def menger(q, xp, yp):
    zoom = q["dc_menger_zoom"]
    level = java_int(limit(q["dc_menger_level"], 1, 5))
    px, py = xp * zoom * 1.3, yp * zoom * 1.3
    # sdBox(p, vec2(1))
    bx, by = g_abs(px) - 1.0, g_abs(py) - 1.0
    d = length2(g_max(bx, 0.0), g_max(by, 0.0)) + g_min(g_max(bx, by), 0.0)
    s = 1.0
    for _ in range(level):
        ax, ay = g_mod(px * s, 2.0) - 1.0, g_mod(py * s, 2.0) - 1.0
        rx, ry = 1.0 - g_abs(ax) * 3.0, 1.0 - g_abs(ay) * 3.0
        s *= 3.0
        c = (g_min(g_abs(rx), g_abs(ry)) - 1.0) / s  # sdCross(r) / s
        d = g_max(d, c)
    v = 0.0 if d > 0.0 else 1.0
    return v, v, v


def moebiuslog(q, xp, yp):
    zoom = limit(q["dc_moebiuslog_zoom"], 0.1, 50.0)
    use_log = java_int(limit(q["dc_moebiuslog_Log"], 0, 1))
    moebius = java_int(limit(q["dc_moebiuslog_Moebius"], 0, 1))
    scale = limit(q["dc_moebiuslog_scale"], 1.0, 10.0)
    angle = limit(q["dc_moebiuslog_angle"], 1.0, 10.0)
    ux, uy = xp * zoom, yp * zoom
    zx, zy = ux - -1.0, uy - 0
    if moebius == 1:
        ux -= 0.5
        # U.times(mat2(z, vec2(-z.y, z.x))): a00 = z.x, a10 = z.y, a01 = -z.y, a11 = z.x
        d = ux * ux + uy * uy
        tx, ty = zx * ux + zy * uy, ux * -zy + uy * zx
        ux, uy = tx / d, ty / d
    if use_log == 1:
        ux, uy = ux + 0.5, uy + 0.5
        lg = math.log(length2(ux, uy))
        at = g_atan2(uy, ux) / 6.3
        ux, uy = 0.5 * lg + angle * at, -0.5 * lg + 1 * at
    v = 0.0 + length2(fract(ux * scale), fract(uy * scale))
    return v, v, v


def pentatiles(q, xp, yp):
    zoom = limit(q["dc_pentatiles_zoom"], 1.0, 100.0)
    border = java_int(limit(q["dc_pentatiles_border"], 0, 1))
    width = limit(q["dc_pentatiles_width"], 0.01, 0.25)

    def s_(v):
        return smoothstep(width, 0.0, v)

    def S(v):
        return s_(g_abs(v))

    def l_(x, y, a, b):
        n = math.sqrt(a * a + b * b)
        return x * (a / n) + y * (b / n)

    def L(x, y, a, b):
        return S(l_(x, y, a, b))

    def P(x, y, a, b):
        return step(l_(x, y, a, b), 0.0)

    ux, uy = xp * zoom, yp * zoom
    h = (math.sqrt(3.0) + 1.0) / 2.0
    c = math.sqrt(3.0) - 1.0
    r = h + c / 2.0
    tx, ty = g_mod(ux, r + r) - r, g_mod(uy, r + r) - r
    vx, vy = g_abs(tx), g_abs(ty)
    o_r = P(vx, vy - h, -(c / 2.0 - h), r)
    o_g = P(vx - c / 2.0, vy, -math.sqrt(3.0), 1)
    o_b = 1.0
    ux, uy = jfloor(ux / (r + r)) * 2.0, jfloor(uy / (r + r)) * 2.0
    if o_r == 0.0:
        ux, uy = ux + signum(tx), uy + signum(ty)
    i = (o_r + 2.0 * o_g + 4.0 * o_b) + 8.0 * (ux + 12.0 * uy)
    o = [math.cos(k + i) * 0.6 + 0.6 for k in (0, 23, 21)]
    f = 0.4 + 0.6 * fract(1234.0 * math.sin(43.0 * i))
    o = [v * f for v in o]
    if border == 1:
        b = (S(vx) * step(h, vy)
             + S(r - vx) * step(vy, c / 2.0)
             + L(vx, vy - h, -(c / 2.0 - h), r)
             + S(vy) * step(vx, c / 2.0)
             + S(r - vy) * step(r - vx, c / 2.0)
             + L(vx - c / 2.0, vy, -math.sqrt(3.0), 1))
        o = [v * (1.0 - b) for v in o]
    return tuple(o)


def poincaredisc(q, xp, yp):
    zoom = q["dc_poincaredisc_zoom"]
    maxiter = java_int(limit(q["dc_poincaredisc_MaxIter"], 0, 20))
    n = java_int(limit(q["dc_poincaredisc_N"], 3, 20))
    p = java_int(limit(q["dc_poincaredisc_P"], 3, 20))
    ch = [java_int(limit(q[f"dc_poincaredisc_checkers{k}"], 0, 1)) for k in range(3)]
    # init()
    a = PI / n
    b = PI / p
    if a + b >= 0.5 * PI:
        b = 0.5 * PI - a - 0.01
    ca, sa = math.cos(a), math.sin(a)
    sb = math.sin(b)
    c1 = math.cos(a + b)
    s = c1 / math.sqrt(1.0 - sa * sa - sb * sb)
    sx = (s * s + 1.0) / (2.0 * s * ca)
    sr = math.sqrt(sx * sx - 1.0)
    nx, ny = sa, -ca
    zx, zy = xp * zoom, yp * zoom
    if zx * zx + zy * zy > 1.0:
        return 0.0, 0.0, 0.0
    # mbtpc with mba = (1, 0), mbb = (0, 0)
    znx, zny = zx * 1.0 - zy * 0.0 + 0.0, zx * 0.0 + zy * 1.0 + 0.0
    zdx, zdy = zx * 0.0 + zy * 0.0 + 1.0, -zx * 0.0 + zy * 0.0 - 0.0
    idn2 = 1.0 / (zdx * zdx + zdy * zdy)
    zx, zy = (znx * zdx + zny * zdy) * idn2, (znx * (zdy * -1.0) + zny * (zdx * 1.0)) * idn2
    # The loop: az = z makes az and z one object, so az != z (references) holds on every pass and
    # az.y != z.y only for NaN.
    fx = fy = fz = 0.0
    for _ in range(maxiter):
        zy = g_abs(zy)
        fx += 1.0 if zy != zy else 0.0
        t = 2.0 * g_min(0.0, zx * nx + zy * ny)
        fy += 1.0 if t < 0.0 else 0.0
        zx, zy = zx - nx * t, zy - ny * t
        zx -= sx
        r2 = zx * zx + zy * zy
        k = g_max(sr * sr / r2, 1.0)
        fz += 1.0 if k != 1.0 else 0.0
        zx, zy = zx * k, zy * k
        zx += sx
    r = g_abs(length2(zx - sx, zy) - sr)
    r = math.pow(r, 0.25)
    k = g_mod((1 if ch[0] == 1 else 0) * fx + (1 if ch[1] == 1 else 0) * fy + (1 if ch[2] == 1 else 0) * fz, 2.0)
    v = r * (0.5 * k + 0.5)
    return v, v, v


def quadtree(q, xp, yp):
    zoom = limit(q["dc_quadtree_zoom"], 0.1, 50.0)
    time = q["dc_quadtree_time"]
    width = limit(q["dc_quadtree_width"], 100.0, 1000.0)
    levels = java_int(limit(q["dc_quadtree_levels"], 1, 50))

    def rnd(p):
        return 0.5 + 0.5 * math.sin(p + time) * math.sin(p * 2.17 - time) * math.sin(p * 5.7 + time)

    r, ident = 1.0, 1.0
    ux, uy = xp / zoom + 0.5, yp / zoom + 0.5
    o = 0.0  # x, y and z alike; O.b is js.glsl's separate colour field
    for _ in range(levels):
        fx, fy = g_min(ux, 1.0 - ux), g_min(uy, 1.0 - uy)
        if g_min(fx, fy) < 0.3 * r / width:
            o -= 1.0
            break
        if rnd(ident) > 0.7:
            break
        fx, fy = step(0.5, ux), step(0.5, uy)
        ident = 4.0 * ident + 2.0 * fy + fx
        ux, uy = ux * 2.0 - fx, uy * 2.0 - fy
        r *= 2.0
        if r > width:
            break
        o += 0.13
    return o, o, o


# ---- the table: name -> (shader, draw, own parameters in Java order with their defaults) ----

SHADERS = {
    "dc_fingerprint": (fingerprint, draw_base, [("zoom", 50.0), ("seed", 10000), ("time", 0.0),
                                                ("width", 0.8)]),
    "dc_fractcolor": (fractcolor, draw_base, [("randomize", 0), ("time", 0.0), ("xpar", 0.5),
                                              ("ypar", 0.5), ("iters", 88), ("zoom", 1.0)]),
    "dc_gabornoise": (gabornoise, draw_base, [("seed", 10000), ("time", 0.0), ("zoom", 20.0)]),
    "dc_glypho": (glypho, draw_base, [("zoom", 7.0), ("seed", 10000), ("time", 0.0), ("f1", 0.115),
                                      ("f2", 0.75), ("f3", 1.5)]),
    "dc_hexagons": (hexagons, draw_hexagons, [("shape", 0), ("seed", 10000), ("time", 0.0), ("zoom", 4.0)]),
    "dc_inversion": (inversion, draw_square, [("seed", 10000), ("time", 0.0), ("iterations", 50),
                                              ("scaleX", 1.5), ("scaleY", 1.5)]),
    "dc_layers": (layers, draw_square, [("N", 8), ("Amplitude", 0.995), ("seed", 10000), ("time", 0.0),
                                        ("zoom", 8.0)]),
    "dc_mandbrot": (mandbrot, draw_base, [("nIters", 250), ("N", 8), ("Complexity", 0.995), ("seed", 10000),
                                          ("time", 0.0), ("zoom", 4.0), ("red", 0.0314), ("green", 0.02),
                                          ("blue", 0.011)]),
    "dc_menger": (menger, draw_base, [("zoom", 1.0), ("level", 3)]),
    "dc_moebiuslog": (moebiuslog, draw_base, [("zoom", 7.0), ("seed", 10000), ("time", 0.0), ("Log", 1),
                                              ("Moebius", 1), ("scale", 5.0), ("angle", 5.0)]),
    "dc_pentatiles": (pentatiles, draw_base, [("zoom", 20.0), ("border", 1), ("width", 0.1)]),
    "dc_poincaredisc": (poincaredisc, draw_base, [("zoom", 2.0), ("MaxIter", 10), ("N", 4), ("P", 5),
                                                  ("checkers0", 1), ("checkers1", 1), ("checkers2", 1)]),
    "dc_quadtree": (quadtree, draw_base, [("zoom", 1.0), ("seed", 10000), ("time", 0.0), ("width", 1000.0),
                                          ("levels", 30)]),
}

BASE = [("ColorOnly", 0), ("Gradient", 0), ("scale_z", 0), ("offset_z", 0), ("reset_z", 1)]


def defaults(name, own):
    return {f"{name}_{k}": float(v) for k, v in own + BASE}


def with_base(name, colour_only, gradient, **own):
    d = {f"{name}_ColorOnly": colour_only, f"{name}_Gradient": gradient}
    d.update({f"{name}_{k}": v for k, v in own.items()})
    return d


# Every variation: its shader at the points themselves with each Gradient, and the drawn points with
# Gradient 2 (the default rows draw with Gradient 0); then its own branches and parameters.
def extra_sets(name):
    sets = [with_base(name, 1, 0), with_base(name, 1, 1), with_base(name, 1, 2), with_base(name, 0, 2)]
    return sets + OWN_SETS.get(name, [])


OWN_SETS = {
    "dc_fingerprint": [with_base("dc_fingerprint", 1, 0, zoom=30.0, time=2.75, width=0.5),
                       with_base("dc_fingerprint", 1, 0, zoom=500.0, width=3.0)],  # both limited
    "dc_fractcolor": [with_base("dc_fractcolor", 1, 0, time=61926.0, xpar=0.73, ypar=0.088, iters=20,
                                zoom=2.0),
                      with_base("dc_fractcolor", 1, 0, iters=0), with_base("dc_fractcolor", 1, 0, xpar=-2)],
    "dc_gabornoise": [with_base("dc_gabornoise", 1, 0, time=3210.0, zoom=18.0),
                      with_base("dc_gabornoise", 1, 2, zoom=0.02)],
    "dc_glypho": [with_base("dc_glypho", 1, 0, zoom=1.0, time=0.782, f1=0.103, f2=0.554, f3=1.684),
                  with_base("dc_glypho", 1, 0, zoom=3.0, f2=0.3, f3=2.5),
                  with_base("dc_glypho", 1, 0, zoom=0.001)],
    "dc_hexagons": [with_base("dc_hexagons", 0, 2, shape=1), with_base("dc_hexagons", 0, 0, shape=1),
                    with_base("dc_hexagons", 1, 0, time=0.804, zoom=5.816),
                    with_base("dc_hexagons", 1, 0, time=0.3, zoom=9.0)],
    "dc_inversion": [with_base("dc_inversion", 1, 0, time=2.0, iterations=49, scaleX=1.66, scaleY=1.82),
                     with_base("dc_inversion", 1, 0, time=7.5, iterations=6, scaleX=0.5, scaleY=8.0),
                     with_base("dc_inversion", 1, 0, iterations=0)],
    "dc_layers": [with_base("dc_layers", 1, 0, zoom=4.0, time=3.0),
                  with_base("dc_layers", 1, 0, N=30, Amplitude=0.31, time=1.7, zoom=2.5),
                  with_base("dc_layers", 1, 0, N=0, Amplitude=-3)],
    "dc_mandbrot": [with_base("dc_mandbrot", 1, 0, Complexity=0.807, N=7, nIters=250, time=47.18, red=0.038,
                              green=0.042, blue=0.062),
                    with_base("dc_mandbrot", 1, 0, time=4000.0, zoom=0.3, N=1, nIters=5000),
                    with_base("dc_mandbrot", 1, 2, time=-120.0, N=20, Complexity=0.5, nIters=3)],
    "dc_menger": [with_base("dc_menger", 1, 0, zoom=1.55, level=5), with_base("dc_menger", 1, 0, level=1),
                  with_base("dc_menger", 1, 0, zoom=2.7, level=9)],
    "dc_moebiuslog": [with_base("dc_moebiuslog", 1, 0, angle=2.4, scale=5.0),
                      with_base("dc_moebiuslog", 1, 0, Log=0), with_base("dc_moebiuslog", 1, 0, Moebius=0),
                      with_base("dc_moebiuslog", 1, 0, Log=0, Moebius=0, zoom=0.01, scale=20, angle=-4)],
    "dc_pentatiles": [with_base("dc_pentatiles", 1, 0, border=0), with_base("dc_pentatiles", 1, 0, zoom=3.0),
                      with_base("dc_pentatiles", 1, 0, zoom=6.0, width=0.25),
                      with_base("dc_pentatiles", 1, 0, zoom=200.0, width=0.001)],
    "dc_poincaredisc": [with_base("dc_poincaredisc", 1, 0, MaxIter=10, N=5, P=4, checkers0=0, checkers1=0),
                        with_base("dc_poincaredisc", 1, 0, N=3, P=3, zoom=1.2),  # past the limit of n and p
                        with_base("dc_poincaredisc", 1, 0, N=7, P=3, zoom=1.1, MaxIter=30, checkers2=0),
                        with_base("dc_poincaredisc", 1, 0, MaxIter=0)],
    "dc_quadtree": [with_base("dc_quadtree", 1, 0, time=103.244, width=500.0, levels=9),
                    with_base("dc_quadtree", 1, 0, time=2.0, zoom=0.7, width=100.0),
                    with_base("dc_quadtree", 1, 0, time=55.0, width=5000.0, levels=80)],
}

# Points of the shaders' squares: the standard four, and more inside [-0.5, 0.5]² and [-1, 1]².
COLOUR_POINTS = [(0.3, -0.45), (-0.7, 0.2), (0.05, 0.12), (-0.21, -0.33), (0.44, 0.37), (-0.02, 0.48),
                 (0.73, -0.61), (-0.9, -0.85)]
WEIGHT = 0.7


def main():
    colour = "--colour" in sys.argv[1:]
    script = "variation_reference_shaders_c.py"
    variations, extra = {}, {}
    for name, (shader, draw, own) in SHADERS.items():
        fn = dc(name, shader, draw)
        variations[name] = (fn if colour else position_only(fn), defaults(name, own))
        extra[name] = extra_sets(name)
    if colour:
        write_colour_rows(script, 3100000, variations, extra, lambda n: WEIGHT, points=COLOUR_POINTS)
    else:
        write_rows(script, 3000000, variations, extra, lambda n: WEIGHT)


if __name__ == "__main__":
    main()
