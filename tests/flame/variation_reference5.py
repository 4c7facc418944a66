#!/usr/bin/env python3
"""Reference values for the variations of variation_jwildfire5.cpp, for the variation table test.

Each function below is a line-by-line transcription into Python of the transform() (and init()) of
JWildfire's src/org/jwildfire/create/tina/variation/<Name>Func.java named beside it, written from the
Java and not from Quillmere's C++: its loops and state kept as the Java has them, its whole-number
parameters rounded and clamped as its setParameter() does. The random numbers come from the same
generator as Quillmere's VariationRandom (variation_reference.py's Rng), drawn in the Java's order.
crackle's simplex noise reads its two tables from src/flame/simplex_noise_tables.inc (slobo777's data,
the same numbers JWildfire's NoiseTools.java holds).

Only the standard library. Run:  python3 tests/flame/variation_reference5.py >
tests/flame/variation_reference5.inc
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import P, Rng, fmt, write_rows  # noqa: E402

PI = math.pi
M_2PI = 2 * PI


def ftoi(v):
    """Tools.FTOI."""
    if v > 0:
        return int(v + 0.5)
    if v < 0:
        return -int(-v + 0.5)
    return 0


def limit_int(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


def limit_val(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


def java_int(v):
    """Java's (int) cast of a double in range: toward zero."""
    return int(v)


# --- crackle: CrackleFunc, NoiseTools.simplexNoise3D, VoronoiTools ------------------------------------

def _noise_tables():
    here = os.path.dirname(os.path.abspath(__file__))
    text = open(os.path.join(here, "..", "..", "src", "flame", "simplex_noise_tables.inc")).read()
    hash_part = text[text.index("kNoiseHash[1024] = {"):text.index("};")]
    perm = [int(v) for v in re.findall(r"\b\d+\b", hash_part.split("{", 1)[1])]
    grad_part = text[text.index("kNoiseGradients"):]
    grads = [tuple(float(c) for c in t) for t in
             re.findall(r"\{(-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\}", grad_part)]
    assert len(perm) == 1024 and len(grads) == 1024
    # NoiseTools' p[] is the 1024 values twice and two more.
    return perm + perm + perm[:2], grads


NOISE_P, NOISE_GRAD = _noise_tables()


def simplex_noise3d(v):
    F3, G3 = 1.0 / 3.0, 1.0 / 6.0
    s = (v[0] + v[1] + v[2]) * F3
    i = math.floor(v[0] + s)
    j = math.floor(v[1] + s)
    k = math.floor(v[2] + s)
    t = (i + j + k) * G3
    C = [[0.0] * 3 for _ in range(4)]
    C[0] = [v[0] - (i - t), v[1] - (j - t), v[2] - (k - t)]
    x0, y0, z0 = C[0]
    if x0 >= y0:
        if y0 >= z0:
            i1, j1, k1, i2, j2, k2 = 1, 0, 0, 1, 1, 0
        elif x0 >= z0:
            i1, j1, k1, i2, j2, k2 = 1, 0, 0, 1, 0, 1
        else:
            i1, j1, k1, i2, j2, k2 = 0, 0, 1, 1, 0, 1
    else:
        if y0 < z0:
            i1, j1, k1, i2, j2, k2 = 0, 0, 1, 0, 1, 1
        elif x0 < z0:
            i1, j1, k1, i2, j2, k2 = 0, 1, 0, 0, 1, 1
        else:
            i1, j1, k1, i2, j2, k2 = 0, 1, 0, 1, 1, 0
    C[1] = [x0 - i1 + G3, y0 - j1 + G3, z0 - k1 + G3]
    C[2] = [x0 - i2 + 2 * G3, y0 - j2 + 2 * G3, z0 - k2 + 2 * G3]
    C[3] = [x0 - 1 + 3 * G3, y0 - 1 + 3 * G3, z0 - 1 + 3 * G3]
    p = NOISE_P
    ii, jj, kk = i & 0x3FF, j & 0x3FF, k & 0x3FF
    gi = [p[ii + p[jj + p[kk]]], p[ii + i1 + p[jj + j1 + p[kk + k1]]],
          p[ii + i2 + p[jj + j2 + p[kk + k2]]], p[ii + 1 + p[jj + 1 + p[kk + 1]]]]
    n = 0.0
    for c in range(4):
        t = 0.6 - C[c][0] ** 2 - C[c][1] ** 2 - C[c][2] ** 2
        if t > 0:
            U = NOISE_GRAD[gi[c]]
            t *= t
            n += t * t * (U[0] * C[c][0] + U[1] * C[c][1] + U[2] * C[c][2])
    return 32.0 * n


def _crackle_position(x, y, z, s, d):
    E = [x * 2.5, y * 2.5, z * 2.5]
    F = [y * 2.5 + 30.2, x * 2.5 - 12.1, z * 2.5 + 19.8]
    return [(x + d * simplex_noise3d(E)) * s, (y + d * simplex_noise3d(F)) * s]


def crackle(p, w, q, g):                                                 # CrackleFunc (+ init's cache)
    cellsize, power, distort, scale, z = (q["crackle_cellsize"], q["crackle_power"], q["crackle_distort"],
                                          q["crackle_scale"], q["crackle_z"])
    if cellsize == 0:
        return 0.0, 0.0
    # init(): the cache of the cells |x|, |y| <= 10
    cache = {}
    for cx in range(-10, 11):
        for cy in range(-10, 11):
            cache[(cx, cy)] = _crackle_position(cx, cy, z, cellsize / 2.0, distort)

    def cached(cx, cy, s):
        if abs(cx) <= 10 and abs(cy) <= 10:
            return cache[(cx, cy)]
        return _crackle_position(cx, cy, z, s, distort)

    s = cellsize / 2.0
    if w != 0:
        blurr = (g.u() + g.u()) / 2.0 + (g.u() - 0.5) / 4.0
        theta = 2 * PI * g.u()
        U = [blurr * math.sin(theta), blurr * math.cos(theta)]
    else:
        U = [p.x, p.y]
    XCv = java_int(math.floor(U[0] / s))
    YCv = java_int(math.floor(U[1] / s))
    Pts = [cached(XCv + di, YCv + dj, s) for di in (-1, 0, 1) for dj in (-1, 0, 1)]
    d2min, qi = 1e100, 0
    for i in range(9):
        d2 = (Pts[i][0] - U[0]) ** 2 + (Pts[i][1] - U[1]) ** 2
        if d2 < d2min:
            d2min, qi = d2, i
    offset = [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 0), (0, 1), (1, -1), (1, 0), (1, 1)]
    XCv += offset[qi][0]
    YCv += offset[qi][1]
    Pts = [cached(XCv + di, YCv + dj, s) for di in (-1, 0, 1) for dj in (-1, 0, 1)]

    def vratio(Pp, Q, Uu):
        PmQx, PmQy = Pp[0] - Q[0], Pp[1] - Q[1]
        if PmQx == 0 and PmQy == 0:
            return 1.0
        return 2.0 * ((Uu[0] - Q[0]) * PmQx + (Uu[1] - Q[1]) * PmQy) / (PmQx * PmQx + PmQy * PmQy)

    L = max(vratio(Pts[i], Pts[4], U) for i in range(9) if i != 4)
    DXo, DYo = U[0] - Pts[4][0], U[1] - Pts[4][1]
    trgL = math.pow(L + 1e-100, power) * scale
    R = trgL / (L + 1e-100)
    DXo = DXo * R + Pts[4][0]
    DYo = DYo * R + Pts[4][1]
    return w * DXo, w * DYo


# --- smartcrop: PostSmartCropFunc (static = 2: the point read and replaced is the variation's input) ---

def smartcrop(p, w, q, g):                                               # PostSmartCropFunc
    power, radius, roundstr, roundwidth = (q["smartcrop_power"], q["smartcrop_radius"], q["smartcrop_roundstr"],
                                           q["smartcrop_roundwidth"])
    distortion, edge_p, scatter, offset = (q["smartcrop_distortion"], q["smartcrop_edge"], q["smartcrop_scatter"],
                                           q["smartcrop_offset"])
    cropmode = limit_int(ftoi(q["smartcrop_cropmode"]), 0, 2)
    # init()
    mode = (power > 0) == (radius > 0)
    workradius = abs(radius)
    workpower = abs(power)
    if workpower < 2:
        workpower = workpower * PI
        radial = True
    else:
        radial = False
        alpha = M_2PI / workpower
        roundcoeff = roundstr / math.sin(alpha / 2.0) / workpower * 2.0
    xi, yi = p.x, p.y  # static 2 reads the point it replaces
    outx, outy = xi, yi  # a point the Java leaves alone stays as it is
    ang = math.atan2(yi, xi)
    rad = math.sqrt(xi * xi + yi * yi)
    if radial:
        edge = edge_p * (g.u() - 0.5)
        xang = ang / M_2PI + 1 + edge
        xang = (xang - java_int(xang)) * M_2PI
        if (xang > workpower) == mode:
            assert cropmode != 2
            if java_int(g.u() * 2.0) > 0:
                a = workpower + (g.u() * scatter + offset + edge) * PI
            else:
                a = -(g.u() * scatter + offset + edge) * PI
            outx, outy = w * rad * math.cos(a), w * rad * math.sin(a)
    else:
        if distortion == 0.0:
            coeff = 1
        else:
            xang = (ang + PI) / alpha
            xang = xang - java_int(xang)
            xang = xang if xang < 0.5 else 1 - xang
            coeff = 1 / math.cos(xang * alpha)
            if roundstr != 0.0:
                wwidth = (math.exp(math.log(xang * 2) * roundwidth) if roundwidth != 1.0 else xang * 2) * roundcoeff
                coeff = abs((1 - wwidth) * coeff + wwidth)
            if distortion != 1.0:
                coeff = math.exp(math.log(coeff) * distortion)
        xr = coeff * (workradius + edge_p * (g.u() - 0.5) if edge_p != 0.0 else workradius)
        if (rad > xr) == mode:
            assert cropmode != 2
            rdc = (1 if cropmode > 0 else 0) * xr + coeff * (g.u() * scatter + offset)
            outx, outy = w * rdc * math.cos(ang), w * rdc * math.sin(ang)
        else:
            outx, outy = w * xi, w * yi
    return outx, outy


