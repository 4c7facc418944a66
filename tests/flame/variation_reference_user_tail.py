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
from variation_reference import PI, POINTS, Rng, write_colour_rows, write_rows  # noqa: E402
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
    sq = math.sqrt(p.x * p.x + p.y * p.y) + SMALL_EPSILON                 # getPrecalcSqrt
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


def mandelbrot(p, w, q, g):                                              # MandelbrotFunc, started afresh
    # Started afresh each call (no point kept from the last), JWildfire's eight tries a call would keep
    # 40 calls in 100 where its walk keeps 96: Quillmere tries up to 48 points instead.
    iter_ = min(ftoi(q["mandelbrot_iter"]), 2000)                         # (Quillmere holds iter to 2000)
    xmin, xmax, ymin, ymax = q["mandelbrot_xmin"], q["mandelbrot_xmax"], q["mandelbrot_ymin"], q["mandelbrot_ymax"]
    invert = ftoi(q["mandelbrot_invert"])
    skin, cx, cy = q["mandelbrot_skin"], q["mandelbrot_cx"], q["mandelbrot_cy"]
    max_points = ftoi(q["mandelbrot_max_points"])
    if 0 < max_points < 100:
        max_points = 100
    points = []                                                           # the start points' list, drawn once
    if max_points > 0:                                                    # from the seed (Quillmere's own)
        r = Rng(ftoi(q["mandelbrot_seed"]) & ((1 << 64) - 1))
        for _ in range(min(max_points, 20000)):
            px = (xmax - xmin) * r.u() + xmin
            points.append((px, (ymax - ymin) * r.u() + ymin))
    _x0 = _y0 = 0.0                                                       # init: no point kept
    x1 = x = _x0
    y1 = y = _y0
    inverted = g.u() < invert
    curr_iter = 0 if inverted else iter_

    def rejected():
        return ((inverted and curr_iter < iter_) or
                ((not inverted) and (curr_iter >= iter_ or (skin < 1 and curr_iter < 0.1 * iter_ * (1 - skin)))))

    for _ in range(48):                                                   # JWildfire: k++ < 10 (see above)
        if not rejected():
            break
        if _x0 == 0 and _y0 == 0:
            if points:
                _x0, _y0 = points[int(g.u() * len(points))]
            else:
                _x0 = (xmax - xmin) * g.u() + xmin
                _y0 = (ymax - ymin) * g.u() + ymin
        else:
            _x0 = (skin + 0.001) * (g.u() - 0.5) + _x0
            _y0 = (skin + 0.001) * (g.u() - 0.5) + _y0
        x1 = x = _x0
        y1 = y = _y0
        curr_iter = 0
        while x * x + y * y < 2 * 2 and curr_iter < iter_:
            xtemp = x * x - y * y + _x0
            y = 2.0 * x * y + _y0
            x = xtemp
            curr_iter += 1
        if curr_iter >= iter_ or skin == 1 or curr_iter < 0.1 * (iter_ * (1 - skin)):
            _x0 = _y0 = 0.0
    if rejected():
        x1 = y1 = 50000.0 - g.u() * 100000
    return w * (x1 + cx * x), w * (y1 + cy * y)


