#!/usr/bin/env python3
"""Reference values for the variations of variation_jwildfire9.cpp, transcribed into Python from
JWildfire's Java (src/org/jwildfire/create/tina/variation/<Name>Func.java, named at each function),
not from Quillmere's C++. A parameter setParameter() converts with Java's (int) is converted so here;
init()'s precalculations are done per call. The generator and the table's format are
variation_reference.py's; the random numbers are drawn in the order Java evaluates the expressions
(left to right).

Run:  python3 tests/flame/variation_reference_jwildfire9.py > tests/flame/variation_reference_jwildfire9.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import Rng, P, PI, fmt, write_rows  # noqa: E402
from java_reference import java_int  # noqa: E402

M_PI_4 = PI / 4
EPSILON = 1e-8  # MathLib.EPSILON


def java_round(v):
    """Java's Math.round (to a long)."""
    if v != v:
        return 0
    if math.isinf(v):
        return v
    return math.floor(v + 0.5)


def circlize2(p, w, q, g):                                               # Circlize2Func
    hole = q["circlize2_hole"]
    absx, absy = abs(p.x), abs(p.y)
    if absx >= absy:
        perimeter = absx + p.y if p.x >= absy else 5.0 * absx - p.y
        side = absx
    else:
        perimeter = 3.0 * absy - p.x if p.y >= absx else 7.0 * absy + p.x
        side = absy
    r = w * (side + hole)
    a = M_PI_4 * perimeter / side - M_PI_4
    return r * math.cos(a), r * math.sin(a)


def cpow3(p, w, q, g):                                                   # CPow3Func
    r, d, spread = q["cpow3_r"], q["cpow3_d"], q["cpow3_spread"]
    divisor = 1 if q["cpow3_divisor"] == 0 else q["cpow3_divisor"]
    ang = 2.0 * PI / divisor
    p_a = math.atan2((-math.log(-d) if d < 0 else math.log(d)) * r, 2 * PI)
    tc = math.cos(p_a) * r * math.cos(p_a) / divisor
    td = math.cos(p_a) * r * math.sin(p_a) / divisor
    half_c, half_d = tc / 2.0, td / 2.0
    coeff = 0 if td == 0 else -0.095 * spread / td
    a = p.atanyx
    if a < 0:
        a += 2 * PI
    if math.cos(a / 2) < g.u() * 2.0 - 1.0:
        a -= 2 * PI
    turn = 2 * PI if g.u() < 0.5 else -2 * PI
    a += turn * java_round(math.log(g.u()) * coeff)
    lnr2 = math.log(p.sumsq)
    rr = w * math.exp(half_c * lnr2 - td * a)
    th = tc * a + half_d * lnr2 + ang * math.floor(divisor * g.u())
    return rr * math.cos(th), rr * math.sin(th)


def cpow3_wf(p, w, q, g):                                                # CPow3WFFunc
    r, a_, divisor = q["cpow3_wf_r"], q["cpow3_wf_a"], q["cpow3_wf_divisor"]
    spread, discrete_spread = q["cpow3_wf_spread"], q["cpow3_wf_discrete_spread"]
    spread2, offset2 = q["cpow3_wf_spread2"], q["cpow3_wf_offset2"]
    ang = 2.0 * PI / divisor
    c = r * math.cos(PI / 2 * a_) / divisor
    d = r * math.sin(PI / 2 * a_) / divisor
    half_c, half_d = c / 2, d / 2
    inv_spread = 0.5 / spread
    full_spread = 2 * PI * spread
    ai = p.atanyx
    n = g.u() * spread
    if discrete_spread >= 1.0:
        n = java_int(n)
    if ai < 0:
        n += 1
    ai += 2 * PI * n
    if math.cos(ai * inv_spread) < (g.u() * 2.0 - 1.0):
        ai -= full_spread
    lnr2 = math.log(p.sumsq)
    ri = w * math.exp(half_c * lnr2 - d * ai)
    ang2 = c * ai * half_d * lnr2 * ang * (g.u() * spread2 + offset2)
    return ri * math.cos(ang2), ri * math.sin(ang2)


def _minkowski(x):                                                       # MinkowskopeFunc.minkowski
    p = 0.0
    q_, r, s = 1.0, p + 1.0, 1.0
    d, y = 1.0, p
    for _ in range(20):
        d = d * 0.5
        m = p + r
        n = q_ + s
        if x < (m / n):
            r, s = m, n
        else:
            y += d
            p, q_ = m, n
    return y + d


def _jmod(a, b):
    return math.fmod(a, b)


def _minkosine(x, alt):
    lp = _jmod(abs(x), 4.0)
    pp = _jmod(abs(x), 2.0)
    if pp > 1.0:
        pp = 2.0 - pp
    mink = _minkowski(pp) - pp if alt else _minkowski(pp)
    if (lp < 2.0) ^ (x > 0):
        return mink
    return -mink


def minkowskope(p, w, q, g):                                             # MinkowskopeFunc
    sep, fx, fy = q["minkowskope_separation"], q["minkowskope_frequencyx"], q["minkowskope_frequencyy"]
    amp, ptb, damping = q["minkowskope_amplitude"], q["minkowskope_perturbation"], q["minkowskope_damping"]
    tpf, tpf2 = 0.5 * fx, 0.5 * fy
    no_damping = abs(damping) <= EPSILON
    alt = fx <= 0.0
    pt = ptb * _minkosine(tpf2 * p.y, alt)
    if no_damping:
        t = amp * (_minkosine(tpf * p.x + pt - 1.0, alt)) + sep
    else:
        t = amp * math.exp(-abs(p.x) * damping) * (_minkosine(tpf * p.x + pt - 1.0, alt)) + sep
    if abs(p.y) <= t:
        return -w * p.x, -w * p.y
    return w * p.x, w * p.y


def _m_param(v):
    m = java_int(v)
    return min(max(m, 2), 12)


