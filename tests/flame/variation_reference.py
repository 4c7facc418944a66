#!/usr/bin/env python3
"""Reference values for the variation table test, computed from the peers' published formulas.

Written from the sources, not from Quillmere's C++: flam3 3.1.1 variations.c (var0_linear ..
var98_mobius, precalcs xform_precalc, defaults initialize_xforms) for the first 99, JWildfire's
src/org/jwildfire/create/tina/variation/*Func.java for the rest (named in each function below), and
Fractorium's pre_ form (the variation's value added to the point) for pre_gaussian_blur. Where a
complex-number identity gives the same value, Python's cmath computes it (exp, log, sin ... coth,
mobius, cpow, escher), as a second route to the same number. flam3's coth is the conjugate of the
complex coth (its sin 2y term has the sign of tanh's): the reference follows flam3.

Random numbers: the same generator as Quillmere's VariationRandom (splitmix64 seeding xoshiro256+,
unit = top 53 bits / 2^53, bit = top bit), drawn in the order the peer's source draws them, so that
the random variations are checked value for value too.

Only the standard library (math, cmath). Run:  python3 tests/flame/variation_reference.py >
tests/flame/variation_reference.inc
"""
import cmath
import math

M64 = (1 << 64) - 1
EPS = 1e-10
PI = math.pi


class Rng:
    def __init__(self, seed):
        self.s = []
        for _ in range(4):
            seed = (seed + 0x9E3779B97F4A7C15) & M64
            z = seed
            z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M64
            z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M64
            self.s.append(z ^ (z >> 31))

    def next(self):
        s = self.s
        result = (s[0] + s[3]) & M64
        t = (s[1] << 17) & M64
        s[2] ^= s[0]
        s[3] ^= s[1]
        s[1] ^= s[2]
        s[0] ^= s[3]
        s[2] ^= t
        s[3] = ((s[3] << 45) | (s[3] >> 19)) & M64
        return result

    def u(self):
        return (self.next() >> 11) * 2.0 ** -53

    def bit(self):
        return self.next() >> 63


def ctrunc(v):
    """C's (int) conversion of a double in range: toward zero."""
    return float(math.trunc(v))


class P:
    """The precalculated quantities of flam3's apply_xform for one point."""

    def __init__(self, x, y, coefs):
        self.x, self.y = x, y
        self.sumsq = x * x + y * y
        self.sqrt = math.sqrt(self.sumsq)
        self.atan = math.atan2(x, y)
        self.atanyx = math.atan2(y, x)
        self.sina = x / self.sqrt if self.sqrt != 0 else float("nan")
        self.cosa = y / self.sqrt if self.sqrt != 0 else float("nan")
        # coefs as flam3's c[i][j]: c[0] = (a, d), c[1] = (b, e), c[2] = (c, f)
        a, b, c, d, e, f = coefs
        self.c = ((a, d), (b, e), (c, f))


# Every function returns (dx, dy), the amount flam3 adds to p0, p1. Arguments: the precalc p, the
# weight w, the parameters q (a dict by file name), the generator g.

def linear(p, w, q, g): return w * p.x, w * p.y
def sinusoidal(p, w, q, g): return w * math.sin(p.x), w * math.sin(p.y)
def spherical(p, w, q, g):
    r2 = w / (p.sumsq + EPS)
    return r2 * p.x, r2 * p.y
def swirl(p, w, q, g):
    c1, c2 = math.sin(p.sumsq), math.cos(p.sumsq)
    return w * (c1 * p.x - c2 * p.y), w * (c2 * p.x + c1 * p.y)
def horseshoe(p, w, q, g):
    r = w / (p.sqrt + EPS)
    return (p.x - p.y) * (p.x + p.y) * r, 2.0 * p.x * p.y * r
def polar(p, w, q, g): return w * p.atan / PI, w * (p.sqrt - 1.0)
def handkerchief(p, w, q, g):
    a, r = p.atan, p.sqrt
    return w * r * math.sin(a + r), w * r * math.cos(a - r)
def heart(p, w, q, g):
    a = p.sqrt * p.atan
    r = w * p.sqrt
    return r * math.sin(a), -r * math.cos(a)
def disc(p, w, q, g):
    a = p.atan / PI
    r = PI * p.sqrt
    return w * math.sin(r) * a, w * math.cos(r) * a
def spiral(p, w, q, g):
    r = p.sqrt + EPS
    r1 = w / r
    return r1 * (p.cosa + math.sin(r)), r1 * (p.sina - math.cos(r))
def hyperbolic(p, w, q, g):
    r = p.sqrt + EPS
    return w * p.sina / r, w * p.cosa * r
def diamond(p, w, q, g):
    r = p.sqrt
    return w * p.sina * math.cos(r), w * p.cosa * math.sin(r)
def ex(p, w, q, g):
    a, r = p.atan, p.sqrt
    n0, n1 = math.sin(a + r), math.cos(a - r)
    m0, m1 = n0 ** 3 * r, n1 ** 3 * r
    return w * (m0 + m1), w * (m0 - m1)
def julia(p, w, q, g):
    a = 0.5 * p.atan
    if g.bit():
        a += PI
    r = w * math.sqrt(p.sqrt)
    return r * math.cos(a), r * math.sin(a)
def bent(p, w, q, g):
    nx = p.x * 2.0 if p.x < 0 else p.x
    ny = p.y / 2.0 if p.y < 0 else p.y
    return w * nx, w * ny
def waves(p, w, q, g):
    dx2 = 1.0 / (p.c[2][0] ** 2 + EPS)
    dy2 = 1.0 / (p.c[2][1] ** 2 + EPS)
    return w * (p.x + p.c[1][0] * math.sin(p.y * dx2)), w * (p.y + p.c[1][1] * math.sin(p.x * dy2))
def fisheye(p, w, q, g):
    r = 2 * w / (p.sqrt + 1)
    return r * p.y, r * p.x
def popcorn(p, w, q, g):
    dx, dy = math.tan(3 * p.y), math.tan(3 * p.x)
    return w * (p.x + p.c[2][0] * math.sin(dx)), w * (p.y + p.c[2][1] * math.sin(dy))
def exponential(p, w, q, g):
    dx = w * math.exp(p.x - 1.0)
    dy = PI * p.y
    return dx * math.cos(dy), dx * math.sin(dy)
def power(p, w, q, g):
    r = w * p.sqrt ** p.sina
    return r * p.cosa, r * p.sina
def cosine(p, w, q, g):
    a = p.x * PI
    return w * math.cos(a) * math.cosh(p.y), -w * math.sin(a) * math.sinh(p.y)
def rings(p, w, q, g):
    dx = p.c[2][0] ** 2 + EPS
    r = w * (math.fmod(p.sqrt + dx, 2 * dx) - dx + p.sqrt * (1 - dx))
    return r * p.cosa, r * p.sina
def fan(p, w, q, g):
    dx = PI * (p.c[2][0] ** 2 + EPS)
    dy = p.c[2][1]
    dx2 = 0.5 * dx
    a = p.atan
    a += -dx2 if math.fmod(a + dy, dx) > dx2 else dx2
    r = w * p.sqrt
    return r * math.cos(a), r * math.sin(a)
def blob(p, w, q, g):
    lo, hi, wv = q["blob_low"], q["blob_high"], q["blob_waves"]
    r = p.sqrt * (lo + (hi - lo) * (0.5 + 0.5 * math.sin(wv * p.atan)))
    return w * p.sina * r, w * p.cosa * r
def pdj(p, w, q, g):
    return (w * (math.sin(q["pdj_a"] * p.y) - math.cos(q["pdj_b"] * p.x)),
            w * (math.sin(q["pdj_c"] * p.x) - math.cos(q["pdj_d"] * p.y)))
def fan2(p, w, q, g):
    dy = q["fan2_y"]
    dx = PI * (q["fan2_x"] ** 2 + EPS)
    dx2 = 0.5 * dx
    a = p.atan
    t = a + dy - dx * ctrunc((a + dy) / dx)
    a = a - dx2 if t > dx2 else a + dx2
    r = w * p.sqrt
    return r * math.sin(a), r * math.cos(a)
def rings2(p, w, q, g):
    r = p.sqrt
    dx = q["rings2_val"] ** 2 + EPS
    r += -2.0 * dx * ctrunc((r + dx) / (2.0 * dx)) + r * (1.0 - dx)
    return w * p.sina * r, w * p.cosa * r
def eyefish(p, w, q, g):
    r = (w * 2.0) / (p.sqrt + 1.0)
    return r * p.x, r * p.y
def bubble(p, w, q, g):
    r = w / (0.25 * p.sumsq + 1)
    return r * p.x, r * p.y
def cylinder(p, w, q, g): return w * math.sin(p.x), w * p.y
def perspective(p, w, q, g):
    ang = q["perspective_angle"] * PI / 2.0
    dist = q["perspective_dist"]
    t = 1.0 / (dist - p.y * math.sin(ang))
    return w * dist * p.x * t, w * dist * math.cos(ang) * p.y * t
def noise(p, w, q, g):
    tmpr = g.u() * 2 * PI
    r = w * g.u()
    return p.x * r * math.cos(tmpr), p.y * r * math.sin(tmpr)
def julian(p, w, q, g):
    pw, dist = q["julian_power"], q["julian_dist"]
    t_rnd = ctrunc(abs(pw) * g.u())
    tmpr = (p.atanyx + 2 * PI * t_rnd) / pw
    r = w * p.sumsq ** (dist / pw / 2.0)
    return r * math.cos(tmpr), r * math.sin(tmpr)
def juliascope(p, w, q, g):
    pw, dist = q["juliascope_power"], q["juliascope_dist"]
    t_rnd = int(ctrunc(abs(pw) * g.u()))
    if t_rnd % 2 == 0:
        tmpr = (2 * PI * t_rnd + p.atanyx) / pw
    else:
        tmpr = (2 * PI * t_rnd - p.atanyx) / pw
    r = w * p.sumsq ** (dist / pw / 2.0)
    return r * math.cos(tmpr), r * math.sin(tmpr)
def blur(p, w, q, g):
    tmpr = g.u() * 2 * PI
    r = w * g.u()
    return r * math.cos(tmpr), r * math.sin(tmpr)
def gaussian_blur(p, w, q, g):
    ang = g.u() * 2 * PI
    r = w * (g.u() + g.u() + g.u() + g.u() - 2.0)
    return r * math.cos(ang), r * math.sin(ang)
def radial_blur(p, w, q, g):
    spinvar = math.sin(q["radial_blur_angle"] * PI / 2.0)
    zoomvar = math.cos(q["radial_blur_angle"] * PI / 2.0)
    rndG = w * (g.u() + g.u() + g.u() + g.u() - 2.0)
    tmpa = p.atanyx + spinvar * rndG
    rz = zoomvar * rndG - 1
    return p.sqrt * math.cos(tmpa) + rz * p.x, p.sqrt * math.sin(tmpa) + rz * p.y
def pie(p, w, q, g):
    sl = ctrunc(g.u() * q["pie_slices"] + 0.5)
    a = q["pie_rotation"] + 2.0 * PI * (sl + g.u() * q["pie_thickness"]) / q["pie_slices"]
    r = w * g.u()
    return r * math.cos(a), r * math.sin(a)
def ngon(p, w, q, g):
    r_factor = p.sumsq ** (q["ngon_power"] / 2.0)
    theta = p.atanyx
    b = 2 * PI / q["ngon_sides"]
    phi = theta - b * math.floor(theta / b)
    if phi > b / 2:
        phi -= b
    amp = q["ngon_corners"] * (1.0 / (math.cos(phi) + EPS) - 1.0) + q["ngon_circle"]
    amp /= r_factor + EPS
    return w * p.x * amp, w * p.y * amp
def curl(p, w, q, g):
    # 1/(1 + c1 z + c2 z^2) applied as z / (that), in complex numbers
    z = complex(p.x, p.y)
    d = 1 + q["curl_c1"] * z + q["curl_c2"] * z * z
    v = w * z * d.conjugate() / (abs(d) ** 2)
    return v.real, v.imag
def rectangles(p, w, q, g):
    rx, ry = q["rectangles_x"], q["rectangles_y"]
    nx = p.x if rx == 0 else (2 * math.floor(p.x / rx) + 1) * rx - p.x
    ny = p.y if ry == 0 else (2 * math.floor(p.y / ry) + 1) * ry - p.y
    return w * nx, w * ny
def arch(p, w, q, g):
    ang = g.u() * w * PI
    return w * math.sin(ang), w * math.sin(ang) ** 2 / math.cos(ang)
def tangent(p, w, q, g): return w * math.sin(p.x) / math.cos(p.y), w * math.tan(p.y)
def square(p, w, q, g):
    a = w * (g.u() - 0.5)
    return a, w * (g.u() - 0.5)
def rays(p, w, q, g):
    ang = w * g.u() * PI
    r = w / (p.sumsq + EPS)
    tanr = w * math.tan(ang) * r
    return tanr * math.cos(p.x), tanr * math.sin(p.y)
def blade(p, w, q, g):
    r = g.u() * w * p.sqrt
    return w * p.x * (math.cos(r) + math.sin(r)), w * p.x * (math.cos(r) - math.sin(r))
def secant2(p, w, q, g):
    cr = math.cos(w * p.sqrt)
    icr = 1.0 / cr
    return w * p.x, w * (icr + 1) if cr < 0 else w * (icr - 1)
def twintrian(p, w, q, g):
    r = g.u() * w * p.sqrt
    sinr, cosr = math.sin(r), math.cos(r)
    try:
        diff = math.log10(sinr * sinr) + cosr
    except ValueError:
        diff = -30.0
    if diff != diff or diff > 1e10 or diff < -1e10:
        diff = -30.0
    return w * p.x * diff, w * p.x * (diff - sinr * PI)
