#!/usr/bin/env python3
"""Reference values for the variations of variation_jwildfire10.cpp, transcribed into Python from
JWildfire's Java (src/org/jwildfire/create/tina/variation/<Name>Func.java, named at each function, and
the complex arithmetic of src/org/jwildfire/base/mathlib/Complex.java), not from Quillmere's C++. The
generator and the table's format are variation_reference.py's; the random numbers are drawn in the order
Java evaluates the expressions. A post variation's row gives the point it moves the xform's point to.

Run:  python3 tests/flame/variation_reference_jwildfire10.py > tests/flame/variation_reference_jwildfire10.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import PI, write_rows  # noqa: E402
from java_reference import java_int  # noqa: E402

M_2_PI = 2.0 / PI  # MathLib.M_2_PI


def ftoi(v):
    """JWildfire's Tools.FTOI: halves away from zero."""
    if v != v or v == 0:
        return 0
    return java_int(v + 0.5) if v > 0 else java_int(0.0 - (abs(v) + 0.5))


# Complex.java, each method as a function of (re, im) pairs.
def c_mag_inv(z):
    m2 = z[0] * z[0] + z[1] * z[1]
    return 1.0 if m2 < 1e-100 else 1.0 / m2


def c_recip(z):
    mi = c_mag_inv(z)
    return (z[0] * mi, -z[1] * mi)


def c_scale(z, s):
    return (z[0] * s, z[1] * s)


def c_div(z, d):
    r2 = z[1] * d[1] + z[0] * d[0]
    i2 = z[1] * d[0] - z[0] * d[1]
    m2 = c_mag_inv(d)
    return (r2 * m2, i2 * m2)


def c_log(z):
    return (0.5 * math.log(z[0] * z[0] + z[1] * z[1] + 1e-20), math.atan2(z[1], z[0]))


def c_sqrt(z):
    rad = math.hypot(z[0], z[1])
    sb = -1 if z[1] < 0 else 1
    return (math.sqrt(0.5 * (rad + z[0])), sb * math.sqrt(0.5 * (rad - z[0])))


def c_sqr(z):
    return (z[0] * z[0] - z[1] * z[1], 2 * z[0] * z[1])


def c_exp(z):
    e = math.exp(z[0])
    return (e * math.cos(z[1]), e * math.sin(z[1]))


def c_flip(z):
    return (z[1], z[0])


def c_sinh(z):
    re = math.exp(z[0])
    er = 1.0 / re
    rr = 0.5 * (re - er)
    ri = rr + er
    return (math.cos(z[1]) * rr, math.sin(z[1]) * ri)


def c_cosh(z):
    re = math.exp(z[0])
    er = 1.0 / re
    rr = 0.5 * (re - er)
    ri = rr + er
    return (math.cos(z[1]) * ri, math.sin(z[1]) * rr)


def c_sin(z):
    return c_flip(c_sinh(c_flip(z)))


def c_cos(z):
    return c_flip(c_cosh(c_flip(z)))


def c_atanh(z):
    d = (-(z[0] - 1.0), -z[1])
    return c_scale(c_log(c_div((z[0] + 1.0, z[1]), d)), 0.5)


def c_asinh(z):
    d = c_sqr(z)
    d = c_sqrt((d[0] + 1.0, d[1]))  # Pow(0.5)
    return c_log((z[0] + d[0], z[1] + d[1]))


def c_acosh(z):
    d = c_sqr(z)
    d = c_sqrt((d[0] - 1.0, d[1]))
    return c_log((z[0] + d[0], z[1] + d[1]))


def c_asin(z):
    return c_flip(c_asinh(c_flip(z)))


def c_acos(z):
    s = c_asin(z)
    return (PI / 2 - s[0], -s[1])


def c_atan(z):
    return c_flip(c_atanh(c_flip(z)))