# --- nBlur: NBlurFunc ---------------------------------------------------------------------------------

def nBlur(p, w, q, g):                                                   # NBlurFunc (init + transform)
    st = {}
    st["numEdges"] = ftoi(q["nBlur_numEdges"])
    st["numStripes"] = ftoi(q["nBlur_numStripes"])
    st["ratioStripes"] = limit_val(q["nBlur_ratioStripes"], 0.0, 2.0)
    st["ratioHole"] = limit_val(q["nBlur_ratioHole"], 0.0, 1.0)
    st["circumCircle"] = limit_int(ftoi(q["nBlur_circumCircle"]), 0, 1)
    st["adjustToLinear"] = limit_int(ftoi(q["nBlur_adjustToLinear"]), 0, 1)
    st["equalBlur"] = limit_int(ftoi(q["nBlur_equalBlur"]), 0, 1)
    st["exactCalc"] = limit_int(ftoi(q["nBlur_exactCalc"]), 0, 1)
    st["highlightEdges"] = q["nBlur_highlightEdges"]
    # init()
    if st["numEdges"] < 3:
        st["numEdges"] = 3
    if st["numStripes"] != 0:
        st["hasStripes"] = 1
        if st["numStripes"] < 0:
            st["negStripes"] = 1
            st["numStripes"] *= -1
        else:
            st["negStripes"] = 0
    else:
        st["hasStripes"] = 0
        st["negStripes"] = 0
    st["midAngle"] = M_2PI / st["numEdges"]
    st["angStripes"] = st["angStart"] = st["ratioComplement"] = 0.0
    if st["hasStripes"]:
        st["angStripes"] = st["midAngle"] / (2 * st["numStripes"])
        st["angStart"] = st["angStripes"] / 2.0
        st["ratioComplement"] = 2.0 - st["ratioStripes"]
    if st["ratioHole"] > 0.95 and st["exactCalc"] == 1 and st["circumCircle"] == 0:
        st["ratioHole"] = 0.95
    st["tan90_m_2"] = math.tan(PI / 2 + st["midAngle"] / 2.0)
    angle = st["midAngle"] / 2.0
    sina, cosa = math.sin(angle), math.cos(angle)
    if st["highlightEdges"] <= 0.1:
        st["highlightEdges"] = 0.1
    if st["circumCircle"] == 1:
        st["exactCalc"] = 0
        st["highlightEdges"] = 0.1
    st["speedCalc1"] = st["ratioComplement"] * st["angStart"]
    st["speedCalc2"] = st["ratioStripes"] * st["angStart"]
    st["maxStripes"] = 2 * st["numStripes"]
    if st["negStripes"] == 0:
        st["arc_tan1"] = (13.0 / math.pow(st["numEdges"], 1.3)) * st["highlightEdges"]
    else:
        st["arc_tan1"] = (7.5 / math.pow(st["numEdges"], 1.3)) * st["highlightEdges"]
    st["arc_tan2"] = 2.0 * math.atan(st["arc_tan1"] / (-2.0))

    def rand32767():
        res = int(g.u() * 32767)
        return res if res < 32767 else 32766

    def even_odd(c):
        return int(math.fmod(c, 2))  # Java's % on ints keeps the sign

    def randXY():
        if st["exactCalc"] == 1:
            angXY = g.u() * M_2PI
        else:
            a1 = math.atan(st["arc_tan1"] * (g.u() - 0.5)) / st["arc_tan2"]
            angXY = (a1 + 0.5 + (rand32767() % st["numEdges"])) * st["midAngle"]
        x, y = math.sin(angXY), math.cos(angXY)
        angMem = angXY
        while angXY > st["midAngle"]:
            angXY -= st["midAngle"]
        if st["hasStripes"] == 1:
            angTmp = st["angStart"]
            count = 0
            while angXY > angTmp:
                angTmp += st["angStripes"]
                if angTmp > st["midAngle"]:
                    angTmp = st["midAngle"]
                count += 1
            if angTmp != st["midAngle"]:
                angTmp -= st["angStart"]
            neg = st["negStripes"] == 1
            if neg:
                st["ratioStripes"], st["ratioComplement"] = st["ratioComplement"], st["ratioStripes"]
                st["speedCalc1"], st["speedCalc2"] = st["speedCalc2"], st["speedCalc1"]
            gap = (even_odd(count) != 0) if not neg else (even_odd(count) == 0)
            if gap:
                if angXY > angTmp and (not neg or count != st["maxStripes"]):
                    angXY += st["angStart"]
                    angMem += st["angStart"]
                    x, y = math.sin(angMem), math.cos(angMem)
                    angTmp += st["angStripes"]
                    count += 1
                else:
                    angXY -= st["angStart"]
                    angMem -= st["angStart"]
                    x, y = math.sin(angMem), math.cos(angMem)
                    angTmp -= st["angStripes"]
                    count -= 1
            stripe = (even_odd(count) == 0) if not neg else (even_odd(count) != 0)
            rs, aS, sc2 = st["ratioStripes"], st["angStart"], st["speedCalc2"]
            if stripe and rs > 1.0:
                if angXY > angTmp and count != st["maxStripes"]:
                    angMem = angMem - angXY + angTmp + (angXY - angTmp) / aS * rs * aS
                    angXY = angTmp + (angXY - angTmp) / aS * rs * aS
                else:
                    angMem = angMem - angXY + angTmp - (angTmp - angXY) / aS * rs * aS
                    angXY = angTmp + (angXY - angTmp) / aS * rs * aS
                x, y = math.sin(angMem), math.cos(angMem)
            if stripe and rs < 1.0:
                if abs(angXY - angTmp) > sc2 and count != st["maxStripes"]:
                    if (angXY - angTmp) > sc2:
                        rt = (angXY - (angTmp + sc2)) * sc2 / (aS - sc2)
                        a = angMem - angXY + angTmp + rt
                        x, y = math.sin(a), math.cos(a)
                        angXY = angTmp + rt
                    if (angTmp - angXY) > sc2:
                        rt = (angTmp - sc2 - angXY) * sc2 / (aS - sc2)
                        a = angMem - angXY + angTmp - rt
                        x, y = math.sin(a), math.cos(a)
                        angXY = angTmp - rt
                if count == st["maxStripes"]:
                    if neg:
                        angTmp = st["midAngle"]
                    if (angTmp - angXY) > sc2:
                        rt = (angTmp - sc2 - angXY) * sc2 / (aS - sc2)
                        a = angMem - angXY + angTmp - rt
                        x, y = math.sin(a), math.cos(a)
                        angXY = angTmp - rt
            if neg:
                st["ratioStripes"], st["ratioComplement"] = st["ratioComplement"], st["ratioStripes"]
                st["speedCalc1"], st["speedCalc2"] = st["speedCalc2"], st["speedCalc1"]
        xTmp = st["tan90_m_2"] / (st["tan90_m_2"] - math.tan(angXY))
        yTmp = xTmp * math.tan(angXY)
        lenOuter = math.sqrt(xTmp * xTmp + yTmp * yTmp)
        eq = st["equalBlur"] == 1
        if st["exactCalc"] == 1 or st["circumCircle"] == 1:
            ranTmp = math.sqrt(g.u()) if eq else g.u()
        else:
            ranTmp = (math.sqrt(g.u()) if eq else g.u()) * lenOuter
        lenInner = st["ratioHole"] * lenOuter
        if st["exactCalc"] == 0 and ranTmp < lenInner:
            if st["circumCircle"] == 1:
                ranTmp = lenInner + (math.sqrt(g.u()) if eq else g.u()) * (1.0 - lenInner + 1e-300)
            else:
                ranTmp = lenInner + (math.sqrt(g.u()) if eq else g.u()) * (lenOuter - lenInner)
        x *= ranTmp
        y *= ranTmp
        return x, y, math.sqrt(x * x + y * y), lenOuter, lenInner

    amount = w
    if st["adjustToLinear"] == 1:
        if st["numEdges"] % 4 == 0:
            amount /= math.sqrt(2.0 - 2.0 * math.cos(st["midAngle"] * (st["numEdges"] / 2.0 - 1.0))) / 2.0
        else:
            amount /= math.sqrt(2.0 - 2.0 * math.cos(st["midAngle"] * math.floor(st["numEdges"] / 2.0))) / 2.0
    x, y, lenXY, lenOuter, lenInner = randXY()
    if st["exactCalc"] == 1 and st["circumCircle"] == 0:
        while lenXY < lenInner or lenXY > lenOuter:
            x, y, lenXY, lenOuter, lenInner = randXY()
    return amount * (cosa * x - sina * y), amount * (sina * x + cosa * y)