def cross(p, w, q, g):
    s = p.x * p.x - p.y * p.y
    r = w * math.sqrt(1.0 / (s * s + EPS))
    return p.x * r, p.y * r
def disc2(p, w, q, g):
    add = q["disc2_twist"]
    timespi = q["disc2_rot"] * PI
    sinadd, cosadd = math.sin(add), math.cos(add) - 1
    if add > 2 * PI:
        k = 1 + add - 2 * PI
        cosadd *= k; sinadd *= k
    if add < -2 * PI:
        k = 1 + add + 2 * PI
        cosadd *= k; sinadd *= k
    t = timespi * (p.x + p.y)
    r = w * p.atan / PI
    return (math.sin(t) + cosadd) * r, (math.cos(t) + sinadd) * r
def super_shape(p, w, q, g):
    theta = q["super_shape_m"] / 4.0 * p.atanyx + PI / 4
    t1 = abs(math.cos(theta)) ** q["super_shape_n2"]
    t2 = abs(math.sin(theta)) ** q["super_shape_n3"]
    rnd = q["super_shape_rnd"]
    r = w * ((rnd * g.u() + (1.0 - rnd) * p.sqrt) - q["super_shape_holes"]) \
        * (t1 + t2) ** (-1.0 / q["super_shape_n1"]) / p.sqrt
    return r * p.x, r * p.y
def flower(p, w, q, g):
    r = w * (g.u() - q["flower_holes"]) * math.cos(q["flower_petals"] * p.atanyx) / p.sqrt
    return r * p.x, r * p.y
def conic(p, w, q, g):
    ct = p.x / p.sqrt
    e = q["conic_eccentricity"]
    r = w * (g.u() - q["conic_holes"]) * e / (1 + e * ct) / p.sqrt
    return r * p.x, r * p.y
def parabola(p, w, q, g):
    r = p.sqrt
    a = q["parabola_height"] * w * math.sin(r) ** 2 * g.u()
    return a, q["parabola_width"] * w * math.cos(r) * g.u()
def bent2(p, w, q, g):
    nx = p.x * q["bent2_x"] if p.x < 0 else p.x
    ny = p.y * q["bent2_y"] if p.y < 0 else p.y
    return w * nx, w * ny
def bipolar(p, w, q, g):
    t = p.sumsq + 1
    x2 = 2 * p.x
    y = 0.5 * math.atan2(2.0 * p.y, p.sumsq - 1.0) - PI / 2 * q["bipolar_shift"]
    if y > PI / 2:
        y = -PI / 2 + math.fmod(y + PI / 2, PI)
    elif y < -PI / 2:
        y = PI / 2 - math.fmod(PI / 2 - y, PI)
    return w * 0.25 * (2 / PI) * math.log((t + x2) / (t - x2)), w * (2 / PI) * y
def boarders(p, w, q, g):
    def rint(v):  # round half to even, as C's rint in the default rounding mode
        return float(round(v))
    roundX, roundY = rint(p.x), rint(p.y)
    offX, offY = p.x - roundX, p.y - roundY
    if g.u() >= 0.75:
        return w * (offX * 0.5 + roundX), w * (offY * 0.5 + roundY)
    if abs(offX) >= abs(offY):
        if offX >= 0.0:
            return w * (offX * 0.5 + roundX + 0.25), w * (offY * 0.5 + roundY + 0.25 * offY / offX)
        return w * (offX * 0.5 + roundX - 0.25), w * (offY * 0.5 + roundY - 0.25 * offY / offX)
    if offY >= 0.0:
        return w * (offX * 0.5 + roundX + offX / offY * 0.25), w * (offY * 0.5 + roundY + 0.25)
    return w * (offX * 0.5 + roundX - offX / offY * 0.25), w * (offY * 0.5 + roundY - 0.25)
def butterfly(p, w, q, g):
    wx = w * 4 / math.sqrt(3 * PI)
    y2 = p.y * 2.0
    r = wx * math.sqrt(abs(p.y * p.x) / (EPS + p.x * p.x + y2 * y2))
    return r * p.x, r * y2
def cell(p, w, q, g):
    size = q["cell_size"]
    inv = 1.0 / size
    x, y = math.floor(p.x * inv), math.floor(p.y * inv)
    dx, dy = p.x - x * size, p.y - y * size
    if y >= 0:
        y = 2 * y if x >= 0 else 2 * y
        x = 2 * x if x >= 0 else -(2 * x + 1)
    else:
        y = -(2 * y + 1)
        x = 2 * x if x >= 0 else -(2 * x + 1)
    return w * (dx + x * size), -w * (dy + y * size)
def cpow(p, w, q, g):
    # z^(c/power) times a root of unity e^(2πik/power), k = floor(power·u)
    c = complex(q["cpow_r"], q["cpow_i"]) / q["cpow_power"]
    k = math.floor(q["cpow_power"] * g.u())
    v = w * cmath.exp(c * cmath.log(complex(p.x, p.y))) * cmath.exp(1j * 2 * PI / q["cpow_power"] * k)
    return v.real, v.imag
def curve(p, w, q, g):
    xl = max(q["curve_xlength"] ** 2, 1e-20)
    yl = max(q["curve_ylength"] ** 2, 1e-20)
    return (w * (p.x + q["curve_xamp"] * math.exp(-p.y * p.y / xl)),
            w * (p.y + q["curve_yamp"] * math.exp(-p.x * p.x / yl)))
def edisc(p, w, q, g):
    tmp = p.sumsq + 1.0
    tmp2 = 2.0 * p.x
    xmax = (math.sqrt(tmp + tmp2) + math.sqrt(tmp - tmp2)) * 0.5
    a1 = math.log(xmax + math.sqrt(xmax - 1.0))
    a2 = -math.acos(p.x / xmax)
    ww = w / 11.57034632
    snv = math.sin(a1)
    if p.y > 0.0:
        snv = -snv
    return ww * math.cosh(a2) * math.cos(a1), ww * math.sinh(a2) * snv
def elliptic(p, w, q, g):
    tmp = p.sumsq + 1.0
    x2 = 2.0 * p.x
    xmax = 0.5 * (math.sqrt(tmp + x2) + math.sqrt(tmp - x2))
    a = p.x / xmax
    b = 1.0 - a * a
    ssx = xmax - 1.0
    ww = w / (PI / 2)
    b = 0.0 if b < 0 else math.sqrt(b)
    ssx = 0.0 if ssx < 0 else math.sqrt(ssx)
    yv = ww * math.log(xmax + ssx)
    return ww * math.atan2(a, b), yv if p.y > 0 else -yv
def escher(p, w, q, g):
    # z^((1 + e^(iβ))/2) on the principal branch
    c = (1 + cmath.exp(1j * q["escher_beta"])) / 2
    v = w * cmath.exp(c * cmath.log(complex(p.x, p.y)))
    return v.real, v.imag
def foci(p, w, q, g):
    expx = math.exp(p.x) * 0.5
    expnx = 0.25 / expx
    tmp = w / (expx + expnx - math.cos(p.y))
    return tmp * (expx - expnx), tmp * math.sin(p.y)
def lazysusan(p, w, q, g):
    lx, ly = q["lazysusan_x"], q["lazysusan_y"]
    x, y = p.x - lx, p.y + ly
    r = math.sqrt(x * x + y * y)
    if r < w:
        a = math.atan2(y, x) + q["lazysusan_spin"] + q["lazysusan_twist"] * (w - r)
        r = w * r
        return r * math.cos(a) + lx, r * math.sin(a) - ly
    r = w * (1.0 + q["lazysusan_space"] / r)
    return r * x + lx, r * y - ly
def loonie(p, w, q, g):
    w2 = w * w
    if p.sumsq < w2:
        r = w * math.sqrt(w2 / p.sumsq - 1.0)
        return r * p.x, r * p.y
    return w * p.x, w * p.y
def pre_blur(p, w, q, g):
    rndG = w * (g.u() + g.u() + g.u() + g.u() - 2.0)
    rndA = g.u() * 2.0 * PI
    return p.x + rndG * math.cos(rndA), p.y + rndG * math.sin(rndA)
def modulus(p, w, q, g):
    mx, my = q["modulus_x"], q["modulus_y"]
    def one(v, m):
        if v > m:
            return -m + math.fmod(v + m, 2 * m)
        if v < -m:
            return m - math.fmod(m - v, 2 * m)
        return v
    return w * one(p.x, mx), w * one(p.y, my)
def oscilloscope(p, w, q, g):
    tpf = 2 * PI * q["oscilloscope_frequency"]
    amp, damp, sep = q["oscilloscope_amplitude"], q["oscilloscope_damping"], q["oscilloscope_separation"]
    if damp == 0.0:
        t = amp * math.cos(tpf * p.x) + sep
    else:
        t = amp * math.exp(-abs(p.x) * damp) * math.cos(tpf * p.x) + sep
    return w * p.x, -w * p.y if abs(p.y) <= t else w * p.y
def polar2(p, w, q, g):
    p2v = w / PI
    return p2v * p.atan, p2v / 2.0 * math.log(p.sumsq)
def popcorn2(p, w, q, g):
    c = q["popcorn2_c"]
    return (w * (p.x + q["popcorn2_x"] * math.sin(math.tan(p.y * c))),
            w * (p.y + q["popcorn2_y"] * math.sin(math.tan(p.x * c))))
def scry(p, w, q, g):
    r = 1.0 / (p.sqrt * (p.sumsq + 1.0 / (w + EPS)))
    return p.x * r, p.y * r
def separation(p, w, q, g):
    sx2, sy2 = q["separation_x"] ** 2, q["separation_y"] ** 2
    if p.x > 0.0:
        nx = w * (math.sqrt(p.x * p.x + sx2) - p.x * q["separation_xinside"])
    else:
        nx = -w * (math.sqrt(p.x * p.x + sx2) + p.x * q["separation_xinside"])
    if p.y > 0.0:
        ny = w * (math.sqrt(p.y * p.y + sy2) - p.y * q["separation_yinside"])
    else:
        ny = -w * (math.sqrt(p.y * p.y + sy2) + p.y * q["separation_yinside"])
    return nx, ny
def split(p, w, q, g):
    ny = w * p.y if math.cos(p.x * q["split_xsize"] * PI) >= 0 else -w * p.y
    nx = w * p.x if math.cos(p.y * q["split_ysize"] * PI) >= 0 else -w * p.x
    return nx, ny
def splits(p, w, q, g):
    nx = w * (p.x + q["splits_x"]) if p.x >= 0 else w * (p.x - q["splits_x"])
    ny = w * (p.y + q["splits_y"]) if p.y >= 0 else w * (p.y - q["splits_y"])
    return nx, ny
def stripes(p, w, q, g):
    roundx = math.floor(p.x + 0.5)
    offsetx = p.x - roundx
    return (w * (offsetx * (1.0 - q["stripes_space"]) + roundx),
            w * (p.y + offsetx * offsetx * q["stripes_warp"]))
def wedge(p, w, q, g):
    r = p.sqrt
    a = p.atanyx + q["wedge_swirl"] * r
    c = math.floor((q["wedge_count"] * a + PI) / PI * 0.5)
    comp_fac = 1 - q["wedge_angle"] * q["wedge_count"] / PI * 0.5
    a = a * comp_fac + c * q["wedge_angle"]
    r = w * (r + q["wedge_hole"])
    return r * math.cos(a), r * math.sin(a)
def wedge_julia(p, w, q, g):
    pw = q["wedge_julia_power"]
    cf = 1.0 - q["wedge_julia_angle"] * q["wedge_julia_count"] / PI * 0.5
    cn = q["wedge_julia_dist"] / pw / 2.0
    r = w * p.sumsq ** cn
    t_rnd = ctrunc(abs(pw) * g.u())
    a = (p.atanyx + 2 * PI * t_rnd) / pw
    c = math.floor((q["wedge_julia_count"] * a + PI) / PI * 0.5)
    a = a * cf + c * q["wedge_julia_angle"]
    return r * math.cos(a), r * math.sin(a)
def wedge_sph(p, w, q, g):
    r = 1.0 / (p.sqrt + EPS)
    a = p.atanyx + q["wedge_sph_swirl"] * r
    c = math.floor((q["wedge_sph_count"] * a + PI) / PI * 0.5)
    comp_fac = 1 - q["wedge_sph_angle"] * q["wedge_sph_count"] / PI * 0.5
    a = a * comp_fac + c * q["wedge_sph_angle"]
    r = w * (r + q["wedge_sph_hole"])
    return r * math.cos(a), r * math.sin(a)
def whorl(p, w, q, g):
    r = p.sqrt
    if r < w:
        a = p.atanyx + q["whorl_inside"] / (w - r)
    else:
        a = p.atanyx + q["whorl_outside"] / (w - r)
    return w * r * math.cos(a), w * r * math.sin(a)
def waves2(p, w, q, g):
    return (w * (p.x + q["waves2_scalex"] * math.sin(p.y * q["waves2_freqx"])),
            w * (p.y + q["waves2_scaley"] * math.sin(p.x * q["waves2_freqy"])))


def complex_fn(fn):
    def f(p, w, q, g):
        v = w * fn(complex(p.x, p.y))
        return v.real, v.imag
    return f


def auger(p, w, q, g):
    s = math.sin(q["auger_freq"] * p.x)
    t = math.sin(q["auger_freq"] * p.y)
    dy = p.y + q["auger_weight"] * (q["auger_scale"] * s / 2.0 + abs(p.y) * s)
    dx = p.x + q["auger_weight"] * (q["auger_scale"] * t / 2.0 + abs(p.x) * t)
    return w * (p.x + q["auger_sym"] * (dx - p.x)), w * dy