def post_trig(p, w, q, g):                                               # PostTrigFunc
    k = lambda n: q["post_trig_" + n]
    xr, yr = p.x, p.y
    xx = yy = 0.0
    if k("reciprocalpow") != 0:
        z = c_scale(c_recip((xr, yr)), w)
        xr, yr = k("reciprocalpow") * z[0], k("reciprocalpow") * z[1]
    if k("log_dividepow") != 0:
        z = c_scale(c_log(c_div((xr + 1.0, yr), (xr - 1.0, yr))), w * M_2_PI)
        xr, yr = k("log_dividepow") * z[0], k("log_dividepow") * z[1]
    if k("sqrtpow") != 0:
        z = c_scale(c_sqrt((xr, yr)), w)
        if g.u() < 0.5:
            xr, yr = k("sqrtpow") * z[0], k("sqrtpow") * z[1]
        else:
            xr, yr = k("sqrtpow") * -z[0], k("sqrtpow") * -z[1]
    if k("exppow") != 0:
        z = c_scale(c_exp((xr, yr)), w)
        xr, yr = k("exppow") * z[0], k("exppow") * z[1]
    if k("logpow") != 0:
        z = c_scale(c_log((xr, yr)), w)
        xr, yr = k("logpow") * z[0], k("logpow") * z[1]
    if k("asinhpow") != 0:
        z = c_scale(c_asinh((xr, yr)), w * M_2_PI)
        xx += k("asinhpow") * z[0]
        yy += k("asinhpow") * z[1]
    if k("acoshpow") != 0:
        z = c_scale(c_acosh((xr, yr)), w * M_2_PI)
        if g.u() < 0.5:
            xx += k("acoshpow") * z[0]
            yy += k("acoshpow") * z[1]
        else:
            xx += k("acoshpow") * -z[0]
            yy += k("acoshpow") * -z[1]
    for name, fn, scale in (("atanhpow", c_atanh, w * M_2_PI), ("asinpow", c_asin, w * M_2_PI),
                            ("acospow", c_acos, w * M_2_PI), ("atanpow", c_atan, w * M_2_PI),
                            ("sinpow", c_sin, w), ("cospow", c_cos, w),
                            ("tanpow", lambda z: c_div(c_sin(z), c_cos(z)), w),
                            ("sinhpow", c_sinh, w), ("coshpow", c_cosh, w),
                            ("tanhpow", lambda z: c_div(c_sinh(z), c_cosh(z)), w)):
        if k(name) != 0:
            z = c_scale(fn((xr, yr)), scale)
            xx += k(name) * z[0]
            yy += k(name) * z[1]
    total = (k("asinhpow") + k("acoshpow") + k("atanhpow") + k("sinpow") + k("cospow") + k("tanpow") + k("sinhpow")
             + k("coshpow") + k("tanhpow") + k("asinpow") + k("acospow") + k("atanpow"))
    return (xr, yr) if total == 0 else (xx, yy)


def unit_square_walk(n):                                                 # HamidFunc, preset 9
    while True:
        if n < 100:
            return n / 100.0, 0.0
        elif n < 200:
            return 1.0, (n - 100.) / 100.0
        elif n < 300:
            return (300 - n) / 100.0, 1.0
        elif n < 400:
            return 0.0, (400 - n) / 100.0
        n = n - 400