# --- falloff2: Falloff2Func (z = 0) -------------------------------------------------------------------

def falloff2(p, w, q, g):                                                # Falloff2Func
    scatter = q["falloff2_scatter"]
    if scatter < 1.0e-6:
        scatter = 1.0e-6
    mindist = max(q["falloff2_mindist"], 0.0)
    mul_x = limit_val(q["falloff2_mul_x"], 0.0, 1.0)
    mul_y = limit_val(q["falloff2_mul_y"], 0.0, 1.0)
    mul_z = limit_val(q["falloff2_mul_z"], 0.0, 1.0)
    x0, y0, z0 = q["falloff2_x0"], q["falloff2_y0"], q["falloff2_z0"]
    invert = limit_int(ftoi(q["falloff2_invert"]), 0, 1)
    typ = limit_int(ftoi(q["falloff2_type"]), 0, 2)
    rmax = 0.04 * scatter
    x, y, z = p.x, p.y, 0.0
    d = math.sqrt((x - x0) ** 2 + (y - y0) ** 2 + (z - z0) ** 2)
    if invert != 0:
        d = 1 - d
    if d < 0:
        d = 0
    d = (d - mindist) * rmax
    if d < 0:
        d = 0
    if typ == 1:
        r_in = math.sqrt(x * x + y * y + z * z) + 1e-6
        sigma = math.asin(z / r_in) + mul_z * g.u() * d
        phi = math.atan2(y, x) + mul_y * g.u() * d
        r = r_in + mul_x * g.u() * d
        return w * (r * math.cos(sigma) * math.cos(phi)), w * (r * math.cos(sigma) * math.sin(phi))
    if typ == 2:
        sigma = d * g.u() * 2 * PI
        phi = d * g.u() * PI
        r = d * g.u()
        return (w * (x + mul_x * r * math.cos(sigma) * math.cos(phi)),
                w * (y + mul_y * r * math.cos(sigma) * math.sin(phi)))
    vx = w * (x + mul_x * g.u() * d)
    vy = w * (y + mul_y * g.u() * d)
    return vx, vy


# --- bTransform: BTransformFunc -----------------------------------------------------------------------

def bTransform(p, w, q, g):                                              # BTransformFunc
    rotate, move, split = q["bTransform_rotate"], q["bTransform_move"], q["bTransform_split"]
    power = limit_int(ftoi(q["bTransform_power"]), 1, 2147483647)
    x, y = p.x, p.y
    tau = 0.5 * (math.log((x + 1.0) ** 2 + y * y) - math.log((x - 1.0) ** 2 + y * y)) / power + move
    sigma = PI - math.atan2(y, x + 1.0) - math.atan2(y, 1.0 - x) + rotate
    sigma = sigma / power + M_2PI / power * math.floor(g.u() * power)
    if x >= 0.0:
        tau += split
    else:
        tau -= split
    temp = math.cosh(tau) - math.cos(sigma)
    return w * math.sinh(tau) / temp, w * math.sin(sigma) / temp


# --- tile_log, waves2b, octagon, vibration2 -----------------------------------------------------------

def tile_log(p, w, q, g):                                                # Tile_LogFunc, round = Math.round
    spread = q["tile_log_spread"]
    x = -spread
    if g.u() < 0.5:
        x = spread
    return w * (p.x + math.floor(x * math.log(g.u()) + 0.5)), w * p.y


def _jacobi_elliptic(uu, emmc):                                          # Waves2BFunc.Jacobi_elliptic
    CA = 0.0003
    em, en = [0.0] * 13, [0.0] * 13
    emc, u = emmc, uu
    c = d = 0.0
    l = 0
    if emc != 0.0:
        bo = 1 if emc < 0.0 else 0
        if bo:
            d = 1.0 - emc
            emc = -emc / d
            d = math.sqrt(d)
            u = d * u
        a = 1.0
        dn = 1.0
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
        sn = math.sin(u)
        cn = math.cos(u)
        if sn != 0.0:
            a = cn / sn
            c = a * c
            for ii in range(l, -1, -1):
                b = em[ii]
                a = c * a
                c = dn * c
                dn = (en[ii] + a) / (b + a)
                a = c / b
            a = 1.0 / math.sqrt(c * c + 1.0)
            sn = -a if sn < 0.0 else a
        if bo:
            sn = sn / d
    else:
        sn = math.tanh(u)
    return sn


def _bessel_j1(x):
    """J1 by its power series (cern.jet.math.Bessel.j1 approximates the same function)."""
    total, term, k = 0.0, x / 2.0, 0
    while abs(term) > 1e-18 * max(1.0, abs(total)) or k < 3:
        total += term
        k += 1
        term *= -(x / 2.0) ** 2 / (k * (k + 1))
    return total


def waves2b(p, w, q, g):                                                 # Waves2BFunc
    freqx, freqy = q["waves2b_freqx"], q["waves2b_freqy"]
    pwx, pwy = limit_val(q["waves2b_pwx"], -10.0, 10.0), limit_val(q["waves2b_pwy"], -10.0, 10.0)
    scalex, scaleinfx, scaley, scaleinfy = (q["waves2b_scalex"], q["waves2b_scaleinfx"], q["waves2b_scaley"],
                                            q["waves2b_scaleinfy"])
    unity, jacok = q["waves2b_unity"], limit_val(q["waves2b_jacok"], -1.0, 1.0)
    six, siy = scalex - scaleinfx, scaley - scaleinfy

    def safediv(a, r):
        return 1 / r if r < 1e-10 else a / r

    def sgn(v):
        return -1.0 if v < 0 else 1.0
    CsX = safediv(unity, unity + p.x * p.x) * six + scaleinfx
    CsY = safediv(unity, unity + p.y * p.y) * siy + scaleinfy
    if 0 <= pwx < 1e-4:
        vx = w * (p.x + CsX * _jacobi_elliptic(p.y * freqx, jacok))
    elif -1e-4 < pwx < 0:
        vx = w * (p.x + CsX * _bessel_j1(p.y * freqx))
    else:
        vx = w * (p.x + CsX * math.sin(sgn(p.y) * math.pow(abs(p.y) + 1e-10, pwx) * freqx))
    if 0 <= pwy < 1e-4:
        vy = w * (p.y + CsY * _jacobi_elliptic(p.x * freqy, jacok))
    elif -1e-4 < pwy < 0:
        vy = w * (p.y + CsY * _bessel_j1(p.x * freqy))
    else:
        vy = w * (p.y + CsY * math.sin(sgn(p.x) * math.pow(abs(p.x) + 1e-10, pwy) * freqy))
    return vx, vy


def octagon(p, w, q, g):                                                 # OctagonFunc (z = 0)
    X, Y = q["octagon_x"], q["octagon_y"]
    mode = limit_int(ftoi(q["octagon_mode"]), 0, 6)
    x, y, z = p.x, p.y, 0.0
    r = x ** 4 + y ** 4 + 2 * z * z
    if r == 0.0:
        r = 1e-300
    t = abs(x) + abs(y) + 2 * math.sqrt(abs(z) if mode > 1 else z)
    if t == 0.0:
        t = 1e-300
    m, splits = 1.0, False
    if mode == 0:
        m, splits = (1.0 + 1.0 / t, True) if r <= w / 2.0 else (1.0 / r, False)
    elif mode == 1:
        if r <= w / 2.0:
            m, splits = 1.0 + 1.0 / t, True
        elif w >= 0:
            m, splits = 1.0 / r + 1.0 / t, True
        else:
            m, splits = 1.0 + 1.0 / r, True
    elif mode == 2:
        m, splits = (1.0 + 1.0 / t, True) if r <= w / 2.0 else (1.0 + 1.0 / r, False)
    elif mode == 3:
        m, splits = (1.0 / t, True) if r <= w / 2.0 else (1.0 / r, False)
    elif mode == 4:
        m, splits = (1.0 / r, True) if r <= w / 2.0 else (1.0 / r, False)
    elif mode == 5:
        m, splits = (1.0 / t, True) if t <= w / 2.0 else (1.0 / r, False)
    elif mode == 6:
        m, splits = (1.0 + 1.0 / t, True) if t <= w / 2.0 else (1.0 + 1.0 / r, False)
    vx, vy = w * m * x, w * m * y
    if splits:
        vx += w * (x + X) if x >= 0.0 else w * (x - X)
        vy += w * (y + Y) if y >= 0.0 else w * (y - Y)
    return vx, vy