def flux(p, w, q, g):
    xpw, xmw = p.x + w, p.x - w
    avgr = w * (2 + q["flux_spread"]) * math.sqrt(math.sqrt(p.y ** 2 + xpw ** 2) / math.sqrt(p.y ** 2 + xmw ** 2))
    avga = (math.atan2(p.y, xmw) - math.atan2(p.y, xpw)) * 0.5
    return avgr * math.cos(avga), avgr * math.sin(avga)
def mobius(p, w, q, g):
    z = complex(p.x, p.y)
    A = complex(q["mobius_re_a"], q["mobius_im_a"])
    B = complex(q["mobius_re_b"], q["mobius_im_b"])
    C = complex(q["mobius_re_c"], q["mobius_im_c"])
    D = complex(q["mobius_re_d"], q["mobius_im_d"])
    v = w * (A * z + B) / (C * z + D)
    return v.real, v.imag


# JWildfire, 2D sense (z = 0 in, z dropped).
def linear3D(p, w, q, g): return w * p.x, w * p.y                      # Linear3DFunc
def flatten(p, w, q, g): return 0.0, 0.0                                 # FlattenFunc: z = 0 only
def pre_gaussian_blur(p, w, q, g):                                       # Fractorium pre_ form of gaussian_blur
    dx, dy = gaussian_blur(p, w, q, g)
    return p.x + dx, p.y + dy
def julia3D(p, w, q, g):                                                 # Julia3DFunc.transformFunction, z = 0
    power = math.trunc(q["julia3D_power"])
    absPower = abs(power)
    cPower = (1.0 / power - 1.0) * 0.5
    r = w * p.sumsq ** cPower
    r2 = r * math.sqrt(p.sumsq)
    rnd = math.trunc(g.u() * absPower)
    angle = (math.atan2(p.y, p.x) + 2 * PI * rnd) / power
    return r2 * math.cos(angle), r2 * math.sin(angle)
def julian2(p, w, q, g):                                                 # JuliaN2Func
    power = math.trunc(q["julian2_power"])
    if power == 0:
        return 0.0, 0.0
    x = q["julian2_a"] * p.x + q["julian2_b"] * p.y + q["julian2_e"]
    y = q["julian2_c"] * p.x + q["julian2_d"] * p.y + q["julian2_f"]
    k = math.floor(g.u() * abs(power))  # random(MAX) % |power|: uniform over the roots
    angle = (math.atan2(y, x) + 2 * PI * k) / power
    r = w * (x * x + y * y) ** (q["julian2_dist"] / power * 0.5)
    return r * math.cos(angle), r * math.sin(angle)
def juliaq(p, w, q, g):                                                  # JuliaQFunc
    power, divisor = math.trunc(q["juliaq_power"]), math.trunc(q["juliaq_divisor"])
    k = math.floor(g.u() * abs(power))
    a = math.atan2(p.y, p.x) * divisor / power + k * (2 * PI / power)
    r = w * p.sumsq ** (0.5 * divisor / power)
    return r * math.cos(a), r * math.sin(a)
def spherical3D(p, w, q, g):                                             # Spherical3DFunc
    r = w / (p.sumsq + 1e-300)
    return p.x * r, p.y * r
def sinusoidal3d(p, w, q, g): return w * math.sin(p.x), w * math.sin(p.y)  # Sinusoidal3DFunc
def hemisphere(p, w, q, g):                                              # HemisphereFunc
    r = w / math.sqrt(p.sumsq + 1)
    return p.x * r, p.y * r
def shredrad(p, w, q, g):                                                # ShredradFunc
    sa = 2 * PI / q["shredrad_n"]
    sw = q["shredrad_width"]
    xang = (p.atanyx + 3 * PI + sa / 2) / sa
    zang = ((xang - math.trunc(xang)) * sw + math.trunc(xang)) * sa - PI - sa / 2 * sw
    return w * p.sqrt * math.cos(zang), w * p.sqrt * math.sin(zang)
def trade(p, w, q, g):                                                   # TradeFunc
    r1, d1, r2, d2 = q["trade_r1"], q["trade_d1"], q["trade_r2"], q["trade_d2"]
    c1, c2 = r1 + d1, r2 + d2
    if p.x > 0.0:
        r = math.sqrt((c1 - p.x) ** 2 + p.y ** 2)
        if r <= r1:
            r *= r2 / r1
            a = math.atan2(p.y, c1 - p.x)
            return w * (r * math.cos(a) - c2), w * r * math.sin(a)
        return w * p.x, w * p.y
    r = math.sqrt((-c2 - p.x) ** 2 + p.y ** 2)
    if r <= r2:
        r *= r1 / r2
        a = math.atan2(p.y, -c2 - p.x)
        return w * (r * math.cos(a) + c1), w * r * math.sin(a)
    return w * p.x, w * p.y
def unpolar(p, w, q, g):                                                 # UnpolarFunc
    vvar_2 = w / PI * 0.5
    r = math.exp(p.y)
    return vvar_2 * r * math.sin(p.x), vvar_2 * r * math.cos(p.x)
def waffle(p, w, q, g):                                                  # WaffleFunc, random(n) = (int)(u·n)
    slices = math.trunc(q["waffle_slices"])
    xt, yt = q["waffle_xthickness"], q["waffle_ythickness"]
    ri = lambda n: math.trunc(g.u() * n)
    case = ri(5)
    if case == 0:
        a = (ri(slices) + g.u() * xt) / slices
        r = (ri(slices) + g.u() * yt) / slices
    elif case == 1:
        a = (ri(slices) + g.u()) / slices
        r = (ri(slices) + yt) / slices
    elif case == 2:
        a = (ri(slices) + xt) / slices
        r = (ri(slices) + g.u()) / slices
    elif case == 3:
        a = g.u()
        r = (ri(slices) + yt + g.u() * (1 - yt)) / slices
    else:
        a = (ri(slices) + xt + g.u() * (1 - xt)) / slices
        r = g.u()
    vcosr = w * math.cos(q["waffle_rotation"])
    vsinr = w * math.sin(q["waffle_rotation"])
    return vcosr * a + vsinr * r, -vsinr * a + vcosr * r
def xheart(p, w, q, g):                                                  # XHeartFunc
    ang = PI / 4 + 0.5 * PI / 4 * q["xheart_angle"]
    sina, cosa = math.sin(ang), math.cos(ang)
    rat = 6 + 2 * q["xheart_ratio"]
    r2_4 = p.sumsq + 4
    bx, by = 4 / r2_4, rat / r2_4
    x = cosa * (bx * p.x) - sina * (by * p.y)
    y = sina * (bx * p.x) + cosa * (by * p.y)
    return (w * x, w * y) if x > 0 else (w * x, -w * y)
def eclipse(p, w, q, g):                                                 # EclipseFunc
    if abs(p.y) <= w:
        c_2 = math.sqrt(w * w - p.y * p.y)
        if abs(p.x) <= c_2:
            x = p.x + q["eclipse_shift"] * w
            nx = -w * p.x if abs(x) >= c_2 else w * x
        else:
            nx = w * p.x
        return nx, w * p.y
    return w * p.x, w * p.y
def _square_to_circle(x, y):
    absx, absy = abs(x), abs(y)
    if absx >= absy:
        perimeter = absx + y if x >= absy else 5.0 * absx - y
        side = absx
    else:
        perimeter = 3.0 * absy - x if y >= absx else 7.0 * absy + x
        side = absy
    return perimeter, side
def circlize(p, w, q, g):                                                # CirclizeFunc
    perimeter, side = _square_to_circle(p.x, p.y)
    r = w / (PI / 4) * side + q["circlize_hole"]
    a = PI / 4 * perimeter / side - PI / 4
    return r * math.cos(a), r * math.sin(a)
def collideoscope(p, w, q, g):                                           # CollideoscopeFunc
    num = math.trunc(q["collideoscope_num"])
    kn_pi, pi_kn = num / PI, PI / num
    ka_kn = PI * q["collideoscope_a"] / num
    a = math.atan2(p.y, p.x)
    r = w * math.sqrt(p.x ** 2 + p.y ** 2)
    if a >= 0.0:
        alt = int(a * kn_pi)
        if alt % 2 == 0:
            a = alt * pi_kn + math.fmod(ka_kn + a, pi_kn)
        else:
            a = alt * pi_kn + math.fmod(-ka_kn + a, pi_kn)
    else:
        alt = int(-a * kn_pi)
        if alt % 2 != 0:
            a = -(alt * pi_kn + math.fmod(-ka_kn - a, pi_kn))
        else:
            a = -(alt * pi_kn + math.fmod(ka_kn - a, pi_kn))
    return r * math.cos(a), r * math.sin(a)
def blur_circle(p, w, q, g):                                             # BlurCircleFunc
    x = 2.0 * g.u() - 1.0
    y = 2.0 * g.u() - 1.0
    perimeter, side = _square_to_circle(x, y)
    r = w * side
    a = PI / 4 * perimeter / side - PI / 4
    return r * math.cos(a), r * math.sin(a)
def blur_zoom(p, w, q, g):                                               # BlurZoomFunc
    z = 1.0 + q["blur_zoom_length"] * g.u()
    bx, by = q["blur_zoom_x"], q["blur_zoom_y"]
    return w * ((p.x - bx) * z + bx), w * ((p.y + by) * z - by)
def blur_pixelize(p, w, q, g):                                           # BlurPixelizeFunc
    inv = 1.0 / q["blur_pixelize_size"]
    v = w * q["blur_pixelize_size"]
    x, y = math.floor(p.x * inv), math.floor(p.y * inv)
    s = q["blur_pixelize_scale"]
    nx = v * (x + s * (g.u() - 0.5) + 0.5)
    return nx, v * (y + s * (g.u() - 0.5) + 0.5)
def crop(p, w, q, g):                                                    # CropFunc
    xmin, xmax = min(q["crop_left"], q["crop_right"]), max(q["crop_left"], q["crop_right"])
    ymin, ymax = min(q["crop_top"], q["crop_bottom"]), max(q["crop_top"], q["crop_bottom"])
    cw = (xmax - xmin) * 0.5 * q["crop_scatter_area"]
    ch = (ymax - ymin) * 0.5 * q["crop_scatter_area"]
    x, y = p.x, p.y
    if (x < xmin or x > xmax or y < ymin or y > ymax) and math.trunc(q["crop_zero"]) != 0:
        return 0.0, 0.0
    if x < xmin:
        x = xmin + g.u() * cw
    elif x > xmax:
        x = xmax - g.u() * cw
    if y < ymin:
        y = ymin + g.u() * ch
    elif y > ymax:
        y = ymax - g.u() * ch
    return w * x, w * y
def blur3D(p, w, q, g):                                                  # Blur3DFunc, fresh bell draws
    angle = g.u() * 2 * PI
    r = w * (g.u() + g.u() + g.u() + g.u() - 2)
    angle2 = g.u() * PI
    return r * math.sin(angle2) * math.cos(angle), r * math.sin(angle2) * math.sin(angle)
def curl3D(p, w, q, g):                                                  # Curl3DFunc, z = 0
    cx, cy, cz = q["curl3D_cx"], q["curl3D_cy"], q["curl3D_cz"]
    r2 = p.x ** 2 + p.y ** 2
    r = w / (r2 * (cx * cx + cy * cy + cz * cz) + 2 * cx * p.x - 2 * cy * p.y + 1)
    return r * (p.x + cx * r2), r * (p.y - cy * r2)
def z_only(p, w, q, g): return 0.0, 0.0                                  # ZBlur/ZCone/ZTranslate/ZScale: z only


# JWildfire's blurs and shapes. Whole-number parameters go through JWildfire's Tools.FTOI (round half
# away from zero); parameters its setParameter clamps are clamped.
def ftoi(v):
    return float(math.floor(v + 0.5)) if v > 0 else (float(math.ceil(v - 0.5)) if v < 0 else 0.0)
def sineblur(p, w, q, g):                                                # SineBlurFunc
    power = max(q["sineblur_power"], 0.0)
    ang = g.u() * 2 * PI
    u = g.u()
    if power == 1.0:
        r = w * math.acos(u * 2.0 - 1.0) / PI
    else:
        r = w * math.acos(math.exp(math.log(u) * power) * 2.0 - 1.0) / PI
    return r * math.cos(ang), r * math.sin(ang)
def blur_linear(p, w, q, g):                                             # BlurLinearFunc
    angle = min(max(q["blur_linear_angle"], 0.0), 2 * PI)
    r = q["blur_linear_length"] * g.u()
    return w * (p.x + r * math.cos(angle)), w * (p.y + r * math.sin(angle))
def starblur(p, w, q, g):                                                # StarBlurFunc (init + transform)
    power, rng = ftoi(q["starblur_power"]), q["starblur_range"]
    alpha = PI / power
    length = math.sqrt(1.0 + rng * rng - 2.0 * rng * math.cos(alpha))
    alpha = math.asin(math.sin(alpha) * rng / length)
    f = g.u() * power * 2.0
    angle = float(math.trunc(f))
    f = f - angle
    x = f * length
    z = math.sqrt(1 + x * x - 2 * x * math.cos(alpha))
    k = int(angle)
    half = int(k / 2)  # Java's int division: toward zero
    if math.fmod(k, 2) == 0:  # Java's %: the sign of the dividend
        angle = 2 * PI / power * half + math.asin(math.sin(alpha) * x / z)
    else:
        angle = 2 * PI / power * half - math.asin(math.sin(alpha) * x / z)
    z = z * math.sqrt(g.u())
    ang = angle - PI / 2
    return w * z * math.cos(ang), w * z * math.sin(ang)