class JuliaIterator:                                                     # FractJuliaWFFunc's iterators
    def __init__(self, power, xseed, yseed):
        self.power, self.xseed, self.yseed = power, xseed, yseed

    def init(self, x0, y0):                                              # AbstractFractWFFunc.Iterator
        self.xs = self.ys = 0.0
        self.currX, self.currY = x0, y0
        self.currIter = 0

    def bailout(self):
        return self.xs + self.ys >= 4.0

    def iterate(self, x0, y0, max_iter):
        self.init(x0, y0)
        curr = 0
        while True:
            curr += 1
            if not (curr - 1 < max_iter) or self.bailout():
                break
            self.next_iteration()
        return curr

    def next_iteration(self):
        x1, y1 = self.currX, self.currY
        self.xs, self.ys = x1 * x1, y1 * y1
        xs, ys = self.xs, self.ys
        if self.power == 2:
            y1 = 2.0 * x1 * y1 + self.yseed
            x1 = xs - ys + self.xseed
        elif self.power == 3:
            x2 = xs * x1 - 3.0 * x1 * ys + self.xseed
            y1 = 3.0 * xs * y1 - ys * y1 + self.yseed
            x1 = x2
        elif self.power == 4:
            x2 = xs * xs + ys * ys - 6.0 * xs * ys + self.xseed
            y1 = 4.0 * x1 * y1 * (xs - ys) + self.yseed
            x1 = x2
        else:
            x2 = x1 * (xs * xs - 10.0 * xs * ys + 5.0 * ys * ys)
            y2 = y1 * (ys * ys - 10.0 * xs * ys + 5.0 * xs * xs)
            for _ in range(5, self.power):
                xa = x1 * x2 - y1 * y2
                ya = x1 * y2 + x2 * y1
                x2, y2 = xa, ya
            x1 = x2 + self.xseed
            y1 = y2 + self.yseed
        self.currX, self.currY = x1, y1
        self.currIter += 1


def fract_julia_wf(p, w, q, g):                                          # FractJuliaWFFunc (position, colour)
    n = "fract_julia_wf_"
    max_iter = min(ftoi(q[n + "max_iter"]), 1000)                          # (Quillmere holds it to 1000)
    xmin, xmax, ymin, ymax = q[n + "xmin"], q[n + "xmax"], q[n + "ymin"], q[n + "ymax"]
    buddhabrot_mode = ftoi(q[n + "buddhabrot_mode"])
    power = min(max(ftoi(q[n + "power"]), 2), 16)                          # (and power to 16)
    it = JuliaIterator(power, q[n + "xseed"], q[n + "yseed"])
    direct_color = ftoi(q[n + "direct_color"])
    clip_iter_min, clip_iter_max = ftoi(q[n + "clip_iter_min"]), ftoi(q[n + "clip_iter_max"])
    max_clip_iter = min(ftoi(q[n + "max_clip_iter"]), 20)                  # (and max_clip_iter to 20)
    bb_min_iter = ftoi(q[n + "buddhabrot_min_iter"])
    scale, offsetx, offsety = q[n + "scale"], q[n + "offsetx"], q[n + "offsety"]
    color_only = limit_int(ftoi(q[n + "color_only"]), 0, 1)
    color = 0.5
    if buddhabrot_mode > 0:
        # transformBuddhabrot started afresh: an orbit chosen with a chance in proportion to the steps
        # JWildfire would draw of it, then one of those steps.
        drawn_from = max(bb_min_iter, 0)
        for i in range(int(min(250, math.floor(25000 / max(max_iter, 1))))):  # (at most 25000 steps)
            x0 = (xmax - xmin) * g.u() + xmin
            y0 = (ymax - ymin) * g.u() + ymin
            length = it.iterate(x0, y0, max_iter)                         # preBuddhaIterate
            if not it.bailout() or not length > bb_min_iter:
                continue
            if g.u() * (max_iter + 1 - drawn_from) < length - drawn_from:
                break
        else:
            return float("nan"), float("nan"), None
        steps = drawn_from + 1 + int(g.u() * (length - drawn_from))
        it.init(x0, y0)
        while it.currIter < steps:
            it.next_iteration()
        color += it.currIter / length
        color = 0.0 if color < 0 else (1.0 if color > 1.0 else color)
        return (scale * w * (it.currX + offsetx), scale * w * (it.currY + offsety), ("index", color))
    x0 = y0 = 0.0                                                         # transformIterate
    iter_count = 0
    for i in range(max_clip_iter):
        if color_only > 0:
            x0, y0 = p.x, p.y
        else:
            x0 = (xmax - xmin) * g.u() + xmin
            y0 = (ymax - ymin) * g.u() + ymin
        iter_count = it.iterate(x0, y0, max_iter)
        if (clip_iter_max < 0 and iter_count >= max_iter + clip_iter_max) or \
                (clip_iter_min > 0 and iter_count <= clip_iter_min):
            if i == max_clip_iter - 1:
                return float("nan"), float("nan"), None                   # doHide
        else:
            break
    vx = vy = 0.0
    if color_only <= 0:
        vx = scale * w * (x0 + offsetx)
        vy = scale * w * (y0 + offsety)
    colour = None
    if direct_color != 0:
        color += iter_count / max_iter
        if color > 1.0:
            color -= 1.0
        color = 0.0 if color < 0 else (1.0 if color > 1.0 else color)
        colour = ("index", color)
    return vx, vy, colour