def hamid_js(pt, w, q, g):                                               # HamidFunc
    sin, cos, pow, M_PI = math.sin, math.cos, math.pow, PI
    preset = min(max(ftoi(q["hamid_js_presetId"]), 0), 19)
    npoints = java_int(q["hamid_js_number_lines/circles"])
    filled = java_int(q["hamid_js_filled circles"])
    a, b, c, d, e, f, g_, h, i, j, k, l, m, n, o, p = (q["hamid_js_" + x] for x in "abcdefghijklmnop")
    I = java_int(g.u() * npoints + 1)
    if preset < 10:
        x1 = y1 = x2 = y2 = 0.0
        if preset == 9:
            x1, y1 = unit_square_walk(I)
            x2, y2 = unit_square_walk(I + 199)
        if preset == 0:
            x1 = -sin(4. * a * M_PI * I / npoints)
            y1 = -cos(2. * b * M_PI * I / npoints)
            x2 = -0.5 * e * sin(8. * c * M_PI * I / npoints)
            y2 = -0.5 * f * cos(4. * d * M_PI * I / npoints)
        if preset == 1:
            x1 = -sin(2. * a * M_PI * I / npoints)
            y1 = -cos(2. * b * M_PI * I / npoints)
            x2 = -0.5 * e * sin(8.0 * c * M_PI * I / npoints)
            y2 = -0.5 * f * cos(12. * d * M_PI * I / npoints)
        if preset == 2:
            x1 = -sin(8. * a * M_PI * I / npoints)
            y1 = -cos(2. * b * M_PI * I / npoints)
            x2 = -0.5 * e * sin(6. * c * M_PI * I / npoints)
            y2 = -0.5 * f * cos(2. * d * M_PI * I / npoints)
        if preset == 3:
            x1 = -sin(10. * a * M_PI * I / npoints)
            y1 = -cos(2. * b * M_PI * I / npoints)
            x2 = -0.5 * e * sin(12. * c * M_PI * I / npoints)
            y2 = -0.5 * f * cos(2. * d * M_PI * I / npoints)
        if preset == 4:
            x1 = sin(10. * a * M_PI * (I + 699) / npoints)
            y1 = cos(8. * b * M_PI * (I + 699) / npoints)
            x2 = sin(12. * c * M_PI * (I + 699) / npoints)
            y2 = cos(10. * d * M_PI * (I + 699) / npoints)
        if preset == 5:
            x1 = -2 * a * cos(4. * b * M_PI * I / 1000)
            y1 = 0.5 * c * pow(cos(6.0 * d * M_PI * I / npoints), 3 * i)
            x2 = -2 * e * sin(6. * f * M_PI * I / npoints) / 15.0 * j
            y2 = (4.0 * g_ * sin(2.0 * h * M_PI * I / npoints) / 15.0 * k)
        if preset == 6:
            x1 = 3.0 * a * pow( sin(2. * b * M_PI * I / npoints), 3 * h)
            y1 = -cos(8. * c * M_PI * I / npoints)
            x2 = 1.5 * d * pow(sin(2. * e * M_PI * I / npoints), 3 * i)
            y2 = -0.5 * f * cos(6. * g_ * M_PI * I / npoints)
        if preset == 7:
            x1 = cos(6. * a * M_PI * I / npoints)
            y1 = -cos(8. * b * M_PI * I / npoints)
            x2 = 1.5 * c * pow(sin(2. * M_PI * I / npoints), 3 * f)
            y2 = -0.5 * d * cos(6. * e * M_PI * I / npoints)
        if preset == 8:
            x1 = pow(sin(20. * a * M_PI * I / npoints), 3)
            y1 = pow(cos(18. * b * M_PI * I / npoints), 3 * e)
            x2 = pow(sin(16. * c * M_PI * I / npoints), 3)
            y2 = pow(cos(14. * d * M_PI * I / npoints), 3 * f)
        ydiff = y2 - y1
        xdiff = x2 - x1
        slope = 10000 if xdiff == 0 else ydiff / xdiff
        line_length = math.sqrt((xdiff * xdiff) + (ydiff * ydiff))
        dist = g.u() * line_length
        xoffset = dist / math.sqrt(1 + slope * slope)
        if x2 < x1:
            xoffset = -1 * xoffset
        yoffset = abs(slope * xoffset)
        if y2 < y1:
            yoffset = -1 * yoffset
        xout, yout = x1 + xoffset, y1 + yoffset
    else:
        x = y = radius = 0.0
        if preset == 10:
            x = 2.0 * a * sin(2.0 * b * M_PI * I / npoints) / 3.0 + sin(36.0 * c * M_PI * I / npoints) * cos(30.0 * d * M_PI * I / npoints) / 3.0 * k + pow(sin(14.0 * M_PI * I / npoints), 3 * l) / 3.0 * m
            y = 2.0 * e * cos(2.0 * f * M_PI * I / npoints) / 3.0 * n + cos(36.0 * g_ * M_PI * I / npoints) * cos(30.0 * h * M_PI * I / npoints) / 3.0 * o + pow(cos(14.0 * i * M_PI * I / npoints), 3) / 5.0 * p
            radius = 1.0 / 150.0 + pow( sin(36. * j * M_PI * I / npoints), 4) / 9.0
        if preset == 11:
            x = sin(14.0 * a * M_PI * I / npoints)
            y = cos(32.0 * b * M_PI * I / npoints)
            radius = pow( sin(20. * c * M_PI * I / npoints), 2) / 3.0 * d
        if preset == 12:
            x = 2.0 * a * sin(6.0 * b * M_PI * I / npoints) / 3.0 + sin(36.0 * c * M_PI * I / npoints) * cos(30.0 * d * M_PI * I / npoints) / 4.0 + pow(sin(14.0 * e * M_PI * I / npoints), 3 * k) / 4.0 * l
            y = 2.0 * f * cos(6.0 * g_ * M_PI * I / npoints) / 3.0 + cos(28.0 * h * M_PI * I / npoints) * cos(30.0 * i * M_PI * I / npoints) / 3.0 + pow(cos(14.0 * M_PI * I / npoints), 3 * m) / 5.0 * n
            radius = 1.0 / 150.0 + pow( sin(36. * j * M_PI * I / npoints), 4 * o) / 20.0 * p
        if preset == 13:
            x = sin(10.0 * a * M_PI * I / npoints)
            y = pow(cos(28.0 * b * M_PI * I / npoints), 3 * e)
            radius = pow( sin(18. * c * M_PI * I / npoints), 2) / 3.0 * d
        if preset == 14:
            x = 2.0 * a * sin(18.0 * b * M_PI * I / npoints) / 3.0 + pow(sin(40.0 * c * M_PI * I / npoints), 3) * cos(30.0 * d * M_PI * I / npoints) / 3.0 + pow(sin(34.0 * e * M_PI * I / npoints), 3 * k) / 4.0 * l
            y = 2.0 * f * cos(18.0 * g_ * M_PI * I / npoints) / 3.0 + pow(cos(28.0 * h * M_PI * I / npoints), 3) * cos(40.0 * M_PI * I / npoints) / 3.0 + pow(cos(34.0 * i * M_PI * I / npoints), 3 * m) / 3.0 * n
            radius = 1.0 / 150.0 + pow( sin(56. * j * M_PI * I / npoints), 4 * o) / 8.0 * p
        if preset == 15:
            x = 2.0 * a * sin(14.0 * b * M_PI * I / npoints) / 3.0 + pow(sin(10.0 * c * M_PI * I / npoints), 3) * cos(28.0 * d * M_PI * I / npoints) / 3.0 + pow(sin(46.0 * e * M_PI * I / npoints), 3 * m) / 3.0 * n
            y = 2.0 * cos(14.0 * f * M_PI * I / npoints) / 3.0 + pow(cos(10.0 * g_ * M_PI * I / npoints), 3) * cos(28.0 * h * M_PI * I / npoints) / 3.0 + pow(cos(34.0 * j * M_PI * I / npoints), 3 * o) / 3.0
            radius = 1.0 / 150.0 + pow(sin(72. * k * M_PI * I / npoints), 6) / 9.0 + pow(sin(12.0 * l * M_PI * I / npoints), 4) / 20.0 * p
        if preset == 16:
            x = sin(38.0 * a * M_PI * I / npoints) * cos(26.0 * b * M_PI * I / npoints) / 2.0 + pow(sin(18.0 * c * M_PI * I / npoints), 3 * l) / 2.0 * m
            y = 2.0 * cos(18.0 * d * M_PI * I / npoints) / 3.0 + cos(38.0 * e * M_PI * I / npoints) * cos(36.0 * f * M_PI * I / npoints) / 3.0 + pow(cos(18.0 * g_ * M_PI * I / npoints), 3 * n) / 4.0 * o
            radius = 1.0 / 150.0 + pow(sin(18. * h * M_PI * I / npoints), 10) * pow(sin(100.0 * i * M_PI * I / npoints), 6) / 100.0 + pow(sin(72.0 * j * M_PI * I / npoints), 8) * pow(cos(18.0 * k * M_PI * I / npoints), 6) / 20.0 * p
        if preset == 17:
            x = 2.0 * a * sin(10.0 * b * M_PI * I / npoints) + pow(sin(6.0 * c * M_PI * I / npoints), 3) * cos(28.0 * d * M_PI * I / npoints) / 3.0 + sin(126.0 * e * M_PI * I / npoints) / 10.0 * l
            y = 2.0 * cos(6.0 * f * M_PI * I / npoints) / 3.0 + pow(cos(18.0 * g_ * M_PI * I / npoints), 3) * cos(36.0 * h * M_PI * I / npoints) / 3.0 + cos(126.0 * i * M_PI * I / npoints) / 10.0 * m
            radius = 1.0 / 150.0 + pow(sin(48. * j * M_PI * I / npoints), 4) * (1.0 + pow(sin(12.0 * k * M_PI * I / npoints), 2 * n)) / 18.0 * o
        if preset == 18:
            x = 2.0 * a * sin(18.0 * b * M_PI * I / npoints) / 5.0 + pow(sin(34.0 * c * M_PI * I / npoints), 3 * j) / 3.0 * k + pow(sin(50.0 * d * M_PI * I / npoints), 3 * l) / 3.0 * m
            y = 2.0 * cos(18.0 * e * M_PI * I / npoints) / 3.0 + pow(cos(34.0 * f * M_PI * I / npoints), 3) / 3.0 + pow(cos(50.0 * g_ * M_PI * I / npoints), 3 * n) / 10.0 * o
            radius = 1.0 / 150.0 + pow( sin(58. * i * M_PI * I / npoints), 4) / 10.0 * p
        if preset == 19:
            x = cos(10.0 * a * M_PI * I / npoints) * (1.0 * c - pow(sin(16.0 * b * M_PI * I / npoints), 2 * h) / 2.0 * i)
            y = sin(10.0 * d * M_PI * I / npoints) * (1.0 * f - pow(cos(34.0 * e * M_PI * I / npoints), 2 * j) / 2.0 * k)
            radius = 1.0 / 200.0 + pow( sin(52. * g_ * M_PI * I / npoints), 4 * l) / 10.0 * m
        if filled == 1:
            if g.u() > 0.05:
                radius = radius * g.u()
        ang = g.u() * 2 * M_PI
        xout = x + radius * math.cos(ang)
        yout = y + radius * math.sin(ang)
    return w * xout, w * yout


