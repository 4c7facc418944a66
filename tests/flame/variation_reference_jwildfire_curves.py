#!/usr/bin/env python3
"""Reference values for the curves of variation_jwildfire_curves.cpp: koch_js, hilbert_js, htree_js,
rsquares_js and tree_js, transcribed into Python from JWildfire's Java (KochFunc, HilbertFunc, HtreeFunc,
RsquaresFunc, TreeFunc in src/org/jwildfire/create/tina/variation), not from Quillmere's C++.

Each builds JWildfire's list of segments the way the Java does (its turtle, its recursions, in its order).
JWildfire walks that list a segment a call; the stateless form Quillmere draws picks the segment at
random, so here the first random number picks the place in the list, int(u * count); the rest is the
Java's drawing of a point on the segment (plotLine, plotPoint). The generator and the table's format are
variation_reference.py's.

Run:  python3 tests/flame/variation_reference_jwildfire_curves.py > tests/flame/variation_reference_jwildfire_curves.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import Rng, P, PI, fmt, write_rows  # noqa: E402


def ftoi(v):
    """Tools.FTOI."""
    if v > 0:
        return int(v + 0.5)
    if v < 0:
        return int(0.0 - (abs(v) + 0.5))
    return 0


def limit(v, lo, hi):
    return max(min(v, hi), lo)


class Turtle:
    """KochFunc.Turtle / HilbertFunc.Turtle: segments as pairs of points."""

    def __init__(self):
        self.x = self.y = self.a = 0.0
        self.segments = []

    def turn_left(self, d):
        self.a += d

    def go_forward(self, step):
        ox, oy = self.x, self.y
        self.x += step * math.cos(math.radians(self.a))
        self.y += step * math.sin(math.radians(self.a))
        self.segments.append((ox, oy, self.x, self.y))


def koch_segments(level):                                                # KochFunc.koch
    t = Turtle()

    def koch(n, step):
        if n == 0:
            t.go_forward(step)
            return
        koch(n - 1, step)
        t.turn_left(60.0)
        koch(n - 1, step)
        t.turn_left(-120.0)
        koch(n - 1, step)
        t.turn_left(60.0)
        koch(n - 1, step)
    koch(level, 0.5)
    return t.segments


def hilbert_segments(level):                                             # HilbertFunc.Hilbert
    t = Turtle()

    def draw_hilbert(n):
        if n == 0:
            return
        t.turn_left(90)
        treblih(n - 1)
        t.go_forward(1.0)
        t.turn_left(-90)
        draw_hilbert(n - 1)
        t.go_forward(1.0)
        draw_hilbert(n - 1)
        t.turn_left(-90)
        t.go_forward(1.0)
        treblih(n - 1)
        t.turn_left(90)

    def treblih(n):
        if n == 0:
            return
        t.turn_left(-90)
        draw_hilbert(n - 1)
        t.go_forward(1.0)
        t.turn_left(90)
        treblih(n - 1)
        t.go_forward(1.0)
        treblih(n - 1)
        t.turn_left(90)
        t.go_forward(1.0)
        draw_hilbert(n - 1)
        t.turn_left(-90)
    draw_hilbert(level)
    return t.segments


def htree_segments(level, size):                                         # HtreeFunc.draw, drawH
    segs = []

    def draw_h(x, y, s):
        x0, x1, y0, y1 = x - s / 2, x + s / 2, y - s / 2, y + s / 2
        segs.extend([(x0, y0, x0, y1), (x1, y0, x1, y1), (x0, y, x1, y)])

    def draw(n, x, y, s):
        if n == 0:
            return
        draw_h(x, y, s)
        x0, x1, y0, y1 = x - s / 2, x + s / 2, y - s / 2, y + s / 2
        draw(n - 1, x0, y0, s / 2)
        draw(n - 1, x0, y1, s / 2)
        draw(n - 1, x1, y0, s / 2)
        draw(n - 1, x1, y1, s / 2)
    draw(level, 0.0, 0.0, size)
    return segs


def rsquares_segments(level):                                            # RsquaresFunc.rSquares
    pts = []

    def square(x, y, s):
        for px, py in ((x - s / 2, y - s / 2), (x - s / 2, y + s / 2), (x - s / 2, y + s / 2), (x + s / 2, y + s / 2),
                       (x + s / 2, y + s / 2), (x + s / 2, y - s / 2), (x + s / 2, y - s / 2), (x - s / 2, y - s / 2)):
            pts.append((px, py))

    def draw(n, x, y, s):
        if n == 0:
            return
        square(x, y, s)
        ratio = 2.2
        draw(n - 1, x - s / 2, y - s / 2, s / ratio)
        draw(n - 1, x - s / 2, y + s / 2, s / ratio)
        draw(n - 1, x + s / 2, y - s / 2, s / ratio)
        draw(n - 1, x + s / 2, y + s / 2, s / ratio)
    draw(level, 0.5, 0.5, 1.0)
    return [(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]) for i in range(0, len(pts), 2)]


def tree_segments(level, bend_angle, branch_angle, branch_ratio):       # TreeFunc.tree
    segs = []
    bend, branch = math.radians(bend_angle), math.radians(branch_angle)

    def tree(n, x, y, a, r):
        cx = x + math.cos(a) * r
        cy = y + math.sin(a) * r
        segs.append((x, y, cx, cy))
        if n == 0:
            return
        tree(n - 1, cx, cy, a + bend - branch, r * branch_ratio)
        tree(n - 1, cx, cy, a + bend + branch, r * branch_ratio)
        tree(n - 1, cx, cy, a + bend, r * (1 - branch_ratio))
    tree(level, 0.0, 0.0, PI / 2.0, 2)
    return segs


def plot(g, q, prefix, seg):                                             # init(), transform(), plotLine, plotPoint
    show_lines, show_points = int(q[prefix + "show_lines"]), int(q[prefix + "show_points"])
    line_thickness = q[prefix + "line_thickness"] / 100
    point_thickness = q[prefix + "point_thickness"] / 100
    show_sum = show_lines + show_points
    line_fraction = show_lines / show_sum
    point_fraction = show_points / show_sum
    line_threshold, point_threshold = line_fraction, line_fraction + point_fraction
    x1, y1, x2, y2 = seg
    rnd = g.u()
    if rnd < line_threshold:
        ydiff, xdiff = y2 - y1, x2 - x1
        m = 10000 if xdiff == 0 else ydiff / xdiff
        line_length = math.sqrt(xdiff * xdiff + ydiff * ydiff)
        d = g.u() * line_length
        xoffset = d / math.sqrt(1 + m * m)
        if x2 < x1:
            xoffset = -1 * xoffset
        yoffset = abs(m * xoffset)
        if y2 < y1:
            yoffset = -1 * yoffset
        if line_thickness != 0:
            xoffset += (g.u() - 0.5) * line_thickness
            yoffset += (g.u() - 0.5) * line_thickness
        return x1 + xoffset, y1 + yoffset
    if rnd <= point_threshold:
        if point_thickness != 0:
            roffset = g.u() * point_thickness
            rangle = g.u() * 2 * PI
            return x1 + roffset * math.cos(rangle), y1 + roffset * math.sin(rangle)
        return x1, y1
    return 0.0, 0.0


def curve(name, build, extra=1):
    prefix = name + "_"

    def fn(p, w, q, g):
        segs = build(q)
        seg = segs[min(int(g.u() * len(segs)), len(segs) - 1)]
        x, y = plot(g, q, prefix, seg)
        return extra * w * x, extra * w * y
    return fn


def dragon_segments(level):                                              # DragonFunc.Dragon, dragon, nogard
    t = Turtle()

    def nogard(n):
        if n == 0:
            t.go_forward(1.0)
        else:
            dragon(n - 1)
            t.turn_left(-90)
            nogard(n - 1)

    def dragon(n):
        if n == 0:
            t.go_forward(1.0)
        else:
            dragon(n - 1)
            t.turn_left(90)
            nogard(n - 1)
    dragon(level)
    return t.segments


def gosper_island_segments(level):                                       # GosperIslandFunc.GosperIsland, gosper
    ANGLE = 19.106605350869094394
    t = Turtle()
    t.x, t.y = 9.0 / 32.0, 1.0 / 8.0

    def gosper(n):
        if n == 0:
            t.go_forward(1.0)
        else:
            t.turn_left(-ANGLE)
            gosper(n - 1)
            t.turn_left(60)
            gosper(n - 1)
            t.turn_left(-60)
            gosper(n - 1)
            t.turn_left(ANGLE)
    for _ in range(6):
        gosper(level)
        t.turn_left(60)
    return t.segments


def plot_line(g, q, prefix, seg):                                        # DragonFunc / GosperIslandFunc transform
    line_thickness = q[prefix + "line_thickness"] / 100
    x1, y1, x2, y2 = seg
    ydiff, xdiff = y2 - y1, x2 - x1
    m = 10000 if xdiff == 0 else ydiff / xdiff
    line_length = math.sqrt(xdiff * xdiff + ydiff * ydiff)
    d = g.u() * line_length
    xoffset = d / math.sqrt(1 + m * m)
    if x2 < x1:
        xoffset = -1 * xoffset
    yoffset = abs(m * xoffset)
    if y2 < y1:
        yoffset = -1 * yoffset
    if line_thickness != 0:
        xoffset += (g.u() - 0.5) * line_thickness
        yoffset += (g.u() - 0.5) * line_thickness
    return x1 + xoffset, y1 + yoffset


def line_curve(name, build):
    prefix = name + "_"

    def fn(p, w, q, g):
        segs = build(q)
        seg = segs[min(int(g.u() * len(segs)), len(segs) - 1)]
        x, y = plot_line(g, q, prefix, seg)
        return w * x, w * y
    return fn


CACHE = {}


def cached(key, make):
    if key not in CACHE:
        CACHE[key] = make()
    return CACHE[key]


def lvl(q, name, hi):
    return limit(ftoi(q[name + "_level"]), 1, hi)


COMMON = {"show_lines": 1, "line_thickness": 0.5, "show_points": 0, "point_thickness": 3}
VARIATIONS = {
    "koch_js": (curve("koch_js", lambda q: cached(("k", lvl(q, "koch_js", 7)),
                                                  lambda: koch_segments(lvl(q, "koch_js", 7)))),
                dict({"koch_js_level": 2}, **{"koch_js_" + k: v for k, v in COMMON.items()})),
    "hilbert_js": (curve("hilbert_js", lambda q: cached(("h", lvl(q, "hilbert_js", 10)),
                                                        lambda: hilbert_segments(lvl(q, "hilbert_js", 10)))),
                   dict({"hilbert_js_level": 2}, **{"hilbert_js_" + k: v for k, v in COMMON.items()})),
    "htree_js": (curve("htree_js", lambda q: htree_segments(lvl(q, "htree_js", 10), q["htree_js_size"])),
                 dict({"htree_js_level": 2, "htree_js_size": 2}, **{"htree_js_" + k: v for k, v in COMMON.items()})),
    "rsquares_js": (curve("rsquares_js", lambda q: rsquares_segments(lvl(q, "rsquares_js", 9))),
                    dict({"rsquares_js_level": 2}, **{"rsquares_js_" + k: v for k, v in COMMON.items()})),
    "tree_js": (curve("tree_js", lambda q: tree_segments(lvl(q, "tree_js", 10), q["tree_js_bend_angle"],
                                                         q["tree_js_branch_angle"], q["tree_js_branch_ratio"]), 2),
                dict({"tree_js_level": 2, "tree_js_bend_angle": 15, "tree_js_branch_angle": 37,
                      "tree_js_branch_ratio": 0.65}, **{"tree_js_" + k: v for k, v in COMMON.items()})),
    "dragon_js": (line_curve("dragon_js", lambda q: cached(("d", lvl(q, "dragon_js", 21)),
                                                           lambda: dragon_segments(lvl(q, "dragon_js", 21)))),
                  {"dragon_js_level": 2, "dragon_js_line_thickness": 0.5}),
    "gosperisland_js": (line_curve("gosperisland_js", lambda q: cached(("g", lvl(q, "gosperisland_js", 10)),
                                   lambda: gosper_island_segments(lvl(q, "gosperisland_js", 10)))),
                        {"gosperisland_js_level": 2, "gosperisland_js_line_thickness": 0.5}),
}

EXTRA = {
    "koch_js": [{"koch_js_level": 5, "koch_js_line_thickness": 0}, {"koch_js_level": 7, "koch_js_show_points": 1},
                {"koch_js_level": 3.5, "koch_js_show_lines": 0, "koch_js_show_points": 2, "koch_js_point_thickness": 0}],
    "hilbert_js": [{"hilbert_js_level": 6, "hilbert_js_show_points": 1, "hilbert_js_line_thickness": 2},
                   {"hilbert_js_level": 10}, {"hilbert_js_level": 1, "hilbert_js_show_lines": 0}],
    "htree_js": [{"htree_js_level": 5, "htree_js_size": 1.3, "htree_js_show_points": 1},
                 {"htree_js_level": 10, "htree_js_size": -0.7}],
    "rsquares_js": [{"rsquares_js_level": 4, "rsquares_js_show_points": 3, "rsquares_js_point_thickness": 1.5},
                    {"rsquares_js_level": 9}],
    "tree_js": [{"tree_js_level": 6, "tree_js_bend_angle": -20, "tree_js_branch_angle": 50, "tree_js_branch_ratio": 0.4,
                 "tree_js_show_points": 1},
                {"tree_js_level": 10, "tree_js_line_thickness": 0}],
    "dragon_js": [{"dragon_js_level": 1}, {"dragon_js_level": 9, "dragon_js_line_thickness": 0},
                  {"dragon_js_level": 16, "dragon_js_line_thickness": 2}],
    "gosperisland_js": [{"gosperisland_js_level": 1}, {"gosperisland_js_level": 5, "gosperisland_js_line_thickness": 0},
                        {"gosperisland_js_level": 8}],
}

WEIGHT = 0.7


def main():
    write_rows("variation_reference_jwildfire_curves.py", 970000, VARIATIONS, EXTRA, lambda n: WEIGHT, floats_only=False)

if __name__ == "__main__":
    main()
