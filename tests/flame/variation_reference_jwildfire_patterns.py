#!/usr/bin/env python3
"""Reference values for the variations of variation_jwildfire_patterns.cpp, JWildfire's patterns that
are built once and then drawn from, transcribed into Python from JWildfire's Java
(src/org/jwildfire/create/tina/variation/<Name>Func.java and the DrawFunc it extends), not from
Quillmere's C++. The generator and the table's format are variation_reference.py's.

Each pattern is built here as JWildfire's init() builds it: the whole list of shapes, in JWildfire's
order, from a transcription of java.util.Random where the Java seeds one. A call then draws as
JWildfire's transform does, except that where JWildfire walks its list one shape a call (a cursor kept
between calls), the shape is drawn at random: a uniform index into the list.

DrawFunc.plotPolygon (nBlur) draws a radius it then discards; that draw is left out here as in
Quillmere, so that the remaining draws line up.

Run:  python3 tests/flame/variation_reference_jwildfire_patterns.py > tests/flame/variation_reference_jwildfire_patterns.inc
      python3 tests/flame/variation_reference_jwildfire_patterns.py colour > tests/flame/variation_colour_reference_jwildfire_patterns.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import fmt, write_colour_rows, write_rows  # noqa: E402

PI = math.pi
MASK48 = (1 << 48) - 1


class JavaRandom:
    """java.util.Random: setSeed scrambles with the multiplier; next(bits) takes the top bits."""

    def __init__(self, seed):
        self.seed = (seed ^ 0x5DEECE66D) & MASK48

    def next(self, bits):
        self.seed = (self.seed * 0x5DEECE66D + 0xB) & MASK48
        return self.seed >> (48 - bits)

    def next_double(self):
        return ((self.next(26) << 27) + self.next(27)) * 2.0 ** -53


def java_int(v):
    """Java's (int) of a double."""
    if v != v:
        return 0
    if v >= 2147483647:
        return 2147483647
    if v <= -2147483648:
        return -2147483648
    return int(v)


def limit(v, lo, hi):
    """Tools.limitValue."""
    return lo if v < lo else hi if v > hi else v


def to_float(v):
    """Java's (float) of a double, as a double again."""
    import struct
    return struct.unpack("f", struct.pack("f", v))[0]


def java_fmod(a, b):
    """Java's % on doubles: the sign of the dividend."""
    return math.fmod(a, b)


def parse_int(s):
    """Integer.parseInt, or None where it throws."""
    body = s[1:] if s[:1] in ("+", "-") else s
    if not body or not all("0" <= c <= "9" for c in body):
        return None
    v = int(s)
    if v < -2147483648 or v > 2147483647:
        return None
    return v


def java_split_commas(s):
    """String.split(","): trailing empty strings removed (all of them for "," alone)."""
    parts = s.split(",")
    if s == "":
        return [""]
    while parts and parts[-1] == "":
        parts.pop()
    return parts


# ---- DrawFunc ----

def plot_polygon(g, sides, fill):
    """DrawFunc.plotPolygon with randXY: a point in the polygon (fill 0) or on its outline (fill 1)."""
    n_edges = sides if sides >= 3 else 3
    mid = 2 * PI / n_edges
    tan90_m_2 = math.tan(PI / 2 + mid / 2.0)
    arc_tan1 = 13.0 / n_edges ** 1.3
    arc_tan2 = 2.0 * math.atan(arc_tan1 / -2.0)
    r1 = g.u()
    edge = int(g.u() * 32767) % n_edges  # rand() % nEdges, rand() = random(RAND_MAX)
    ang = (math.atan(arc_tan1 * (r1 - 0.5)) / arc_tan2 + 0.5 + edge) * mid
    x, y = math.sin(ang), math.cos(ang)
    while ang > mid:
        ang -= mid
    x_tmp = tan90_m_2 / (tan90_m_2 - math.tan(ang))
    y_tmp = x_tmp * math.tan(ang)
    len_outer = math.sqrt(x_tmp * x_tmp + y_tmp * y_tmp)
    # (JWildfire draws sqrt(random()) * lenOuterEdges here and overwrites it: left out.)
    len_inner = fill * len_outer
    ran = len_inner + math.sqrt(g.u()) * (len_outer - len_inner)
    x *= ran
    y *= ran
    a = mid / 2.0
    return math.cos(a) * x - math.sin(a) * y, math.sin(a) * x + math.cos(a) * y


def pick(g, shapes):
    """DrawFunc.getPrimitive: (int) (random() * size)."""
    return shapes[int(g.u() * len(shapes))]


# ---- GPatternFunc ----