def farblur(p, w, q, g):                                                 # FarBlurFunc, as a post row
    # pVarTP is the sum so far (the point given, z 0); the ring's four numbers are drawn afresh.
    ring = g.u() + g.u() + g.u() + g.u()
    r = w * ((p.x - q["farblur_x_origin"]) ** 2 + (p.y - q["farblur_y_origin"]) ** 2 +
             (0.0 - q["farblur_z_origin"]) ** 2) * (ring - 2.0)
    u = g.u() * M_2PI
    su, cu = math.sin(u), math.cos(u)
    v = g.u() * M_2PI
    sv = math.sin(v)
    return p.x + q["farblur_x"] * r * sv * cu, p.y + q["farblur_y"] * r * sv * su


def murl(p, w, q, g):                                                    # MurlFunc
    c = q["murl_c"]
    power = java_int(q["murl_power"])
    _c = c
    if power != 1:
        _c /= (float(power) - 1)
    _p2 = float(power) / 2.0
    _vp = w * (_c + 1)
    _a = math.atan2(p.y, p.x) * float(power)
    _r = _c * math.pow(p.x * p.x + p.y * p.y, _p2)
    _re = _r * math.cos(_a) + 1
    _im = _r * math.sin(_a)
    _rl = _vp / (_re * _re + _im * _im)
    return _rl * (p.x * _re + p.y * _im), _rl * (p.y * _re - p.x * _im)


def pre_disc3d(p, w, q, g):                                              # PreDisc3DFunc (the moved point)
    pi = q["pre_disc3d_pi"]
    r = math.sqrt(p.y * p.y + p.x * p.x + SMALL_EPSILON)
    a = pi * r
    vv = w * math.atan2(p.x, p.y) / (pi + SMALL_EPSILON)
    return vv * math.sin(a), vv * math.cos(a)


def cscq(p, w, q, g):                                                    # Fractorium CscqVariation
    eps = 2.220446049250313e-16

    def zeps(v):
        return eps if v == 0 else v
    abs_v = math.hypot(p.y, 0.0)
    ni = w / zeps(p.x * p.x + p.y * p.y + 0.0 * 0.0)
    s, c = math.sin(p.x), math.cos(p.x)
    sh, ch = math.sinh(abs_v), math.cosh(abs_v)
    d = ni * c * sh / zeps(abs_v)
    return s * ch * ni, -(d * p.y)


def position_only(fn):
    def position(p, w, q, g):
        v = fn(p, w, q, g)
        return v[0], v[1]
    return position