def vibration2(p, w, q, g):                                              # Vibration2Func
    v = {k[len("vibration2_"):]: val for k, val in q.items()}

    def modulate(amp, freq, x):
        return amp * math.cos(x * freq * M_2PI)
    x, y = p.x, p.y
    ox, oy = x, y
    for sfx, dm, tm, fm, am in (("", "dm", "tm", "fm", "am"), ("2", "d2m", "t2m", "f2m", "a2m")):
        d_along = x * math.cos(v["dir" + sfx]) + y * math.sin(v["dir" + sfx])
        dirL = v["dir" + sfx] + modulate(v[dm], v[dm + "freq"], d_along)
        angleL = v["angle" + sfx] + modulate(v[tm], v[tm + "freq"], d_along)
        freqL = modulate(v[fm], v[fm + "freq"], d_along) / v["freq" + sfx]
        ampL = v["amp" + sfx] + v["amp" + sfx] * modulate(v[am], v[am + "freq"], d_along)
        total = angleL + dirL
        d_along = x * math.cos(dirL) + y * math.sin(dirL)
        local_amp = ampL * math.sin(d_along * v["freq" + sfx] * M_2PI + freqL + M_2PI * v["phase" + sfx] / v["freq" + sfx])
        ox += local_amp * math.cos(total)
        oy += local_amp * math.sin(total)
    return w * ox, w * oy


# --- Fractorium's Apophysis plugins: bwraps, wavesn, blob2 (Variations02.h, Variations03.h) ----------

DBL_EPS = 2.220446049250313e-16


def zeps(v):
    return DBL_EPS if v == 0 else v


def bwraps(p, w, q, g):                                                  # BwrapsVariation (+ Precalc)
    cellsize, space, gain = q["bwraps_cellsize"], q["bwraps_space"], q["bwraps_gain"]
    inner, outer = q["bwraps_inner_twist"], q["bwraps_outer_twist"]
    radius = 0.5 * (cellsize / (1 + space * space))
    g2 = zeps(gain * gain / zeps(radius))
    max_bubble = g2 * radius
    if max_bubble > 2:
        max_bubble = 1
    else:
        max_bubble *= 1 / (max_bubble * max_bubble / 4 + 1)
    r2 = radius * radius
    rfactor = radius / max_bubble
    if cellsize == 0:
        return w * p.x, w * p.y
    vx, vy = p.x, p.y
    cx = (math.floor(vx / cellsize) + 0.5) * cellsize
    cy = (math.floor(vy / cellsize) + 0.5) * cellsize
    lx, ly = vx - cx, vy - cy
    if lx * lx + ly * ly > r2:
        return w * p.x, w * p.y
    lx *= g2
    ly *= g2
    r = rfactor / ((lx * lx + ly * ly) / 4 + 1)
    lx *= r
    ly *= r
    r = (lx * lx + ly * ly) / r2
    theta = inner * (1 - r) + outer * r
    s, c = math.sin(theta), math.cos(theta)
    return w * (cx + c * lx + s * ly), w * (cy - s * lx + c * ly)


def wavesn(p, w, q, g):                                                  # WavesNVariation (+ Precalc)
    power = q["wavesn_power"]
    if power == 0:
        power = 2
    absn = float(int(abs(power)))
    cn = 1 / power / 2
    angle = (math.atan2(p.y, p.x) + M_2PI * math.trunc(g.u() * absn)) / power
    r = w * math.pow(p.sumsq, cn)
    xn, yn = r * math.cos(angle), r * math.sin(angle)
    siny = math.sin(q["wavesn_freqx"] * yn)
    sinx = math.sin(q["wavesn_freqy"] * xn)
    dx = xn + 0.5 * (q["wavesn_scalex"] * siny + abs(xn) * q["wavesn_incx"] * siny)
    dy = yn + 0.5 * (q["wavesn_scaley"] * sinx + abs(yn) * q["wavesn_incy"] * sinx)
    return w * dx, w * dy


def blob2(p, w, q, g):                                                   # Blob2Variation (+ Precalc)
    mode = q["blob2_mode"]
    n, radius = q["blob2_n"], q["blob2_radius"]
    prescale, postscale = q["blob2_prescale"], q["blob2_postscale"]
    symmetry, compensation = q["blob2_symmetry"], q["blob2_compensation"]
    deltahelp = 1 + compensation * symmetry * (1 - (1 if symmetry < 0 else 0) * 2)
    if p.sqrt < radius:
        return w * p.x, w * p.y
    atanyx = math.atan2(p.y, p.x)
    delta = (math.sin(atanyx * n) + symmetry) / deltahelp
    positive = 1 - (1 if delta < 0 else 0) * 2
    if mode != 0:
        delta = math.exp(prescale * math.log(delta * positive)) * postscale * mode
    else:
        delta = math.exp(prescale * math.log(delta * positive)) * postscale * positive
    rad = radius + (p.sqrt - radius) * delta
    return w * rad * math.cos(atanyx), w * rad * math.sin(atanyx)


# --- DrawFunc's polygons: szubieta, sunflower ---------------------------------------------------------

def _plot_polygon(g, sides, fill):                                       # DrawFunc.plotPolygon + randXY
    nEdges = max(sides, 3)
    midAngle = M_2PI / nEdges
    tan90_m_2 = math.tan(PI / 2 + midAngle / 2.0)
    arc_tan1 = 13.0 / math.pow(nEdges, 1.3)
    arc_tan2 = 2.0 * math.atan(arc_tan1 / (-2.0))
    a1 = math.atan(arc_tan1 * (g.u() - 0.5)) / arc_tan2
    r = int(g.u() * 32767)
    angXY = (a1 + 0.5 + (min(r, 32766) % nEdges)) * midAngle
    x, y = math.sin(angXY), math.cos(angXY)
    while angXY > midAngle:
        angXY -= midAngle
    xTmp = tan90_m_2 / (tan90_m_2 - math.tan(angXY))
    yTmp = xTmp * math.tan(angXY)
    lenOuter = math.sqrt(xTmp * xTmp + yTmp * yTmp)
    ranTmp = math.sqrt(g.u()) * lenOuter
    lenInner = fill * lenOuter
    ranTmp = lenInner + math.sqrt(g.u()) * (lenOuter - lenInner)
    x *= ranTmp
    y *= ranTmp
    s, c = math.sin(midAngle / 2.0), math.cos(midAngle / 2.0)
    return c * x - s * y, s * x + c * y


def szubieta(p, w, q, g):                                                # SZubietaFunc (init's list)
    width = int(limit_val(q["szubieta_width"], 32, 256))
    height = int(limit_val(q["szubieta_height"], 32, 256))
    scale = limit_val(q["szubieta_scale"], 0.0, 1.0)
    prims = [(i - width / 2.0, j - height / 2.0) for i in range(width) for j in range(height)]
    px, py = prims[int(g.u() * len(prims))]
    ox, oy = _plot_polygon(g, 20, 0.0)
    return w * 0.1 * (ox * scale + px), w * 0.1 * (oy * scale + py)


def sunflower(p, w, q, g):                                               # SunFlowersFunc (init's list)
    nPoints = int(limit_val(q["sunflower_nPoints"], 10, 1000))
    shape = int(limit_val(q["sunflower_shape"], 3, 20))
    scale = limit_val(q["sunflower_scale"], 0.0, 100.0)
    angle = limit_val(q["sunflower_angle"], 0.0, 360.0)
    fill = limit_val(q["sunflower_F. filling"], 0.0, 1.0)
    invert = int(limit_val(q["sunflower_invert"], 0, 1))
    ang = angle * (3.0 - math.sqrt(5.0))
    rmax = math.sqrt(nPoints + 1) / 30.0
    prims = []
    for i in range(nPoints):
        r = math.sqrt(i + 1) / 30.0
        t = (i + 1) * ang * PI / 180.0
        sc = r / rmax if invert == 1 else 1.0 - r / rmax
        prims.append((r * math.cos(t) / rmax, r * math.sin(t) / rmax, scale * sc))
    px, py, pscale = prims[int(g.u() * len(prims))]
    ox, oy = _plot_polygon(g, shape, fill)
    return w * (ox * pscale + px), w * (oy * pscale + py)


# --- small ones: spiralwing, yin_yang, triangle, spligon, phoenix_julia, oscilloscope2, lazysensen, eJulia

def spiralwing(p, w, q, g):                                              # SpiralwingFunc
    c1, c2 = p.x * p.x, p.y * p.y
    d = w / (c1 + c2 + 1e-300)
    c2 = math.sin(c2)
    return d * math.cos(c1) * c2, d * math.sin(c1) * c2