def woggle_js(p, w, q, g):                                               # WoggleFunc
    m = _m_param(q["woggle_js_m"])
    a = [math.cos(2 * PI * i / m) for i in range(m)]
    b = [math.sin(2 * PI * i / m) for i in range(m)]
    r = math.sqrt(1.25) * math.sqrt(m)
    c = java_int(m * g.u())
    ra = 1.0 / (math.sqrt(3.0) * math.sqrt(p.x * p.x + p.y * p.y))
    if c % 2 == 0:
        x = -p.x / r + ra * p.y / r + a[c]
        y = -ra * p.x / r - p.y / r + b[c]
    else:
        x = p.x / r + ra * p.y / r + a[c]
        y = -ra * p.x / r + p.y / r + b[c]
    return x * w, y * w


def sattractor_js(p, w, q, g):                                           # SattractorFunc
    m = _m_param(q["sattractor_js_m"])
    a = [0.0] + [math.cos(2.0 * PI * i / m) for i in range(1, m + 1)]
    b = [0.0] + [math.sin(2.0 * PI * i / m) for i in range(1, m + 1)]
    l = java_int(g.u() * m) + 1
    if g.u() < 0.5:
        x = p.x / 2.0 + a[l]
        y = p.y / 2.0 + b[l]
    else:
        x = p.x * a[l] + p.y * b[l] + p.x * p.x * b[l]
        y = p.y * a[l] - p.x * b[l] + p.x * p.x * a[l]
    x /= 2.0
    y /= 2.0
    return x * w, y * w


def wallpaper_js(p, w, q, g):                                            # WallPaperFunc
    a, b, c = q["wallpaper_js_a"], q["wallpaper_js_b"], q["wallpaper_js_c"]
    if g.u() < 0.5:
        xi = java_int(p.x)
        sign = (xi > 0) - (xi < 0)
        return p.y - sign * math.sqrt(abs(b * p.x - c)), a - p.x
    return p.x, p.y


def _mo(t, a1, f1, p_1, d1, a2, f2, p_2, d2):                           # HarmonographFunc.mo
    p1 = p_1 * PI / 180.0
    p2 = p_2 * PI / 180.0
    return a1 * math.sin(t * f1 + p1) * math.exp(-1 * d1 * t) + a2 * math.sin(t * f2 + p2) * math.exp(-1 * d2 * t)


def harmonograph_js(p, w, q, g):                                         # HarmonographFunc
    k = lambda n: q["harmonograph_js_" + n]  # noqa: E731
    i = lambda n: java_int(k(n))  # noqa: E731
    t = g.u() * java_int(k("time"))
    x = _mo(t, i("a1"), k("f1"), i("p1"), k("d1"), i("a2"), k("f2"), i("p2"), k("d2")) / 180
    y = _mo(t, i("a3"), k("f3"), i("p3") + 90.0, k("d3"), i("a4"), k("f4"), i("p4") + 90.0, k("d4")) / 180
    return x * w, y * w


def ftoi(v):
    """JWildfire's Tools.FTOI: halves away from zero."""
    if v != v:
        return 0
    return int(math.copysign(math.floor(abs(v) + 0.5), v))


def emotion(p, w, q, g):                                                 # EMotionFunc
    move, rotate = q["eMotion_move"], q["eMotion_rotate"]
    sqrt_safe = lambda v: 0.0 if v <= 0.0 else math.sqrt(v)  # noqa: E731
    tmp = p.y * p.y + p.x * p.x + 1.0
    tmp2 = 2.0 * p.x
    xmax = (sqrt_safe(tmp + tmp2) + sqrt_safe(tmp - tmp2)) * 0.5
    if xmax < 1.0:
        xmax = 1.0
    mu = math.acosh(xmax)
    t = p.x / xmax
    t = min(max(t, -1.0), 1.0)
    nu = math.acos(t)
    if p.y < 0.0:
        nu *= -1.0
    if nu < 0.0:
        mu += move
    else:
        mu -= move
    if mu <= 0.0:
        mu *= -1.0
        nu *= -1.0
    nu += rotate
    return w * math.cosh(mu) * math.cos(nu), w * math.sinh(mu) * math.sin(nu)


def lazytravis(p, w, q, g):                                              # LazyTravisFunc
    spin_in, spin_out, space = 4.0 * q["lazyTravis_spin_in"], 4.0 * q["lazyTravis_spin_out"], q["lazyTravis_space"]
    x, y = abs(p.x), abs(p.y)
    if x > w or y > w:
        if x > y:
            s = x
            pp = s + p.y + s * spin_out if p.x > 0.0 else 5.0 * s - p.y + s * spin_out
        else:
            s = y
            pp = 3.0 * s - p.x + s * spin_out if p.y > 0.0 else 7.0 * s + p.x + s * spin_out
        pp = math.fmod(pp, s * 8.0)
        if pp <= 2.0 * s:
            x2 = s + space
            y2 = -(1.0 * s - pp)
            y2 = y2 + y2 / s * space
        elif pp <= 4.0 * s:
            y2 = s + space
            x2 = (3.0 * s - pp)
            x2 = x2 + x2 / s * space
        elif pp <= 6.0 * s:
            x2 = -(s + space)
            y2 = (5.0 * s - pp)
            y2 = y2 + y2 / s * space
        else:
            y2 = -(s + space)
            x2 = -(7.0 * s - pp)
            x2 = x2 + x2 / s * space
        return w * x2, w * y2
    if x > y:
        s = x
        pp = s + p.y + s * spin_in if p.x > 0.0 else 5.0 * s - p.y + s * spin_in
    else:
        s = y
        pp = 3.0 * s - p.x + s * spin_in if p.y > 0.0 else 7.0 * s + p.x + s * spin_in
    pp = math.fmod(pp, s * 8.0)
    if pp <= 2.0 * s:
        return w * s, -w * (s - pp)
    if pp <= 4.0 * s:
        return w * (3.0 * s - pp), w * s
    if pp <= 6.0 * s:
        return -w * s, w * (5.0 * s - pp)
    return -w * (7.0 * s - pp), -w * s