def gpattern_build(q):
    seed = java_int(q["gpattern_seed"])
    width = limit(q["gpattern_width"], 0, 10)
    height = limit(q["gpattern_height"], 0, 10)
    lineheight = limit(q["gpattern_lineheight"], 0.01, 1.5)
    angle = q["gpattern_angle"]
    rand_pos = q["gpattern_randPos"]
    rand_size = limit(q["gpattern_randSize"], -1, 1)
    fill = java_int(limit(q["gpattern_fill"], 0, 1))
    outline = java_int(limit(q["gpattern_ouline"], 0, 1))
    color = limit(q["gpattern_fill color"], 0, 1)
    speed = limit(q["gpattern_fill color speed"], 0, 1)
    outline_color = limit(q["gpattern_outline color"], 0, 1)
    p = java_split_commas(q["gpattern_string"])
    polys = []
    for item in p:
        v = parse_int(item)
        v = 0 if v is None else v
        polys.append(3 if v > 20 or v < 3 else v)
    rnd = JavaRandom(seed)

    def random(r1, r2):
        return r1 + (r2 - r1) * rnd.next_double()

    shapes = []  # (sides, scale, angle, x, y, colour, fill)
    if not polys:
        return shapes
    poly_width = lineheight
    posj = 0.0
    while posj <= width:
        y = 0.0
        poly_cntr = 0
        while y <= height:
            x = posj + random(-rand_pos, rand_pos)
            r = to_float(poly_width / 2) + random(-rand_size, rand_size)
            if outline == 1:
                shapes.append((polys[poly_cntr], r, angle, x, y, outline_color, outline))
            if fill == 1:
                calc = java_fmod(color + speed * rnd.next_double(), 1.0)
                shapes.append((polys[poly_cntr], r, angle, x, y, calc, 0.0))
            if poly_cntr > len(polys) - 2:
                poly_cntr = -1
            poly_cntr += 1
            y += lineheight
        posj += poly_width
    return shapes


_built = {}


def built(key, fn):
    if key not in _built:
        _built[key] = fn()
    return _built[key]


def gpattern_point(p, w, q, g):
    shapes = built(("gpattern",) + tuple(sorted(q.items())), lambda: gpattern_build(q))
    sides, scale, angle, px, py, colour, fill = pick(g, shapes)
    ox, oy = plot_polygon(g, sides, fill)
    cosa, sina = math.cos(angle * PI / 180.0), math.sin(angle * PI / 180.0)
    # The polygon's branch of GPatternFunc.transform: no amount.
    x = ox * scale * cosa + oy * scale * sina + px
    y = -ox * scale * sina + oy * scale * cosa + py
    return x, y, ("index", colour)


def gpattern(p, w, q, g):
    x, y, _ = gpattern_point(p, w, q, g)
    return x, y


GPATTERN = {"gpattern_seed": 10000, "gpattern_width": 4.0, "gpattern_height": 2.0, "gpattern_lineheight": 0.15,
            "gpattern_angle": 0.0, "gpattern_randPos": 0.0, "gpattern_randSize": 0.0, "gpattern_fill": 1,
            "gpattern_ouline": 0, "gpattern_fill color": 0.0, "gpattern_fill color speed": 1.0,
            "gpattern_outline color": 0.0, "gpattern_string": "3,4,5,6,5,4,3"}

VARIATIONS = {
    "gpattern": (gpattern, GPATTERN),
}

EXTRA = {
    "gpattern": [
        # The corpus's sidwellr gpattern-1: squares, jittered, outlined and filled.
        {"gpattern_seed": 42, "gpattern_width": 4.0, "gpattern_height": 4.0, "gpattern_lineheight": 0.2,
         "gpattern_randPos": 0.03, "gpattern_randSize": 0.04, "gpattern_ouline": 1, "gpattern_string": "4"},
        # Turned, outlines only, a large seed, side counts out of range or not numbers.
        {"gpattern_seed": -123456789, "gpattern_angle": 25.0, "gpattern_fill": 0, "gpattern_ouline": 1,
         "gpattern_outline color": 0.6, "gpattern_string": "25,x,,+7,-4,20,2147483648,"},
        # Clamped sizes: width and height past 10, a line height below 0.01, randSize past 1.
        {"gpattern_width": 12.0, "gpattern_height": 0.5, "gpattern_lineheight": 0.001, "gpattern_randSize": 3.0,
         "gpattern_fill color": 0.3, "gpattern_fill color speed": 0.5, "gpattern_randPos": -0.2},
    ],
}

COLOUR_EXTRA = {
    "gpattern": [
        {"gpattern_ouline": 1, "gpattern_outline color": 0.6, "gpattern_fill color": 0.25,
         "gpattern_fill color speed": 0.5, "gpattern_seed": 7},
    ],
}

WEIGHT = 0.7


def param_text(v):
    return v if isinstance(v, str) else fmt(v)


def colour_variations():
    return {name: (lambda p, w, q, g, n=name: POINT_FUNCTIONS[n](p, w, q, g), d)
            for name, (_, d) in VARIATIONS.items()}


POINT_FUNCTIONS = {"gpattern": gpattern_point}


def main():
    if sys.argv[1:] == ["colour"]:
        write_colour_rows("variation_reference_jwildfire_patterns.py colour", 4150000, colour_variations(),
                          COLOUR_EXTRA, lambda n: WEIGHT)
    else:
        write_rows("variation_reference_jwildfire_patterns.py", 4100000, VARIATIONS, EXTRA, lambda n: WEIGHT,
                   param_text=param_text)


if __name__ == "__main__":
    main()
