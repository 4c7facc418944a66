#!/usr/bin/env python3
"""Reference values for the variations of variation_apophysis2.cpp: the Apophysis plugins as Fractorium
carries them (Source/Ember/Variations01.h ... Variations08.h, the class named at each function),
transcribed into Python from Fractorium's C++, not from Quillmere's. Fractorium's parameter setting
(ParamWithName::Set: whole numbers rounded half up and clamped, reals clamped) and its Precalc() are
done here per call. z is 0 in and dropped out. The generator and the table's format are
variation_reference.py's.

Run:  python3 tests/flame/variation_reference_apophysis2.py > tests/flame/variation_reference_apophysis2.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import Rng, P, PI, fmt, write_rows  # noqa: E402

DBL_EPS = 2.220446049250313e-16  # Fractorium's EPS: std::numeric_limits<double>::epsilon()
DBL_MAX = 1.7976931348623157e308


def zeps(v):
    return DBL_EPS if v == 0 else v


def set_int(v, lo, hi):
    return float(max(min(math.floor(v + 0.5), hi), lo))


def set_real(v, lo, hi):
    return max(min(v, hi), lo)


def gaussian(p, w, q, g):                                                # GaussianVariation
    angle = g.u() * 2 * PI
    r = w * (g.u() + g.u() + g.u() + g.u() - 2)
    return r * math.cos(angle) + p.x, r * math.sin(angle) + p.y


def rotate_x(p, w, q, g):                                                # RotateXVariation, pre/post
    rx_sin, rx_cos = math.sin(w * PI / 2), math.cos(w * PI / 2)
    z = 0.0
    return p.x, rx_sin * z + rx_cos * p.y


def rotate_y(p, w, q, g):                                                # RotateYVariation, pre/post
    ry_sin, ry_cos = math.sin(w * PI / 2), math.cos(w * PI / 2)
    z = 0.0
    return ry_cos * p.x - ry_sin * z, p.y


def ovoid(p, w, q, g):                                                   # OvoidVariation
    r = w / zeps(p.sumsq)
    return p.x * r * q["ovoid_x"], p.y * r * q["ovoid_y"]


def gnarly(p, w, q, g):                                                  # GnarlyVariation
    size, twist = q["gnarly_cellsize"], q["gnarly_twist"]
    r2 = zeps((0.5 * size) ** 2)
    vx, vy = p.x, p.y
    if size != 0:
        cx = (math.floor(vx / size) + 0.5) * size
        cy = (math.floor(vy / size) + 0.5) * size
        lx, ly = vx - cx, vy - cy
        if lx * lx + ly * ly <= r2:
            r = (lx * lx + ly * ly) / r2
            theta = twist * math.log(r)
            s, c = math.sin(theta), math.cos(theta)
            vx = cx + c * lx + s * ly
            vy = cy - s * lx + c * ly
    return w * vx, w * vy


def smartshape(p, w, q, g):                                              # SmartshapeVariation
    power = max(set_real(q["smartshape_power"], 2, DBL_MAX), 2)
    roundstr, roundwidth = q["smartshape_roundstr"], q["smartshape_roundwidth"]
    distortion = q["smartshape_distortion"]
    compensation = set_real(q["smartshape_compensation"], 0, 1)
    alpha = 2 * PI / power
    alpha_coeff = math.tan(alpha * 0.5) * 2
    round_coeff = roundstr / math.sin(alpha * 0.5) / power * 2
    comp = 0 if compensation <= 0 else 1
    dang = (p.atanyx + PI) / alpha
    rad = p.sqrt
    zang1 = math.floor(dang)
    xang1 = dang - zang1
    xang2 = 1 - xang1 if xang1 > 0.5 else xang1
    zang = zang1 + 1 if xang1 > 0.5 else zang1
    sign = -1 if xang1 > 0.5 else 1
    if comp == 1 and distortion >= 1:
        xang = math.atan(xang2 * alpha_coeff) / alpha
    else:
        xang = xang2
    if distortion == 0:
        coeff_1 = 1
    else:
        coeff0 = 1 / math.cos(xang * alpha)
        if roundstr != 0:
            if roundwidth != 1:
                wwidth = math.exp(math.log(xang * 2) * roundwidth) * round_coeff
            else:
                wwidth = xang * 2 * round_coeff
            coeff_1 = abs((1 - wwidth) * coeff0 + wwidth)
        else:
            coeff_1 = coeff0
    coeff = math.exp(math.log(coeff_1) * distortion) if distortion != 1 else coeff_1
    ang = (zang + sign * xang) * alpha - PI
    temp = w * coeff * rad
    return math.cos(ang) * temp, math.sin(ang) * temp


def _vratio(pp, qq, u):                                                  # VarFuncs::Vratio
    px, py = pp[0] - qq[0], pp[1] - qq[1]
    if px == 0 and py == 0:
        return 1
    return 2 * ((u[0] - qq[0]) * px + (u[1] - qq[1]) * py) / zeps(px * px + py * py)


def _voronoi(pts, q, u):                                                 # VarFuncs::Voronoi
    best = -DBL_MAX
    for i, pt in enumerate(pts):
        if i != q:
            best = max(best, _vratio(pt, pts[q], u))
    return best


def hexes(p, w, q, g):                                                   # HexesVariation
    s, power, rotate, scale = q["hexes_cellsize"], q["hexes_power"], q["hexes_rotate"], q["hexes_scale"]
    sq3 = 1.7320508075688772935
    AXhXo, AXhYo, AYhXo, AYhYo = 1.0 / 3.0, sq3 / 3.0, -1.0 / 3.0, sq3 / 3.0
    AXoXh, AXoYh, AYoXh, AYoYh = 1.5, -1.5, sq3 / 2.0, sq3 / 2.0
    rot_sin, rot_cos = math.sin(rotate * 2 * PI), math.cos(rotate * 2 * PI)
    if s == 0:
        return 0.0, 0.0
    u = (p.x, p.y)
    xch = math.floor((AXhXo * u[0] + AXhYo * u[1]) / s)
    ych = math.floor((AYhXo * u[0] + AYhYo * u[1]) / s)
    pts = []
    for i in range(2):
        for j in range(2):
            di, dj = xch + i, ych + j
            pts.append(((AXoXh * di + AXoYh * dj) * s, (AYoXh * di + AYoYh * dj) * s))
    d2min, k = DBL_MAX, 0
    for i, pt in enumerate(pts):                                         # VarFuncs::Closest
        d2 = (pt[0] - u[0]) ** 2 + (pt[1] - u[1]) ** 2
        if d2 < d2min:
            d2min, k = d2, i
    xch += (0, 0, 1, 1)[k]
    ych += (0, 1, 0, 1)[k]
    xco = (AXoXh * xch + AXoYh * ych) * s
    yco = (AYoXh * xch + AYoYh * ych) * s
    P7 = [(xco, yco),
          (xco + AXoYh * s, yco + AYoYh * s),
          (xco + (AXoXh + AXoYh) * s, yco + (AYoXh + AYoYh) * s),
          (xco + AXoXh * s, yco + AYoXh * s),
          (xco - AXoYh * s, yco - AYoYh * s),
          (xco - (AXoXh + AXoYh) * s, yco - (AYoXh + AYoYh) * s),
          (xco - AXoXh * s, yco - AYoXh * s)]
    L1 = _voronoi(P7, 0, u)
    dxo, dyo = u[0] - xco, u[1] - yco
    trgL = abs(L1) ** power * scale
    vx = dxo * rot_cos + dyo * rot_sin
    vy = -dxo * rot_sin + dyo * rot_cos
    L2 = _voronoi(P7, 0, (vx + xco, vy + yco))
    L = max(L1, L2)
    if L < 0.5:
        R = trgL / L1
    elif L > 0.8:
        R = trgL / L2
    else:
        R = ((trgL / L1) * (0.8 - L) + (trgL / L2) * (L - 0.5)) / 0.3
    vx, vy = vx * R + xco, vy * R + yco
    return w * vx, w * vy


def _sign_nz(v):
    return -1.0 if v < 0 else 1.0


def _log_map(v):                                                         # VarFuncs::LogMap
    return 0.0 if v == 0 else (math.e + math.log(v * math.e)) * 0.25 * _sign_nz(v)


def _log_scale(v):                                                       # VarFuncs::LogScale
    return 0.0 if v == 0 else math.log((abs(v) + 1) * math.e) * _sign_nz(v) / math.e


def falloff3(p, w, q, g):                                                # Falloff3Variation
    blur_type = set_int(q["falloff3_blur_type"], 0, 3)
    blur_shape = set_int(q["falloff3_blur_shape"], 0, 1)
    strength = set_real(q["falloff3_blur_strength"], DBL_EPS, DBL_MAX)
    min_distance = set_real(q["falloff3_min_distance"], 0, DBL_MAX)
    invert = set_int(q["falloff3_invert_distance"], 0, 1)
    mul_x, mul_y, mul_z = (set_real(q["falloff3_mul_" + k], 0, 1) for k in "xyz")
    cx, cy, cz = q["falloff3_center_x"], q["falloff3_center_y"], q["falloff3_center_z"]
    alpha = q["falloff3_alpha"]
    r_max = 0.04 * strength
    rnd_x, rnd_y, rnd_z = g.u() - 0.5, g.u() - 0.5, g.u() - 0.5          # the colour's draw is left out
    z = 0.0
    if blur_shape == 0:
        radius = math.sqrt((p.x - cx) ** 2 + (p.y - cy) ** 2 + (z - cz) ** 2)
    else:
        radius = max(abs(p.x - cx), max(abs(p.y - cy), abs(z - cz)))
    dist = max(((max(1 - radius, 0) if invert != 0 else max(radius, 0)) - min_distance) * r_max, 0)
    if blur_type == 0:
        sigma = dist * rnd_y * 2 * PI
        phi = dist * rnd_z * PI
        rad = dist * rnd_x
        return ((p.x + mul_x * rad * math.cos(sigma) * math.cos(phi)) * w,
                (p.y + mul_y * rad * math.cos(sigma) * math.sin(phi)) * w)
    if blur_type == 1:
        if p.x == 0 and p.y == 0 and z == 0:
            return 0.0, 0.0
        r_in = math.sqrt(p.sumsq + z * z)
        r = r_in + mul_x * rnd_x * dist
        phi = p.atanyx + mul_y * rnd_y * dist
        sigma = math.asin(z / r_in) + mul_z * rnd_z * dist
        sigmac = math.cos(sigma) * w
        return r * sigmac * math.cos(phi), r * sigmac * math.sin(phi)
    coeff = dist if r_max <= DBL_EPS else dist + alpha * (_log_map(dist) - dist)
    return ((p.x + _log_map(mul_x) * _log_scale(rnd_x) * coeff) * w,
            (p.y + _log_map(mul_y) * _log_scale(rnd_y) * coeff) * w)


def waves2_3D(p, w, q, g):                                               # Waves23DVariation
    freq, scale = q["waves2_3D_freq"], q["waves2_3D_scale"]
    return w * (p.x + scale * math.sin(p.y * freq)), w * (p.y + scale * math.sin(p.x * freq))


def cschq(p, w, q, g):                                                   # CschqVariation
    z = 0.0
    abs_v = math.hypot(p.y, z)
    ni = w / zeps(p.sumsq + z * z)
    s, c = math.sin(abs_v), math.cos(abs_v)
    sh, ch = math.sinh(p.x), math.cosh(p.x)
    d = ni * ch * s / zeps(abs_v)
    return sh * c * ni, -(d * p.y)


def pie3D(p, w, q, g):                                                   # Pie3DVariation
    slices = set_int(q["pie3D_slices"], 1, DBL_MAX)
    rot = q["pie3D_rotation"]                                            # REAL_CYCLIC in [0, 2π]
    if rot > 2 * PI:
        rot = 0 + math.fmod(rot - 0, 2 * PI - 0)
    elif rot < 0:
        rot = 2 * PI - math.fmod(2 * PI - rot, 2 * PI - 0)
    thickness = set_real(q["pie3D_thickness"], 0, 1)
    sl = int(g.u() * slices + 0.5)
    a = rot + 2 * PI * (sl + g.u() * thickness) / slices
    r = w * g.u()
    return r * math.cos(a), r * math.sin(a)


def foci_3D(p, w, q, g):                                                 # Foci3DVariation
    z = 0.0
    expx = math.exp(p.x) * 0.5
    expnx = 0.25 / zeps(expx)
    boot = p.atanyx if z == 0 else z
    tmp = w / zeps(expx + expnx - (math.cos(p.y) * math.cos(boot)))
    return (expx - expnx) * tmp, math.sin(p.y) * tmp


def hypertile1(p, w, q, g):                                              # Hypertile1Variation (Compat on)
    P_, Q_ = q["hypertile1_p"], q["hypertile1_q"]
    pa = 2 * PI / zeps(P_)
    cs = math.cos(pa)
    r2 = 1 - (cs - 1) / (cs + math.cos(2 * PI / zeps(Q_)))
    R = 1 / math.sqrt(r2) if r2 > 0 else 1
    temp = math.floor(g.u() * 32767) * pa                               # rand.Crand(): a whole number below 32767
    re, im = R * math.cos(temp), R * math.sin(temp)
    a = p.x + re
    b = p.y - im
    c = re * p.x - im * p.y + 1
    d = re * p.y + im * p.x
    vr = w / zeps(c * c + d * d)
    return vr * (a * c + b * d), vr * (b * c - a * d)


def hypertile3D1(p, w, q, g):                                            # Hypertile3D1Variation
    P_ = set_int(q["hypertile3D1_p"], 3, 0x7fffffff)
    Q_ = set_int(q["hypertile3D1_q"], 3, 0x7fffffff)
    pa, qa = 2 * PI / zeps(P_), 2 * PI / zeps(Q_)
    r = -(math.cos(pa) - 1) / zeps(math.cos(pa) + math.cos(qa))
    r = 1 / zeps(math.sqrt(1 + r)) if r > 0 else 1
    c2 = r * r
    temp = math.floor(g.u() * 32767) * pa
    cx, cy = r * math.cos(temp), r * math.sin(temp)
    s2x = 1 + cx * cx - cy * cy
    s2y = 1 + cy * cy - cx * cx
    r2 = p.sumsq + 0.0
    x2cx = 2 * cx * p.x
    y2cy = 2 * cy * p.y
    d = w / zeps(c2 * r2 + x2cx - y2cy + 1)
    return d * (p.x * s2x - cx * (y2cy - r2 - 1)), d * (p.y * s2y + cy * (-x2cx - r2 - 1))


def poincare3D(p, w, q, g):                                              # Poincare3DVariation
    R, A, B = q["poincare3D_r"], q["poincare3D_a"], q["poincare3D_b"]
    cx = -R * math.cos(A * PI / 2) * math.cos(B * PI / 2)
    cy = R * math.sin(A * PI / 2) * math.cos(B * PI / 2)
    cz = -R * math.sin(B * PI / 2)
    c2 = cx * cx + cy * cy + cz * cz
    c2x, c2y, c2z = 2 * cx, 2 * cy, 2 * cz
    s2x = cx * cx - cy * cy - cz * cz + 1
    s2y = cy * cy - cx * cx - cz * cz + 1
    z = 0.0
    r2 = p.sumsq + z * z
    x2cx, y2cy, z2cz = c2x * p.x, c2y * p.y, c2z * z
    val = zeps(c2 * r2 - x2cx - y2cy - z2cz + 1)
    d = w / val
    return d * (p.x * s2x + cx * (y2cy + z2cz - r2 - 1)), d * (p.y * s2y + cy * (x2cx + z2cz - r2 - 1))


def depth(p, w, q, g):                                                   # DepthVariation: needs z, refused
    return 0.0, 0.0


def loq(p, w, q, g):                                                     # LoqVariation
    base = set_real(q["loq_base"], DBL_EPS, DBL_MAX)
    denom = 0.5 / math.log(base)
    abs_v = math.hypot(p.y, 0.0)
    c = w * math.atan2(abs_v, p.x) / zeps(abs_v)
    return math.log(p.x * p.x + abs_v * abs_v) * denom, c * p.y


def julia3Dz(p, w, q, g):                                                # Julia3DzVariation
    v = q["julia3Dz_power"]
    n = set_int(v, -DBL_MAX, DBL_MAX)
    if n == 0:
        n = -1.0 if v < 0 else 1.0
    abs_n, cn = abs(n), 1 / n / 2
    r = w * p.sumsq ** cn
    temp = (p.atanyx + 2 * PI * math.floor(g.u() * abs_n)) / n           # rand.Rand(uint(m_AbsN))
    return r * math.cos(temp), r * math.sin(temp)


def _sine(a, b, c, pp, x):
    return a * abs(math.sin(b * x + c)) ** pp


def _tri(a, b, c, pp, x):
    return a * 2 * (abs(math.asin(math.cos(b * x + c - PI / 2))) * (1 / PI)) ** pp


def _squ(a, b, c, pp, x):
    return a * (DBL_EPS if math.sin(b * x + c) < 0 else 1.0) ** pp


def interference2(p, w, q, g):                                           # Interference2Variation
    k = lambda n: q["interference2_" + n]  # noqa: E731
    out = []
    for t, sfx in ((set_int(k("t1"), 0, 2), "1"), (set_int(k("t2"), 0, 2), "2")):
        f = {0: _sine, 1: _tri, 2: _squ}.get(int(t), _sine)
        args = (k("a" + sfx), k("b" + sfx), k("c" + sfx), k("p" + sfx))
        out.append((f(*args, p.x), f(*args, p.y)))
    return w * (out[0][0] + out[1][0]), w * (out[0][1] + out[1][1])


def falloff(p, w, q, g):                                                 # FalloffVariation
    k = lambda n: q["falloff_" + n]  # noqa: E731
    scatter = set_real(k("scatter"), DBL_EPS, DBL_MAX)
    mindist = set_real(k("mindist"), 0, DBL_MAX)
    mul_x, mul_y, mul_z = (set_real(k("mul_" + c), 0, 1) for c in "xyz")
    invert, typ, boxpow = set_int(k("invert"), 0, 1), set_int(k("type"), 0, 2), set_int(k("boxpow"), 2, 32)
    internal_scatter = 0.04 * scatter
    ax, ay, az = g.u() - 0.5, g.u() - 0.5, g.u() - 0.5
    z = 0.0
    r = math.sqrt((p.x - k("x0")) ** 2 + (p.y - k("y0")) ** 2 + (z - k("z0")) ** 2)
    rc = ((max(1 - r, 0) if invert != 0 else max(r, 0)) - mindist) * internal_scatter
    rs = max(rc, 0)
    if typ == 0:
        return w * (p.x + mul_x * ax * rs), w * (p.y + mul_y * ay * rs)
    if typ == 1:
        rad = r + mul_x * ax * rs
        phi = p.atanyx + mul_y * ay * rs
        sigma = math.asin(0 if r == 0 else z / r) + mul_z * az * rs
        sigmac = math.cos(sigma) * w
        return rad * sigmac * math.cos(phi), rad * sigmac * math.sin(phi)
    scale = min(max(rs, 0), 0.9) + 0.1
    denom = 1 / scale
    lerp = lambda a, b, t: a + (b - a) * t  # noqa: E731
    return (w * lerp(p.x, math.floor(p.x * denom) + scale * ax, mul_x * rs) + mul_x * ax ** boxpow * rs * denom,
            w * lerp(p.y, math.floor(p.y * denom) + scale * ay, mul_y * rs) + mul_y * ay ** boxpow * rs * denom)


def glynnsim3(p, w, q, g):                                               # GlynnSim3Variation
    radius, thickness = q["GlynnSim3_radius"], q["GlynnSim3_thickness"]
    contrast, pow_ = set_real(q["GlynnSim3_contrast"], 0, 1), q["GlynnSim3_pow"]
    radius1 = radius + thickness
    radius2 = radius * radius / zeps(radius1)
    gamma = radius1 / zeps(radius1 + radius2)
    if p.sqrt < radius1:                                                 # Circle()
        r = radius + thickness - gamma * g.u()
        phi = 2 * PI * g.u()
        r = radius1 if g.u() < gamma else radius2
        return w * r * math.cos(phi), w * r * math.sin(phi)
    alpha = abs(radius / zeps(p.sqrt))
    if g.u() > contrast * alpha ** pow_:
        return w * p.x, w * p.y
    return w * alpha * alpha * p.x, w * alpha * alpha * p.y


def barycentroid(p, w, q, g):                                            # BarycentroidVariation
    A, B, C, D = (q["barycentroid_" + k] for k in "abcd")
    dot00 = A * A + B * B
    dot01 = A * C + B * D
    dot02 = A * p.x + B * p.y
    dot11 = C * C + D * D
    dot12 = C * p.x + D * p.y
    inv = 1 / zeps(dot00 * dot11 - dot01 * dot01)
    u = (dot11 * dot02 - dot01 * dot12) * inv
    v = (dot00 * dot12 - dot01 * dot02) * inv
    sign = lambda t: -1.0 if t < 0 else 1.0 if t > 0 else 0.0  # noqa: E731
    return w * math.sqrt(u * u + p.x * p.x) * sign(u), w * math.sqrt(v * v + p.y * p.y) * sign(v)


def _jacobi_elliptic(uu, emmc):                                          # VarFuncs::JacobiElliptic
    CA = 0.0003
    d = 1.0
    em, en = [0.0] * 13, [0.0] * 13
    emc, u = emmc, uu
    if emc != 0:
        bo = 1 if emc < 0 else 0
        if bo:
            d = 1 - emc
            emc = -emc / d
            d = math.sqrt(d)
            u = d * u
        a = 1.0
        dn = 1.0
        l = 0
        for i in range(8):
            l = i
            em[i] = a
            emc = math.sqrt(emc)
            en[i] = emc
            c = 0.5 * (a + emc)
            if abs(a - emc) <= CA * a:
                break
            emc = a * emc
            a = c
        u = c * u
        sn, cn = math.sin(u), math.cos(u)
        if sn != 0:
            a = cn / sn
            c = a * c
            for ii in range(l, -1, -1):
                b = em[ii]
                a = c * a
                c = dn * c
                dn = (en[ii] + a) / (b + a)
                a = c / b
            a = 1 / math.sqrt(c * c + 1)
            sn = -a if sn < 0 else a
            cn = c * sn
        if bo:
            a = dn
            dn = cn
            cn = a
            sn = sn / d
        return sn, cn, dn
    cn = 1 / math.cosh(u)
    return math.tanh(u), cn, cn


def jac_sn(p, w, q, g):                                                  # JacSnVariation
    k = set_real(q["jac_sn_k"], -1, 1)
    snx, cnx, dnx = _jacobi_elliptic(p.x, k)
    sny, cny, dny = _jacobi_elliptic(p.y, 1 - k)
    num_x = snx * dny
    num_y = cnx * dnx * cny * sny
    denom = snx * snx * sny * sny * k + cny * cny
    denom = w / zeps(denom)
    return denom * num_x, denom * num_y


def taurus(p, w, q, g):                                                  # TaurusVariation
    R, N, inv = q["taurus_r"], q["taurus_n"], q["taurus_inv"]
    inv_times_r, one_minus_inv = inv * R, 1 - inv
    sx, cx, sy = math.sin(p.x), math.cos(p.x), math.sin(p.y)
    ir = inv_times_r + (one_minus_inv * (R * math.cos(N * p.x)))
    return w * (cx * (ir + sy)), w * (sx * (ir + sy))


VARIATIONS = {
    "gaussian": (gaussian, {}),
    "rotate_x": (rotate_x, {}),
    "rotate_y": (rotate_y, {}),
    "ovoid": (ovoid, {"ovoid_x": 1, "ovoid_y": 1}),
    "gnarly": (gnarly, {"gnarly_cellsize": 1, "gnarly_twist": 1}),
    "smartshape": (smartshape, {"smartshape_power": 4, "smartshape_roundstr": 0, "smartshape_roundwidth": 1,
                                "smartshape_distortion": 1, "smartshape_compensation": 0}),
    "hexes": (hexes, {"hexes_cellsize": 1, "hexes_power": 1, "hexes_rotate": 0.166, "hexes_scale": 1}),
    "falloff3": (falloff3, {"falloff3_blur_type": 0, "falloff3_blur_shape": 0, "falloff3_blur_strength": 1,
                            "falloff3_min_distance": 0.5, "falloff3_invert_distance": 0, "falloff3_mul_x": 1,
                            "falloff3_mul_y": 1, "falloff3_mul_z": 0, "falloff3_mul_c": 0, "falloff3_center_x": 0,
                            "falloff3_center_y": 0, "falloff3_center_z": 0, "falloff3_alpha": 0}),
    "waves2_3D": (waves2_3D, {"waves2_3D_freq": 2, "waves2_3D_scale": 1}),
    "cschq": (cschq, {}),
    "pie3D": (pie3D, {"pie3D_slices": 6, "pie3D_rotation": 0.5, "pie3D_thickness": 0.5}),
    "foci_3D": (foci_3D, {}),
    "hypertile1": (hypertile1, {"hypertile1_p": 3, "hypertile1_q": 7}),
    "hypertile3D1": (hypertile3D1, {"hypertile3D1_p": 3, "hypertile3D1_q": 7}),
    "poincare3D": (poincare3D, {"poincare3D_r": 0, "poincare3D_a": 0, "poincare3D_b": 0}),
    "depth": (depth, {"depth_power": 1}),
    "loq": (loq, {"loq_base": math.e}),
    "julia3Dz": (julia3Dz, {"julia3Dz_power": 2}),
    "interference2": (interference2, {"interference2_" + k: v for k, v in (
        ("a1", 1), ("b1", 1), ("c1", 0), ("p1", 1), ("t1", 0), ("a2", 1), ("b2", 1), ("c2", 0), ("p2", 1), ("t2", 0))}),
    "falloff": (falloff, {"falloff_" + k: v for k, v in (
        ("scatter", 1), ("mindist", 0.5), ("mul_x", 1), ("mul_y", 1), ("mul_z", 0), ("x0", 0), ("y0", 0), ("z0", 0),
        ("invert", 0), ("type", 0), ("boxpow", 2))}),
    "GlynnSim3": (glynnsim3, {"GlynnSim3_radius": 1, "GlynnSim3_thickness": 0.1, "GlynnSim3_thickness2": 0.1,
                              "GlynnSim3_contrast": 0.5, "GlynnSim3_pow": 1.5}),
    "barycentroid": (barycentroid, {"barycentroid_a": 1, "barycentroid_b": 0, "barycentroid_c": 0, "barycentroid_d": 1}),
    "jac_sn": (jac_sn, {"jac_sn_k": 0.5}),
    "taurus": (taurus, {"taurus_r": 3, "taurus_n": 5, "taurus_inv": 1.5, "taurus_sor": 1}),
}

# Parameter sets beyond the defaults: values that reach each formula's branches.
EXTRA = {
    "ovoid": [{"ovoid_x": -0.43, "ovoid_y": 0.15}],
    "gnarly": [{"gnarly_cellsize": -0.2, "gnarly_twist": 0.2}, {"gnarly_cellsize": 2.5, "gnarly_twist": -1.3},
               {"gnarly_cellsize": 0}],
    "smartshape": [{"smartshape_power": 5.5, "smartshape_roundstr": 0.4, "smartshape_roundwidth": 1.7,
                    "smartshape_distortion": 1.3, "smartshape_compensation": 1},
                   {"smartshape_power": 1, "smartshape_roundstr": -0.3, "smartshape_distortion": 0.6},
                   {"smartshape_distortion": 0}],
    "hexes": [{"hexes_cellsize": 0.1, "hexes_rotate": 0.166}, {"hexes_cellsize": 1.155, "hexes_power": 1.55,
                                                                  "hexes_rotate": 0.2505, "hexes_scale": 0.8},
              {"hexes_cellsize": -0.7, "hexes_power": 0.5, "hexes_rotate": 0.6, "hexes_scale": 1.2},
              {"hexes_cellsize": 0}],
    "falloff3": [{"falloff3_blur_type": 1, "falloff3_blur_strength": 20, "falloff3_center_y": 2.009,
                  "falloff3_min_distance": 0.25, "falloff3_mul_y": 0},
                 {"falloff3_blur_type": 0, "falloff3_blur_strength": 3, "falloff3_center_x": 1.6,
                  "falloff3_min_distance": 0, "falloff3_alpha": 0.35, "falloff3_mul_c": 1},
                 {"falloff3_blur_type": 2.4, "falloff3_blur_shape": 1, "falloff3_blur_strength": 6,
                  "falloff3_min_distance": 0.1, "falloff3_alpha": 0.7, "falloff3_mul_x": 0.6,
                  "falloff3_mul_y": 1.5, "falloff3_center_z": 0.3},
                 {"falloff3_blur_type": 3, "falloff3_invert_distance": 1, "falloff3_blur_strength": 9,
                  "falloff3_min_distance": 0, "falloff3_alpha": -0.4, "falloff3_mul_x": 0.3},
                 {"falloff3_blur_type": 1, "falloff3_blur_shape": 1, "falloff3_invert_distance": 0.6,
                  "falloff3_blur_strength": 15, "falloff3_min_distance": -1, "falloff3_mul_z": 0.8}],
    "waves2_3D": [{"waves2_3D_freq": -0.771243, "waves2_3D_scale": 0.392886}],
    "pie3D": [{"pie3D_slices": 7, "pie3D_rotation": 3.56162, "pie3D_thickness": 0.696669},
              {"pie3D_slices": 4.6, "pie3D_rotation": 9.5, "pie3D_thickness": 1.7},
              {"pie3D_slices": -3, "pie3D_rotation": -2.2, "pie3D_thickness": -0.3}],
    "hypertile1": [{"hypertile1_p": 3.05, "hypertile1_q": 7}, {"hypertile1_p": 5, "hypertile1_q": 4},
                   {"hypertile1_p": 0, "hypertile1_q": 2}],
    "hypertile3D1": [{"hypertile3D1_p": 5.4, "hypertile3D1_q": 4}, {"hypertile3D1_p": 1, "hypertile3D1_q": 2}],
    "poincare3D": [{"poincare3D_r": -0.272509, "poincare3D_a": 0.280025, "poincare3D_b": -0.923311},
                   {"poincare3D_r": 0.7, "poincare3D_a": -1.3, "poincare3D_b": 0.4}],
    "loq": [{"loq_base": 0.850456}, {"loq_base": 7.5}],
    "julia3Dz": [{"julia3Dz_power": 5}, {"julia3Dz_power": -3.4}, {"julia3Dz_power": 0.2}],
    "interference2": [{"interference2_a1": -0.478916, "interference2_b1": 0.311572, "interference2_c1": 0.650165,
                       "interference2_p1": 0.685817, "interference2_t1": 1, "interference2_a2": -0.0432567,
                       "interference2_b2": 0.0460925, "interference2_c2": -0.0627503, "interference2_p2": -0.150645,
                       "interference2_t2": 0},
                      {"interference2_t1": 2, "interference2_t2": 1.6, "interference2_b1": 3.1, "interference2_p1": 2.5,
                       "interference2_c2": 0.4, "interference2_p2": 0.5}],
    "falloff": [{"falloff_scatter": 1.8, "falloff_mindist": 0.7, "falloff_mul_x": 0.35, "falloff_invert": 1,
                 "falloff_type": 2, "falloff_boxpow": 18, "falloff_z0": 0.6, "falloff_mul_z": 0.1},
                {"falloff_scatter": 20, "falloff_mindist": 0.1, "falloff_type": 1, "falloff_mul_z": 0.5,
                 "falloff_x0": 0.2, "falloff_y0": -0.3},
                {"falloff_scatter": 30, "falloff_mindist": 0, "falloff_type": 2, "falloff_boxpow": 3.4},
                {"falloff_scatter": 10, "falloff_mindist": 0.2, "falloff_type": 0}],
    "GlynnSim3": [{"GlynnSim3_radius": -0.268367, "GlynnSim3_thickness": -0.583717, "GlynnSim3_thickness2": -0.211263,
                   "GlynnSim3_contrast": 0, "GlynnSim3_pow": 0.826793},
                  {"GlynnSim3_radius": 0.6, "GlynnSim3_thickness": 0.3, "GlynnSim3_contrast": 0.9, "GlynnSim3_pow": 0.7}],
    "barycentroid": [{"barycentroid_a": 0.7, "barycentroid_b": -1.2, "barycentroid_c": 0.4, "barycentroid_d": 0.9}],
    "jac_sn": [{"jac_sn_k": -0.912757}, {"jac_sn_k": 1}, {"jac_sn_k": 0}, {"jac_sn_k": 3.5}],
    "taurus": [{"taurus_r": -0.739668, "taurus_n": -0.342385, "taurus_inv": -0.523632, "taurus_sor": 0.764378}],
}

WEIGHTS = {"default": 0.7, "rotate_x": -0.4, "rotate_y": 0.603477, "cschq": -0.408541}


def main():
    write_rows("variation_reference_apophysis2.py", 900000, VARIATIONS, EXTRA,
               lambda n: WEIGHTS.get(n, WEIGHTS["default"]))

if __name__ == "__main__":
    main()
