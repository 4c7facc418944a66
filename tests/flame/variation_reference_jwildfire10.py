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

M_2_PI = 2.0 / PI  # MathLib.M_2_PI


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
}

EXTRA = {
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