def yin_yang(p, w, q, g):                                                # YinYangFunc
    radius = limit_val(q["yin_yang_radius"], 0.0, 1.0)
    dual_t = limit_int(ftoi(q["yin_yang_dual_t"]), 0, 1)
    outside = limit_int(ftoi(q["yin_yang_outside"]), 0, 1)
    sina, cosa = math.sin(PI * q["yin_yang_ang1"]), math.cos(PI * q["yin_yang_ang1"])
    sinb, cosb = math.sin(PI * q["yin_yang_ang2"]), math.cos(PI * q["yin_yang_ang2"])
    xx, yy = p.x, p.y
    inv, RR = 1, radius
    if xx * xx + yy * yy < 1.0:
        nx, ny = xx * cosa - yy * sina, xx * sina + yy * cosa
        if dual_t == 1 and g.u() > 0.5:
            inv = -1
            RR = 1 - radius
            nx, ny = xx * cosb - yy * sinb, xx * sinb + yy * cosb
        xx, yy = nx, ny
        if yy > 0:
            t = math.sqrt(1 - yy * yy)
            k = xx / t
            t1 = (t - 0.5) * 2
            alfa = (1. - k) * 0.5
            beta = 1. - alfa
            dx = alfa * (RR - 1)
            k1 = alfa * RR + beta * 1
            return w * (t1 * k1 + dx) * inv, w * math.sqrt(1 - t1 * t1) * k1 * inv
        return w * (xx * (1 - RR) + RR) * inv, w * (yy * (1 - RR)) * inv
    if outside == 1:
        return w * p.x, w * p.y
    return 0.0, 0.0


def triangle(p, w, q, g):                                                # TriangleFunc
    sqrt_r1 = math.sqrt(g.u())
    r2 = g.u()
    a, b, c = 1.0 - sqrt_r1, sqrt_r1 * (1.0 - r2), r2 * sqrt_r1
    dx = a * q["triangle_x1"] + b * q["triangle_x2"] + c * q["triangle_x3"]
    dy = a * q["triangle_y1"] + b * q["triangle_y2"] + c * q["triangle_y3"]
    return w * dx, w * dy


def spligon(p, w, q, g):                                                 # SpligonFunc
    sides = 1 if ftoi(q["spligon_sides"]) == 0 else q["spligon_sides"]
    r, i = q["spligon_r"], q["spligon_i"]
    th = sides * (1 / M_2PI)
    thi = 1.0 / th
    j = 3.14159265358979323846 * i / (-2.0 * sides)
    t = thi * math.floor(math.atan2(p.y, p.x) * th) + j
    dx, dy = math.sin(t), math.cos(t)
    return w * (p.x + dy * r), w * (p.y + dx * r)


def phoenix_julia(p, w, q, g):                                           # PhoenixJuliaFunc
    power, dist = q["phoenix_julia_power"], q["phoenix_julia_dist"]
    invN, inv2PI_N, cN = dist / power, M_2PI / power, dist / power / 2.0
    preX = p.x * (q["phoenix_julia_x_distort"] + 1.0)
    preY = p.y * (q["phoenix_julia_y_distort"] + 1.0)
    k = int(g.u() * 2147483647)
    k = k if k < 2147483647 else 2147483646
    a = math.atan2(preY, preX) * invN + k * inv2PI_N
    r = w * math.pow(p.x * p.x + p.y * p.y, cN)
    return r * math.cos(a), r * math.sin(a)


def oscilloscope2(p, w, q, g):                                           # Oscilloscope2Func
    tpf = 2.0 * PI * q["oscilloscope2_frequencyx"]
    tpf2 = 2.0 * PI * q["oscilloscope2_frequencyy"]
    damping = q["oscilloscope2_damping"]
    amplitude, separation = q["oscilloscope2_amplitude"], q["oscilloscope2_separation"]
    pt = q["oscilloscope2_perturbation"] * math.sin(tpf2 * p.y)
    if abs(damping) <= 0.00000001:
        t = amplitude * math.cos(tpf * p.x + pt) + separation
    else:
        t = amplitude * math.exp(-abs(p.x) * damping) * math.cos(tpf * p.x + pt) + separation
    if abs(p.y) <= t:
        return -w * p.x, -w * p.y
    return w * p.x, w * p.y


def lazysensen(p, w, q, g):                                              # LazySensenFunc
    x, y = p.x, p.y
    for axis, scale in ((0, q["lazysensen_scale_x"]), (1, q["lazysensen_scale_y"])):
        if scale != 0.0:
            v = x if axis == 0 else y
            nr = int(math.floor(v * scale))
            flip = (nr % 2 == 1) if nr >= 0 else (int(math.fmod(nr, 2)) == 0)
            if flip:
                if axis == 0:
                    x = -x
                else:
                    y = -y
    return w * x, w * y


def eJulia(p, w, q, g):                                                  # EJuliaFunc
    power = ftoi(q["eJulia_power"])
    sign = -1 if power < 0 else 1

    def sqrt_safe(v):
        return 0.0 if v <= 0.0 else math.sqrt(v)
    r2 = p.y * p.y + p.x * p.x
    if sign == 1:
        x = p.x
    else:
        r2 = 1.0 / r2
        x = p.x * r2
    tmp, tmp2 = r2 + 1.0, 2.0 * x
    xmax = (sqrt_safe(tmp + tmp2) + sqrt_safe(tmp - tmp2)) * 0.5
    if xmax < 1.0:
        xmax = 1.0
    mu = math.acosh(xmax)
    t = max(-1.0, min(1.0, x / xmax))
    nu = math.acos(t)
    if p.y < 0:
        nu *= -1.0
    nu = nu / power + M_2PI / power * math.floor(g.u() * power)
    mu /= power
    return w * math.cosh(mu) * math.cos(nu), w * math.sinh(mu) * math.sin(nu)


# --- corners, circleRand, the _wf curves and waves, and Fractorium's juliaNab, blur_heart, bcircle, mirror_x

def corners(p, w, q, g):                                                 # CornersFunc
    xs, ys = p.x * p.x, p.y * p.y
    xp, yp, add = q["corners_x_power"], q["corners_y_power"], q["corners_xy_power_add"]
    if q["corners_log_mode"] == 0:
        ex = math.pow(xs, xp + add) * q["corners_mult_x"]
        ey = math.pow(ys, yp + add) * q["corners_mult_y"]
    else:
        lb = math.log(q["corners_log_base"])
        ex = math.pow(math.log(xs * q["corners_mult_x"] + 3) / lb, xp + 2.25 + add) - 1.33
        ey = math.pow(math.log(ys * q["corners_mult_y"] + 3) / lb, yp + 2.25 + add) - 1.33
    vx = w * ex + q["corners_x"] if p.x > 0 else w * -ex - q["corners_x"]
    vy = w * ey + q["corners_y"] if p.y > 0 else w * -ey - q["corners_y"]
    return vx, vy


def _i32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


def _discret_noise2(X, Y):                                               # CircleRandFunc.DiscretNoise2
    n = _i32(X + Y * 57)
    n = _i32((n << 13) ^ n)
    return (_i32(n * _i32(n * n * 15731 + 789221) + 1376312589) & 0x7FFFFFFF) * (1.0 / 2147483647)


def circleRand(p, w, q, g):                                              # CircleRandFunc
    Sc, Dens, XX, YY = q["circleRand_Sc"], q["circleRand_Dens"], q["circleRand_X"], q["circleRand_Y"]
    Seed = ftoi(q["circleRand_Seed"])
    it = 0
    while True:
        X = XX * (1.0 - 2.0 * g.u())
        Y = YY * (1.0 - 2.0 * g.u())
        M = int(math.floor(0.5 * X / Sc))
        N = int(math.floor(0.5 * Y / Sc))
        X = X - (M * 2 + 1) * Sc
        Y = Y - (N * 2 + 1) * Sc
        U = math.sqrt(X * X + Y * Y)
        it += 1
        if it > 100:
            break
        if not (_discret_noise2(M + Seed, N) > Dens or U > (0.3 + 0.7 * _discret_noise2(M + 10, N + 3)) * Sc):
            break
    return w * (X + (M * 2 + 1) * Sc), w * (Y + (N * 2 + 1) * Sc)


def cannabiscurve_wf(p, w, q, g):                                        # CannabisCurveWFFunc
    a = p.atan
    r = ((1 + 9.0 / 10.0 * math.cos(8.0 * a)) * (1 + 1.0 / 10.0 * math.cos(24.0 * a)) *
         (9.0 / 10.0 + 1.0 / 10.0 * math.cos(200.0 * a)) * (1.0 + math.sin(a)))
    a += PI / 2.0
    filled = q["cannabiscurve_wf_filled"]
    if filled > 0 and filled > g.u():
        r *= g.u()
    return w * math.sin(a) * r, w * math.cos(a) * r


def _waves_wf(p, w, q, g, name, shape):                                  # Waves2WFFunc, Waves3WFFunc, Waves4WFFunc
    v = {k[len(name) + 1:]: val for k, val in q.items()}
    dampingX = 1.0 if abs(v["dampx"]) < 0.00000001 else math.exp(v["dampx"])
    dampingY = 1.0 if abs(v["dampy"]) < 0.00000001 else math.exp(v["dampy"])
    fx = shape(ftoi(v["use_cos_x"]) == 1, p.y * v["freqx"])
    fy = shape(ftoi(v["use_cos_y"]) == 1, p.x * v["freqy"])
    return (w * (p.x + dampingX * v["scalex"] * fx) * dampingX, w * (p.y + dampingY * v["scaley"] * fy) * dampingY)


def waves2_wf(p, w, q, g):
    return _waves_wf(p, w, q, g, "waves2_wf", lambda c, t: math.cos(t) if c else math.sin(t))


