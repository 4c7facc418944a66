#!/usr/bin/env python3
"""Reference values for the variations of variation_packs.cpp, transcribed into Python from their authors'
programs, not from Quillmere's C++: hypertile and scry_3D from Fractorium (Source/Ember/Variations02.h
HypertileVariation, Variations05.h Scry3DVariation), the others from JWildfire
(src/org/jwildfire/create/tina/variation/<Name>Func.java: transform, init and setParameter). z is 0 in and
dropped out. JWildfire's Complex class is variation_reference_jwildfire10.py's transcription. The generator
and the table's format are variation_reference.py's.

Run:  python3 tests/flame/variation_reference_packs.py > tests/flame/variation_reference_packs.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import PI, write_rows  # noqa: E402
from variation_reference_jwildfire10 import (M_2_PI, c_acosh, c_atanh, c_flip, c_recip, c_scale,  # noqa: E402
                                             ftoi, java_int)

DBL_EPS = 2.220446049250313e-16  # Fractorium's EPS
SMALL_EPSILON = 1.0e-300         # MathLib.SMALL_EPSILON
EPSILON = 0.00000001             # MathLib.EPSILON
M_2PI = 2.0 * PI


def zeps(v):
    return DBL_EPS if v == 0 else v


def limit_val(v, lo, hi):                                                # Tools.limitValue
    return lo if v < lo else (hi if v > hi else v)


def hypertile(p, w, q, g):                                               # Fractorium HypertileVariation
    pa = M_2PI / zeps(q["hypertile_p"])
    cs = math.cos(pa)
    r2 = (1 - cs) / (cs + math.cos(M_2PI / zeps(q["hypertile_q"]))) + 1
    r = 1 / math.sqrt(r2) if r2 > 0 else 1.0
    a = q["hypertile_n"] * pa
    real, imag = r * math.cos(a), r * math.sin(a)
    a_ = p.x + real
    b_ = p.y - imag
    c_ = real * p.x - imag * p.y + 1
    d_ = real * p.y + imag * p.x
    vr = w / (c_ * c_ + d_ * d_)
    return vr * (a_ * c_ + b_ * d_), vr * (b_ * c_ - a_ * d_)


def scry_3D(p, w, q, g):                                                 # Fractorium Scry3DVariation
    inv_weight = 1 / zeps(w)
    t = p.sumsq + 0.0 * 0.0
    r = 1 / zeps(math.sqrt(t) * (t + inv_weight))
    return p.x * r, p.y * r


def bwraps7(p, w, q, g):                                                 # BWraps7Func
    cellsize, space, gain = q["bwraps7_cellsize"], q["bwraps7_space"], q["bwraps7_gain"]
    inner, outer = q["bwraps7_inner_twist"], q["bwraps7_outer_twist"]
    radius = 0.5 * (cellsize / (1.0 + space * space))                     # init
    g2 = gain * gain + 1.0e-6
    max_bubble = g2 * radius
    if max_bubble > 2.0:
        max_bubble = 1.0
    else:
        max_bubble *= 1.0 / ((max_bubble * max_bubble) / 4.0 + 1.0)
    r2_ = radius * radius
    rfactor = radius / max_bubble
    vx, vy = p.x, p.y                                                    # transform
    if abs(cellsize) < SMALL_EPSILON:
        return w * vx, w * vy
    cx = (math.floor(vx / cellsize) + 0.5) * cellsize
    cy = (math.floor(vy / cellsize) + 0.5) * cellsize
    lx, ly = vx - cx, vy - cy
    if lx * lx + ly * ly > r2_:
        return w * vx, w * vy
    lx *= g2
    ly *= g2
    r = rfactor / ((lx * lx + ly * ly) / 4.0 + 1.0)
    lx *= r
    ly *= r
    r = (lx * lx + ly * ly) / r2_
    theta = inner * (1.0 - r) + outer * r
    s, c = math.sin(theta), math.cos(theta)
    vx = cx + c * lx + s * ly
    vy = cy - s * lx + c * ly
    return w * vx, w * vy


def blob3D(p, w, q, g):                                                  # Blob3DFunc
    low, high, waves = q["blob3D_low"], q["blob3D_high"], q["blob3D_waves"]
    a = math.atan2(p.x, p.y)
    r = math.sqrt(p.x * p.x + p.y * p.y)
    r = r * (low + (high - low) * (0.5 + 0.5 * math.sin(waves * a)))
    return w * math.sin(a) * r, w * math.cos(a) * r


def bi_linear(p, w, q, g):                                               # BilinearFunc
    return w * p.y, w * p.x


def acosech(p, w, q, g):                                                 # AcosechFunc
    z = c_acosh(c_recip((p.x, p.y)))
    z = c_scale(c_flip(z), w * M_2_PI)
    if g.u() < 0.5:
        return z[0], z[1]
    return -z[0], -z[1]


def acoth(p, w, q, g):                                                   # AcothFunc
    z = c_atanh(c_recip((p.x, p.y)))
    z = c_scale(c_flip(z), w * M_2_PI)
    return z[0], z[1]


def target(p, w, q, g):                                                  # TargetFunc
    even, odd, size = q["target_even"], q["target_odd"], q["target_size"]
    t_size_2 = 0.5 * size
    a = math.atan2(p.y, p.x)
    r = math.sqrt(p.x * p.x + p.y * p.y)
    t = math.log(r)
    if t < 0.0:
        t -= t_size_2
    t = math.fmod(abs(t), size)
    if t < t_size_2:
        a += even
    else:
        a += odd
    return r * math.cos(a), r * math.sin(a)


def glynnSim1(p, w, q, g):                                               # GlynnSim1Func
    radius, radius1, phi1 = q["glynnSim1_radius"], q["glynnSim1_radius1"], q["glynnSim1_phi1"]
    thickness = limit_val(q["glynnSim1_thickness"], 0.0, 1.0)
    pow_ = q["glynnSim1_pow"]
    contrast = limit_val(q["glynnSim1_contrast"], 0.0, 1.0)
    a = PI * phi1 / 180.0                                                # init
    x1, y1 = radius * math.cos(a), radius * math.sin(a)
    abs_pow = abs(pow_)

    def circle():
        r_ = radius1 * (thickness + (1.0 - thickness) * g.u())
        phi = 2.0 * PI * g.u()
        return r_ * math.cos(phi) + x1, r_ * math.sin(phi) + y1

    r = math.sqrt(p.x * p.x + p.y * p.y)
    alpha = radius / r
    if r < radius:
        tx, ty = circle()
        return w * tx, w * ty
    if g.u() > contrast * math.pow(alpha, abs_pow):
        tx, ty = p.x, p.y
    else:
        tx, ty = alpha * alpha * p.x, alpha * alpha * p.y
    z = (tx - x1) ** 2 + (ty - y1) ** 2
    if z < radius1 * radius1:
        tx, ty = circle()
    return w * tx, w * ty


def glynnSim2(p, w, q, g):                                               # GlynnSim2Func
    radius = q["glynnSim2_radius"]
    thickness = limit_val(q["glynnSim2_thickness"], 0.0, 1.0)
    contrast = limit_val(q["glynnSim2_contrast"], 0.0, 1.0)
    pow_, phi1, phi2 = q["glynnSim2_pow"], q["glynnSim2_phi1"], q["glynnSim2_phi2"]
    phi10 = PI * phi1 / 180.0                                            # init
    phi20 = PI * phi2 / 180.0
    gamma = thickness * (2.0 * radius + thickness) / (radius + thickness)
    delta = phi20 - phi10
    abs_pow = abs(pow_)
    r = math.sqrt(p.x * p.x + p.y * p.y)
    alpha = radius / r
    if r < radius:
        r_ = radius + thickness - gamma * g.u()
        phi = phi10 + delta * g.u()
        return w * r_ * math.cos(phi), w * r_ * math.sin(phi)
    if g.u() > contrast * math.pow(alpha, abs_pow):
        return w * p.x, w * p.y
    return w * alpha * alpha * p.x, w * alpha * alpha * p.y


def julian3Dx(p, w, q, g):                                               # JuliaN3DXFunc
    power = ftoi(q["julian3Dx_power"])
    dist = q["julian3Dx_dist"]
    a, b, c, d, e, f = (q["julian3Dx_" + k] for k in "abcdef")
    abs_n = abs(float(power))                                            # init
    c_n = (dist / power - 1.0) / 2.0
    z = p.x / abs_n
    radius_square = p.x * p.x + p.y * p.y
    radius_out = w * math.pow(radius_square + z * z, c_n)
    x = a * p.x + b * p.y + e
    y = c * p.x + d * p.y + f
    rand = float(java_int(g.u() * abs_n))
    alpha = (math.atan2(y, x) + M_2PI * rand) / power
    gamma = radius_out * math.sqrt(radius_square)
    return gamma * math.cos(alpha), gamma * math.sin(alpha)


def kaleidoscope(p, w, q, g):                                            # KaleidoscopeFunc
    _q, _w, _e = q["kaleidoscope_pull"], q["kaleidoscope_rotate"], q["kaleidoscope_line_up"]
    _r, _t = q["kaleidoscope_x"], q["kaleidoscope_y"]
    vx = ((_w * p.x) * math.cos(45.0) - p.y * math.sin(45.0) + _e) + _r
    if p.y > 0:
        vy = ((_w * p.y) * math.cos(45.0) + p.x * math.sin(45.0) + _q + _e) + _t
    else:
        vy = (_w * p.y) * math.cos(45.0) + p.x * math.sin(45.0) - _q - _e
    return vx, vy


def tancos(p, w, q, g):                                                  # TanCosFunc
    d1 = SMALL_EPSILON + p.x * p.x + p.y * p.y
    d2 = w / d1
    return d2 * (math.tanh(d1) * (2.0 * p.x)), d2 * (math.cos(d1) * (2.0 * p.y))


def petal(p, w, q, g):                                                   # PetalFunc
    a = math.cos(p.x)
    bx = (math.cos(p.x) * math.cos(p.y)) * (math.cos(p.x) * math.cos(p.y)) * (math.cos(p.x) * math.cos(p.y))
    by = (math.sin(p.x) * math.cos(p.y)) * (math.sin(p.x) * math.cos(p.y)) * (math.sin(p.x) * math.cos(p.y))
    return w * a * bx, w * a * by


def secq(p, w, q, g):                                                    # SecqFunc, z = 0
    z = 0.0
    abs_v = math.hypot(p.y, z)
    s, c = math.sin(-p.x), math.cos(-p.x)
    sh, ch = math.sinh(abs_v), math.cosh(abs_v)
    ni = w / (p.x * p.x + p.y * p.y + z * z)
    C = ni * s * sh / abs_v
    return c * ch * ni, -C * p.y


def tanhq(p, w, q, g):                                                   # TanhqFunc, z = 0
    z = 0.0
    abs_v = math.hypot(p.y, z)
    sysz = p.y * p.y + z * z
    ni = w / (p.x * p.x + sysz)
    s, c = math.sin(abs_v), math.cos(abs_v)
    sh, ch = math.sinh(p.x), math.cosh(p.x)
    C = ch * s / abs_v
    B = sh * s / abs_v
    stcv = sh * c
    nstcv = -stcv
    ctcv = ch * c
    return (stcv * ctcv + C * B * sysz) * ni, (nstcv * B * p.y + C * p.y * ctcv) * ni


def cardioid(p, w, q, g):                                                # CardioidFunc
    a = math.atan2(p.y, p.x)
    r = w * math.sqrt(p.x * p.x + p.y * p.y + math.sin(a * q["cardioid_a"]) + 1.0)
    return r * math.cos(a), r * math.sin(a)


def layered_spiral(p, w, q, g):                                          # LayeredSpiralFunc
    a = p.x * q["layered_spiral_radius"]
    t = p.x * p.x + p.y * p.y + EPSILON
    return w * a * math.cos(t), w * a * math.sin(t)


def mcarpet(p, w, q, g):                                                 # MCarpetFunc
    T = (p.x * p.x + p.y * p.y) / 4.0 + 1.0
    r = w / T
    vx = p.x * r * q["mcarpet_x"]
    vy = p.y * r * q["mcarpet_y"]
    vx += (1.0 - (q["mcarpet_twist"] * p.x * p.x) + p.y) * w
    vy += q["mcarpet_tilt"] * p.x * w
    return vx, vy


def rotate_z(p, w, q, g):                                                # Fractorium RotateZVariation
    rz_sin, rz_cos = math.sin(w * PI / 2), math.cos(w * PI / 2)
    return rz_sin * p.y + rz_cos * p.x, rz_cos * p.y - rz_sin * p.x


def target_sp(p, w, q, g):                                               # TargetSpFunc
    twist, size, tightness = q["target_sp_twist"], q["target_sp_size"], q["target_sp_tightness"]
    n_of_sp = java_int(q["target_sp_n_of_sp"])
    t_size_2 = 0.5 * size                                                # init
    rota = PI * twist
    rotb = -PI + rota
    a = math.atan2(p.y, p.x)
    r = math.sqrt(p.x * p.x + p.y * p.y)
    t = tightness * math.log(r) + n_of_sp * (1 / PI) * (a + PI)
    if t < 0.0:
        t -= t_size_2
    t = math.fmod(abs(t), size)
    if t < t_size_2:
        a += rota
    else:
        a += rotb
    return r * math.cos(a), r * math.sin(a)


def stwin(p, w, q, g):                                                   # STwinFunc
    distort, offset_xy = q["stwin_distort"], q["stwin_offset_xy"]
    offset_x2, offset_y2 = q["stwin_offset_x2"], q["stwin_offset_y2"]
    multiplier, multiplier2, multiplier3 = 0.05, 0.0001, 0.1
    x = p.x * w * multiplier
    y = p.y * w * multiplier
    x2 = x * x + (offset_x2 * multiplier2)
    y2 = y * y + (offset_y2 * multiplier2)
    result = (x2 - y2) * math.sin(M_2PI * distort * (x + y + (offset_xy * multiplier3)))
    divident = x2 + y2
    if divident == 0:
        divident = 1.0
    result = result / divident
    return (w * p.x) + result, (w * p.y) + result


def sphericalN(p, w, q, g):                                              # SphericalNFunc
    power, dist = q["sphericalN_power"], q["sphericalN_dist"]
    R = math.pow(math.sqrt(p.x * p.x + p.y * p.y), dist)
    N = java_int(math.floor(power * g.u()))
    alpha = math.atan2(p.y, p.x) + N * M_2PI / math.floor(power)
    if R > SMALL_EPSILON:
        return w * math.cos(alpha) / R, w * math.sin(alpha) / R
    return 0.0, 0.0


def sigmoid(p, w, q, g):                                                 # SigmoidFunc
    ax, ay = 1.0, 1.0
    sx, sy = q["sigmoid_shiftx"], q["sigmoid_shifty"]
    if -1 < sx < 1:
        if sx == 0:
            sx = SMALL_EPSILON
            ax = 1.0
        else:
            ax = -1 if sx < 0 else 1
            sx = 1 / sx
    if -1 < sy < 1:
        if sy == 0:
            sy = SMALL_EPSILON
            ay = 1.0
        else:
            ay = -1 if sy < 0 else 1
            sy = 1 / sy
    sx *= -5
    sy *= -5
    vv = abs(w)
    c0 = ax / (1.0 + math.exp(sx * p.x))
    c1 = ay / (1.0 + math.exp(sy * p.y))
    return vv * (2 * (c0 - 0.5)), vv * (2 * (c1 - 0.5))


def heart_wf(p, w, q, g):                                                # HeartWFFunc
    T_MAX = 60.0
    scale_x, shift_t = q["heart_wf_scale_x"], q["heart_wf_shift_t"]
    a = math.atan2(p.x, p.y)
    r = math.sqrt(p.x * p.x + p.y * p.y)
    if a < 0:
        t = -a / PI * T_MAX * q["heart_wf_scale_r_left"] - shift_t
        if t > T_MAX:
            t = T_MAX
        nx = -0.001 * (-t * t + 40 * t + 1200) * math.sin(PI * t / 180.0) * r
    else:
        t = a / PI * T_MAX * q["heart_wf_scale_r_right"] - shift_t
        if t > T_MAX:
            t = T_MAX
        nx = 0.001 * (-t * t + 40 * t + 1200) * math.sin(PI * t / 180.0) * r
    ny = -0.001 * (-t * t + 40 * t + 400) * math.cos(PI * t / 180.0) * r
    nx *= scale_x
    return w * nx, w * ny


def eScale(p, w, q, g):                                                  # EScaleFunc
    scale, angle = q["eScale_scale"], q["eScale_angle"]

    def sqrt_safe(v):
        return 0.0 if v <= 0.0 else math.sqrt(v)
    tmp = p.y * p.y + p.x * p.x + 1.0
    tmp2 = 2.0 * p.x
    xmax = (sqrt_safe(tmp + tmp2) + sqrt_safe(tmp - tmp2)) * 0.5
    if xmax < 1.0:
        xmax = 1.0
    mu = math.acosh(xmax)
    t = p.x / xmax
    if t > 1.0:
        t = 1.0
    elif t < -1.0:
        t = -1.0
    nu = math.acos(t)
    if p.y < 0.0:
        nu *= -1.0
    mu *= scale
    nu = math.fmod(math.fmod(scale * (nu + PI + angle), M_2PI * scale) - angle - scale * PI, M_2PI)
    if nu > PI:
        nu -= M_2PI
    if nu < -PI:
        nu += M_2PI
    return w * math.cosh(mu) * math.cos(nu), w * math.sinh(mu) * math.sin(nu)


def cone(p, w, q, g):                                                    # ConeFunc
    c = {k: q["cone_" + k] for k in ("radius1", "radius2", "size1", "size2", "ywave", "xwave", "warp", "weight")}
    r = w / math.sqrt(p.x * p.x * c["warp"] + p.y * p.y + c["size1"]) * c["size2"]
    xx = math.atan2(p.x, p.y) * c["radius1"] + PI * java_int(c["weight"] * g.u()) * c["radius2"]
    return r * math.cos(xx * c["xwave"]), r * math.sin(xx * c["ywave"])


VARIATIONS = {
    "hypertile": (hypertile, {"hypertile_p": 3, "hypertile_q": 7, "hypertile_n": 0}),
    "scry_3D": (scry_3D, {}),
    "bwraps7": (bwraps7, {"bwraps7_cellsize": 1, "bwraps7_space": 0, "bwraps7_gain": 2,
                          "bwraps7_inner_twist": 0, "bwraps7_outer_twist": 0}),
    "blob3D": (blob3D, {"blob3D_low": 0.3, "blob3D_high": 1.2, "blob3D_waves": 6}),
    "bi_linear": (bi_linear, {}),
    "acosech": (acosech, {}),
    "acoth": (acoth, {}),
    "target": (target, {"target_even": 0, "target_odd": 0, "target_size": 1}),
    "glynnSim1": (glynnSim1, {"glynnSim1_radius": 1, "glynnSim1_radius1": 0.1, "glynnSim1_phi1": 110,
                              "glynnSim1_thickness": 0.1, "glynnSim1_pow": 1.5, "glynnSim1_contrast": 0.5}),
    "glynnSim2": (glynnSim2, {"glynnSim2_radius": 1, "glynnSim2_thickness": 0.1, "glynnSim2_contrast": 0.5,
                              "glynnSim2_pow": 1.5, "glynnSim2_phi1": 110, "glynnSim2_phi2": 150}),
    "julian3Dx": (julian3Dx, {"julian3Dx_power": 2, "julian3Dx_dist": 1, "julian3Dx_a": 1, "julian3Dx_b": 0,
                              "julian3Dx_c": 0, "julian3Dx_d": 1, "julian3Dx_e": 0, "julian3Dx_f": 0}),
    "kaleidoscope": (kaleidoscope, {"kaleidoscope_pull": 0, "kaleidoscope_rotate": 1, "kaleidoscope_line_up": 1,
                                    "kaleidoscope_x": 0, "kaleidoscope_y": 0}),
    "tancos": (tancos, {}),
    "petal": (petal, {}),
    "secq": (secq, {}),
    "tanhq": (tanhq, {}),
    "cardioid": (cardioid, {"cardioid_a": 1}),
    "layered_spiral": (layered_spiral, {"layered_spiral_radius": 1}),
    "mcarpet": (mcarpet, {"mcarpet_x": 1, "mcarpet_y": 0.75, "mcarpet_twist": 0.5, "mcarpet_tilt": -0.25}),
    "rotate_z": (rotate_z, {}),
    "target_sp": (target_sp, {"target_sp_twist": 0, "target_sp_n_of_sp": 1, "target_sp_size": 2,
                              "target_sp_tightness": 0.625}),
    "stwin": (stwin, {"stwin_distort": 1, "stwin_offset_xy": 0, "stwin_offset_x2": 0, "stwin_offset_y2": 0}),
    "sphericalN": (sphericalN, {"sphericalN_power": 3, "sphericalN_dist": 1}),
    "sigmoid": (sigmoid, {"sigmoid_shiftx": 1, "sigmoid_shifty": 1}),
    "heart_wf": (heart_wf, {"heart_wf_scale_x": 1, "heart_wf_shift_t": 0, "heart_wf_scale_r_left": 1,
                            "heart_wf_scale_r_right": 1}),
    "eScale": (eScale, {"eScale_scale": 1, "eScale_angle": 0}),
    "cone": (cone, {"cone_radius1": 0.5, "cone_radius2": 1, "cone_size1": 0.5, "cone_size2": 2, "cone_ywave": 1,
                    "cone_xwave": 1, "cone_height": 1, "cone_warp": 1, "cone_weight": 2}),
}

# Parameter sets beyond the defaults: values real files hold and values that reach each formula's branches.
EXTRA = {
    "hypertile": [{"hypertile_p": 3.15, "hypertile_q": 7, "hypertile_n": 3}, {"hypertile_p": 5, "hypertile_q": 4,
                                                                              "hypertile_n": 1},
                  {"hypertile_p": 0, "hypertile_q": 0, "hypertile_n": 2}],
    "bwraps7": [{"bwraps7_cellsize": 0.4, "bwraps7_space": 0.3, "bwraps7_gain": 1.4, "bwraps7_inner_twist": 0.8,
                 "bwraps7_outer_twist": -1.1},
                {"bwraps7_cellsize": 3, "bwraps7_gain": 0.5, "bwraps7_inner_twist": -0.2},
                {"bwraps7_cellsize": 0}],
    "blob3D": [{"blob3D_low": -0.4, "blob3D_high": 0.9, "blob3D_waves": 3.5}],
    "target": [{"target_even": 0.7, "target_odd": -1.3, "target_size": 0.35},
               {"target_even": 2.1, "target_odd": 0.4, "target_size": 2.5}],
    "glynnSim1": [{"glynnSim1_radius": 0.5, "glynnSim1_radius1": 0.4, "glynnSim1_phi1": 65.97,
                   "glynnSim1_thickness": 0.6, "glynnSim1_pow": -2.5, "glynnSim1_contrast": 1.4},
                  {"glynnSim1_radius": 1.2, "glynnSim1_radius1": 0.9, "glynnSim1_phi1": -30,
                   "glynnSim1_thickness": -0.5, "glynnSim1_contrast": 0.9}],
    "glynnSim2": [{"glynnSim2_radius": 0.6, "glynnSim2_thickness": 0.45, "glynnSim2_contrast": 0.95,
                   "glynnSim2_pow": -0.7, "glynnSim2_phi1": -20, "glynnSim2_phi2": 200},
                  {"glynnSim2_radius": 1.3, "glynnSim2_thickness": 1.7, "glynnSim2_contrast": -0.5}],
    "julian3Dx": [{"julian3Dx_power": -3, "julian3Dx_dist": 7.1098, "julian3Dx_a": 0.8, "julian3Dx_b": -0.3,
                   "julian3Dx_c": 0.4, "julian3Dx_d": 1.2, "julian3Dx_e": 0.1, "julian3Dx_f": -0.25},
                  {"julian3Dx_power": 4.5, "julian3Dx_dist": -0.6}, {"julian3Dx_power": -2.5}],
    "kaleidoscope": [{"kaleidoscope_pull": 0.3, "kaleidoscope_rotate": -0.7, "kaleidoscope_line_up": 0.2,
                      "kaleidoscope_x": 0.45, "kaleidoscope_y": -0.6}],
    "cardioid": [{"cardioid_a": 3.5}, {"cardioid_a": -1.2}],
    "layered_spiral": [{"layered_spiral_radius": -2.3}],
    "mcarpet": [{"mcarpet_x": -0.4, "mcarpet_y": 1.6, "mcarpet_twist": -1.1, "mcarpet_tilt": 0.8}],
    "target_sp": [{"target_sp_twist": 0.35, "target_sp_n_of_sp": 3.7, "target_sp_size": 0.8,
                   "target_sp_tightness": -1.4}],
    "stwin": [{"stwin_distort": 12.5, "stwin_offset_xy": 3, "stwin_offset_x2": -40, "stwin_offset_y2": 25}],
    "sphericalN": [{"sphericalN_power": 5.5, "sphericalN_dist": 1.7}, {"sphericalN_power": -2, "sphericalN_dist": -0.5}],
    "sigmoid": [{"sigmoid_shiftx": 0.4, "sigmoid_shifty": -0.25}, {"sigmoid_shiftx": 0, "sigmoid_shifty": -3}],
    "heart_wf": [{"heart_wf_scale_x": -1.3, "heart_wf_shift_t": -20, "heart_wf_scale_r_left": 2.5,
                  "heart_wf_scale_r_right": 0.4}],
    "eScale": [{"eScale_scale": 0.6, "eScale_angle": 1.1}, {"eScale_scale": -2.5, "eScale_angle": -0.4}],
    "cone": [{"cone_radius1": 1.3, "cone_radius2": 0.7, "cone_size1": 0.2, "cone_size2": -1.5, "cone_ywave": 2.5,
              "cone_xwave": -0.5, "cone_warp": 3, "cone_weight": 5.5}],
}

WEIGHT = 0.7


def main():
    write_rows("variation_reference_packs.py", 1300000, VARIATIONS, EXTRA, lambda n: WEIGHT)


if __name__ == "__main__":
    main()
