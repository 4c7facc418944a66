"""Java's and JWildfire's small conventions, shared by the reference scripts that transcribe JWildfire's Java
(tests/flame/variation_reference_*.py): written once here so that each script reads as its Java does."""
import math

PI = math.pi


def java_int(v):
    """Java's (int) cast of a double: toward zero, NaN to 0, saturating at int's range."""
    if v != v:
        return 0
    return int(max(min(v, 2147483647.0), -2147483648.0))


def limit_value(v, lo, hi):
    """JWildfire's Tools.limitValue: lo below lo, hi above hi, NaN kept."""
    return lo if v < lo else hi if v > hi else v


def g_min(x, y):
    """js.glsl.G.min: a plain comparison, not Math.min (a NaN second argument gives the first)."""
    return y if y < x else x


def g_max(x, y):
    """js.glsl.G.max: a plain comparison, not Math.max."""
    return y if x < y else x


def g_atan2(y, x):
    """js.glsl.G.atan2: JWildfire's rational approximation by octants, not Math.atan2."""
    coeff_1 = PI / 4.0
    coeff_2 = 3.0 * coeff_1
    abs_y = abs(y)
    if x >= 0.0:
        r = (x - abs_y) / (x + abs_y)
        angle = coeff_1 - coeff_1 * r
    else:
        r = (x + abs_y) / (abs_y - x)
        angle = coeff_2 - coeff_1 * r
    return -angle if y < 0.0 else angle