def waves3_wf(p, w, q, g):
    return _waves_wf(p, w, q, g, "waves3_wf", lambda c, t: math.cos(t) * math.cos(t) if c else math.sin(t) * math.sin(t))


def waves4_wf(p, w, q, g):
    return _waves_wf(p, w, q, g, "waves4_wf", lambda c, t: (math.cos(t) * math.sin(t) * math.cos(t) if c
                                                           else math.sin(t) * math.cos(t) * math.sin(t)))


def xheart_blur_wf(p, w, q, g):                                          # XHeartBlurWFFunc
    ang = PI / 4 + (0.5 * PI / 4 * q["xheart_blur_wf_angle"])
    sina, cosa = math.sin(ang), math.cos(ang)
    rat = 6 + 2 * q["xheart_blur_wf_ratio"]
    dx = 2.0 - g.u() * 4.0
    dy = 2.0 - g.u() * 4.0
    r2_4 = dx * dx + dy * dy + 4
    bx, by = 4 / r2_4, rat / r2_4
    x = cosa * (bx * dx) - sina * (by * dy)
    y = sina * (bx * dx) + cosa * (by * dy)
    return (w * x, w * y) if x > 0 else (w * x, -w * y)


def juliaNab(p, w, q, g):                                                # JuliaNabVariation (+ Precalc)
    n, A, B, sep = q["juliaNab_n"], q["juliaNab_a"], q["juliaNab_b"], q["juliaNab_separ"]
    jun = zeps(abs(n))
    absn, cn = abs(n), 1 / jun / 2
    a = (math.atan2(p.y, math.pow(abs(p.x), sep)) + M_2PI * math.floor(g.u() * absn)) / jun
    r = w * math.pow(p.sumsq, cn * A)
    return r * math.cos(a) + B, r * math.sin(a) + B


def blur_heart(p, w, q, g):                                              # BlurHeartVariation
    P_, A, B = q["blur_heart_p"], q["blur_heart_a"], q["blur_heart_b"]
    xx = (g.u() - 0.5) * 2
    yy = (g.u() - 0.5) * 2
    k = -1.0 if yy < 0 else 1.0
    yymax = (A * math.pow(abs(xx), P_) + k * B * math.sqrt(abs(1 - xx * xx))) - A
    yymax /= zeps(abs(A) + abs(B))
    if k > 0:
        if yy > yymax:
            yy = yymax
    else:
        if yy < yymax:
            yy = yymax
    return xx * w, yy * w


def bcircle(p, w, q, g):                                                 # BCircleVariation (+ Precalc)
    scale, bcbw = q["bcircle_scale"], abs(q["bcircle_borderwidth"])
    if p.x == 0 and p.y == 0:
        return 0.0, 0.0
    x, y = p.x * scale, p.y * scale
    if math.sqrt(x * x + y * y) <= 1:
        return w * x, w * y
    if bcbw != 0:
        ang = math.atan2(y, x)
        omega = 0.2 * bcbw * g.u() + 1
        return w * omega * math.cos(ang), w * omega * math.sin(ang)
    return 0.0, 0.0


def mirror_x(p, w, q, g):                                                # MirrorXVariation, its pre_ form
    x = abs(p.x)
    if g.bit():
        x = -x
    return x, p.y


def maurer_rose(p, w, q, g):                                             # MaurerRoseFunc (init + transform)
    v = {k[len("maurer_rose_"):]: val for k, val in q.items()}
    k = v["kn"] / v["kd"]
    step_size_radians = M_2PI * (v["line_offset_degrees"] / 360)
    cycles = (v["line_count"] * step_size_radians) / M_2PI
    show_sum = v["show_lines"] + v["show_points"] + v["show_curve"]
    line_fraction, point_fraction = v["show_lines"] / show_sum, v["show_points"] / show_sum
    line_threshold = line_fraction
    point_threshold = line_fraction + point_fraction
    point_half_threshold = line_fraction + point_fraction / 2
    line_thickness, point_thickness = v["line_thickness"] / 100, v["point_thickness"] / 100
    curve_thickness = v["curve_thickness"] / 100

    def curve(theta):
        r = math.cos(k * theta) + v["c"]
        return r * math.cos(theta), r * math.sin(theta)
    tin = math.atan2(p.y, p.x)
    t = cycles * tin
    step_number = math.floor(t / step_size_radians)
    theta1 = step_number * step_size_radians
    theta2 = theta1 + step_size_radians
    x1, y1 = curve(theta1)
    x2, y2 = curve(theta2)
    ydiff, xdiff = y2 - y1, x2 - x1
    m = ydiff / xdiff
    line_length = math.sqrt(xdiff * xdiff + ydiff * ydiff)
    rnd = g.u()
    if rnd < line_threshold:
        d = g.u() * line_length  # Math.random() in JWildfire
        xoffset = d / math.sqrt(1 + m * m)
        if x2 < x1:
            xoffset = -xoffset
        yoffset = abs(m * xoffset)
        if y2 < y1:
            yoffset = -yoffset
        if line_thickness != 0:
            xoffset += (g.u() - 0.5) * line_thickness
            yoffset += (g.u() - 0.5) * line_thickness
        xout, yout = x1 + xoffset, y1 + yoffset
    elif rnd <= point_threshold:
        xoffset = yoffset = 0.0
        if point_thickness != 0:
            roffset = g.u() * point_thickness
            rangle = g.u() * M_2PI
            xoffset, yoffset = roffset * math.cos(rangle), roffset * math.sin(rangle)
        if rnd <= point_half_threshold:
            xout, yout = x1 + xoffset, y1 + yoffset
        else:
            xout, yout = x2 + xoffset, y2 + yoffset
    else:
        cx, cy = curve(t)
        if curve_thickness != 0:
            xout = cx + (g.u() - 0.5) * curve_thickness
            yout = cy + (g.u() - 0.5) * curve_thickness
        else:
            xout, yout = cx, cy
    return w * xout, w * yout


def knots3D(p, w, q, g):                                                 # Knots3DFunc: a 3D mesh, refused
    return 0.0, 0.0


def y(p, w, q, g):                                                       # YFunc (init + transform)
    v = {k[2:]: val for k, val in q.items()}
    hypergon_n = limit_int(ftoi(v["hypergon_n"]), 3, 2147483647)
    star_n = limit_int(ftoi(v["star_n"]), 3, 2147483647)
    hd = math.sqrt(1.0 + v["hypergon_r"] ** 2)
    lituus_a = -v["lituus_a"]
    star_slope = math.tan(v["star_slope"])
    super_m = v["super_m"] / 4.0
    super_n1 = -1.0 / (v["super_n1"] + 1e-300)
    a = math.atan2(p.y, p.x)
    total = 0.0
    if v["hypergon"] != 0.0:
        temp1 = math.fmod(abs(a), M_2PI / hypergon_n) - PI / hypergon_n
        temp2 = math.tan(temp1) ** 2 + 1.0
        if temp2 >= hd ** 2:
            total += v["hypergon"]
        else:
            total += v["hypergon"] * (hd - math.sqrt(hd ** 2 - temp2)) / math.sqrt(temp2)
    if v["star"] != 0.0:
        temp1 = math.tan(abs(math.fmod(abs(a), M_2PI / star_n) - PI / star_n))
        total += v["star"] * math.sqrt(star_slope ** 2 * (1.0 + temp1 ** 2) / (temp1 + star_slope) ** 2)
    if v["lituus"] != 0.0:
        total += v["lituus"] * math.pow(a / PI + 1.0, lituus_a)
    if v["super"] != 0.0:
        ang = a * super_m
        total += v["super"] * math.pow(math.pow(abs(math.cos(ang)), v["super_n2"]) +
                                       math.pow(abs(math.sin(ang)), v["super_n3"]), super_n1)
    r = w * total ** 2 / math.sqrt(p.x ** 2 + p.y ** 2)
    return r * math.cos(a), r * math.sin(a)