def exblur(p, w, q, g):                                                  # ExBlurFunc, z = 0, fresh bell first
    bell = g.u() + g.u() + g.u() + g.u() - 2.0
    ox, oy, oz = p.x - q["exblur_x_origin"], p.y + q["exblur_y_origin"], 0.0 - q["exblur_z_origin"]
    n = ox * ox + oy * oy + oz * oz
    rr = w * n ** q["exblur_dist"] * bell
    theta = math.atan2(oy, ox)
    phi = math.acos(oz / math.sqrt(n))
    t1 = g.u() * 2 * PI
    t2 = g.u() * 2 * PI
    rsrv = q["exblur_r"] * math.sin(t2)
    return (rr * (math.sin(phi) * math.cos(theta) + rsrv * math.cos(t1)),
            rr * (math.sin(phi) * math.sin(theta) + rsrv * math.sin(t1)))
def spirograph(p, w, q, g):                                              # SpirographFunc
    a, b, d = q["spirograph_a"], q["spirograph_b"], q["spirograph_d"]
    t = (q["spirograph_tmax"] - q["spirograph_tmin"]) * g.u() + q["spirograph_tmin"]
    y = (q["spirograph_ymax"] - q["spirograph_ymin"]) * g.u() + q["spirograph_ymin"]
    x1 = (a + b) * math.cos(t) - q["spirograph_c1"] * math.cos((a + b) / b * t)
    y1 = (a + b) * math.sin(t) - q["spirograph_c2"] * math.sin((a + b) / b * t)
    return w * (x1 + d * math.cos(t) + y), w * (y1 + d * math.sin(t) + y)
def fdisc(p, w, q, g):                                                   # FDiscFunc
    af = 2 * PI / (p.sqrt + q["fdisc_ashift"])
    r = (math.atan2(p.y, p.x) / PI + q["fdisc_rshift"]) * 0.5
    xf, yf = math.cos(af + q["fdisc_xshift"]), math.sin(af + q["fdisc_yshift"])
    pr = w * r
    prx, pry = pr * xf, pr * yf
    t1, t2, t3, t4 = q["fdisc_term1"], q["fdisc_term2"], q["fdisc_term3"], q["fdisc_term4"]
    return (t1 * prx + t2 * p.x * prx + t3 * p.x * pr + t4 * p.x,
            t1 * pry + t2 * p.y * pry + t3 * p.y * pr + t4 * p.y)
def epispiral(p, w, q, g):                                               # EpispiralFunc, EPSILON 1e-8
    theta = math.atan2(p.y, p.x)
    t = -q["epispiral_holes"]
    d = math.cos(q["epispiral_n"] * theta)
    if d == 0:
        return 0.0, 0.0
    if abs(q["epispiral_thickness"]) > 1e-8:
        t += (g.u() * q["epispiral_thickness"]) * (1.0 / d)
    else:
        t += 1.0 / d
    return w * t * math.cos(theta), w * t * math.sin(theta)
def glynnia(p, w, q, g):                                                 # GlynniaFunc
    vvar2 = w * math.sqrt(2.0) / 2.0
    r = math.sqrt(p.x * p.x + p.y * p.y)
    if r >= 1.0:
        if g.u() > 0.5:
            d = math.sqrt(r + p.x)
            return vvar2 * d, -vvar2 / d * p.y
        d = r + p.x
        r = w / math.sqrt(r * (p.y * p.y + d * d))
        return r * d, r * p.y
    if g.u() > 0.5:
        d = math.sqrt(r + p.x)
        return -vvar2 * d, -vvar2 / d * p.y
    d = r + p.x
    r = w / math.sqrt(r * (p.y * p.y + d * d))
    return -r * d, r * p.y
def wdisc(p, w, q, g):                                                   # WDiscFunc
    a = PI / (math.sqrt(p.x * p.x + p.y * p.y) + 1.0)
    r = math.atan2(p.y, p.x) / PI
    if r > 0.0:
        a = PI - a
    return w * r * math.cos(a), w * r * math.sin(a)
def twoface(p, w, q, g):                                                 # TwoFaceFunc
    r = w / (p.x * p.x + p.y * p.y) if p.x > 0.0 else w
    return r * p.x, r * p.y
def shredlin(p, w, q, g):                                                # ShredlinFunc
    sxd, syd = q["shredlin_xdistance"], q["shredlin_ydistance"]
    sxw = min(max(q["shredlin_xwidth"], -1.0), 1.0)
    syw = min(max(q["shredlin_ywidth"], -1.0), 1.0)
    xpos = 1 if p.x < 0 else 0
    ypos = 1 if p.y < 0 else 0
    xrng, yrng = p.x / sxd, p.y / syd
    return (w * sxd * ((xrng - int(xrng)) * sxw + int(xrng) + (0.5 - xpos) * (1 - sxw)),
            w * syd * ((yrng - int(yrng)) * syw + int(yrng) + (0.5 - ypos) * (1 - syw)))
def npolar(p, w, q, g):                                                  # NPolarFunc (init + transform)
    parity, n = ftoi(q["npolar_parity"]), ftoi(q["npolar_n"])
    nnz = 1.0 if n == 0 else n
    vvar = w / PI
    vvar_2 = vvar * 0.5
    absn = abs(nnz)
    cn = 1.0 / nnz / 2.0
    isodd = abs(int(parity)) % 2
    x = p.x if isodd else vvar * math.atan2(p.x, p.y)
    y = p.y if isodd else vvar_2 * math.log(p.x * p.x + p.y * p.y)
    k = math.trunc(g.u() * absn)  # random(MAX_VALUE) % absn: a uniform whole number below absn
    angle = (math.atan2(y, x) + 2 * PI * k) / nnz
    r = w * (x * x + y * y) ** cn * (1.0 if isodd == 0 else parity)
    sina, cosa = math.sin(angle) * r, math.cos(angle) * r
    if isodd:
        return cosa, sina
    return vvar_2 * math.log(cosa * cosa + sina * sina), vvar * math.atan2(cosa, sina)


# SynthFunc: synth_value, bezier_quad_map, interpolate, synthsincos and transform, transcribed.
SYNTH_EPS = 1e-300  # SMALL_EPSILON
def _synth_value(q, theta):
    a, mix = q["synth_a"], q["synth_mix"]
    tf = a
    x = 0.0
    for l in "bcdef":
        amp = q["synth_" + l]
        if amp == 0.0:
            continue
        typ, layer = ftoi(q["synth_%s_type" % l]), ftoi(q["synth_%s_layer" % l])
        frq, skew = q["synth_%s_frq" % l], q["synth_%s_skew" % l]
        z = q["synth_%s_phs" % l] + theta * frq
        y = z / (2 * PI)
        y -= math.floor(y)
        if skew != 0.0:
            z = 0.5 + 0.5 * skew
            if y > z:
                y = 0.5 + 0.5 * (y - z) / (1.0 - z + SYNTH_EPS)
            else:
                y = 0.5 - 0.5 * (z - y) / (z + SYNTH_EPS)
        if typ == 0: x = math.sin(y * 2 * PI)
        elif typ == 1: x = math.cos(y * 2 * PI)
        elif typ == 2: x = 1.0 if y > 0.5 else -1.0
        elif typ == 3: x = 1.0 - 2.0 * y
        elif typ == 4: x = 3.0 - 4.0 * y if y > 0.5 else 2.0 * y - 1.0
        elif typ == 5: x = 8.0 * (y - 0.5) * (y - 0.5) - 1.0
        elif typ == 6: x = 2.0 * math.sqrt(y) - 1.0
        elif typ == 7:
            y = (y - 0.5) * (2.0 * PI / frq)
            x = 1.0 / (math.cos(y) + SYNTH_EPS) - 1.0
        elif typ == 8:
            y = (y - 0.5) * (2.0 * PI / frq)
            z = math.cos(y)
            x = z / (1.0 + SYNTH_EPS - z)
        if layer == 0: tf += amp * x
        elif layer == 1: tf *= (1.0 + amp * x)
        elif layer == 2:
            z = a + amp * x
            tf = tf if tf > z else z
        elif layer == 3:
            z = a + amp * x
            tf = tf if tf < z else z
    return tf * mix + (1.0 - mix)
def _bezier_quad_map(x, m):
    a = 1.0
    if m < 0.0:
        m, a = -m, -1.0
    if x < 0.0:
        x, a = -x, -a
    iM = 1.0 / m if m > 1.0e-10 else 1e10
    L = (2.0 - m) if (2.0 - m) > 2.0 * m else 2.0 * m
    if x > L or m == 1.0:
        return a * x
    if m < 1.0 and x <= 1.0:
        t = x
        if (m - 0.5) * (m - 0.5) > 1e-10:
            t = (-1.0 * m + math.sqrt(m * m + (1.0 - 2.0 * m) * x)) / (1.0 - 2.0 * m)
        return a * (x + (m - 1.0) * t * t)
    if 1.0 < m and x <= 1.0:
        t = x
        if (m - 2.0) * (m - 2.0) > 1e-10:
            t = (-1.0 * iM + math.sqrt(iM * iM + (1.0 - 2.0 * iM) * x)) / (1 - 2 * iM)
        return a * (x + (m - 1.0) * t * t)
    if m < 1.0:
        t = math.sqrt((x - 1.0) / (L - 1.0))
        return a * (x + (m - 1.0) * t * t + 2 * (1.0 - m) * t + (m - 1.0))
    t = (1.0 - m) + math.sqrt((m - 1.0) * (m - 1.0) + (x - 1.0))
    return a * (x + (m - 1.0) * t * t - 2.0 * (m - 1.0) * t + (m - 1.0))
def _interpolate(x, m, smooth):
    return _bezier_quad_map(x, m) if smooth == 1 else x * m
def _synthsincos(q, theta, smooth):
    s, c = math.sin(theta), math.cos(theta)
    if smooth == 0:
        s, c = s * _synth_value(q, theta), c * _synth_value(q, theta + PI / 2.0)
    elif smooth == 1:
        mix = q["synth_mix"]
        s = (1.0 - mix) * s + (_synth_value(q, theta) - 1.0)
        c = (1.0 - mix) * c + (_synth_value(q, theta + PI / 2.0) - 1.0)
    return s, c
def synth(p, w, q, g):                                                   # SynthFunc
    mode, power, smooth = ftoi(q["synth_mode"]), q["synth_power"], ftoi(q["synth_smooth"])
    sv = lambda t: _synth_value(q, t)
    Vx, Vy = p.x, p.y
    if mode in (5, 0, 1, 19):  # raw circle, spherical, bubble, spherical2
        theta = math.atan2(Vx, Vy)
        if mode == 5: radius = math.sqrt(Vx * Vx + Vy * Vy)
        elif mode == 0: radius = (Vx * Vx + Vy * Vy + SYNTH_EPS) ** ((power + 1.0) / 2.0)
        elif mode == 1: radius = math.sqrt(Vx * Vx + Vy * Vy) / ((Vx * Vx + Vy * Vy) / 4 + 1)
        else: radius = math.sqrt(Vx * Vx + Vy * Vy)
        radius = _interpolate(radius, sv(theta), smooth)
        if mode == 19: radius = radius ** power
        return w * radius * math.sin(theta), w * radius * math.cos(theta)
    if mode == 7: return w * Vx, w * _interpolate(Vy, sv(Vx), smooth)
    if mode == 6: return w * _interpolate(Vx, sv(Vy), smooth), w * Vy
    if mode == 8: return w * _interpolate(Vx, sv(Vy), smooth), w * _interpolate(Vy, sv(Vx), smooth)
    if mode == 2:
        radius = (g.u() + g.u() + 0.002 * g.u()) / 2.002
        theta = 2.0 * PI * g.u() - PI
        Vx, Vy = radius * math.sin(theta), radius * math.cos(theta)
        radius = (radius * radius + SYNTH_EPS) ** (power / 2.0)
        radius = w * _interpolate(radius, sv(theta), smooth)
        return Vx * radius, Vy * radius
    if mode == 3:
        radius = 0.5 * (g.u() + g.u())
        theta = 2 * PI * g.u() - PI
        radius = (radius * radius + SYNTH_EPS) ** (-power / 2.0)
        radius = _interpolate(radius, sv(theta), smooth)
        return w * radius * math.sin(theta), w * radius * math.cos(theta)
    if mode == 12:
        radius = 1.0 + 0.1 * (g.u() + g.u() - 1.0) * power
        theta = 2 * PI * g.u() - PI
        radius = _interpolate(radius, sv(theta), smooth)
        return w * radius * math.sin(theta), w * radius * math.cos(theta)
    if mode == 13:
        theta = 2 * PI * g.u() - PI
        radius = (g.u() + SYNTH_EPS) ** power
        radius = sv(theta) + 0.1 * radius
        return w * radius * math.sin(theta), w * radius * math.cos(theta)
    if mode == 14:
        radius = (Vx * Vx + Vy * Vy + SYNTH_EPS) ** (power / 2.0)
        theta = math.atan2(Vx, Vy) - 1.0 + sv(radius)
        return w * radius * math.sin(theta), w * radius * math.cos(theta)
    if mode == 15:
        radius = (Vx * Vx + Vy * Vy + SYNTH_EPS) ** (power / 2.0)
        theta = math.atan2(Vx, Vy)
        mu = sv(radius) - 1.0
        return w * (Vx + mu * math.cos(theta)), w * (Vy - mu * math.sin(theta))
    if mode == 16:
        radius = (Vx * Vx + Vy * Vy + SYNTH_EPS) ** (power / 2.0)
        theta = math.atan2(Vx, Vy) - 1.0 + sv(radius)
        radius = math.sqrt(Vx * Vx + Vy * Vy)
        return w * radius * math.sin(theta), w * radius * math.cos(theta)
    if mode == 4:
        Vy = 1.0 + 0.1 * (g.u() + g.u() - 1.0) * power
        theta = 2.0 * math.asin((g.u() - 0.5) * 2.0)
        Vy = _interpolate(Vy, sv(theta), smooth)
        return w * (theta / PI), w * (Vy - 1.0)
    if mode == 9: return w * (Vx + sv(Vy) - 1.0), w * Vy
    if mode == 10: return w * Vx, w * (Vy + sv(Vx) - 1.0)
    if mode == 11: return w * (Vx + sv(Vy) - 1.0), w * (Vy + sv(Vx) - 1.0)
    if mode == 1001:
        mix = q["synth_mix"]
        return w * (sv(Vx) - 1.0 + (1.0 - mix) * math.sin(Vx)), w * (sv(Vy) - 1.0 + (1.0 - mix) * math.sin(Vy))
    if mode == 1002:
        radius = (Vx * Vx + Vy * Vy + SYNTH_EPS) ** (power / 2.0)
        s, c = _synthsincos(q, radius, smooth)
        return w * (s * Vx - c * Vy), w * (c * Vx + s * Vy)
    if mode == 1003:
        radius = (Vx * Vx + Vy * Vy + SYNTH_EPS) ** (power / 2.0)
        s, c = _synthsincos(q, math.atan2(Vx, Vy), smooth)
        return w * s / radius, w * c * radius
    if mode == 1004:
        radius = (Vx * Vx + Vy * Vy + SYNTH_EPS) ** (power / 4.0)
        theta = math.atan2(Vx, Vy) / 2.0
        if g.u() < 0.5:
            theta += PI
        s, c = _synthsincos(q, theta, smooth)
        return w * radius * c, w * radius * s
    if mode == 1005:
        theta = math.atan2(Vx, Vy) / PI
        radius = PI * (Vx * Vx + Vy * Vy + SYNTH_EPS) ** (power / 2.0)
        s, c = _synthsincos(q, radius, smooth)
        return w * s * theta, w * c * theta
    if mode == 1006:
        radius = math.sqrt(Vx * Vx + Vy * Vy)
        theta = math.atan2(Vx, Vy)
        mu = power * power + SYNTH_EPS
        radius += -2.0 * mu * int((radius + mu) / (2.0 * mu)) + radius * (1.0 - mu)
        s, c = _synthsincos(q, theta, smooth)
        return w * s * radius, w * c * radius
    if mode == 1007:
        radius = (Vx * Vx + Vy * Vy + SYNTH_EPS) ** (power / 2.0)
        s, c = _synthsincos(q, Vx, smooth)
        return w * radius * s, w * radius * Vy
    if mode == 17:
        mu = sv(Vx) - 1.0
        return w * Vx, w * (2.0 * mu - Vy)
    if mode == 18:
        mu, radius = sv(Vx) - 1.0, sv(Vy) - 1.0
        return w * (2.0 * radius - Vx), w * (2.0 * mu - Vy)
    return 0.0, 0.0


