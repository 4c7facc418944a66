#!/usr/bin/env python3
"""Reference values for the variations of variation_shaders_squares.cpp, transcribed into Python from
JWildfire's Java (src/org/jwildfire/create/tina/variation/DC_SquaresFunc.java on DC_BaseFunc.java, and
GLSLSquaresFunc.java, whose transform replaces GLSLFunc's; the G, vec2 and vec3 helpers of src/js/glsl),
not from Quillmere's C++. The generator and the tables' format are variation_reference.py's; the random
numbers are drawn in the order the Java draws them.

With no argument the script writes the rows of the moved points, with --colour the rows of the colours:
  python3 tests/flame/variation_reference_shaders_squares.py > tests/flame/variation_reference_shaders_squares.inc
  python3 tests/flame/variation_reference_shaders_squares.py --colour > \\
      tests/flame/variation_colour_reference_shaders_squares.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import write_colour_rows, write_rows  # noqa: E402
from java_reference import java_int, limit_value  # noqa: E402


def g_mod(x, y):
    """G.mod: x - y * floor(x / y)."""
    return x - y * math.floor(x / y)


class Squares:
    """The fields both classes' setParameter leaves, from the file's values."""

    def __init__(self, time, n, direction, fr, fg, fb):
        self.time = limit_value(time, 0.0, 1000.0)
        self.N = java_int(limit_value(n, 1, 20))
        self.dir = java_int(limit_value(direction, 0, 1))
        self.FR = limit_value(fr, 0.0, 5.0)
        self.FG = limit_value(fg, 0.0, 5.0)
        self.FB = limit_value(fb, 0.0, 5.0)

    def hit(self, px, py):
        direction = 0.1 if self.dir == 1 else -1.0
        d = math.pow(0.5, g_mod(direction * self.time, 1.0))
        cx, cy = px / d, py / d
        for _ in range(self.N):
            sx, sy = math.floor(cx * 3.0), math.floor(cy * 3.0)
            if sx == 1 and sy == 1:
                return False
            cx, cy = cx * 3.0 - sx, cy * 3.0 - sy
        return True

    def rgb(self, ox, oy):
        """getRGBColor from coordOrig = (|x|, |y|) before its G.mod."""
        ox, oy = g_mod(abs(ox), 1.0), g_mod(abs(oy), 1.0)
        r, g, b = math.cos(self.time), math.tan(self.time), math.sin(self.time)
        for i in range(4):
            shift = float(i) * 0.1
            if self.hit(shift + ox, shift + oy):
                r, g, b = 1.0 - r, 1.0 - g, 1.0 - b
        return math.cos(r * self.FR), math.cos(g * self.FG), math.cos(b * self.FB)


def dc_dbl2int(c):
    """DC_BaseFunc.dbl2int (GLSLFunc's is the same)."""
    return [max(0, min(255, java_int(math.floor(v * 256.0)))) for v in c]


def dc_squares(p, w, q, g):
    shader = Squares(q["dc_squares_time"], q["dc_squares_N"], q["dc_squares_direction"],
                     q["dc_squares_redF"], q["dc_squares_greenF"], q["dc_squares_blueF"])
    colour_only = java_int(limit_value(q["dc_squares_ColorOnly"], 0, 1))
    gradient = java_int(limit_value(q["dc_squares_Gradient"], 0, 2))
    if colour_only == 1:
        ux, uy = p.x, p.y
    else:
        ux = g.u() - 0.5
        uy = g.u() - 0.5
    t = dc_dbl2int(shader.rgb(ux, uy))
    if gradient == 0:
        colour = ("direct", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    elif gradient == 1:
        colour = ("nearest", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    else:
        lum = java_int(t[0] * 0.299) + java_int(t[1] * 0.587) + java_int(t[2] * 0.114)
        colour = ("index", lum / 255.0)
    return w * ux, w * uy, colour


def glsl_squares(p, w, q, g):
    resolution_x = java_int(limit_value(q["glsl_squares_Density Pixels"], 100, 10000000))
    resolution_y = 1000000  # the field's initialiser, from resolutionX's default; never set again
    shader = Squares(q["glsl_squares_time"], q["glsl_squares_N"], q["glsl_squares_Direction"],
                     q["glsl_squares_Red Fac."], q["glsl_squares_Green Fac."], q["glsl_squares_Blue Fac."])
    gradient = java_int(limit_value(q["glsl_squares_Gradient"], 0, 1))
    i = java_int(g.u() * resolution_x)
    j = java_int(g.u() * resolution_y)
    x, y = float(i) + 0.5, float(j) + 0.5
    c = shader.rgb(x / resolution_x - 0.5, y / resolution_y - 0.5)
    if gradient == 0:
        t = dc_dbl2int(c)
        colour = ("direct", t[0] / 255.0, t[1] / 255.0, t[2] / 255.0)
    else:
        colour = ("index", math.sin(c[0] / (c[0] + c[1] + c[2])))
    return w * (float(i) / resolution_x - 0.5), w * (float(j) / resolution_y - 0.5), colour


DC_DEFAULTS = {"dc_squares_seed": 5000, "dc_squares_time": 85.5, "dc_squares_N": 3, "dc_squares_direction": 1,
               "dc_squares_redF": 1.8, "dc_squares_greenF": 1.9, "dc_squares_blueF": 2.2,
               "dc_squares_ColorOnly": 0, "dc_squares_Gradient": 0, "dc_squares_scale_z": 0.0,
               "dc_squares_offset_z": 0.0, "dc_squares_reset_z": 1}
GLSL_DEFAULTS = {"glsl_squares_Density Pixels": 1000000, "glsl_squares_Seed": 5000, "glsl_squares_time": 85.5,
                 "glsl_squares_N": 3, "glsl_squares_Direction": 1, "glsl_squares_Red Fac.": 1.8,
                 "glsl_squares_Green Fac.": 1.9, "glsl_squares_Blue Fac.": 2.2, "glsl_squares_Gradient": 0}

VARIATIONS = {"dc_squares": (dc_squares, DC_DEFAULTS), "glsl_squares": (glsl_squares, GLSL_DEFAULTS)}

# Parameter sets that reach the branches: ColorOnly 0 and 1, Gradient 0, 1 and 2, the zoom's direction,
# the clamps of time, N and the factors (and of Gradient and the resolution beyond their ranges).
EXTRA = {
    "dc_squares": [
        {"dc_squares_ColorOnly": 1},
        {"dc_squares_ColorOnly": 1, "dc_squares_Gradient": 1, "dc_squares_time": 183.0, "dc_squares_N": 4},
        {"dc_squares_ColorOnly": 1, "dc_squares_Gradient": 2, "dc_squares_direction": 0},
        {"dc_squares_Gradient": 1, "dc_squares_redF": 3.1, "dc_squares_greenF": 0.4, "dc_squares_blueF": 4.7},
        {"dc_squares_Gradient": 2, "dc_squares_time": 12.25, "dc_squares_N": 1},
        {"dc_squares_ColorOnly": 1, "dc_squares_time": 2500.0, "dc_squares_N": 40.0, "dc_squares_redF": 9.0,
         "dc_squares_Gradient": 5.0},
        {"dc_squares_ColorOnly": 3.0, "dc_squares_N": 0.0, "dc_squares_direction": 0.7},
    ],
    "glsl_squares": [
        {"glsl_squares_Gradient": 1},
        {"glsl_squares_Density Pixels": 100, "glsl_squares_time": 92.0, "glsl_squares_N": 4,
         "glsl_squares_Direction": 0, "glsl_squares_Blue Fac.": 0.844},
        {"glsl_squares_Density Pixels": 7, "glsl_squares_Gradient": 3.0, "glsl_squares_time": 5000.0},
        {"glsl_squares_Density Pixels": 12345, "glsl_squares_N": 25.0, "glsl_squares_Red Fac.": -2.0},
    ],
}


def point_only(fn):
    return lambda p, w, q, g: fn(p, w, q, g)[:2]


def main():
    weight = lambda name: 0.7  # noqa: E731
    if sys.argv[1:] == ["--colour"]:
        write_colour_rows("variation_reference_shaders_squares.py", 7300000, VARIATIONS, EXTRA, weight)
    else:
        points = {name: (point_only(fn), defaults) for name, (fn, defaults) in VARIATIONS.items()}
        write_rows("variation_reference_shaders_squares.py", 7200000, points, EXTRA, weight)


if __name__ == "__main__":
    main()