# name: (function, JWildfire's defaults)
VARIATIONS = {
    "crackle": (crackle, {"crackle_cellsize": 1.0, "crackle_power": 0.2, "crackle_distort": 0.0,
                          "crackle_scale": 1.0, "crackle_z": 0.0}),
    "smartcrop": (smartcrop, {"smartcrop_power": 4.0, "smartcrop_radius": 1.0, "smartcrop_roundstr": 0.0,
                              "smartcrop_roundwidth": 1.0, "smartcrop_distortion": 1.0, "smartcrop_edge": 0.0,
                              "smartcrop_scatter": 0.0, "smartcrop_offset": 0.0, "smartcrop_cropmode": 1,
                              "smartcrop_static": 2}),
    "nBlur": (nBlur, {"nBlur_numEdges": 3, "nBlur_numStripes": 0, "nBlur_ratioStripes": 1.0,
                      "nBlur_ratioHole": 0.0, "nBlur_circumCircle": 0, "nBlur_adjustToLinear": 1,
                      "nBlur_equalBlur": 1, "nBlur_exactCalc": 0, "nBlur_highlightEdges": 1.0}),
    "falloff2": (falloff2, {"falloff2_scatter": 1.0, "falloff2_mindist": 0.5, "falloff2_mul_x": 1.0,
                            "falloff2_mul_y": 1.0, "falloff2_mul_z": 0.0, "falloff2_mul_c": 0.0,
                            "falloff2_x0": 0.0, "falloff2_y0": 0.0, "falloff2_z0": 0.0, "falloff2_invert": 0,
                            "falloff2_type": 0}),
    "bTransform": (bTransform, {"bTransform_rotate": 0.0, "bTransform_power": 1, "bTransform_move": 0.0,
                                "bTransform_split": 0.0}),
    "tile_log": (tile_log, {"tile_log_spread": 1.0}),
    "waves2b": (waves2b, {"waves2b_freqx": 1.5, "waves2b_freqy": 2.5, "waves2b_pwx": 1.0, "waves2b_pwy": 1.5,
                          "waves2b_scalex": 2.0, "waves2b_scaleinfx": 1.0, "waves2b_scaley": 0.75,
                          "waves2b_scaleinfy": 1.5, "waves2b_unity": 1.0, "waves2b_jacok": 0.25}),
    "octagon": (octagon, {"octagon_x": 0.0, "octagon_y": 0.0, "octagon_z": 0.0, "octagon_mode": 1}),
    "vibration2": (vibration2, {"vibration2_dir": 0.0, "vibration2_angle": 1.5708, "vibration2_freq": 1.0,
                                "vibration2_amp": 0.25, "vibration2_phase": 0.0, "vibration2_dir2": 1.5708,
                                "vibration2_angle2": 1.5708, "vibration2_freq2": 1.0, "vibration2_amp2": 0.25,
                                "vibration2_phase2": 0.0, "vibration2_dm": 0.0, "vibration2_dmfreq": 0.1,
                                "vibration2_tm": 0.0, "vibration2_tmfreq": 0.1, "vibration2_fm": 0.0,
                                "vibration2_fmfreq": 0.1, "vibration2_am": 0.0, "vibration2_amfreq": 0.1,
                                "vibration2_d2m": 0.0, "vibration2_d2mfreq": 0.1, "vibration2_t2m": 0.0,
                                "vibration2_t2mfreq": 0.1, "vibration2_f2m": 0.0, "vibration2_f2mfreq": 0.1,
                                "vibration2_a2m": 0.0, "vibration2_a2mfreq": 0.1}),
    "bwraps": (bwraps, {"bwraps_cellsize": 1.0, "bwraps_space": 0.0, "bwraps_gain": 1.0,
                        "bwraps_inner_twist": 0.0, "bwraps_outer_twist": 0.0}),
    "wavesn": (wavesn, {"wavesn_freqx": 2.0, "wavesn_freqy": 2.0, "wavesn_scalex": 1.0, "wavesn_scaley": 1.0,
                        "wavesn_incx": 0.0, "wavesn_incy": 0.0, "wavesn_power": 1.0}),
    "blob2": (blob2, {"blob2_mode": 0, "blob2_n": 5, "blob2_radius": 0.0, "blob2_prescale": 1.0,
                      "blob2_postscale": 0.5, "blob2_symmetry": 0.0, "blob2_compensation": 0.0}),
    "szubieta": (szubieta, {"szubieta_width": 128, "szubieta_height": 128, "szubieta_type": 0,
                            "szubieta_scale": 0.5}),
    "sunflower": (sunflower, {"sunflower_nPoints": 500, "sunflower_shape": 10, "sunflower_scale": 0.02,
                              "sunflower_angle": 180.0, "sunflower_color": 0.0, "sunflower_F. filling": 0.0,
                              "sunflower_invert": 0}),
    "spiralwing": (spiralwing, {}),
    "yin_yang": (yin_yang, {"yin_yang_radius": 0.5, "yin_yang_ang1": 0.0, "yin_yang_ang2": 0.0, "yin_yang_dual_t": 1,
                            "yin_yang_outside": 0}),
    "triangle": (triangle, {"triangle_x1": -0.2, "triangle_y1": -0.1, "triangle_z1": 0.0, "triangle_x2": 0.2,
                            "triangle_y2": -0.1, "triangle_z2": 0.0, "triangle_x3": 0.2, "triangle_y3": 0.1,
                            "triangle_z3": 0.0}),
    "spligon": (spligon, {"spligon_sides": 3.0, "spligon_r": 1.0, "spligon_i": 1.0}),
    "phoenix_julia": (phoenix_julia, {"phoenix_julia_power": 3.0, "phoenix_julia_dist": 1.0,
                                      "phoenix_julia_x_distort": -0.5, "phoenix_julia_y_distort": 0.0}),
    "oscilloscope2": (oscilloscope2, {"oscilloscope2_separation": 1.0, "oscilloscope2_frequencyx": PI,
                                      "oscilloscope2_frequencyy": PI, "oscilloscope2_amplitude": 1.0,
                                      "oscilloscope2_perturbation": 1.0, "oscilloscope2_damping": 0.0}),
    "lazysensen": (lazysensen, {"lazysensen_scale_x": 1.0, "lazysensen_scale_y": 1.0, "lazysensen_scale_z": 0.0}),
    "eJulia": (eJulia, {"eJulia_power": 2}),
    "corners": (corners, {"corners_x": 1.0, "corners_y": 1.0, "corners_mult_x": 1.0, "corners_mult_y": 1.0,
                          "corners_x_power": 0.75, "corners_y_power": 0.75, "corners_xy_power_add": 0.0,
                          "corners_log_mode": 0.0, "corners_log_base": 2.71828}),
    "circleRand": (circleRand, {"circleRand_Sc": 1.0, "circleRand_Dens": 0.5, "circleRand_X": 10.0,
                                "circleRand_Y": 10.0, "circleRand_Seed": 0}),
    "cannabiscurve_wf": (cannabiscurve_wf, {"cannabiscurve_wf_filled": 0.85}),
    "waves2_wf": (waves2_wf, {"waves2_wf_scalex": 0.25, "waves2_wf_scaley": 0.5, "waves2_wf_freqx": PI / 2, "waves2_wf_freqy": PI / 4, "waves2_wf_use_cos_x": 1, "waves2_wf_use_cos_y": 0, "waves2_wf_dampx": 0.0, "waves2_wf_dampy": 0.0}),
    "waves3_wf": (waves3_wf, {"waves3_wf_scalex": 0.25, "waves3_wf_scaley": 0.5, "waves3_wf_freqx": PI / 2, "waves3_wf_freqy": PI / 4, "waves3_wf_use_cos_x": 1, "waves3_wf_use_cos_y": 0, "waves3_wf_dampx": 0.0, "waves3_wf_dampy": 0.0}),
    "waves4_wf": (waves4_wf, {"waves4_wf_scalex": 0.25, "waves4_wf_scaley": 0.5, "waves4_wf_freqx": PI / 2, "waves4_wf_freqy": PI / 4, "waves4_wf_use_cos_x": 1, "waves4_wf_use_cos_y": 0, "waves4_wf_dampx": 0.0, "waves4_wf_dampy": 0.0}),
    "xheart_blur_wf": (xheart_blur_wf, {"xheart_blur_wf_angle": 0.0, "xheart_blur_wf_ratio": 0.0}),
    "juliaNab": (juliaNab, {"juliaNab_n": 1.0, "juliaNab_a": 1.0, "juliaNab_b": 1.0, "juliaNab_separ": 1.0}),
    "blur_heart": (blur_heart, {"blur_heart_p": 0.5, "blur_heart_a": -0.6, "blur_heart_b": 0.7}),
    "bcircle": (bcircle, {"bcircle_scale": 1.0, "bcircle_borderwidth": 0.0}),
    "mirror_x": (mirror_x, {}),
    "maurer_rose": (maurer_rose, {"maurer_rose_kn": 2.0, "maurer_rose_kd": 1.0, "maurer_rose_c": 0.0,
                                  "maurer_rose_line_offset_degrees": 71.0, "maurer_rose_line_count": 360.0,
                                  "maurer_rose_show_lines": 1.0, "maurer_rose_show_points": 0.0,
                                  "maurer_rose_show_curve": 0.05, "maurer_rose_line_thickness": 0.5,
                                  "maurer_rose_point_thickness": 3.0, "maurer_rose_curve_thickness": 1.0}),
    "knots3D": (knots3D, {}),
    "y": (y, {"y_hypergon": 0.5, "y_hypergon_n": 4, "y_hypergon_r": 1.0, "y_star": 0.5, "y_star_n": 5,
              "y_star_slope": 2.0, "y_lituus": 0.0, "y_lituus_a": 1.0, "y_super": 0.0, "y_super_m": 1.0,
              "y_super_n1": 1.0, "y_super_n2": 1.0, "y_super_n3": 0.0}),
}