# Brad Stefanov's _bs complex functions (Sin2_BSFunc ... Coth2_BSFunc), transcribed; a zero
# denominator returns without adding (cot2_bs has no such test: Python's ZeroDivisionError skips it).
def _bs(name):
    def f(p, w, q, g):
        x1, x2, y1, y2 = (q[name + "_" + k] for k in ("x1", "x2", "y1", "y2"))
        x, y = p.x, p.y
        if name == "sin2_bs":
            return w * math.sin(x * x1) * math.cosh(y * y2), w * math.cos(x * x2) * math.sinh(y * y1)
        if name == "cos2_bs":
            return w * math.cos(x * x2) * math.cosh(y * y2), -w * math.sin(x * x1) * math.sinh(y * y1)
        if name == "tan2_bs":
            d = math.cos(x2 * x) + math.cosh(y2 * y)
            if d == 0: return 0.0, 0.0
            return w * (1.0 / d) * math.sin(x1 * x), w * (1.0 / d) * math.sinh(y1 * y)
        if name == "sec2_bs":
            d = math.cos(2.0 * x) + math.cosh(2.0 * y)
            if d == 0: return 0.0, 0.0
            return (w * (2.0 / d) * math.cos(x * x2) * math.cosh(y * y2),
                    w * (2.0 / d) * math.sin(x * x1) * math.sinh(y * y1))
        if name == "csc2_bs":
            d = math.cosh(2.0 * y) - math.cos(2.0 * x)
            if d == 0: return 0.0, 0.0
            return (w * (2.0 / d) * math.sin(x * x1) * math.cosh(y * y2),
                    -w * (2.0 / d) * math.cos(x * x2) * math.sinh(y * y1))
        if name == "cot2_bs":
            den = 1.0 / (math.cosh(y2 * y) - math.cos(x2 * x))
            return w * den * math.sin(x1 * x), w * den * -1 * math.sinh(y1 * y)
        if name == "sinh2_bs":
            return w * math.sinh(x * x1) * math.cos(y * y2), w * math.cosh(x * x2) * math.sin(y * y1)
        if name == "cosh2_bs":
            return w * math.cosh(x * x2) * math.cos(y * y2), w * math.sinh(x * x1) * math.sin(y * y1)
        if name == "tanh2_bs":
            d = math.cos(y2 * y) + math.cosh(x2 * x)
            if d == 0: return 0.0, 0.0
            return w * (1.0 / d) * math.sinh(x1 * x), w * (1.0 / d) * math.sin(y1 * y)
        if name == "sech2_bs":
            d = math.cos(2.0 * y) + math.cosh(2.0 * x)
            if d == 0: return 0.0, 0.0
            return (w * (2.0 / d) * math.cos(y * y2) * math.cosh(x * x2),
                    -w * (2.0 / d) * math.sin(y * y1) * math.sinh(x * x1))
        if name == "csch2_bs":
            d = math.cosh(2.0 * x) - math.cos(2.0 * y)
            if d == 0: return 0.0, 0.0
            return (w * (2.0 / d) * math.sinh(x * x1) * math.cos(y * y2),
                    -w * (2.0 / d) * math.cosh(x * x2) * math.sin(y * y1))
        d = math.cosh(x2 * x) - math.cos(y2 * y)  # coth2_bs
        if d == 0: return 0.0, 0.0
        return w * (1.0 / d) * math.sinh(x1 * x), w * (1.0 / d) * math.sin(y1 * y)
    return f
BS_DEFAULTS = {"sin2_bs": (1, 1, 1, 1), "cos2_bs": (1, 1, 1, 1), "tan2_bs": (2, 2, 2, 2),
               "sec2_bs": (1.25, 0.75, 1.5, 0.5), "csc2_bs": (1, 1, 1, 1), "cot2_bs": (2, 2, 2, 2),
               "sinh2_bs": (1, 1, 1, 1), "cosh2_bs": (1, 1, 1, 1), "tanh2_bs": (2, 2, 2, 2),
               "sech2_bs": (1.25, 0.75, 1.5, 0.75), "csch2_bs": (1, 1, 1, 1), "coth2_bs": (2, 2, 2, 2)}


# JWildfire's small variations, transcribed from their *Func.java.
def circleblur(p, w, q, g):                                              # CircleBlurFunc
    rad = math.sqrt(g.u())
    a = g.u() * 2 * PI
    return w * math.cos(a) * rad, w * math.sin(a) * rad
def flipy(p, w, q, g):                                                   # FlipYFunc
    return w * p.x, (-w * p.y if p.x > 0.0 else w * p.y)
def flipcircle(p, w, q, g):                                              # FlipCircleFunc
    return w * p.x, (w * p.y if p.x * p.x + p.y * p.y > w * w else -w * p.y)
def invpolar(p, w, q, g):                                                # InvpolarFunc
    ny = 1 + p.y
    return w * ny * math.sin(p.x * PI), w * ny * math.cos(p.x * PI)
def idisc(p, w, q, g):                                                   # IDiscFunc
    a = PI / (math.sqrt(p.x * p.x + p.y * p.y) + 1.0)
    r = math.atan2(p.y, p.x) * (w / PI)
    return r * math.cos(a), r * math.sin(a)
def chrysanthemum(p, w, q, g):                                           # ChrysanthemumFunc
    u = 21.0 * PI * g.u()
    p4 = math.sin(17.0 * u / 3.0)
    p8 = math.sin(2.0 * math.cos(3.0 * u) - 28.0 * u)
    r = 5.0 * (1 + math.sin(11.0 * u / 5.0)) - 4.0 * p4 ** 4 * p8 ** 8
    r *= w * 0.1
    return r * math.cos(u), r * math.sin(u)
def pyramid(p, w, q, g):                                                 # PyramidFunc, z = 0
    x, y = p.x ** 3, p.y ** 3
    r = w / (abs(x) + abs(y) + 0.0 + 0.000000001)
    return x * r, y * r
def d_spherical(p, w, q, g):                                             # DSphericalFunc
    if g.u() < q["d_spherical_d_spher_weight"]:
        r = w / (p.x * p.x + p.y * p.y)
        return p.x * r, p.y * r
    return p.x * w, p.y * w
def line(p, w, q, g):                                                    # LineFunc
    d, f = q["line_delta"], q["line_phi"]
    ux, uy, uz = math.cos(d * PI) * math.cos(f * PI), math.sin(d * PI) * math.cos(f * PI), math.sin(f * PI)
    r = math.sqrt(ux * ux + uy * uy + uz * uz)
    rand = g.u() * w
    return ux / r * rand, uy / r * rand
def circus(p, w, q, g):                                                  # CircusFunc
    r = math.sqrt(p.x * p.x + p.y * p.y)
    a = math.atan2(p.y, p.x)
    r = r * q["circus_scale"] if r <= 1.0 else r * (1.0 / q["circus_scale"])
    return w * r * math.cos(a), w * r * math.sin(a)
def checks(p, w, q, g):                                                  # ChecksFunc, EPSILON 1e-8
    cs = 1.0 / (q["checks_size"] + 1e-8)
    is_xy = round(p.x * cs) + round(p.y * cs)  # Math.rint: Python's round is half to even too
    rnx = q["checks_rnd"] * g.u()
    rny = q["checks_rnd"] * g.u()
    if math.fmod(is_xy, 2) == 0:
        dx, dy = -q["checks_x"] + rnx, -q["checks_y"]
    else:
        dx, dy = q["checks_x"], q["checks_y"] + rny
    return w * (p.x + dx), w * (p.y + dy)
def linearT(p, w, q, g):                                                 # LinearTFunc
    sgn = lambda v: 1.0 if v > 0 else -1.0
    return (sgn(p.x) * abs(p.x) ** q["linearT_powX"] * w, sgn(p.y) * abs(p.y) ** q["linearT_powY"] * w)
def waves3(p, w, q, g):                                                  # Waves3Func
    sxx = 0.5 * q["waves3_scalex"] * (1.0 + math.sin(p.y * q["waves3_sx_freq"]))
    syy = 0.5 * q["waves3_scaley"] * (1.0 + math.sin(p.x * q["waves3_sy_freq"]))
    return (w * (p.x + math.sin(p.y * q["waves3_freqx"]) * sxx), w * (p.y + math.sin(p.x * q["waves3_freqy"]) * syy))
def _waves4(p, w, q, g, v, band):
    ax = math.sin(band * 12.9898 + band * 78.233 + 1.0 + p.y * 0.001 * q[v + "_yfact"]) * 43758.5453
    ax = ax - int(ax)
    if int(min(max(q[v + "_cont"], 0), 1)) == 1:
        ax = 1.0 if ax > 0.5 else 0.0
    return (w * (p.x + math.sin(p.y * q[v + "_freqx"]) * ax * ax * q[v + "_scalex"]),
            w * (p.y + math.sin(p.x * q[v + "_freqy"]) * q[v + "_scaley"]))
def waves4(p, w, q, g):                                                  # Waves4Func
    return _waves4(p, w, q, g, "waves4", math.floor(p.y * q["waves4_freqx"] / (2 * PI)))
def waves42(p, w, q, g):                                                 # Waves42Func
    return _waves4(p, w, q, g, "waves42", math.floor(p.y * q["waves42_freqx2"]))
def waves22(p, w, q, g):                                                 # Waves22Func
    px, py = int(q["waves22_powerx"]), int(q["waves22_powery"])
    modex, modey = int(min(max(q["waves22_modex"], 0), 1)), int(min(max(q["waves22_modey"], 0), 1))
    sinx = math.sin(p.y * q["waves22_freqx"]) if modex < 0.5 else 0.5 * (1.0 + math.sin(p.y * q["waves22_freqx"]))
    siny = math.sin(p.x * q["waves22_freqy"]) if modey < 0.5 else 0.5 * (1.0 + math.sin(p.x * q["waves22_freqy"]))
    return w * (p.x + sinx ** px * q["waves22_scalex"]), w * (p.y + siny ** py * q["waves22_scaley"])
def waves23(p, w, q, g):                                                 # Waves23Func
    mx = p.y * q["waves23_freqx"] * (1 / (2 * PI))
    fx = mx - math.floor(mx)
    if fx > 0.5: fx = 0.5 - fx
    my = p.x * q["waves23_freqy"] * (1 / (2 * PI))
    fy = my - math.floor(my)
    if fy > 0.5: fy = 0.5 - fy
    return w * (p.x + fx * q["waves23_scalex"]), w * (p.y + fy * q["waves23_scaley"])
def waves2_radial(p, w, q, g):                                           # Waves2RadialFunc
    k = lambda n: q["waves2_radial_w2r_" + n]
    dist = math.sqrt(p.x * p.x + p.y * p.y)
    factor = (dist - k("null")) / (k("distance") - k("null")) if dist < k("distance") else 1.0
    factor = 0.0 if dist < k("null") else factor
    return (w * (p.x + factor * math.sin(p.y * k("freqx")) * k("scalex")),
            w * (p.y + factor * math.sin(p.x * k("freqy")) * k("scaley")))