POST_TRIG_POWERS = ["reciprocalpow", "log_dividepow", "sqrtpow", "exppow", "logpow", "asinhpow", "acoshpow",
                    "atanhpow", "asinpow", "acospow", "atanpow", "sinpow", "cospow", "tanpow", "sinhpow", "coshpow",
                    "tanhpow"]


def post_trig_powers(**powers):
    """A parameter set of post_trig: every power zero but those named."""
    row = {"post_trig_" + n: 0.0 for n in POST_TRIG_POWERS}
    row.update({"post_trig_" + n: v for n, v in powers.items()})
    return row


VARIATIONS = {
    "post_trig": (post_trig, post_trig_powers(reciprocalpow=1.0)),
    "hamid_js": (hamid_js, dict({"hamid_js_presetId": 0, "hamid_js_number_lines/circles": 2000,
                                  "hamid_js_filled circles": 1}, **{"hamid_js_" + x: 1.0 for x in "abcdefghijklmnop"})),
}

EXTRA = {
    # Every preset with the stretches off their defaults (a power of a negative number, NaN, makes no row),
    # again with only three of them off (whole powers: a row for each), presets 9 and 19 as the pack's flames have them,
    # and a count below one, circles unfilled, a preset out of range.
    "hamid_js": [{"hamid_js_presetId": float(n), "hamid_js_a": 1.192, "hamid_js_b": 1.212, "hamid_js_c": 1.336,
                  "hamid_js_d": 0.9, "hamid_js_e": 1.1, "hamid_js_f": 0.8, "hamid_js_g": 1.05, "hamid_js_h": 1.3,
                  "hamid_js_i": 0.7, "hamid_js_j": 1.2, "hamid_js_k": 0.95, "hamid_js_l": 1.4, "hamid_js_m": 0.6,
                  "hamid_js_n": 1.15, "hamid_js_o": 0.85, "hamid_js_p": 1.25,
                  "hamid_js_number_lines/circles": 500.0 + 37 * n} for n in range(20)]
                + [{"hamid_js_presetId": float(n), "hamid_js_a": 1.192, "hamid_js_b": 1.212, "hamid_js_c": 1.336,
                    "hamid_js_number_lines/circles": 1500.0} for n in range(5, 20)]
                + [{"hamid_js_presetId": 9.0, "hamid_js_number_lines/circles": 900.0},
                   {"hamid_js_presetId": 19.0, "hamid_js_filled circles": 2.0},
                   {"hamid_js_presetId": 12.0, "hamid_js_filled circles": 0.0, "hamid_js_number_lines/circles": 0.6},
                   {"hamid_js_presetId": 37.6, "hamid_js_number_lines/circles": 777.7},
                   {"hamid_js_presetId": 4.5, "hamid_js_number_lines/circles": -300.0}],
    # post_trig-1.flame's set, each map alone, the maps chained, and every function together.
    "post_trig": [post_trig_powers(log_dividepow=0.432, sinhpow=0.4, coshpow=0.4, tanhpow=-0.75),
                  post_trig_powers(reciprocalpow=0.8, sqrtpow=1.3),
                  post_trig_powers(exppow=0.6, logpow=-1.1),
                  post_trig_powers(sqrtpow=0.9, acoshpow=1.2),
                  post_trig_powers(asinhpow=0.5, atanhpow=-0.7, asinpow=1.1),
                  post_trig_powers(acospow=0.3, atanpow=0.9, sinpow=-0.4, cospow=0.6, tanpow=0.25),
                  post_trig_powers(reciprocalpow=1.5, log_dividepow=0.7, sqrtpow=-0.5, exppow=0.4, logpow=0.9,
                                   asinhpow=0.2, acoshpow=-0.3, atanhpow=0.4, asinpow=0.1, acospow=0.2,
                                   atanpow=0.3, sinpow=0.5, cospow=0.6, tanpow=0.2, sinhpow=0.3, coshpow=-0.2,
                                   tanhpow=0.7),
                  post_trig_powers(sinpow=1.0, cospow=-1.0)],  # the twelve powers sum to zero
}

WEIGHT = 0.7


def main():
    write_rows("variation_reference_jwildfire10.py", 990000, VARIATIONS, EXTRA, lambda n: WEIGHT)


if __name__ == "__main__":
    main()