# Parameter sets beyond the defaults, chosen to reach the formulas' branches.
EXTRA = {
    "crackle": [{"crackle_cellsize": 0.275, "crackle_distort": 0.58, "crackle_power": -0.4, "crackle_z": 0.3},
                {"crackle_cellsize": 0.05, "crackle_distort": 2, "crackle_scale": 0.6},  # cells past the cache
                {"crackle_cellsize": 0}],
    "smartcrop": [{"smartcrop_radius": 0.6, "smartcrop_scatter": 0.3, "smartcrop_offset": 0.1},
                  {"smartcrop_power": 5, "smartcrop_radius": -0.5, "smartcrop_roundstr": 2.5,
                   "smartcrop_roundwidth": 3, "smartcrop_distortion": 1.7, "smartcrop_edge": 0.4,
                   "smartcrop_scatter": 0.2, "smartcrop_cropmode": 0},
                  {"smartcrop_power": 0.7, "smartcrop_radius": 1, "smartcrop_edge": 0.3, "smartcrop_scatter": 0.5,
                   "smartcrop_offset": 0.05},
                  {"smartcrop_power": -1.2, "smartcrop_radius": 2, "smartcrop_scatter": 0.5},
                  {"smartcrop_power": 2, "smartcrop_distortion": 0}],
    "nBlur": [{"nBlur_numEdges": 7, "nBlur_numStripes": 3, "nBlur_ratioStripes": 1.4, "nBlur_ratioHole": 0.3},
              {"nBlur_numEdges": 5, "nBlur_numStripes": 2, "nBlur_ratioStripes": 0.4, "nBlur_equalBlur": 0},
              {"nBlur_numEdges": 6, "nBlur_numStripes": -2, "nBlur_ratioStripes": 0.5, "nBlur_highlightEdges": 2},
              {"nBlur_numEdges": 4, "nBlur_numStripes": -3, "nBlur_ratioStripes": 1.6},
              {"nBlur_numEdges": 8, "nBlur_exactCalc": 1, "nBlur_ratioHole": 0.5, "nBlur_adjustToLinear": 0},
              {"nBlur_numEdges": 5, "nBlur_circumCircle": 1, "nBlur_ratioHole": 0.6}],
    "falloff2": [{"falloff2_type": 1, "falloff2_scatter": 20, "falloff2_mindist": 0.1, "falloff2_mul_x": 0.7,
                  "falloff2_mul_z": 0.5, "falloff2_x0": 0.2},
                 {"falloff2_type": 2, "falloff2_scatter": 30, "falloff2_mindist": 0.2, "falloff2_mul_y": 0.4,
                  "falloff2_invert": 1, "falloff2_y0": -0.3, "falloff2_z0": 0.5},
                 {"falloff2_scatter": 15, "falloff2_mindist": 0.1, "falloff2_mul_x": 0.3}],
    "bTransform": [{"bTransform_rotate": 0.7, "bTransform_power": 3, "bTransform_move": 0.2,
                    "bTransform_split": 0.4}],
    "tile_log": [{"tile_log_spread": 2.5}],
    "waves2b": [{"waves2b_pwx": 0, "waves2b_pwy": -0.00005, "waves2b_jacok": -0.6, "waves2b_unity": 0.5},
                {"waves2b_pwx": 0.00002, "waves2b_jacok": 0, "waves2b_pwy": 2.2, "waves2b_freqy": -1.2}],
    "octagon": [{"octagon_mode": m, "octagon_x": 0.3, "octagon_y": -0.2} for m in range(7)],
    "vibration2": [{"vibration2_dm": 0.3, "vibration2_tm": 0.2, "vibration2_fm": 0.4, "vibration2_am": 0.5,
                    "vibration2_d2m": -0.2, "vibration2_t2m": 0.6, "vibration2_f2m": 0.1, "vibration2_a2m": 0.3,
                    "vibration2_freq": 1.7, "vibration2_phase": 0.2, "vibration2_freq2": 0.6}],
    "bwraps": [{"bwraps_cellsize": 0.6, "bwraps_space": 0.3, "bwraps_gain": 1.7, "bwraps_inner_twist": 0.8,
                "bwraps_outer_twist": -1.1}, {"bwraps_cellsize": 3, "bwraps_gain": 0.4}],
    "wavesn": [{"wavesn_power": 3, "wavesn_incx": 0.4, "wavesn_incy": -0.3, "wavesn_freqx": 3.5},
               {"wavesn_power": -2.5}, {"wavesn_power": 0}],
    "blob2": [{"blob2_mode": 1, "blob2_radius": 0.4, "blob2_symmetry": 0.3, "blob2_compensation": 0.5,
               "blob2_prescale": 1.5},
              {"blob2_mode": -1, "blob2_n": 3, "blob2_symmetry": -0.6, "blob2_prescale": 0.5}],
    "szubieta": [{"szubieta_width": 40, "szubieta_height": 70, "szubieta_scale": 0.8}],
    "sunflower": [{"sunflower_nPoints": 120, "sunflower_shape": 5, "sunflower_scale": 0.3,
                   "sunflower_angle": 137, "sunflower_invert": 1}],  # "F. filling" holds a space the table test cannot split
    "yin_yang": [{"yin_yang_radius": 0.3, "yin_yang_ang1": 0.4, "yin_yang_ang2": -0.7, "yin_yang_outside": 1},
                 {"yin_yang_dual_t": 0, "yin_yang_ang1": 1.2}],
    "triangle": [{"triangle_x1": -1.0, "triangle_y1": -1.0, "triangle_x2": 0.75, "triangle_y2": -0.4,
                  "triangle_x3": 0.3, "triangle_y3": 1.0}],
    "spligon": [{"spligon_sides": 5.5, "spligon_r": -0.4, "spligon_i": 1.9}, {"spligon_sides": 0.3}],
    "phoenix_julia": [{"phoenix_julia_power": 6, "phoenix_julia_dist": -1, "phoenix_julia_x_distort": 1,
                       "phoenix_julia_y_distort": -1.5}],
    "oscilloscope2": [{"oscilloscope2_damping": 0.7, "oscilloscope2_amplitude": 0.5, "oscilloscope2_separation": 0.2,
                       "oscilloscope2_frequencyx": 1.3, "oscilloscope2_perturbation": 0.4}],
    "lazysensen": [{"lazysensen_scale_x": 1.517, "lazysensen_scale_y": -2.3}, {"lazysensen_scale_x": 0}],
    "eJulia": [{"eJulia_power": 12}, {"eJulia_power": -3}, {"eJulia_power": 1}],
    "corners": [{"corners_log_mode": 1, "corners_log_base": 3.5, "corners_mult_x": 1.4, "corners_x_power": 0.3,
                 "corners_xy_power_add": 0.2, "corners_x": -0.3}],
    "circleRand": [{"circleRand_Sc": 0.3, "circleRand_Dens": 0.8, "circleRand_X": 3, "circleRand_Y": 2,
                    "circleRand_Seed": 7}, {"circleRand_Dens": 0.0001}],  # the second runs out of tries
    "cannabiscurve_wf": [{"cannabiscurve_wf_filled": 0}],
    "waves2_wf": [{"waves2_wf_use_cos_x": 0, "waves2_wf_use_cos_y": 1, "waves2_wf_dampx": -0.4,
                   "waves2_wf_dampy": 0.3, "waves2_wf_freqx": 2.2}],
    "waves3_wf": [{"waves3_wf_use_cos_x": 0, "waves3_wf_use_cos_y": 1, "waves3_wf_dampx": 0.5}],
    "waves4_wf": [{"waves4_wf_use_cos_x": 0, "waves4_wf_use_cos_y": 1, "waves4_wf_dampy": -0.6}],
    "xheart_blur_wf": [{"xheart_blur_wf_angle": 0.8, "xheart_blur_wf_ratio": -1.5}],
    "juliaNab": [{"juliaNab_n": 2, "juliaNab_a": 1.766, "juliaNab_b": -0.184, "juliaNab_separ": 3},
                 {"juliaNab_n": -3.5, "juliaNab_a": 0.7, "juliaNab_b": 0.2, "juliaNab_separ": 0.5}],
    "blur_heart": [{"blur_heart_p": 1.3, "blur_heart_a": 0.4, "blur_heart_b": -0.9}],
    "bcircle": [{"bcircle_scale": 1.3, "bcircle_borderwidth": -0.7}, {"bcircle_scale": 0.6}],
    "maurer_rose": [{"maurer_rose_kn": 5, "maurer_rose_kd": 3, "maurer_rose_c": 0.2, "maurer_rose_show_lines": 1,
                     "maurer_rose_show_points": 1, "maurer_rose_show_curve": 1, "maurer_rose_line_count": 120},
                    {"maurer_rose_show_lines": 0, "maurer_rose_show_points": 1, "maurer_rose_show_curve": 0,
                     "maurer_rose_point_thickness": 0},
                    {"maurer_rose_show_lines": 0, "maurer_rose_curve_thickness": 0}],
    "y": [{"y_hypergon": -2.752, "y_hypergon_n": 5, "y_hypergon_r": 0.683, "y_star": 0.473, "y_star_n": 10,
           "y_star_slope": 1.5708, "y_lituus": -0.302, "y_lituus_a": 0.787, "y_super": 0.178, "y_super_m": 10,
           "y_super_n1": 10, "y_super_n2": 1, "y_super_n3": 2}],
}

WEIGHT = 0.7


def main():
    write_rows("variation_reference5.py", 50000, VARIATIONS, EXTRA, lambda n: WEIGHT, floats_only=False)

if __name__ == "__main__":
    main()
