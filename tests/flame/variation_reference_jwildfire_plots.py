#!/usr/bin/env python3
"""Reference values for the variations of variation_jwildfire_plots.cpp, transcribed into Python from
JWildfire's Java, not from Quillmere's C++: src/org/jwildfire/create/tina/variation/<Name>Func.java
(PrePostCirclizeFunc, InversionFunc, NSudokuFunc with plot/DrawFunc and csk/taprats/geometry/Ngon) and
plot/PolarPlot2DWFFunc, plot/YPlot2DWFFunc: transform, init and setParameter. z is 0 in and dropped out.
The generator and the table's format are variation_reference.py's.

prepost_circlize acts in two stages: a row's "stage=pre" is JWildfire's invtransform (the pre stage),
no stage its transform (the post stage).

Run:  python3 tests/flame/variation_reference_jwildfire_plots.py > tests/flame/variation_reference_jwildfire_plots.inc
      python3 tests/flame/variation_reference_jwildfire_plots.py colour > tests/flame/variation_colour_reference_jwildfire_plots.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import PI, fmt, write_colour_rows, write_rows  # noqa: E402
from variation_reference_jwildfire10 import ftoi, java_int  # noqa: E402

SMALL_EPSILON = 1.0e-300  # MathLib.SMALL_EPSILON
M_2PI = 2.0 * PI


def limit_int(v, lo, hi):                                                # VariationFunc.limitIntVal
    return lo if v < lo else (hi if v > hi else v)


def java_mod(a, b):
    """Java's % on doubles: C's fmod (the sign of a)."""
    return math.fmod(a, b)


# ---- prepost_circlize (PrePostCirclizeFunc) ----

def prepost_circlize(p, w, q, g):
    n = limit_int(ftoi(q["prepost_circlize_n"]), 3, 50)
    rot_rad = q["prepost_circlize_rotation"] * PI / 180
    reverse = limit_int(ftoi(q["prepost_circlize_reverse"]), 0, 1)
    pi_n = PI / n
    cospi_n = math.cos(pi_n)
    theta = math.atan2(p.y, p.x)                       # getPrecalcAtanYX
    r = math.sqrt(p.x * p.x + p.y * p.y) + SMALL_EPSILON  # getPrecalcSqrt
    factor = cospi_n / math.cos((theta - rot_rad) - pi_n * (2 * math.floor((n * (theta - rot_rad)) / M_2PI) + 1))

    def lerp(v0, v1, t):
        return (1 - t) * v0 + t * v1

    def circlize():
        return lerp(r, r / factor, w) * math.cos(theta), lerp(r, r / factor, w) * math.sin(theta)

    def uncirclize():
        return lerp(r, r * factor, w) * math.cos(theta), lerp(r, r * factor, w) * math.sin(theta)

    if q.get("stage") == "pre":                        # invtransform
        return circlize() if reverse == 0 else uncirclize()
    return uncirclize() if reverse == 0 else circlize()  # transform


# ---- inversion (InversionFunc) ----

class Inversion:
    def __init__(self, q):
        self.scale = q["inversion_scale"]
        self.rot = PI * q["inversion_rotation"]
        self.mode = java_int(q["inversion_shape"])
        self.a, self.b, self.c = q["inversion_a"], q["inversion_b"], q["inversion_c"]
        self.d, self.e, self.f = q["inversion_d"], q["inversion_e"], q["inversion_f"]
        if self.mode not in (0, 1, 2, 3, 4, 5, 6):
            self.mode = 0
        self.period = M_2PI
        if self.mode == 4:
            self.calc_period()

    def curve_point(self, tin):
        t = tin - self.rot
        a, b, c, s = self.a, self.b, self.c, self.scale
        if self.mode == 0:
            r = s
        elif self.mode == 3:
            theta = abs(java_mod(tin - self.rot, M_2PI))
            n = math.floor(a)
            r = math.cos(PI / n) / math.cos(java_mod(theta, M_2PI / n) - PI / n) * s
        elif self.mode == 1:
            r = (a * b) / math.sqrt((b * math.cos(t)) ** 2 + (a * math.sin(t)) ** 2) * s
        elif self.mode == 2:
            r2 = (a * a * b * b) / ((b * b * math.cos(t) * math.cos(t)) - (a * a * math.sin(t) * math.sin(t)))
            r = math.sqrt(r2) * s
        elif self.mode == 5:
            sin_a_pow = math.pow(abs(a * math.sin(t)), c)
            cos_b_pow = math.pow(abs(b * math.cos(t)), c)
            r = (a * b) / math.pow(sin_a_pow + cos_b_pow, 1.0 / c) * s
        elif self.mode == 6:
            m, n1, n2, n3 = c, self.d, self.e, self.f
            r = math.pow(math.pow(abs(math.cos(m * t / 4) / a), n2) + math.pow(abs(math.sin(m * t / 4) / b), n3),
                         -1 / n1) * s
        else:
            r = (math.cos(a / b * t) + c) * s
        return r, r * math.cos(tin), r * math.sin(tin)

    def calc_period(self):
        a, b, c = self.a, self.b, self.c
        k = a / b
        if java_mod(k, 1) == 0:
            if java_mod(k, 2) == 0:
                self.period = M_2PI
            else:
                self.period = M_2PI if c != 0 else PI
        elif java_mod(a, 1) == 0 and java_mod(b, 1) == 0:
            kn, kd = a, b
            gcd = math.gcd(int(kn), int(kd))
            if gcd != 1:
                kn = kn / gcd
                kd = kd / gcd
            if java_mod(kn, 2) == 0 or java_mod(kd, 2) == 0:
                self.period = kd * M_2PI
            else:
                self.period = kd * PI
        else:
            self.period = M_2PI

    def max_curve_point(self, tin):
        if self.mode != 4:
            return self.curve_point(tin)
        out = (-0.0001, 0.0, 0.0)
        for i in range(int(self.period / M_2PI)):
            r, x, y = self.curve_point(tin + i * PI)
            if abs(r) > out[0]:
                out = (abs(r), x, y)
        return out


def inversion_full(p, w, q, g):
    """(x, y, colour): colour None or ("index", c)."""
    s = Inversion(q)
    xin, yin = p.x, p.y
    draw_shape, thickness = q["inversion_draw_shape"], q["inversion_shape_thickness"]
    if draw_shape > 0:
        if g.u() < draw_shape:
            r, x, y = s.curve_point(g.u() * s.period)
            if thickness != 0:
                x += 0.01 * (g.u() - 0.5) * thickness
                y += 0.01 * (g.u() - 0.5) * thickness
            return x, y, None
    if q["inversion_passthrough"] > 0:
        if g.u() < q["inversion_passthrough"]:
            return xin, yin, None
    tin = math.atan2(yin, xin)
    rin = math.sqrt(xin * xin + yin * yin)
    rcurve, xcurve, ycurve = s.max_curve_point(tin)
    imode = java_int(q["inversion_imode"])
    if imode == 1:
        do = rin > rcurve
    elif imode == 2:
        do = rin < rcurve
    else:
        do = True
    ring_mode, ring_scale = java_int(q["inversion_ring_mode"]), q["inversion_ring_scale"]
    if ring_scale <= s.scale:
        rmin = ring_scale * s.scale
        rmax = (s.scale * s.scale) / rmin
    else:
        rmax = ring_scale * s.scale
        rmin = (s.scale * s.scale) / rmax
    if do and ring_mode != 0 and ring_scale != 1:
        if ring_mode == 1:
            do = rin >= rmin and rin <= rmax
        elif ring_mode == 2:
            do = rin <= rmin or rin >= rmax
    if not do:
        if q["inversion_hide_uninverted"] == 1:
            return 0.0, 0.0, None                      # hidden: to the origin
        return xin, yin, None
    ps, smod = q["inversion_pnorm_shape"], q["inversion_pnorm_smod"]
    pp, pmod = q["inversion_pnorm_point"], q["inversion_pnorm_pmod"]
    if ps == 2 and smod == 1:
        num = rcurve * rcurve
    else:
        num = math.pow(math.pow(abs(xcurve), ps) + math.pow(abs(ycurve), ps), 2.0 / (ps * smod))
    if pp == 2 and pmod == 1:
        den = xin * xin + yin * yin
    else:
        den = math.pow(math.pow(abs(xin), pp) + math.pow(abs(yin), pp), 2.0 / (pp * pmod))
    iscale = num / den
    dx, dy = w * iscale * xin, w * iscale * yin
    # setColor, the destination being the value (inversion alone in its xform)
    measure = java_int(q["inversion_color_measure"])
    if measure == 1:
        val = math.sqrt((dx - xcurve) ** 2 + (dy - ycurve) ** 2)
    elif measure == 2:
        val = math.sqrt((xin - xcurve) ** 2 + (yin - ycurve) ** 2)
    elif measure == 3:
        val = math.sqrt((dx - xin) ** 2 + (dy - yin) ** 2)
    elif measure == 4:
        r_shape = math.sqrt(dx * dx + dy * dy)
        isc = (s.scale * s.scale) / (xin * xin + yin * yin)
        cx, cy = isc * xin * w, isc * yin * w
        val = r_shape / math.sqrt(cx * cx + cy * cy)
    else:
        return dx, dy, None
    low, high = q["inversion_color_low_threshold"], q["inversion_color_high_threshold"]
    if low > high:
        low, high = high, low
    if val < low:
        base = 0.0
    elif val >= high:
        base = 255.0
    else:
        base = ((val - low) / (high - low)) * 255
    if java_int(q["inversion_color_gradient"]) == 2:
        if val < low:
            val = high - java_mod(low - val, high - low)
        elif val > high:
            val = low + java_mod(val - low, high - low)
        base = ((val - low) / (high - low)) * 255
    colour = min(max(base / 255.0, 0.0), 1.0)
    return dx, dy, ("index", colour)


def inversion(p, w, q, g):
    x, y, _ = inversion_full(p, w, q, g)
    return x, y


INVERSION_DEFAULTS = {"inversion_scale": 1, "inversion_rotation": 0, "inversion_shape": 0, "inversion_imode": 0,
                      "inversion_hide_uninverted": 0, "inversion_a": 1, "inversion_b": 1, "inversion_c": 0,
                      "inversion_d": 0, "inversion_e": 0, "inversion_f": 0, "inversion_ring_mode": 0,
                      "inversion_ring_scale": 1, "inversion_pnorm_point": 2, "inversion_pnorm_shape": 2,
                      "inversion_pnorm_pmod": 1, "inversion_pnorm_smod": 1, "inversion_draw_shape": 0,
                      "inversion_shape_thickness": 0, "inversion_passthrough": 0, "inversion_guides_enabled": 1,
                      "inversion_color_measure": 0, "inversion_color_gradient": 1,
                      "inversion_color_low_threshold": 0, "inversion_color_high_threshold": 1}

VARIATIONS = {
    "prepost_circlize": (prepost_circlize, {"prepost_circlize_n": 4, "prepost_circlize_rotation": 45,
                                            "prepost_circlize_reverse": 0}),
    "inversion": (inversion, INVERSION_DEFAULTS),
}

EXTRA = {
    "prepost_circlize": [{"stage": "pre"},
                         {"prepost_circlize_n": 6.6, "prepost_circlize_rotation": -30, "stage": "pre"},
                         {"prepost_circlize_n": 2, "prepost_circlize_rotation": 100, "prepost_circlize_reverse": 1},
                         {"prepost_circlize_n": 80, "prepost_circlize_reverse": 0.7, "stage": "pre"}],
    "inversion": [{"inversion_shape": 1, "inversion_a": 0.788, "inversion_b": 1.4, "inversion_rotation": 0.3},
                  {"inversion_shape": 2, "inversion_a": 0.6, "inversion_b": 0.9, "inversion_scale": 1.3},
                  {"inversion_shape": 3, "inversion_a": 5.5, "inversion_rotation": -0.2, "inversion_imode": 1},
                  {"inversion_shape": 4, "inversion_a": 3, "inversion_b": 4, "inversion_c": 0.3},
                  {"inversion_shape": 4, "inversion_a": 5, "inversion_b": 1, "inversion_imode": 2},
                  {"inversion_shape": 4, "inversion_a": 2.5, "inversion_b": 1.5, "inversion_c": 0.2},
                  {"inversion_shape": 5, "inversion_a": 1.2, "inversion_b": 0.8, "inversion_c": 3.5},
                  {"inversion_shape": 6, "inversion_a": 1, "inversion_b": 1.2, "inversion_c": 5, "inversion_d": 2,
                   "inversion_e": 1.5, "inversion_f": 0.7},
                  {"inversion_shape": 9, "inversion_scale": 0.8, "inversion_pnorm_point": 1.5,
                   "inversion_pnorm_shape": 3, "inversion_pnorm_pmod": 0.8, "inversion_pnorm_smod": 1.2},
                  {"inversion_ring_mode": 1, "inversion_ring_scale": 0.6},
                  {"inversion_ring_mode": 2, "inversion_ring_scale": 1.8, "inversion_scale": 0.9},
                  {"inversion_imode": 1, "inversion_hide_uninverted": 1},
                  {"inversion_draw_shape": 0.5, "inversion_shape_thickness": 3, "inversion_shape": 1,
                   "inversion_a": 0.7},
                  {"inversion_passthrough": 0.5}],
}

COLOUR_VARIATIONS = {
    "inversion": (inversion_full, INVERSION_DEFAULTS),
}

COLOUR_EXTRA = {
    "inversion": [{"inversion_color_measure": 1, "inversion_color_high_threshold": 3},
                  {"inversion_color_measure": 2, "inversion_shape": 1, "inversion_a": 0.6},
                  {"inversion_color_measure": 3, "inversion_color_gradient": 2, "inversion_color_low_threshold": 0.9,
                   "inversion_color_high_threshold": 0.2},
                  {"inversion_color_measure": 4, "inversion_shape": 3, "inversion_a": 4,
                   "inversion_color_high_threshold": 1.5},
                  {"inversion_color_measure": 1, "inversion_color_gradient": 2, "inversion_color_low_threshold": 0.1,
                   "inversion_color_high_threshold": 0.4}],
}

WEIGHT = 0.7


def param_text(v):
    return v if isinstance(v, str) else fmt(v)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "colour":
        write_colour_rows("variation_reference_jwildfire_plots.py colour", 1500000, COLOUR_VARIATIONS, COLOUR_EXTRA,
                          lambda n: WEIGHT)
    else:
        write_rows("variation_reference_jwildfire_plots.py", 1400000, VARIATIONS, EXTRA, lambda n: WEIGHT,
                   param_text=param_text)


if __name__ == "__main__":
    main()