# JWildfire's attractor maps, random curves and complex powers, transcribed from their *Func.java.
def henon(p, w, q, g):                                                   # HenonFunc
    return (q["henon_c"] - q["henon_a"] * p.x * p.x + p.y) * w, q["henon_b"] * p.x * w
def lozi(p, w, q, g):                                                    # LoziFunc
    return (q["lozi_c"] - q["lozi_a"] * abs(p.x) + p.y) * w, q["lozi_b"] * p.x * w
def clifford_js(p, w, q, g):                                             # CliffordFunc
    a, b, c, d = (q["clifford_js_" + k] for k in "abcd")
    return (math.sin(a * p.y) + c * math.cos(a * p.x)) * w, (math.sin(b * p.x) + d * math.cos(b * p.y)) * w
def svensson_js(p, w, q, g):                                             # SvenssonFunc
    a, b, c, d = (q["svensson_js_" + k] for k in "abcd")
    return (d * math.sin(a * p.x) - math.sin(b * p.y)) * w, (c * math.cos(a * p.x) + math.cos(b * p.y)) * w
def lissajous(p, w, q, g):                                               # LissajousFunc
    k = lambda n: q["lissajous_" + n]
    t = (k("tmax") - k("tmin")) * g.u() + k("tmin")
    y = g.u() - 0.5
    x1, y1 = math.sin(k("a") * t + k("d")), math.sin(k("b") * t)
    return w * (x1 + k("c") * t + k("e") * y), w * (y1 + k("c") * t + k("e") * y)
def circlesplit(p, w, q, g):                                             # CirclesplitFunc
    r = math.sqrt(p.x * p.x + p.y * p.y)
    if r < q["circlesplit_cs_radius"] - q["circlesplit_cs_split"]:
        return w * p.x, w * p.y
    a = math.atan2(p.y, p.x)
    ln = r + q["circlesplit_cs_split"]
    return w * math.cos(a) * ln, w * math.sin(a) * ln
def epispiral_wf(p, w, q, g):                                            # EpispiralWFFunc
    a = math.atan2(p.x, p.y)
    d = math.cos(q["epispiral_wf_waves"] * a)
    if d == 0:
        return 0.0, 0.0
    r = 0.5 / d
    return w * math.sin(a) * r, w * math.cos(a) * r
def rose_wf(p, w, q, g):                                                 # RoseWFFunc
    a = math.atan2(p.x, p.y)
    r = q["rose_wf_amp"] * math.cos(ftoi(q["rose_wf_waves"]) * a)
    filled = q["rose_wf_filled"]
    if filled > 0 and filled > g.u():
        r *= g.u()
    return w * math.sin(a) * r, w * math.cos(a) * r
def cloverleaf_wf(p, w, q, g):                                           # CloverLeafWFFunc
    a = math.atan2(p.x, p.y)
    r = math.sin(2 * a) + 0.25 * math.sin(6 * a)
    filled = q["cloverleaf_wf_filled"]
    if filled > 0 and filled > g.u():
        r *= g.u()
    return w * math.sin(a) * r, w * math.cos(a) * r
def juliac(p, w, q, g):                                                  # JuliaCFunc, random(MAX_VALUE) = (int)(u·(2^31-1))
    re = 1.0 / (q["juliac_re"] + 1e-300)
    im = q["juliac_im"] / 100.0
    arg = math.atan2(p.y, p.x) + math.fmod(float(int(g.u() * 2147483647)), q["juliac_re"]) * 2.0 * PI
    lnmod = q["juliac_dist"] * 0.5 * math.log(p.x * p.x + p.y * p.y)
    a = arg * re + lnmod * im
    mod2 = math.exp(lnmod * re - arg * im)
    return w * mod2 * math.cos(a), w * mod2 * math.sin(a)
def cpow2(p, w, q, g):                                                   # CPow2Func (init + transform)
    divisor = 1.0 if q["cpow2_divisor"] == 0 else q["cpow2_divisor"]
    rng = 1 if q["cpow2_range"] < 1 else ftoi(q["cpow2_range"])
    ang = 2.0 * PI / divisor
    c = q["cpow2_r"] * math.cos(PI / 2.0 * q["cpow2_a"]) / divisor
    d = q["cpow2_r"] * math.sin(PI / 2.0 * q["cpow2_a"]) / divisor
    half_c, half_d = c / 2.0, d / 2.0
    inv_range, full_range = 0.5 / rng, 2 * PI * rng
    a = math.atan2(p.y, p.x)
    n = int(g.u() * rng)  # random(range)
    if a < 0: n += 1
    a += 2 * PI * n
    if math.cos(a * inv_range) < g.u() * 2.0 - 1.0:
        a -= full_range
    lnr2 = math.log(p.x * p.x + p.y * p.y)
    r = w * math.exp(half_c * lnr2 - d * a)
    th = c * a + half_d * lnr2 + ang * math.floor(divisor * g.u())
    return r * math.cos(th), r * math.sin(th)


# SquarizeFunc, TileHlpFunc and ChunkFunc, transcribed.
def squarize(p, w, q, g):
    s = math.sqrt(p.x * p.x + p.y * p.y)
    a = math.atan2(p.y, p.x)
    if a < 0.0:
        a += 2 * PI
    pp = 4.0 * s * a * (1 / PI)
    if pp <= 1.0 * s: return w * s, w * pp
    if pp <= 3.0 * s: return w * (2.0 * s - pp), w * s
    if pp <= 5.0 * s: return -w * s, w * (4.0 * s - pp)
    if pp <= 7.0 * s: return -w * (6.0 * s - pp), -w * s
    return w * s, -w * (8.0 * s - pp)
def tile_hlp(p, w, q, g):
    width = q["tile_hlp_width"]
    width2 = width * w
    x = p.x / width
    aux = x - int(x) if x > 0.0 else x + int(x)
    aux = math.cos(aux * PI)
    aux2 = 0.0
    if aux < g.u() * 2.0 - 1.0:
        aux2 = -width2 if x > 0 else width2
    return p.x * w + aux2, w * p.y
def chunk(p, w, q, g):
    k = lambda n: w * q["chunk_" + n]
    r = k("a") * p.x * p.x + k("b") * p.x * p.y + k("c") * p.y * p.y + k("d") * p.x + k("e") * p.y + k("f")
    mode = min(max(ftoi(q["chunk_mode"]), 0), 1)
    if (mode == 0 and r <= 0) or (mode == 1 and r > 0):
        return p.x, p.y
    return 0.0, 0.0