FRACT_JULIA_DEFAULTS = {
    "fract_julia_wf_max_iter": 100, "fract_julia_wf_xmin": -1, "fract_julia_wf_xmax": 1, "fract_julia_wf_ymin": -1.2,
    "fract_julia_wf_ymax": 1.2, "fract_julia_wf_buddhabrot_mode": 0, "fract_julia_wf_power": 2,
    "fract_julia_wf_xseed": 0.35, "fract_julia_wf_yseed": 0.09, "fract_julia_wf_direct_color": 1,
    "fract_julia_wf_scalez": 1, "fract_julia_wf_clip_iter_min": 4, "fract_julia_wf_clip_iter_max": -5,
    "fract_julia_wf_max_clip_iter": 3, "fract_julia_wf_buddhabrot_min_iter": 7, "fract_julia_wf_scale": 3.8,
    "fract_julia_wf_offsetx": 0, "fract_julia_wf_offsety": 0, "fract_julia_wf_offsetz": 0,
    "fract_julia_wf_z_fill": 0, "fract_julia_wf_z_logscale": 0, "fract_julia_wf_color_only": 0}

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
    "mandelbrot": (mandelbrot, {"mandelbrot_iter": 100, "mandelbrot_xmin": -1.6, "mandelbrot_xmax": 1.6,
                                "mandelbrot_ymin": -1.2, "mandelbrot_ymax": 1.2, "mandelbrot_invert": 0,
                                "mandelbrot_skin": 0.012, "mandelbrot_cx": 0, "mandelbrot_cy": 0,
                                "mandelbrot_max_points": -1, "mandelbrot_seed": 1234, "mandelbrot_rnd_z_range": 0}),
    "fract_julia_wf": (position_only(fract_julia_wf), FRACT_JULIA_DEFAULTS),
    "farblur": (farblur, {"farblur_x": 1, "farblur_y": 1, "farblur_z": 1, "farblur_x_origin": 0,
                          "farblur_y_origin": 0, "farblur_z_origin": 0}),
    "murl": (murl, {"murl_c": 0.1, "murl_power": 1}),
    "pre_disc3d": (pre_disc3d, {"pre_disc3d_pi": PI}),
    "cscq": (cscq, {}),
}

FRACT_JULIA_EXTRA = [
    {"fract_julia_wf_power": 3, "fract_julia_wf_clip_iter_min": 2, "fract_julia_wf_clip_iter_max": 0,
     "fract_julia_wf_xseed": -0.5, "fract_julia_wf_scale": 1.5, "fract_julia_wf_offsetx": 0.2},
    {"fract_julia_wf_power": 4, "fract_julia_wf_max_iter": 30, "fract_julia_wf_max_clip_iter": 8,
     "fract_julia_wf_direct_color": 0, "fract_julia_wf_offsety": -0.3},
    {"fract_julia_wf_power": 7.2, "fract_julia_wf_clip_iter_min": 1, "fract_julia_wf_yseed": 0.6},
    {"fract_julia_wf_color_only": 1, "fract_julia_wf_clip_iter_min": 0, "fract_julia_wf_clip_iter_max": -80},
    {"fract_julia_wf_max_clip_iter": 1, "fract_julia_wf_clip_iter_min": 1000},
    {"fract_julia_wf_buddhabrot_mode": 1, "fract_julia_wf_max_iter": 40},
    {"fract_julia_wf_buddhabrot_mode": 1, "fract_julia_wf_buddhabrot_min_iter": -3, "fract_julia_wf_power": 5,
     "fract_julia_wf_xmin": -1.5, "fract_julia_wf_xmax": 1.5},
]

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

    "mandelbrot": [{"mandelbrot_invert": 1, "mandelbrot_cx": 0.3, "mandelbrot_cy": -0.6, "mandelbrot_iter": 40},
                   {"mandelbrot_skin": 0.3, "mandelbrot_xmin": -2, "mandelbrot_xmax": 0.5, "mandelbrot_ymin": 0,
                    "mandelbrot_max_points": 7, "mandelbrot_seed": 99},
                   {"mandelbrot_skin": 1, "mandelbrot_iter": 12.6},
                   {"mandelbrot_skin": 1.5, "mandelbrot_iter": 30}],
    "fract_julia_wf": FRACT_JULIA_EXTRA,
    "farblur": [{"farblur_x": 2.5, "farblur_y": -0.4, "farblur_x_origin": 0.3, "farblur_y_origin": -1.1,
                 "farblur_z_origin": 0.7}],
    "murl": [{"murl_c": 0.45, "murl_power": 3.7}, {"murl_c": -0.8, "murl_power": -2}],
    "pre_disc3d": [{"pre_disc3d_pi": 1.3}],
}
COLOUR_VARIATIONS = {"truchet": (truchet, VARIATIONS["truchet"][1]),
                     "fract_julia_wf": (fract_julia_wf, FRACT_JULIA_DEFAULTS)}
COLOUR_EXTRA = {
    "fract_julia_wf": FRACT_JULIA_EXTRA,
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