def butterfly_fay(p, w, q, g):                                           # ButterflyFayFunc
    k = lambda n: q["butterfly_fay_" + n]  # noqa: E731
    def mode(v):
        m = java_int(math.floor(v))
        return 0 if m > 5 or m < 0 else m
    unified = 0 if k("unified_inner_outer") == 0 else 1
    outer_mode, inner_mode = mode(k("outer_mode")), mode(k("inner_mode"))
    number_of_cycles = PI * PI if k("cycles") == 0 else k("cycles")
    theta = math.atan2(p.y, p.x)
    t = number_of_cycles * theta
    rin = k("spread_split") * math.sqrt(p.x * p.x + p.y * p.y)
    r = 0.5 * (math.exp(math.cos(t)) - (2 * math.cos(4 * t)) - abs(math.sin(t / 12)) ** 5 + k("offset"))
    if k("fill") != 0:
        r = r + (k("fill") * (g.u() - 0.5))
    x = r * math.sin(t)
    y = -1 * r * math.cos(t)
    def signed_in():
        xin, yin = abs(p.x), abs(p.y)
        if x < 0:
            xin = -xin
        if y < 0:
            yin = -yin
        return xin, yin
    if abs(rin) > abs(r) or unified == 1:
        sp, ra, m = k("outer_spread"), k("outer_spread_ratio"), outer_mode
        if m == 1:
            return w * ((rin * sp * ra) - (sp * ra) + 1) * x, w * ((rin * sp) - sp + 1) * y
        if m == 2:
            xin, yin = signed_in()
            return w * (x + (sp * ra * (xin - x))), w * (y + (sp * (yin - y)))
        if m == 3:
            xin, yin = signed_in()
            return w * (x + (sp * ra * xin)), w * (y + (sp * yin))
        if m == 4:
            return w * ((0.5 * rin) + (sp * ra)) * x, w * ((0.5 * rin) + sp) * y
        if m == 5:
            return w * (x + (sp * ra * p.x)), w * (y + (sp * p.y))
        return w * x, w * y
    sp, ra, m = k("inner_spread"), k("inner_spread_ratio"), inner_mode
    if m == 1:
        return w * ((rin * sp * ra) - (sp * ra) + 1) * x, w * ((rin * sp) - sp + 1) * y
    if m == 2:
        xin, yin = signed_in()
        return w * (x - (sp * ra * (x - xin))), w * (y - (sp * (y - yin)))
    if m == 3:
        xin, yin = signed_in()
        return w * (x - (sp * ra * xin)), w * (y - (sp * yin))
    if m == 4:
        return w * ((0.5 * rin) + (sp * ra)) * x, w * ((0.5 * rin) + sp) * y
    if m == 5:
        return w * (x + (sp * ra * p.x)), w * (y + (sp * p.y))
    return w * x, w * y


def _i32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


def _jhash(a):                                                           # Glitchy1Func.hash
    a = _i32((a ^ 61) ^ (a >> 16))
    a = _i32(a + (a << 3))
    a = _i32(a ^ (a >> 4))
    a = _i32(a * 0x27d4eb2d)
    a = _i32(a ^ (a >> 15))
    return a / 2147483647.0