# name: (function, {parameter: flam3 or JWildfire default})
VARIATIONS = {
    "linear": (linear, {}), "sinusoidal": (sinusoidal, {}), "spherical": (spherical, {}),
    "swirl": (swirl, {}), "horseshoe": (horseshoe, {}), "polar": (polar, {}),
    "handkerchief": (handkerchief, {}), "heart": (heart, {}), "disc": (disc, {}), "spiral": (spiral, {}),
    "hyperbolic": (hyperbolic, {}), "diamond": (diamond, {}), "ex": (ex, {}), "julia": (julia, {}),
    "bent": (bent, {}), "waves": (waves, {}), "fisheye": (fisheye, {}), "popcorn": (popcorn, {}),
    "exponential": (exponential, {}), "power": (power, {}), "cosine": (cosine, {}), "rings": (rings, {}),
    "fan": (fan, {}),
    "blob": (blob, {"blob_low": 0, "blob_high": 1, "blob_waves": 1}),
    "pdj": (pdj, {"pdj_a": 0, "pdj_b": 0, "pdj_c": 0, "pdj_d": 0}),
    "fan2": (fan2, {"fan2_x": 0, "fan2_y": 0}),
    "rings2": (rings2, {"rings2_val": 0}),
    "eyefish": (eyefish, {}), "bubble": (bubble, {}), "cylinder": (cylinder, {}),
    "perspective": (perspective, {"perspective_angle": 0, "perspective_dist": 0}),
    "noise": (noise, {}),
    "julian": (julian, {"julian_power": 1, "julian_dist": 1}),
    "juliascope": (juliascope, {"juliascope_power": 1, "juliascope_dist": 1}),
    "blur": (blur, {}), "gaussian_blur": (gaussian_blur, {}),
    "radial_blur": (radial_blur, {"radial_blur_angle": 0}),
    "pie": (pie, {"pie_slices": 6, "pie_rotation": 0, "pie_thickness": 0.5}),
    "ngon": (ngon, {"ngon_sides": 5, "ngon_power": 3, "ngon_circle": 1, "ngon_corners": 2}),
    "curl": (curl, {"curl_c1": 1, "curl_c2": 0}),
    "rectangles": (rectangles, {"rectangles_x": 1, "rectangles_y": 1}),
    "arch": (arch, {}), "tangent": (tangent, {}), "square": (square, {}), "rays": (rays, {}),
    "blade": (blade, {}), "secant2": (secant2, {}), "twintrian": (twintrian, {}), "cross": (cross, {}),
    "disc2": (disc2, {"disc2_rot": 0, "disc2_twist": 0}),
    "super_shape": (super_shape, {"super_shape_rnd": 0, "super_shape_m": 0, "super_shape_n1": 1,
                                  "super_shape_n2": 1, "super_shape_n3": 1, "super_shape_holes": 0}),
    "flower": (flower, {"flower_petals": 0, "flower_holes": 0}),
    "conic": (conic, {"conic_eccentricity": 1, "conic_holes": 0}),
    "parabola": (parabola, {"parabola_height": 0, "parabola_width": 0}),
    "bent2": (bent2, {"bent2_x": 1, "bent2_y": 1}),
    "bipolar": (bipolar, {"bipolar_shift": 0}),
    "boarders": (boarders, {}), "butterfly": (butterfly, {}),
    "cell": (cell, {"cell_size": 1}),
    "cpow": (cpow, {"cpow_r": 1, "cpow_i": 0, "cpow_power": 1}),
    "curve": (curve, {"curve_xamp": 0, "curve_yamp": 0, "curve_xlength": 1, "curve_ylength": 1}),
    "edisc": (edisc, {}), "elliptic": (elliptic, {}),
    "escher": (escher, {"escher_beta": 0}),
    "foci": (foci, {}),
    "lazysusan": (lazysusan, {"lazysusan_spin": 0, "lazysusan_space": 0, "lazysusan_twist": 0,
                              "lazysusan_x": 0, "lazysusan_y": 0}),
    "loonie": (loonie, {}), "pre_blur": (pre_blur, {}),
    "modulus": (modulus, {"modulus_x": 0, "modulus_y": 0}),
    "oscilloscope": (oscilloscope, {"oscilloscope_separation": 1, "oscilloscope_frequency": PI,
                                    "oscilloscope_amplitude": 1, "oscilloscope_damping": 0}),
    "polar2": (polar2, {}),
    "popcorn2": (popcorn2, {"popcorn2_x": 0, "popcorn2_y": 0, "popcorn2_c": 0}),
    "scry": (scry, {}),
    "separation": (separation, {"separation_x": 0, "separation_xinside": 0, "separation_y": 0,
                                "separation_yinside": 0}),
    "split": (split, {"split_xsize": 0, "split_ysize": 0}),
    "splits": (splits, {"splits_x": 0, "splits_y": 0}),
    "stripes": (stripes, {"stripes_space": 0, "stripes_warp": 0}),
    "wedge": (wedge, {"wedge_angle": 0, "wedge_hole": 0, "wedge_count": 1, "wedge_swirl": 0}),
    "wedge_julia": (wedge_julia, {"wedge_julia_angle": 0, "wedge_julia_count": 1, "wedge_julia_power": 1,
                                  "wedge_julia_dist": 0}),
    "wedge_sph": (wedge_sph, {"wedge_sph_angle": 0, "wedge_sph_count": 1, "wedge_sph_hole": 0,
                              "wedge_sph_swirl": 0}),
    "whorl": (whorl, {"whorl_inside": 0, "whorl_outside": 0}),
    "waves2": (waves2, {"waves2_scalex": 0, "waves2_scaley": 0, "waves2_freqx": 0, "waves2_freqy": 0}),
    "exp": (complex_fn(cmath.exp), {}), "log": (complex_fn(cmath.log), {}),
    "sin": (complex_fn(cmath.sin), {}), "cos": (complex_fn(cmath.cos), {}),
    "tan": (complex_fn(cmath.tan), {}), "sec": (complex_fn(lambda z: 1 / cmath.cos(z)), {}),
    "csc": (complex_fn(lambda z: 1 / cmath.sin(z)), {}), "cot": (complex_fn(lambda z: 1 / cmath.tan(z)), {}),
    "sinh": (complex_fn(cmath.sinh), {}), "cosh": (complex_fn(cmath.cosh), {}),
    "tanh": (complex_fn(cmath.tanh), {}), "sech": (complex_fn(lambda z: 1 / cmath.cosh(z)), {}),
    "csch": (complex_fn(lambda z: 1 / cmath.sinh(z)), {}), "coth": (complex_fn(lambda z: (1 / cmath.tanh(z)).conjugate()), {}),  # flam3's coth: the conjugate
    "auger": (auger, {"auger_freq": 1, "auger_weight": 0.5, "auger_sym": 0, "auger_scale": 1}),
    "flux": (flux, {"flux_spread": 0}),
    "mobius": (mobius, {k: 0 for k in ("mobius_re_a", "mobius_im_a", "mobius_re_b", "mobius_im_b",
                                       "mobius_re_c", "mobius_im_c", "mobius_re_d", "mobius_im_d")}),
    "linear3D": (linear3D, {}), "flatten": (flatten, {}), "pre_gaussian_blur": (pre_gaussian_blur, {}),
    "julia3D": (julia3D, {"julia3D_power": 2}),
    "julian2": (julian2, {"julian2_power": 2, "julian2_dist": 1, "julian2_a": 1, "julian2_b": 0,
                          "julian2_c": 0, "julian2_d": 1, "julian2_e": 0, "julian2_f": 0}),
    "juliaq": (juliaq, {"juliaq_power": 3, "juliaq_divisor": 2}),
    "spherical3D": (spherical3D, {}), "sinusoidal3d": (sinusoidal3d, {}), "hemisphere": (hemisphere, {}),
    "shredrad": (shredrad, {"shredrad_n": 4, "shredrad_width": 0.5}),
    "trade": (trade, {"trade_r1": 1, "trade_d1": 1, "trade_r2": 1, "trade_d2": 1}),
    "unpolar": (unpolar, {}),
    "waffle": (waffle, {"waffle_slices": 6, "waffle_xthickness": 0.5, "waffle_ythickness": 0.5,
                        "waffle_rotation": 0}),
    "xheart": (xheart, {"xheart_angle": 0, "xheart_ratio": 0}),
    "eclipse": (eclipse, {"eclipse_shift": 0.1}),
    "circlize": (circlize, {"circlize_hole": 0.4}),
    "collideoscope": (collideoscope, {"collideoscope_a": 0.2, "collideoscope_num": 1}),
    "blur_circle": (blur_circle, {}),
    "blur_zoom": (blur_zoom, {"blur_zoom_length": 0.24, "blur_zoom_x": 0.2, "blur_zoom_y": -0.1}),
    "blur_pixelize": (blur_pixelize, {"blur_pixelize_size": 0.1, "blur_pixelize_scale": 1}),
    "crop": (crop, {"crop_left": -1, "crop_right": 1, "crop_top": -1, "crop_bottom": 1,
                    "crop_scatter_area": 0, "crop_zero": 0}),
    "blur3D": (blur3D, {}), "curl3D": (curl3D, {"curl3D_cx": 0, "curl3D_cy": 0.05, "curl3D_cz": 0.05}),
    "zblur": (z_only, {}), "zcone": (z_only, {}), "ztranslate": (z_only, {}), "zscale": (z_only, {}),
    "sineblur": (sineblur, {"sineblur_power": 1}),
    "blur_linear": (blur_linear, {"blur_linear_length": 1, "blur_linear_angle": 0.5}),
    "starblur": (starblur, {"starblur_power": 5, "starblur_range": 0.40162283177245455973959534526548}),
    "exblur": (exblur, {"exblur_dist": 0.5, "exblur_r": 0.25, "exblur_x_origin": 0, "exblur_y_origin": 0,
                        "exblur_z_origin": 0}),
    "spirograph": (spirograph, {"spirograph_a": 3, "spirograph_b": 2, "spirograph_d": 0, "spirograph_tmin": -1,
                                "spirograph_tmax": 1, "spirograph_ymin": -1, "spirograph_ymax": 1,
                                "spirograph_c1": 0, "spirograph_c2": 0}),
    "fdisc": (fdisc, {"fdisc_ashift": 1, "fdisc_rshift": 1, "fdisc_xshift": 0, "fdisc_yshift": 0,
                      "fdisc_term1": 1, "fdisc_term2": 0, "fdisc_term3": 0, "fdisc_term4": 0}),
    "epispiral": (epispiral, {"epispiral_n": 6, "epispiral_thickness": 0, "epispiral_holes": 1}),
    "glynnia": (glynnia, {}), "wdisc": (wdisc, {}), "twoface": (twoface, {}),
    "shredlin": (shredlin, {"shredlin_xdistance": 1, "shredlin_xwidth": 0.5, "shredlin_ydistance": 1,
                            "shredlin_ywidth": 0.5}),
    "npolar": (npolar, {"npolar_parity": 0, "npolar_n": 1}),
    "synth": (synth, dict({"synth_a": 1, "synth_mode": 3, "synth_power": -2, "synth_mix": 1, "synth_smooth": 0},
                          **{"synth_" + l + k: v for l in "bcdef" for k, v in
                             (("", 0), ("_type", 0), ("_skew", 0), ("_frq", 1), ("_phs", 0), ("_layer", 0))})),
    **{name: (_bs(name), dict(zip((name + "_x1", name + "_x2", name + "_y1", name + "_y2"), d)))
       for name, d in BS_DEFAULTS.items()},
    "circleblur": (circleblur, {}), "flipy": (flipy, {}), "flipcircle": (flipcircle, {}),
    "invpolar": (invpolar, {}), "idisc": (idisc, {}), "chrysanthemum": (chrysanthemum, {}),
    "pyramid": (pyramid, {}),
    "d_spherical": (d_spherical, {"d_spherical_d_spher_weight": 0.5}),
    "line": (line, {"line_delta": 0, "line_phi": 0}),
    "circus": (circus, {"circus_scale": 0.92}),
    "checks": (checks, {"checks_x": 3, "checks_y": 3, "checks_size": 1, "checks_rnd": 0.5}),
    "linearT": (linearT, {"linearT_powX": 1.2, "linearT_powY": 0.9}),
    "waves3": (waves3, {"waves3_scalex": 0.05, "waves3_scaley": 0.05, "waves3_freqx": 7, "waves3_freqy": 13,
                        "waves3_sx_freq": 0, "waves3_sy_freq": 2}),
    "waves4": (waves4, {"waves4_scalex": 0.05, "waves4_scaley": 0.05, "waves4_freqx": 7, "waves4_freqy": 13,
                        "waves4_cont": 0, "waves4_yfact": 0.1}),
    "waves42": (waves42, {"waves42_scalex": 0.05, "waves42_scaley": 0.05, "waves42_freqx": 7, "waves42_freqy": 13,
                          "waves42_cont": 0, "waves42_yfact": 0.1, "waves42_freqx2": 1}),
    "waves22": (waves22, {"waves22_scalex": 0.05, "waves22_scaley": 0.05, "waves22_freqx": 7, "waves22_freqy": 13,
                          "waves22_modex": 0, "waves22_modey": 0, "waves22_powerx": 2, "waves22_powery": 2}),
    "waves23": (waves23, {"waves23_scalex": 0.05, "waves23_scaley": 0.05, "waves23_freqx": 7, "waves23_freqy": 13}),
    "waves2_radial": (waves2_radial, {"waves2_radial_w2r_scalex": 0.1, "waves2_radial_w2r_scaley": 0.1,
                                      "waves2_radial_w2r_freqx": 7, "waves2_radial_w2r_freqy": 13,
                                      "waves2_radial_w2r_null": 2, "waves2_radial_w2r_distance": 10}),
    "henon": (henon, {"henon_a": 0.5, "henon_b": 1, "henon_c": 1}),
    "lozi": (lozi, {"lozi_a": 0.5, "lozi_b": 1, "lozi_c": 1}),
    "clifford_js": (clifford_js, {"clifford_js_a": -1.4, "clifford_js_b": 1.6, "clifford_js_c": 1, "clifford_js_d": 0.7}),
    "svensson_js": (svensson_js, {"svensson_js_a": 1.4, "svensson_js_b": 1.56, "svensson_js_c": 1.4,
                                  "svensson_js_d": -6.56}),
    "lissajous": (lissajous, {"lissajous_tmin": -PI, "lissajous_tmax": PI, "lissajous_a": 3, "lissajous_b": 2,
                              "lissajous_c": 0, "lissajous_d": 0, "lissajous_e": 0}),
    "circlesplit": (circlesplit, {"circlesplit_cs_radius": 1, "circlesplit_cs_split": 0.5}),
    "epispiral_wf": (epispiral_wf, {"epispiral_wf_waves": 4}),
    "rose_wf": (rose_wf, {"rose_wf_amp": 0.5, "rose_wf_waves": 4, "rose_wf_filled": 0.85}),
    "cloverleaf_wf": (cloverleaf_wf, {"cloverleaf_wf_filled": 0.85}),
    "juliac": (juliac, {"juliac_re": 4, "juliac_im": 0.5, "juliac_dist": 1}),
    "cpow2": (cpow2, {"cpow2_r": 1, "cpow2_a": 0, "cpow2_divisor": 1, "cpow2_range": 1}),
    "squarize": (squarize, {}),
    "tile_hlp": (tile_hlp, {"tile_hlp_width": 1}),
    "chunk": (chunk, {"chunk_a": 1, "chunk_b": 0, "chunk_c": 1, "chunk_d": 0, "chunk_e": 0, "chunk_f": -1,
                      "chunk_mode": 0}),
}

# Parameter sets beyond the defaults: values that reach each formula's branches.
EXTRA = {
    "blob": [{"blob_low": 0.2, "blob_high": 1.4, "blob_waves": 3}],
    "pdj": [{"pdj_a": 1.1, "pdj_b": -2.3, "pdj_c": 0.7, "pdj_d": 1.9}],
    "fan2": [{"fan2_x": 0.6, "fan2_y": 0.3}, {"fan2_x": -1.2, "fan2_y": -2.5}],
    "rings2": [{"rings2_val": 0.4}],
    "perspective": [{"perspective_angle": 0.3, "perspective_dist": 2.1}],
    "julian": [{"julian_power": 3, "julian_dist": 0.5}, {"julian_power": -4, "julian_dist": 1.5}],
    "juliascope": [{"juliascope_power": 3, "juliascope_dist": 0.5}, {"juliascope_power": -5, "juliascope_dist": 2}],
    "radial_blur": [{"radial_blur_angle": 0.37}],
    "pie": [{"pie_slices": 7, "pie_rotation": 0.4, "pie_thickness": 0.8}],
    "ngon": [{"ngon_sides": 6, "ngon_power": 2, "ngon_circle": 0.5, "ngon_corners": 1.3}],
    "curl": [{"curl_c1": 0.3, "curl_c2": -0.6}],
    "rectangles": [{"rectangles_x": 0.3, "rectangles_y": 0}, {"rectangles_x": -0.7, "rectangles_y": 0.45}],
    "disc2": [{"disc2_rot": 0.8, "disc2_twist": 0.5}, {"disc2_rot": -1.3, "disc2_twist": 7.1},
              {"disc2_rot": 0.4, "disc2_twist": -6.9}],
    "super_shape": [{"super_shape_rnd": 0.3, "super_shape_m": 5, "super_shape_n1": 2, "super_shape_n2": 0.7,
                     "super_shape_n3": 1.4, "super_shape_holes": 0.1}],
    "flower": [{"flower_petals": 5, "flower_holes": 0.25}],
    "conic": [{"conic_eccentricity": 0.6, "conic_holes": 0.1}],
    "parabola": [{"parabola_height": 1.2, "parabola_width": 0.8}],
    "bent2": [{"bent2_x": 0.4, "bent2_y": -1.5}],
    "bipolar": [{"bipolar_shift": 0.7}, {"bipolar_shift": -1.6}],
    "cell": [{"cell_size": 0.35}],
    "cpow": [{"cpow_r": 1.5, "cpow_i": 0.4, "cpow_power": 3}],
    "curve": [{"curve_xamp": 0.6, "curve_yamp": -0.3, "curve_xlength": 0.8, "curve_ylength": 1.7}],
    "escher": [{"escher_beta": 0.55}],
    "lazysusan": [{"lazysusan_spin": 0.9, "lazysusan_space": 0.3, "lazysusan_twist": 1.2,
                   "lazysusan_x": 0.1, "lazysusan_y": -0.2}],
    "modulus": [{"modulus_x": 0.3, "modulus_y": 0.55}],
    "oscilloscope": [{"oscilloscope_separation": 0.2, "oscilloscope_frequency": 1.3,
                      "oscilloscope_amplitude": 0.6, "oscilloscope_damping": 0.4}],
    "popcorn2": [{"popcorn2_x": 0.3, "popcorn2_y": 0.2, "popcorn2_c": 1.7}],
    "separation": [{"separation_x": 0.4, "separation_xinside": 0.2, "separation_y": 0.6,
                    "separation_yinside": -0.3}],
    "split": [{"split_xsize": 0.7, "split_ysize": 1.3}],
    "splits": [{"splits_x": 0.25, "splits_y": -0.4}],
    "stripes": [{"stripes_space": 0.3, "stripes_warp": 1.1}],
    "wedge": [{"wedge_angle": 0.4, "wedge_hole": 0.1, "wedge_count": 3, "wedge_swirl": 0.2}],
    "wedge_julia": [{"wedge_julia_angle": 0.3, "wedge_julia_count": 2, "wedge_julia_power": 3,
                     "wedge_julia_dist": 1}],
    "wedge_sph": [{"wedge_sph_angle": 0.5, "wedge_sph_count": 4, "wedge_sph_hole": 0.2, "wedge_sph_swirl": 0.3}],
    "whorl": [{"whorl_inside": 0.4, "whorl_outside": -0.6}],
    "waves2": [{"waves2_scalex": 0.3, "waves2_scaley": 0.5, "waves2_freqx": 2.2, "waves2_freqy": 1.4}],
    "auger": [{"auger_freq": 2.5, "auger_weight": 0.7, "auger_sym": 0.4, "auger_scale": 1.3}],
    "flux": [{"flux_spread": 0.45}],
    "mobius": [{"mobius_re_a": 1.1, "mobius_im_a": -0.3, "mobius_re_b": 0.2, "mobius_im_b": 0.5,
                "mobius_re_c": -0.4, "mobius_im_c": 0.7, "mobius_re_d": 1.3, "mobius_im_d": -0.2}],
    "julia3D": [{"julia3D_power": -3}, {"julia3D_power": 4}],
    "julian2": [{"julian2_power": 3, "julian2_dist": 0.7, "julian2_a": 0.9, "julian2_b": -0.2,
                 "julian2_c": 0.3, "julian2_d": 1.1, "julian2_e": 0.05, "julian2_f": -0.1},
                {"julian2_power": 0}],
    "juliaq": [{"juliaq_power": -4, "juliaq_divisor": 3}],
    "shredrad": [{"shredrad_n": 7, "shredrad_width": 0.8}],
    "trade": [{"trade_r1": 0.8, "trade_d1": 0.3, "trade_r2": 1.2, "trade_d2": 0.1}],
    "waffle": [{"waffle_slices": 4, "waffle_xthickness": 0.3, "waffle_ythickness": 0.7, "waffle_rotation": 0.5}],
    "xheart": [{"xheart_angle": 0.6, "xheart_ratio": -1.2}],
    "eclipse": [{"eclipse_shift": 0.9}],
    "circlize": [{"circlize_hole": 0.1}],
    "collideoscope": [{"collideoscope_a": 0.35, "collideoscope_num": 3}],
    "curl3D": [{"curl3D_cx": 0.3, "curl3D_cy": -0.2, "curl3D_cz": 0.6}],
    "blur_zoom": [{"blur_zoom_length": 0.5, "blur_zoom_x": -0.3, "blur_zoom_y": 0.25}],
    "blur_pixelize": [{"blur_pixelize_size": 0.3, "blur_pixelize_scale": 0.6}],
    "crop": [{"crop_left": -0.5, "crop_right": 0.4, "crop_top": 0.6, "crop_bottom": -0.3,
              "crop_scatter_area": 0.5, "crop_zero": 0},
             {"crop_left": -0.5, "crop_right": 0.4, "crop_top": 0.6, "crop_bottom": -0.3,
              "crop_scatter_area": 0, "crop_zero": 1}],
    "sineblur": [{"sineblur_power": 2.5}, {"sineblur_power": -1}],
    "blur_linear": [{"blur_linear_length": 0.6, "blur_linear_angle": 2.2}, {"blur_linear_angle": 9}],
    "starblur": [{"starblur_power": 7.4, "starblur_range": -0.3}, {"starblur_power": -4, "starblur_range": 0.8}],
    "exblur": [{"exblur_dist": 0.2, "exblur_r": 0.7, "exblur_x_origin": 0.3, "exblur_y_origin": -0.2,
                "exblur_z_origin": 0.4}],
    "spirograph": [{"spirograph_a": 1.5, "spirograph_b": -0.7, "spirograph_d": 0.4, "spirograph_tmin": -3,
                    "spirograph_tmax": 2, "spirograph_ymin": -0.1, "spirograph_ymax": 0.2,
                    "spirograph_c1": 0.5, "spirograph_c2": -0.8}],
    "fdisc": [{"fdisc_ashift": 0.4, "fdisc_rshift": -0.6, "fdisc_xshift": 0.3, "fdisc_yshift": 1.1,
               "fdisc_term1": 0.5, "fdisc_term2": 0.8, "fdisc_term3": -0.4, "fdisc_term4": 0.2}],
    "epispiral": [{"epispiral_n": 3.5, "epispiral_thickness": 1.3, "epispiral_holes": -0.4}],
    "shredlin": [{"shredlin_xdistance": 0.35, "shredlin_xwidth": 0.8, "shredlin_ydistance": -0.6,
                  "shredlin_ywidth": -3}],
    "npolar": [{"npolar_parity": 1, "npolar_n": 3}, {"npolar_parity": 2.6, "npolar_n": -4.5},
               {"npolar_parity": -1, "npolar_n": 0}],
    "synth": [dict({"synth_mode": mode, "synth_smooth": mode % 2 if mode < 1000 else (mode % 3), "synth_power": -1.3,
                    "synth_mix": 0.8, "synth_a": 1.1,
                    "synth_b": 0.4, "synth_b_type": i % 9, "synth_b_skew": 0.3, "synth_b_frq": 2.5,
                    "synth_b_phs": 0.2, "synth_b_layer": i % 4,
                    "synth_c": -0.3, "synth_c_type": (i + 4) % 9, "synth_c_skew": -0.6, "synth_c_frq": 1.5,
                    "synth_c_phs": -0.7, "synth_c_layer": (i + 1) % 4},
                   **({"synth_d": 0.25, "synth_d_type": (i + 7) % 9, "synth_d_frq": 3, "synth_d_layer": (i + 2) % 4,
                       "synth_e": 0.15, "synth_e_type": (i + 2) % 9, "synth_e_frq": 5, "synth_e_layer": (i + 3) % 4,
                       "synth_f": -0.2, "synth_f_type": (i + 5) % 9, "synth_f_skew": 0.5, "synth_f_layer": i % 4}
                      if i % 3 == 0 else {}))
              for i, mode in enumerate(list(range(20)) + list(range(1001, 1008)) + [42])],
    **{name: [{name + "_x1": 0.7, name + "_x2": 1.9, name + "_y1": -1.2, name + "_y2": 0.4}] for name in BS_DEFAULTS},
    "d_spherical": [{"d_spherical_d_spher_weight": 0.8}],
    "line": [{"line_delta": 0.3, "line_phi": -0.2}],
    "circus": [{"circus_scale": 1.7}],
    "checks": [{"checks_x": -0.4, "checks_y": 1.2, "checks_size": 0.3, "checks_rnd": 0.9}],
    "linearT": [{"linearT_powX": 0.4, "linearT_powY": 2.5}],
    "waves3": [{"waves3_scalex": 0.3, "waves3_scaley": -0.2, "waves3_freqx": 2, "waves3_freqy": 3.5,
                "waves3_sx_freq": 1.5, "waves3_sy_freq": -0.5}],
    "waves4": [{"waves4_scalex": 0.4, "waves4_scaley": 0.3, "waves4_freqx": 9, "waves4_freqy": 2.5,
                "waves4_cont": 1, "waves4_yfact": 3}],
    "waves42": [{"waves42_scalex": 0.4, "waves42_scaley": 0.3, "waves42_freqx": 9, "waves42_freqy": 2.5,
                 "waves42_cont": 1, "waves42_yfact": 3, "waves42_freqx2": 4.5}],
    "waves22": [{"waves22_scalex": 0.4, "waves22_scaley": 0.3, "waves22_freqx": 2, "waves22_freqy": 3,
                 "waves22_modex": 1, "waves22_modey": 0.7, "waves22_powerx": 3.6, "waves22_powery": -1}],
    "waves23": [{"waves23_scalex": 0.6, "waves23_scaley": -0.3, "waves23_freqx": 3, "waves23_freqy": 11}],
    "waves2_radial": [{"waves2_radial_w2r_scalex": 0.5, "waves2_radial_w2r_scaley": 0.4,
                       "waves2_radial_w2r_freqx": 3, "waves2_radial_w2r_freqy": 2,
                       "waves2_radial_w2r_null": 0.5, "waves2_radial_w2r_distance": 1.2}],
    "henon": [{"henon_a": 1.4, "henon_b": 0.3, "henon_c": -0.2}],
    "lozi": [{"lozi_a": 1.7, "lozi_b": 0.5, "lozi_c": 0.3}],
    "clifford_js": [{"clifford_js_a": 1.7, "clifford_js_b": 1.3, "clifford_js_c": -0.1, "clifford_js_d": -1.2}],
    "svensson_js": [{"svensson_js_a": -0.9, "svensson_js_b": 2.2, "svensson_js_c": 0.3, "svensson_js_d": 1.1}],
    "lissajous": [{"lissajous_tmin": -2, "lissajous_tmax": 5, "lissajous_a": 1.5, "lissajous_b": 4,
                   "lissajous_c": 0.1, "lissajous_d": 0.4, "lissajous_e": 0.3}],
    "circlesplit": [{"circlesplit_cs_radius": 1.4, "circlesplit_cs_split": 0.2}],
    "epispiral_wf": [{"epispiral_wf_waves": 2.5}],
    "rose_wf": [{"rose_wf_amp": 1.3, "rose_wf_waves": 6.6, "rose_wf_filled": 0.4}, {"rose_wf_filled": 0}],
    "cloverleaf_wf": [{"cloverleaf_wf_filled": 0}],
    "juliac": [{"juliac_re": 4.5, "juliac_im": 3, "juliac_dist": -0.6}, {"juliac_re": -3, "juliac_im": 6.5}],
    "cpow2": [{"cpow2_r": 1.3, "cpow2_a": 0.4, "cpow2_divisor": 3, "cpow2_range": 2.6},
              {"cpow2_r": 0.8, "cpow2_a": -0.7, "cpow2_divisor": 0, "cpow2_range": 0}],
    "tile_hlp": [{"tile_hlp_width": 0.35}],
    "chunk": [{"chunk_a": 0.4, "chunk_b": -1.1, "chunk_c": 2, "chunk_d": 0.3, "chunk_e": -0.5, "chunk_f": 0.2,
               "chunk_mode": 1}],
}

# Points after the pre-transform; the pre-transform (a, b, c, d, e, f) is what waves, popcorn, rings
# and fan read.
POINTS = [(0.3, -0.45), (-0.7, 0.2), (1.3, 0.9), (-0.15, -1.1)]
COEFS = (0.9, 0.35, -0.4, -0.25, 0.8, 0.55)
WEIGHTS = {"default": 0.7, "loonie": 1.2, "whorl": 1.1, "eclipse": 0.9}  # loonie/whorl/eclipse: reach both sides


def fmt(v):
    assert math.isfinite(v)
    return repr(float(v))


def write_rows(script, first_seed, variations, extra, weight_of, points=None, coefs=None,
               no_default_rows=(), param_text=None, floats_only=True):
    """Prints the table of reference rows the C++ test reads: for each variation (name: (fn, defaults)),
    its defaults and each parameter set of `extra`, at every point, one row a seed (counted up from
    first_seed, one a row tried). A value the formula cannot give (an exception C turns into an
    infinity or NaN, a non-finite number, and with floats_only anything but a float) makes no row: the
    robustness test covers those."""
    points = POINTS if points is None else points
    coefs = COEFS if coefs is None else coefs
    param_text = fmt if param_text is None else param_text
    print(f"// Generated by tests/flame/{script}: do not edit.")
    print("// name, weight, x, y, pre-transform a b c d e f, seed, parameters, expected x, y")
    seed = first_seed
    coef_text = ", ".join(fmt(c) for c in coefs)
    for name, (fn, defaults) in variations.items():
        w = weight_of(name)
        sets = ([] if name in no_default_rows else [{}]) + extra.get(name, [])
        for overrides in sets:
            q = dict(defaults)
            q.update(overrides)
            for (x, y) in points:
                seed += 1
                g = Rng(seed)
                try:
                    vx, vy = fn(P(x, y, coefs), w, q, g)
                except (ZeroDivisionError, ValueError, OverflowError):
                    continue
                if floats_only and not all(isinstance(v, float) for v in (vx, vy)):
                    continue
                vx, vy = float(vx), float(vy)
                if not all(math.isfinite(v) for v in (vx, vy)):
                    continue
                params = " ".join(f"{k}={param_text(v)}" for k, v in overrides.items())
                print(f'{{"{name}", {fmt(w)}, {fmt(x)}, {fmt(y)}, {{{coef_text}}}, {seed}u, "{params}", '
                      f"{fmt(vx)}, {fmt(vy)}}},")


def write_colour_rows(script, first_seed, variations, extra, weight_of, points=None, param_text=None):
    """Prints the colour table the C++ test reads (variations_test.cpp, kColourReference): for each
    variation (name: (fn, defaults)) as write_rows, where fn(p, w, params, rng) returns (x, y, colour) and
    colour is None (untouched), ("index", c) (the colour coordinate, which starts at 0.5, becomes c),
    ("direct", r, g, b) or ("nearest", r, g, b) (channels 0 to 1). Rows are written without a
    pre-transform (the identity), one seed a row tried."""
    points = POINTS if points is None else points
    print(f"// Generated by tests/flame/{script}: do not edit.")
    print("// name, weight, x, y, seed, parameters, expected x, y, colour kind, red, green, blue, colour")
    kinds = {None: "None", "index": "Index", "direct": "Direct", "nearest": "Nearest"}
    seed = first_seed
    for name, (fn, defaults) in variations.items():
        w = weight_of(name)
        for overrides in [{}] + extra.get(name, []):
            q = dict(defaults)
            q.update(overrides)
            for (x, y) in points:
                seed += 1
                g = Rng(seed)
                try:
                    vx, vy, colour = fn(P(x, y, (1, 0, 0, 0, 1, 0)), w, q, g)
                except (ZeroDivisionError, ValueError, OverflowError):
                    continue
                vx, vy = float(vx), float(vy)
                if not all(math.isfinite(v) for v in (vx, vy)):
                    continue
                kind = None if colour is None else colour[0]
                rgb = list(colour[1:]) if kind in ("direct", "nearest") else [0.0, 0.0, 0.0]
                c = colour[1] if kind == "index" else 0.0
                if not all(math.isfinite(v) for v in rgb + [c]):
                    continue
                params = " ".join(f"{k}={(param_text or fmt)(v)}" for k, v in overrides.items())
                print(f'{{"{name}", {fmt(w)}, {fmt(x)}, {fmt(y)}, {seed}u, "{params}", {fmt(vx)}, {fmt(vy)}, '
                      f"ColourKind::{kinds[kind]}, {', '.join(fmt(v) for v in rgb)}, {fmt(c)}}},")


def main():
    write_rows("variation_reference.py", 1, VARIATIONS, EXTRA, lambda n: WEIGHTS.get(n, WEIGHTS["default"]))

if __name__ == "__main__":
    main()