def _jdiv(a, b):
    """Java's int division: toward zero."""
    return int(a / b) if abs(a) < 1 << 52 else -(-a // b) if (a < 0) != (b < 0) else a // b


def glitchy1(p, w, q, g):                                                # Glitchy1Func
    k = lambda n: q["glitchy1_" + n]  # noqa: E731
    nx = min(max(ftoi(k("n_x")), 1), 100)
    ny = min(max(ftoi(k("n_y")), 1), 100)
    seed = _i32(ftoi(k("seed")))
    h, kk = math.sin(math.radians(k("angle"))), math.cos(math.radians(k("angle")))
    x, y = p.x, p.y
    if k("scale_x") != 0.0:
        nr = float(java_int(math.floor((x - k("shift_x")) * k("scale_x"))))
        if nr >= 0:
            if math.fmod(nr, nx) == nx - 1:
                x = 2 * k("shift_x") - x
        elif math.fmod(nr, nx) == 0:
            x = 2 * k("shift_x") - x
    if k("scale_y") != 0.0:
        nr = float(java_int(math.floor((y - k("shift_y")) * k("scale_y"))))
        if nr >= 0:
            if math.fmod(nr, ny) == ny - 1:
                y = 2 * k("shift_y") - y
        elif math.fmod(nr, ny) == 0:
            y = 2 * k("shift_y") - y
    uu = k("u") * p.x
    vv = k("v") * (kk * uu + h * p.y)
    ww = k("w") * (kk * uu - h * p.y)
    width = k("width")
    bu = java_int(math.floor(uu * width))
    bu = java_int(bu + (2.0 - 4.0 * _jhash(_i32(bu * seed + 1))))
    bv = java_int(math.floor(vv * width))
    bv = java_int(bv + (2.0 - 4.0 * _jhash(_i32(bv * seed + 1))))
    bw = java_int(math.floor(ww * width))
    bw = java_int(bw + (2.0 - 4.0 * _jhash(_i32(bw * seed + 1))))
    f_len = (_jhash(_i32(bu + bv + _i32(bw * _i32(-seed)))) +
             _jhash(_i32(bu + bv + _jdiv(_i32(bw * seed), 2))))
    return w * x * f_len, w * y * f_len


def checkerboard_wf(p, w, q, g):                                         # CheckerboardWFFunc
    k = lambda n: q["checkerboard_wf_" + n]  # noqa: E731
    position, size = k("position"), k("size")
    axis = min(max(java_int(ftoi(k("axis"))), 0), 2)
    checker_size, displ_amount = k("checker_size"), k("displ_amount")
    with_sides = min(max(java_int(ftoi(k("with_sides"))), 0), 1)
    side_area = 4.0 * displ_amount
    side_prob = side_area / (1.0 + side_area)
    max_checks = java_int(ftoi(1.0 / checker_size))
    if max_checks * checker_size >= 1.0:
        max_checks -= 1
    def rnd_int(n):                                                      # AbstractRandomGenerator.random(int)
        res = java_int(g.u() * n)
        return res if res < n else n - 1
    def displacement(u, v):
        return displ_amount if math.fmod(math.floor(u / checker_size) + math.floor(v / checker_size), 2) < 1 else 0.0
    if with_sides == 0 or abs(displ_amount) < EPSILON:
        x, y = g.u(), g.u()
        z = displacement(x, y)
    elif max_checks > 0 and g.u() < side_prob:
        if g.u() < 0.5:
            x = rnd_int(max_checks + 1) * checker_size
            y = g.u()
        else:
            x = g.u()
            y = rnd_int(max_checks + 1) * checker_size
        z = displ_amount * g.u()
    else:
        x, y = g.u(), g.u()
        z = displacement(x, y)
    x = (x - 0.5) * size
    y = (y - 0.5) * size
    z = z * size + position
    if axis == 0:
        return w * x, w * y
    if axis == 1:
        return w * z, w * x
    return w * y, w * z


def rhodonea(p, w, q, g):                                                # RhodoneaFunc
    k_ = lambda n: q["rhodonea_" + n]  # noqa: E731
    def mode(v):
        m = java_int(math.floor(v))
        return 0 if m > 6 or m < 0 else m
    kn, kd = k_("knumer"), k_("kdenom")
    radial_offset, fill = k_("radial_offset"), k_("fill")
    inner_mode, outer_mode = mode(k_("inner_mode")), mode(k_("outer_mode"))
    inner_spread, outer_spread = k_("inner_spread"), k_("outer_spread")
    # init()
    k = kn / kd
    if math.fmod(k, 1) == 0:
        if math.fmod(k, 2) == 0:
            cycles_to_close = 1
        elif radial_offset != 0 or inner_spread != 0 or outer_spread != 0 or fill != 0:
            cycles_to_close = 1
        else:
            cycles_to_close = 0.5
    elif math.fmod(kn, 1) == 0 and math.fmod(kd, 1) == 0:
        gcd = math.gcd(int(kn), java_int(kd))
        if gcd != 1:
            kn = kn / gcd
            kd = kd / gcd
        if math.fmod(kn, 2) == 0 or math.fmod(kd, 2) == 0:
            cycles_to_close = kd
        else:
            cycles_to_close = kd / 2
    else:
        cycles_to_close = 16  # the first init(): the field cycles is still 0
    cycles = cycles_to_close * k_("metacycles") if k_("cycles") == 0 else k_("cycles")
    # transform()
    rin = k_("spread_split") * math.sqrt(p.x * p.x + p.y * p.y)
    tin = math.atan2(p.y, p.x)
    t = cycles * (tin + (k_("cycle_offset") * 2 * PI))
    r = math.cos(k * t) + radial_offset
    if fill != 0:
        r = r + (fill * (g.u() - 0.5))
    x = r * math.cos(t)
    y = r * math.sin(t)
    expansion = math.floor((cycles * (tin + PI)) / (cycles_to_close * 2 * PI))
    amt = w + (expansion * k_("metacycle_expansion"))
    def signed_in():
        xin, yin = abs(p.x), abs(p.y)
        return (-xin if x < 0 else xin), (-yin if y < 0 else yin)
    if abs(rin) > abs(r):
        m, sp, ra = outer_mode, outer_spread, k_("outer_spread_ratio")
        if m == 1:
            vx = amt * ((rin * sp * ra) - (sp * ra) + 1) * x
            vy = amt * ((rin * sp) - sp + 1) * y
            return (0.0 if vy == 0 else vx), vy
        if m == 2:
            xin, yin = signed_in()
            return amt * (x + (sp * ra * (xin - x))), amt * (y + (sp * (yin - y)))
        if m == 3:
            xin, yin = signed_in()
            return amt * (x + (sp * ra * xin)), amt * (y + (sp * yin))
        if m == 4:
            return amt * ((0.5 * rin) + (sp * ra)) * x, amt * ((0.5 * rin) + sp) * y
        if m == 5:
            return p.x, p.y
        if m == 6:
            return 0.0, 0.0  # hidden: to the origin
        return amt * x, amt * y
    m, sp, ra = inner_mode, inner_spread, k_("inner_spread_ratio")
    if m == 1:
        vx = amt * ((rin * sp * ra) - (sp * ra) + 1) * x
        vy = amt * ((rin * sp) - sp + 1) * y
        return (0.0 if vy == 0 else vx), vy
    if m == 2:
        xin, yin = signed_in()
        return amt * (x - (sp * ra * (x - xin))), amt * (y - (sp * (y - yin)))
    if m == 3:
        xin, yin = signed_in()
        return amt * (x - (sp * ra * xin)), amt * (y - (sp * yin))
    if m == 4:
        return amt * ((0.5 * rin) + (sp * ra)) * x, amt * ((0.5 * rin) + sp) * y
    if m == 5:
        return 0.0, 0.0  # hidden: to the origin
    if m == 6:
        return p.x, p.y
    return amt * x, amt * y


def _scrambly_flip(mx, idxmin, idxmax, seed):                            # ScramblyFunc.mx_randflip
    prn = 1
    j = idxmin
    while True:
        prn = _i32(prn * 1103515245 + 12345)
        prn = _i32((prn & _i32(0xFFFF0000)) | ((prn << 8) & 0xFF00) | ((prn >> 8) & 0x00FF))
        prn = _i32(prn - seed) if (prn & 4) != 0 else _i32(prn ^ seed)
        prn = _i32(-prn) if prn < 0 else prn
        ridx = 1 + j
        if idxmax > ridx:
            ridx += int(math.fmod(prn, idxmax - ridx))
        else:
            break
        mx[ridx], mx[j] = mx[j], mx[ridx]
        j += 1


def scrambly(p, w, q, g):                                                # ScramblyFunc
    l, seed, byrows = ftoi(q["scrambly_l"]), _i32(ftoi(q["scrambly_seed"])), ftoi(q["scrambly_byrows"])
    cellsize = min(max(q["scrambly_cellsize"], 1.0e-20), 1.0e20)
    LL = abs(l)
    LL = 3 if LL < 3 else 25 if LL > 25 else LL
    LL2 = LL * LL
    if 0 <= seed <= 50:
        mx = [(seed + j + 1) % LL2 for j in range(LL2)]
    else:
        mx = list(range(LL2))
        if byrows == 0:
            _scrambly_flip(mx, 0, LL2, seed)
        else:
            for j in range(LL):
                _scrambly_flip(mx, LL * j, LL * (1 + j), _i32(seed + j))
    cella = cellsize / LL
    mzcella = 0.5 * cellsize
    cellainv = 1.0 / cella
    vx, vy = (p.x + mzcella) * cellainv, (p.y + mzcella) * cellainv
    ix, iy = java_int(math.floor(vx)), java_int(math.floor(vy))
    if LL <= 0 or ix < 0 or ix >= LL or iy < 0 or iy >= LL:
        return w * p.x, w * p.y
    vx -= ix
    vy -= iy
    swp = mx[ix + LL * iy]
    iy, ix = swp // LL, swp % LL
    vx += ix
    vy += iy
    vx *= cella
    vy *= cella
    vx -= mzcella
    vy -= mzcella
    return w * vx, w * vy


def pixel_flow(p, w, q, g):                                              # PixelFlowFunc
    k = lambda n: q["pixel_flow_" + n]  # noqa: E731
    seed = _i32(ftoi(k("seed")))
    a_rad = k("angle") * 0.0174532925
    sina, cosa = math.sin(a_rad), math.cos(a_rad)
    bx = java_int(math.floor(p.x * k("width")))
    bx = java_int(bx + (2.0 - 4.0 * _jhash(_i32(bx * seed + 1))))
    by = java_int(math.floor(p.y * k("width")))
    by = java_int(by + (2.0 - 4.0 * _jhash(_i32(by * seed + 1))))
    f_len = (_jhash(_i32(by + _i32(bx * _i32(-seed)))) + _jhash(_i32(bx + _jdiv(_i32(by * seed), 2)))) * 0.5
    r01 = g.u()
    fade = f_len * r01 * r01 * r01 * r01
    return w * k("len") * cosa * fade, w * k("len") * sina * fade


def xtrb(p, w, q, g):                                                    # XTrbFunc (init, transform, Hex, ...)
    power = ftoi(q["xtrb_power"])
    radius, width, dist, a_, b_ = q["xtrb_radius"], q["xtrb_width"], q["xtrb_dist"], q["xtrb_a"], q["xtrb_b"]
    angle_Br, angle_Cr = 0.047 + a_, 0.047 + b_
    angle_Ar = PI - angle_Br - angle_Cr
    sinA2, cosA2 = math.sin(0.5 * angle_Ar), math.cos(0.5 * angle_Ar)
    sinB2, cosB2 = math.sin(0.5 * angle_Br), math.cos(0.5 * angle_Br)
    sinC2, cosC2 = math.sin(0.5 * angle_Cr), math.cos(0.5 * angle_Cr)
    sinC, cosC = math.sin(angle_Cr), math.cos(angle_Cr)
    a = radius * (sinC2 / cosC2 + sinB2 / cosB2)
    b = radius * (sinC2 / cosC2 + sinA2 / cosA2)
    c = radius * (sinB2 / cosB2 + sinA2 / cosA2)
    width1, width2, width3 = 1.0 - width, 2.0 * width, 1.0 - width * width
    S2 = radius * (a + b + c)
    Ha, Hb, Hc = S2 / a / 6.0, S2 / b / 6.0, S2 / c / 6.0
    ab, ac, ba, bc, ca, cb = a / b, a / c, b / a, b / c, c / a, c / b
    S2a, S2b, S2c = 6.0 * Ha, 6.0 * Hb, 6.0 * Hc
    S2bc, S2ab, S2ac = S2 / (b + c) / 6.0, S2 / (a + b) / 6.0, S2 / (a + c) / 6.0
    absN = java_int(abs(power))
    cN = dist / power / 2.0

    def hex_(Al, Be, Ga):
        R = g.u()
        if Be < Al:
            if Ga < Be:
                if R >= width3:
                    De1, Ga1 = width * Be, width * Ga
                else:
                    Ga1 = width1 * Ga + width2 * Hc * Ga / Be
                    De1 = width1 * Be + width2 * S2ab * (3 - Ga / Be)
                return S2a - ba * De1 - ca * Ga1, De1
            if Ga < Al:
                if R >= width3:
                    Ga1, De1 = width * Ga, width * Be
                else:
                    De1 = width1 * Be + width2 * Hb * Be / Ga
                    Ga1 = width1 * Ga + width2 * S2ac * (3 - Be / Ga)
                return S2a - ba * De1 - ca * Ga1, De1
            if R >= width3:
                return width * Al, width * Be
            return width1 * Al + width2 * S2ac * (3 - Be / Al), width1 * Be + width2 * Hb * Be / Al
        if Ga < Al:
            if R >= width3:
                De1, Ga1 = width * Al, width * Ga
            else:
                Ga1 = width1 * Ga + width2 * Hc * Ga / Al
                De1 = width1 * Al + width2 * S2ab * (3 - Ga / Al)
            return De1, S2b - ab * De1 - cb * Ga1
        if Ga < Be:
            if R >= width3:
                Ga1, De1 = width * Ga, width * Al
            else:
                De1 = width1 * Al + width2 * Ha * Al / Ga
                Ga1 = width1 * Ga + width2 * S2bc * (3 - Al / Ga)
            return De1, S2b - ab * De1 - cb * Ga1
        if R >= width3:
            return width * Al, width * Be
        return width1 * Al + width2 * Ha * Al / Be, width1 * Be + width2 * S2bc * (3 - Al / Be)

    Alpha = p.y + radius
    Beta = p.x * sinC - p.y * cosC + radius
    M = java_int(math.floor(Alpha / S2a))
    OffsetAl = Alpha - M * S2a
    N = java_int(math.floor(Beta / S2b))
    OffsetBe = Beta - N * S2b
    OffsetGa = S2c - ac * OffsetAl - bc * OffsetBe
    if OffsetGa > 0:
        Alpha, Beta = hex_(OffsetAl, OffsetBe, OffsetGa)
    else:
        OffsetAl = S2a - OffsetAl
        OffsetBe = S2b - OffsetBe
        OffsetGa = -OffsetGa
        Alpha, Beta = hex_(OffsetAl, OffsetBe, OffsetGa)
        Alpha = S2a - Alpha
        Beta = S2b - Beta
    Alpha = Alpha + M * S2a
    Beta = Beta + N * S2b
    inx = (Beta - radius + (Alpha - radius) * cosC) / sinC
    iny = Alpha - radius
    branch = math.floor(g.u() * absN)        # random(Integer.MAX_VALUE) % absN: a uniform branch
    angle = (math.atan2(iny, inx) + 2 * PI * branch) / power
    r = w * (inx * inx + iny * iny) ** cN
    return w * r * math.cos(angle), w * r * math.sin(angle)


def tqmirror(p, w, q, g):                                                # TQMirrorFunc
    k = lambda n: q["tqmirror_" + n]  # noqa: E731
    a, b, c, d, e, f, gg, h, i, j, kk, l, m, n, o, pp, qq, r, s = (k(ch) for ch in "abcdefghijklmnopqrs")
    typ = java_int(min(max(k("type"), 0), 1))
    mode = java_int(min(max(k("mode"), 0), 2))
    x, y = p.x, p.y
    if w * d + x < l or w * e + y < m:
        return (x * r, y * s) if typ != 0 else (y * r, x * s)
    if x < n and y < o:
        return x + w * f, y + w * gg
    inside = x + qq < w and y < w * a and x + w * b > l and y + w * c > pp
    if mode == 0:
        return (-y * h, -x * i) if inside else (x * j, y * kk)
    if mode == 1:
        return (-y * h, -x * i) if inside else (-x * j, -y * kk)
    return (y * h, -x * i) if inside else (x * j, -y * kk)


# The harmonograph's defaults: java.util.Random(1234)'s draws in HarmonographFunc.calcParams().
class JavaRandom:
    MASK = (1 << 48) - 1

    def __init__(self, seed):
        self.s = (seed ^ 0x5DEECE66D) & self.MASK

    def next(self, bits):
        self.s = (self.s * 0x5DEECE66D + 0xB) & self.MASK
        r = self.s >> (48 - bits)
        return r - (1 << bits) if r >= 1 << (bits - 1) else r

    def next_int(self, bound):
        if bound & -bound == bound:
            return (bound * self.next(31)) >> 31
        while True:
            bits = self.next(31)
            val = bits % bound
            if bits - val + (bound - 1) < (1 << 31):
                return val


def harmonograph_defaults():
    r = JavaRandom(1234)
    d = {"seed": 1234, "time": 100}
    for k in ("1", "2", "3", "4"):
        d["a" + k] = r.next_int(180)
        d["f" + k] = -5.0 + r.next_int(11)
        d["p" + k] = r.next_int(180 if k in "12" else 90)
        d["d" + k] = 0.0
    return {"harmonograph_js_" + k: v for k, v in d.items()}


VARIATIONS = {
    "circlize2": (circlize2, {"circlize2_hole": 0}),
    "cpow3": (cpow3, {"cpow3_r": 1, "cpow3_d": 1, "cpow3_divisor": 1, "cpow3_spread": 1}),
    "cpow3_wf": (cpow3_wf, {"cpow3_wf_r": 1, "cpow3_wf_a": 0.1, "cpow3_wf_divisor": 1, "cpow3_wf_spread": 1,
                            "cpow3_wf_discrete_spread": 1, "cpow3_wf_spread2": 0, "cpow3_wf_offset2": 1}),
    "minkowskope": (minkowskope, {"minkowskope_separation": 0.5, "minkowskope_frequencyx": -2,
                                  "minkowskope_frequencyy": 2, "minkowskope_amplitude": 0.5,
                                  "minkowskope_perturbation": 1, "minkowskope_damping": 0}),
    "woggle_js": (woggle_js, {"woggle_js_m": 2}),
    "sattractor_js": (sattractor_js, {"sattractor_js_m": 10}),
    "wallpaper_js": (wallpaper_js, {"wallpaper_js_a": 1.156, "wallpaper_js_b": -0.28, "wallpaper_js_c": 21.288}),
    "harmonograph_js": (harmonograph_js, harmonograph_defaults()),
    "eMotion": (emotion, {"eMotion_move": 0, "eMotion_rotate": 0}),
    "lazyTravis": (lazytravis, {"lazyTravis_spin_in": 1, "lazyTravis_spin_out": 0.5, "lazyTravis_space": PI / 2}),
    "butterfly_fay": (butterfly_fay, {"butterfly_fay_" + k: v for k, v in (
        ("offset", 0), ("unified_inner_outer", 1), ("outer_mode", 1), ("inner_mode", 1), ("outer_spread", 0),
        ("inner_spread", 0), ("outer_spread_ratio", 1), ("inner_spread_ratio", 1), ("spread_split", 1),
        ("cycles", 0), ("fill", 0))}),
    "glitchy1": (glitchy1, {"glitchy1_" + k: v for k, v in (
        ("scale_x", 1), ("shift_x", 0), ("n_x", 2), ("scale_y", 1), ("shift_y", 0), ("n_y", 2), ("scale_z", 0),
        ("shift_z", 0), ("n_z", 2), ("width", 1), ("seed", 42), ("angle", 30), ("u", 1), ("v", 1), ("w", 1))}),
    "checkerboard_wf": (checkerboard_wf, {"checkerboard_wf_" + k: v for k, v in (
        ("position", 3), ("size", 10), ("axis", 2), ("checker_size", 0.2), ("displ_amount", 0.05),
        ("with_sides", 1), ("checker_color1", 0.25), ("checker_color2", 0.75), ("side_color", 0.4))}),
    "rhodonea": (rhodonea, {"rhodonea_" + k: v for k, v in (
        ("knumer", 3), ("kdenom", 4), ("radial_offset", 0), ("inner_mode", 1), ("outer_mode", 1),
        ("inner_spread", 0), ("outer_spread", 0), ("inner_spread_ratio", 1), ("outer_spread_ratio", 1),
        ("spread_split", 1), ("fill", 0), ("cycles", 0), ("cycle_offset", 0), ("metacycles", 1),
        ("metacycle_expansion", 0))}),
    "scrambly": (scrambly, {"scrambly_l": 3, "scrambly_seed": 51, "scrambly_byrows": 0, "scrambly_cellsize": 0.1}),
    "pixel_flow": (pixel_flow, {"pixel_flow_angle": 90, "pixel_flow_len": 0.1, "pixel_flow_width": 200,
                                "pixel_flow_seed": 42, "pixel_flow_enable_dc": 0}),
    "xtrb": (xtrb, {"xtrb_power": 2, "xtrb_radius": 1, "xtrb_width": 0.5, "xtrb_dist": 1, "xtrb_a": 1, "xtrb_b": 1}),
    "tqmirror": (tqmirror, dict({"tqmirror_preset": 0, "tqmirror_type": 0, "tqmirror_mode": 0},
                                **{"tqmirror_" + ch: 1.0 for ch in "abcdefghijk"},
                                **{"tqmirror_" + ch: 0.0 for ch in "lmnopq"}, tqmirror_r=1.0, tqmirror_s=1.0)),
}

EXTRA = {
    "circlize2": [{"circlize2_hole": 0.15}],
    "cpow3": [{"cpow3_r": 1.6667, "cpow3_d": 0.4, "cpow3_divisor": 2, "cpow3_spread": 1},
              {"cpow3_r": -0.8, "cpow3_d": -1.7, "cpow3_divisor": 0, "cpow3_spread": 3.5}],
    "cpow3_wf": [{"cpow3_wf_r": 1.364, "cpow3_wf_a": -0.368, "cpow3_wf_spread": 1.298,
                  "cpow3_wf_spread2": 0.456, "cpow3_wf_offset2": 0.542},
                 {"cpow3_wf_r": 0.848, "cpow3_wf_a": 0.544, "cpow3_wf_divisor": 2.5, "cpow3_wf_spread": -2.3,
                  "cpow3_wf_discrete_spread": 0.5, "cpow3_wf_spread2": 0.092, "cpow3_wf_offset2": 1.048}],
    "minkowskope": [{"minkowskope_damping": 0.348, "minkowskope_amplitude": 1.0, "minkowskope_frequencyx": 3.1,
                     "minkowskope_frequencyy": -1.4, "minkowskope_separation": 0.1, "minkowskope_perturbation": 0.6},
                    {"minkowskope_separation": 0.3, "minkowskope_frequencyx": 5.5, "minkowskope_amplitude": 0.8}],
    "woggle_js": [{"woggle_js_m": 3}, {"woggle_js_m": 7.8}, {"woggle_js_m": 40}],
    "sattractor_js": [{"sattractor_js_m": 9}, {"sattractor_js_m": 2.5}],
    "wallpaper_js": [{"wallpaper_js_a": 1.156, "wallpaper_js_b": -1.06, "wallpaper_js_c": 3.0}],
    "harmonograph_js": [{"harmonograph_js_seed": 1249, "harmonograph_js_time": 100, "harmonograph_js_a1": 170,
                         "harmonograph_js_f1": 3.0, "harmonograph_js_p1": 90, "harmonograph_js_d1": -0.009,
                         "harmonograph_js_a2": 16, "harmonograph_js_f2": -3.0, "harmonograph_js_p2": 54,
                         "harmonograph_js_d2": 0.0013, "harmonograph_js_a3": 164.7, "harmonograph_js_f3": -5.0,
                         "harmonograph_js_p3": 75, "harmonograph_js_d3": 0.0014, "harmonograph_js_a4": 224,
                         "harmonograph_js_f4": -1.0, "harmonograph_js_p4": -71.5, "harmonograph_js_d4": 0.00095}],
    "eMotion": [{"eMotion_move": 0.3, "eMotion_rotate": 0.4}, {"eMotion_move": -1.2, "eMotion_rotate": -2.1}],
    "lazyTravis": [{"lazyTravis_spin_in": 0.25, "lazyTravis_spin_out": 0.25, "lazyTravis_space": 0.0},
                   {"lazyTravis_spin_in": -0.7, "lazyTravis_spin_out": 1.3, "lazyTravis_space": 0.4}],
    "butterfly_fay": [{"butterfly_fay_cycles": 15, "butterfly_fay_fill": 0.3, "butterfly_fay_outer_spread": 0.5,
                       "butterfly_fay_outer_spread_ratio": 0.7}] +
                     [{"butterfly_fay_unified_inner_outer": 0, "butterfly_fay_outer_mode": m,
                       "butterfly_fay_inner_mode": m + 0.5, "butterfly_fay_outer_spread": 0.6,
                       "butterfly_fay_inner_spread": -0.4, "butterfly_fay_outer_spread_ratio": 1.5,
                       "butterfly_fay_inner_spread_ratio": 0.8, "butterfly_fay_spread_split": 2.5,
                       "butterfly_fay_offset": 0.3, "butterfly_fay_cycles": 3.5} for m in range(7)],
    "glitchy1": [{"glitchy1_scale_x": 1.572, "glitchy1_shift_x": -0.308, "glitchy1_n_x": 3, "glitchy1_scale_y": 2.2,
                  "glitchy1_n_y": 3, "glitchy1_seed": 47, "glitchy1_u": 1.236, "glitchy1_v": 1.248,
                  "glitchy1_w": 1.392, "glitchy1_width": 1.366},
                 {"glitchy1_scale_x": 3.5, "glitchy1_shift_x": 0.552, "glitchy1_n_x": 1.4, "glitchy1_scale_y": -2.7,
                  "glitchy1_shift_y": 0.2, "glitchy1_seed": -123456789, "glitchy1_angle": -75, "glitchy1_width": 40,
                  "glitchy1_u": -3.1}],
    "checkerboard_wf": [{"checkerboard_wf_axis": 0, "checkerboard_wf_checker_size": 0.1427,
                         "checkerboard_wf_displ_amount": 0.5},
                        {"checkerboard_wf_axis": 1, "checkerboard_wf_with_sides": 0, "checkerboard_wf_size": 4},
                        {"checkerboard_wf_axis": 2, "checkerboard_wf_checker_size": 0.33, "checkerboard_wf_displ_amount": 2,
                         "checkerboard_wf_position": -1}],
    "rhodonea": [{"rhodonea_knumer": 7, "rhodonea_kdenom": 6, "rhodonea_inner_mode": 3, "rhodonea_inner_spread": 0.12,
                  "rhodonea_outer_mode": 4, "rhodonea_outer_spread": 0.052, "rhodonea_metacycles": 4,
                  "rhodonea_metacycle_expansion": -0.272, "rhodonea_radial_offset": -0.15},
                 {"rhodonea_knumer": 4, "rhodonea_kdenom": 1, "rhodonea_inner_spread": 0.044},
                 {"rhodonea_knumer": 5, "rhodonea_kdenom": 1, "rhodonea_inner_mode": 2, "rhodonea_outer_mode": 2,
                  "rhodonea_inner_spread": 0.3, "rhodonea_outer_spread": 0.5, "rhodonea_fill": 0.2},
                 {"rhodonea_knumer": 2.5, "rhodonea_kdenom": 1.3, "rhodonea_inner_mode": 5, "rhodonea_outer_mode": 5},
                 {"rhodonea_knumer": 6, "rhodonea_kdenom": 4, "rhodonea_inner_mode": 6, "rhodonea_outer_mode": 6,
                  "rhodonea_cycles": 2.5, "rhodonea_cycle_offset": 0.1},
                 {"rhodonea_knumer": 3, "rhodonea_kdenom": 1, "rhodonea_inner_mode": 7.5, "rhodonea_outer_mode": 0,
                  "rhodonea_spread_split": 0.2}],
    "scrambly": [{"scrambly_l": 5, "scrambly_seed": 12, "scrambly_cellsize": 3},
                 {"scrambly_l": -7.4, "scrambly_seed": 1234, "scrambly_cellsize": 2.6},
                 {"scrambly_l": 9, "scrambly_seed": -98765, "scrambly_byrows": 1, "scrambly_cellsize": 2.9},
                 {"scrambly_l": 40, "scrambly_seed": 2000000000, "scrambly_cellsize": 2.5}],
    "pixel_flow": [{"pixel_flow_angle": -37, "pixel_flow_len": 2.5, "pixel_flow_width": 13.7,
                    "pixel_flow_seed": 987654, "pixel_flow_enable_dc": 1}],
    "xtrb": [{"xtrb_power": 3, "xtrb_radius": 0.7, "xtrb_width": 0.8, "xtrb_dist": 0.6, "xtrb_a": 0.4, "xtrb_b": 1.2},
             {"xtrb_power": -4.4, "xtrb_radius": 2.5, "xtrb_width": 0.2, "xtrb_dist": 1.3, "xtrb_a": 1.5, "xtrb_b": 0.3},
             {"xtrb_power": 5, "xtrb_radius": 0.3, "xtrb_width": -0.6, "xtrb_a": -0.5, "xtrb_b": 0.9}],
    "tqmirror": [{"tqmirror_type": 1, "tqmirror_h": -1, "tqmirror_f": 0, "tqmirror_preset": 1},
                 {"tqmirror_mode": 1, "tqmirror_l": -2, "tqmirror_m": -2, "tqmirror_n": 0.5, "tqmirror_o": -0.3,
                  "tqmirror_q": -1, "tqmirror_p": -3, "tqmirror_a": 2, "tqmirror_j": 0.7, "tqmirror_k": 1.3},
                 {"tqmirror_mode": 2.6, "tqmirror_l": -2, "tqmirror_m": -2, "tqmirror_q": -1, "tqmirror_p": -3,
                  "tqmirror_a": 2, "tqmirror_h": 0.4, "tqmirror_i": -0.8},
                 {"tqmirror_l": 0.5, "tqmirror_m": 0.2, "tqmirror_r": 0.6, "tqmirror_s": -1.1}],
}

WEIGHT = 0.7


def main():
    write_rows("variation_reference_jwildfire9.py", 950000, VARIATIONS, EXTRA, lambda n: WEIGHT, floats_only=False)

if __name__ == "__main__":
    main()
