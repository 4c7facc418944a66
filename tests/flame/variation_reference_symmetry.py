#!/usr/bin/env python3
"""Reference values for the variations of variation_symmetry.cpp: JWildfire's symmetry groups sym_bg1 ..
sym_bg7 and sym_ng1 .. sym_ng17, and its post rows post_axis_symmetry_wf, post_point_symmetry_wf and
post_mirror_wf, transcribed into Python from JWildfire's Java (src/org/jwildfire/create/tina/variation/
SymBandG<n>Func.java, SymNetG<n>Func.java, Post*WFFunc.java), not from Quillmere's C++. The generator and
the table's format are variation_reference.py's.

The groups: each Java class holds a table of six-coefficient maps (a, b, c, d, e, f: x' = a x + b y + c,
y' = d x + e y + f) whose translations c and f its init() sets from the parameters; a call picks row
(int)(rows · random()) and returns weight · row(point), the point first moved by the class's own shift
where it has one. The tables below are the Java literals, rows in the Java order; init() is transcribed
as a function that fills in c and f. For every parameter set, seeds are drawn until every row of the
table has been reached at least once (the rows name the path they reach).

The post rows move the point itself (the xform's sum) and return where it goes; their colour shifts are
not part of the point and are left out.

Run:  python3 tests/flame/variation_reference_symmetry.py > tests/flame/variation_reference_symmetry.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import COEFS, POINTS, Rng, fmt  # noqa: E402

EPSILON = 1e-8  # MathLib.EPSILON


def ftoi(v):
    """Tools.FTOI: MathLib.sign, then (int)(v + 0.5) or (int)(0 - (|v| + 0.5))."""
    if v > 0:
        return math.trunc(v + 0.5) if math.isfinite(v) else 2 ** 31 - 1
    if v < 0:
        return -math.trunc(abs(v) + 0.5) if math.isfinite(v) else -2 ** 31
    return 0


def limit_int(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


# ---- the groups: (default parameters in Java order, table literal, init, shift of the point) ----

def rows(*literal):
    return [list(r) for r in literal]


I = (1.0, 0.0, 0.0, 0., 1.0, 0.0)


def bg_init(offsets):
    """init() of the band classes: offsets(sx, sy) gives each row's (c, f), sx = stepx/2, sy = stepy/2."""
    def init(t, q):
        for row, (c, f) in zip(t, offsets(q[0] / 2., q[1] / 2.)):
            row[2], row[5] = c, f
    return init


GROUPS = {}

GROUPS["sym_bg1"] = ((0.0, 0.0), rows(I, I),
                     bg_init(lambda sx, sy: [(-sx - 1.0, -sy), (sx, sy)]), None)
GROUPS["sym_bg2"] = ((0.0, 0.0), rows(I, (1.0, 0.0, 0.0, 0., -1.0, 0.0)),
                     bg_init(lambda sx, sy: [(-sx - 1.0, -sy), (sx, sy + 1.0)]), None)
GROUPS["sym_bg3"] = ((0.0, 0.0), rows(I, (-1.0, 0.0, 0.0, 0., -1.0, 0.0)),
                     bg_init(lambda sx, sy: [(-sx - 1.0, -sy - 0.5), (sx + 1.0, sy + 0.5)]), None)
GROUPS["sym_bg4"] = ((0.0, 0.0), rows(I, (-1.0, 0.0, 0.0, 0., 1.0, 0.0)),
                     bg_init(lambda sx, sy: [(-sx - 1.0, -sy - 0.5), (sx + 1.0, sy + 0.5)]), None)
GROUPS["sym_bg5"] = ((0.0, 0.0), rows(I, (1.0, 0.0, 0.0, 0., -1.0, 0.0)),
                     bg_init(lambda sx, sy: [(-sx - 1.0, -sy - 0.5), (sx - 1.0, sy + 0.5)]), None)
BAND_FOUR = ((1.0, 0.0, 0.0, 0., 1.0, 0.0), (-1.0, 0.0, 0.0, 0., 1.0, 0.0),
             (1.0, 0.0, 0.0, 0., -1.0, 0.0), (-1.0, 0.0, 0.0, 0., -1.0, 0.0))
GROUPS["sym_bg6"] = ((0.0, 0.0), rows(*BAND_FOUR),
                     bg_init(lambda sx, sy: [(-sx - 1.0, -sy - 0.5), (sx + 1.0, sy - 0.5),
                                             (-sx - 1.0, -sy + 0.5), (sx + 1.0, sy + 0.5)]), None)
GROUPS["sym_bg7"] = ((0.0, 0.0), rows(*BAND_FOUR),
                     bg_init(lambda sx, sy: [(-sx - 2.0, -sy - 0.5), (sx + 2.0, sy - 0.5),
                                             (sx, sy + 0.5), (-sx, -sy + 0.5)]), None)
GROUPS["sym_ng1"] = ((0.5, 0.5), rows(I, I),
                     bg_init(lambda sx, sy: [(-sx, -sy), (sx, sy)]), None)
GROUPS["sym_ng2"] = ((2.0, 2.0), rows(I, (1.0, 0.0, 0.0, 0., -1.0, 0.0)),
                     bg_init(lambda sx, sy: [(-sx, -sy), (sx, sy)]), None)


def ng3_init(t, q):
    sepx, sepy, step = q
    t[0][2], t[0][5] = -sepx - step / 2., -sepy - step / 2.
    t[1][2], t[1][5] = sepx + step / 2., sepy + step / 2.


GROUPS["sym_ng3"] = ((0.5, 0.0, 2.0), rows(I, (-1.0, 0.0, 0.0, 0., -1.0, 0.0)), ng3_init, None)

NET_FOUR = ((1.0, 0.0, 0.0, 0., 1.0, 0.0), (-1.0, 0.0, 0.0, 0., -1.0, 0.0),
            (1.0, 0.0, 0.0, 0., -1.0, 0.0), (-1.0, 0.0, 0.0, 0., 1.0, 0.0))


def ng4_init(t, q):
    sx, sy, stpx, stpy = q[0] / 2.0, q[1] / 2.0, q[2] / 2.0, q[3] / 2.0
    t[0][2], t[0][5] = -sx - 2.0 - stpx, sy - 1.5 - stpy
    t[1][2], t[1][5] = sx - stpx, -sy - 0.5 - stpy
    t[2][2], t[2][5] = -sx + stpx, -sy + 0.5 + stpy
    t[3][2], t[3][5] = +sx + 2.0 + stpx, +sy - 0.5 + stpy


def ng5_init(t, q):
    sepx, sepy, stepx = q
    t[0][2], t[0][5] = -sepx - 2.0 - stepx / 2.0, sepy - 0.5
    t[1][2], t[1][5] = sepx - stepx / 2.0, -sepy - 0.5
    t[2][2], t[2][5] = -sepx + stepx / 2., -sepy - 0.5
    t[3][2], t[3][5] = 2.0 + sepx + stepx / 2.0, sepy - 0.5


def ng6_init(t, q):
    sepy, stepx, stepy = q
    t[0][2], t[0][5] = -stepx / 2.0, -stepy / 2.0 + sepy / 2.
    t[1][2], t[1][5] = -stepx / 2.0, -stepy / 2.0 - sepy / 2.
    t[2][2], t[2][5] = stepx / 2.0, stepy / 2.0 + sepy / 2.
    t[3][2], t[3][5] = stepx / 2.0, stepy / 2.0 - sepy / 2.0


def ng7_init(t, q):
    sepx, sepy = q
    t[0][2], t[0][5] = -sepx / 2.0, +sepy / 2.0
    t[1][2], t[1][5] = +sepx / 2.0, -sepy / 2.0


GROUPS["sym_ng4"] = ((0.0, 0.0, 0.0, 0.0), rows(*NET_FOUR), ng4_init, None)
GROUPS["sym_ng5"] = ((0.0, 0.0, 0.0), rows(*NET_FOUR), ng5_init, None)
GROUPS["sym_ng6"] = ((0.1, 1.0, 1.0), rows(I, (1.0, 0.0, 0.0, 0., -1.0, 0.0), I, (1.0, 0.0, 0.0, 0., -1.0, 0.0)),
                     ng6_init, None)
GROUPS["sym_ng7"] = ((0.0, 0.0), rows(I, (1.0, 0.0, 0.0, 0., -1.0, 0.0)), ng7_init, None)

MIRRORS_FIRST = ((1.0, 0.0, 0.0, 0.0, -1.0, 0.), (-1.0, 0.0, 0.0, 0.0, 1.0, 0.0),
                 (-1.0, 0.0, 0.0, 0.0, -1.0, 0.), (1.0, 0.0, 0.0, 0.0, 1.0, -0.0))


def ng8_init(t, q):
    sepx, sepy, skewx, skewy = q
    t[0][2], t[0][5] = -1 - sepx / 2.0 - skewx / 2.0, -sepy / 2.0 - skewy / 2.0
    t[1][2], t[1][5] = 1 + sepx / 2. - skewx / 2.0, sepy / 2.0 - skewy / 2.0
    t[2][2], t[2][5] = 1. + sepx / 2.0 - skewx / 2.0, -sepy / 2.0 - skewy / 2.0
    t[3][2], t[3][5] = -1.0 - sepx / 2.0 - skewx / 2.0, sepy / 2.0 - skewy / 2.0
    t[4][2], t[4][5] = -1 - sepx / 2.0 + skewx / 2.0, -sepy / 2.0 + skewy / 2.0
    t[5][2], t[5][5] = 1 + sepx / 2. + skewx / 2.0, sepy / 2.0 + skewy / 2.0
    t[6][2], t[6][5] = 1. + sepx / 2.0 + skewx / 2.0, -sepy / 2.0 + skewy / 2.0
    t[7][2], t[7][5] = -1.0 - sepx / 2.0 + skewx / 2.0, sepy / 2.0 + skewy / 2.0


def ng9_init(t, q):
    sepx, sepy = q
    t[0][2], t[0][5] = +sepx / 2.0, -sepy / 2.0
    t[1][2], t[1][5] = -sepx / 2.0, +sepy / 2.0
    t[2][2], t[2][5] = -sepx / 2.0, -sepy / 2.0
    t[3][2], t[3][5] = +sepx / 2.0, +sepy / 2.0


GROUPS["sym_ng8"] = ((0.0, 0.0, 0.0, 0.0), rows(*(MIRRORS_FIRST + MIRRORS_FIRST)), ng8_init, None)
GROUPS["sym_ng9"] = ((0.0, 0.0), rows(*MIRRORS_FIRST), ng9_init, None)


def ng10_init(t, q):
    _, spacex, spacey = q
    t[0][2] = -spacex / 2.0
    t[1][2] = -spacex / 2.0
    t[2][2] = spacex / 2.0
    t[3][2] = spacex / 2.0
    t[0][5] = -spacey / 2.0
    t[1][5] = -spacey / 2.0
    t[2][5] = spacey / 2.0
    t[3][5] = spacey / 2.0


def space_shift(q):
    return (q[0], q[0])


GROUPS["sym_ng10"] = ((0.0, 0.0, 0.0), rows((-1.0, 0.0, 0.0, 0., -1.0, 0.), (0.0, 1.0, 0.0, -1., -0.0, 0.0),
                                            (-0.0, -1.0, -0., 1., -0.0, 0.), (1.0, -0.0, -0., 0., 1.0, 0.0)),
                      ng10_init, space_shift)

SQUARE_EIGHT = ((1.0, 0.0, 0.0, 0., 1.0, 0.), (-1.0, 0.0, 0.0, 0., -1.0, 0.0), (-0.0, 1.0, -0., -1., -0.0, 0.),
                (-0.0, -1.0, -0., 1., -0.0, 0.0), (-1.0, 0.0, -0.0, 0., 1.0, 0.0), (-0.0, -1.0, -0.0, -1., -0.0, 0.0),
                (-0.0, 1.0, -0., 1., -0.0, 0.0), (1.0, 0.0, -0., 0., -1.0, 0.0))


def ng11_init(t, q):
    _, spacex, spacey, stepx, stepy = q
    t[0][2], t[0][5] = +spacex + stepx / 2., +spacey + stepy / 2.0
    t[1][2], t[1][5] = -spacex + stepx / 2., -spacey + stepy / 2.0
    t[2][2], t[2][5] = spacex + stepx / 2.0, -spacey + stepy / 2.0
    t[3][2], t[3][5] = -spacex + stepx / 2.0, spacey + stepy / 2.0
    t[4][2], t[4][5] = -spacex - stepx / 2.0, spacey - stepy / 2.0
    t[5][2], t[5][5] = -spacex - stepx / 2.0, -spacey - stepy / 2.0
    t[6][2], t[6][5] = spacex - stepx / 2.0, spacey - stepy / 2.
    t[7][2], t[7][5] = spacex - stepx / 2.0, -spacey - stepy / 2.


def ng12_init(t, q):
    _, spacex, spacey = q
    for row, (c, f) in zip(t, [(+spacex, +spacey), (-spacex, -spacey), (spacex, -spacey), (-spacex, spacey),
                               (-spacex, spacey), (-spacex, -spacey), (spacex, spacey), (spacex, -spacey)]):
        row[2], row[5] = c, f


GROUPS["sym_ng11"] = ((0.0, 0.0, 0.0, 1.5, 1.5), rows(*SQUARE_EIGHT), ng11_init, space_shift)
GROUPS["sym_ng12"] = ((0.0, 0.0, 0.0), rows(*SQUARE_EIGHT), ng12_init, space_shift)


def halves_init(t, q):
    """init() of sym_ng13 .. sym_ng17: the first half of the rows moved by −step/2, the second by +step/2."""
    sx, sy = q[1] / 2, q[2] / 2.0
    n = len(t) // 2
    for i, row in enumerate(t):
        row[2], row[5] = (-sx, -sy) if i < n else (+sx, +sy)


def radius_shift(q):
    s = math.sqrt(q[0] * q[0] / 2.0)
    return (s, s)


NG13 = ((1.0, 0.0, 0.0, 0., -1.0, 0.0), (-0.5, -0.866, -0.0, -0.866, 0.50, 0.0), (-0.5, 0.866, -0.0, 0.866, 0.50, 0.0))
NG14 = ((1.0, 0.0, 0.0, 0., 1.0, 0.), (1.0, 0.0, 0.0, 0., -1.0, 0.0), (-0.5, -0.866, -0., 0.866, -0.50, 0.),
        (-0.5, 0.866, -0., -0.866, -0.50, 0.0), (-0.5, -0.866, -0.0, -0.866, 0.50, 0.0),
        (-0.5, 0.866, -0.0, 0.866, 0.50, 0.0))
NG15 = ((0.0, 1.0, 0.0, -1.00, 0.000, 0.0), (0.0, -1.0, 0.0, -1.00, 0.000, 0.0), (0.866, -0.50, 0.0, 0.50, 0.866, 0.0),
        (0.866, 0.50, -0.0, 0.50, -0.866, 0.0), (-0.866, -0.50, -0.0, 0.50, -0.866, 0.0),
        (-0.866, 0.50, -0.0, 0.50, 0.866, 0.0))
NG16 = ((1.0, 0.0, 0.0, 0., 1.0, 0.), (0.5, -0.866, 0.0, 0.866, 0.5, 0.0), (-0.5, -0.866, -0., 0.866, -0.50, 0.),
        (-1.0, 0.000, -0., 0.000, -1.00, 0.0), (-0.5, 0.866, -0.0, -0.866, -0.50, 0.0),
        (0.5, 0.866, -0.0, -0.866, 0.50, 0.0))
NG17 = ((1.0, 0.0, 0.0, 0., 1.0, 0.), (1.0, 0.0, 0.0, 0., -1.0, 0.0), (0.5, -0.866, -0., 0.866, 0.50, 0.),
        (0.5, 0.866, -0., 0.866, -0.50, 0.0), (-0.5, -0.866, -0.0, 0.866, -0.50, 0.0),
        (-0.5, 0.866, -0.0, 0.866, 0.50, 0.0), (-1.0, 0.000, -0.0, 0.000, -1.00, 0.0),
        (-1.0, 0.000, -0.0, 0.000, 1.00, 0.0), (-0.5, 0.866, -0.0, -0.866, -0.50, 0.0),
        (-0.5, -0.866, -0.0, -0.866, 0.50, 0.0), (0.5, 0.866, -0.0, -0.866, 0.50, 0.0),
        (0.5, -0.866, -0.0, -0.866, -0.50, 0.0))
for name, table in (("sym_ng13", NG13), ("sym_ng14", NG14), ("sym_ng15", NG15), ("sym_ng16", NG16),
                    ("sym_ng17", NG17)):
    GROUPS[name] = ((0.0, 0.0, 0.0), rows(*(table + table)), halves_init, radius_shift)

PARAM_NAMES = {
    **{f"sym_bg{i}": ("stepx", "stepy") for i in range(1, 8)},
    "sym_ng1": ("stepx", "stepy"), "sym_ng2": ("stepx", "stepy"), "sym_ng3": ("sepx", "sepy", "step"),
    "sym_ng4": ("sepx", "sepy", "stepx", "stepy"), "sym_ng5": ("sepx", "sepy", "stepx"),
    "sym_ng6": ("sepy", "stepx", "stepy"), "sym_ng7": ("sepx", "sepy"),
    "sym_ng8": ("sepx", "sepy", "skewx", "skewy"), "sym_ng9": ("sepx", "sepy"),
    "sym_ng10": ("space", "spacex", "spacey"), "sym_ng11": ("space", "spacex", "spacey", "stepx", "stepy"),
    "sym_ng12": ("space", "spacex", "spacey"),
    **{f"sym_ng{i}": ("radius", "stepx", "stepy") for i in range(13, 18)},
}


def group_value(name, q, x, y, w, g):
    """The value and the row taken: transform() of the group's class after its init()."""
    _, literal, init, shift = GROUPS[name]
    t = [list(r) for r in literal]
    init(t, q)
    if shift:
        sx, sy = shift(q)
        x, y = x + sx, y + sy
    k = int(len(t) * g.u())
    a, b, c, d, e, f = t[k]
    return (w * (a * x + b * y + c), w * (d * x + e * y + f)), k


# ---- the post rows ----

def post_axis_symmetry_wf(x, y, w, q, g):                                 # PostAxisSymmetryWFFunc
    axis = limit_int(ftoi(q["axis"]), 0, 2)
    cx, cy, cz = q["centre_x"], q["centre_y"], q["centre_z"]
    a = q["rotation"] * (2 * math.pi) / 180.0 / 2.0
    do_rotate = abs(a) > EPSILON
    sina, cosa = math.sin(a), math.cos(a)
    halve = w / 2.0
    if not abs(w) > EPSILON:
        return x, y
    z = 0.0
    if axis == 0:
        dx = x - cx
        if g.u() < 0.5:
            ax, ay = cx + dx + halve, y
            if do_rotate:
                dx, dy = ax - cx, ay - cy
                ax, ay = cx + dx * cosa + dy * sina, cy + dy * cosa - dx * sina
            return ax, ay
        bx, by = cx - dx - halve, y
        if do_rotate:
            dx, dy = bx - cx, by - cy
            bx, by = cx + dx * cosa - dy * sina, cy + dy * cosa + dx * sina
        return bx, by
    if axis == 1:
        dy = y - cy
        if g.u() < 0.5:
            ax, ay = x, cy + dy + halve
            if do_rotate:
                dx, dy = ax - cx, ay - cy
                ax, ay = cx + dx * cosa + dy * sina, cy + dy * cosa - dx * sina
            return ax, ay
        bx, by = x, cy - dy - halve
        if do_rotate:
            dx, dy = bx - cx, by - cy
            bx, by = cx + dx * cosa - dy * sina, cy + dy * cosa + dx * sina
        return bx, by
    dz = z - cz
    if g.u() < 0.5:
        ax, az = x, cz + dz + halve
        if do_rotate:
            dx, dz = ax - cx, az - cz
            ax = cx + dx * cosa + dz * sina
        return ax, y
    bx, bz = x, cz - dz - halve
    if do_rotate:
        dx, dz = bx - cx, bz - cz
        bx = cx + dx * cosa - dz * sina
    return bx, y


def post_point_symmetry_wf(x, y, w, q, g):                                # PostPointSymmetryWFFunc
    cx, cy = q["centre_x"], q["centre_y"]
    order = limit_int(ftoi(q["order"]), 1, 2 ** 31 - 1)
    sina, cosa = [], []
    da = 2 * math.pi / order
    angle = 0.0
    for _ in range(order):
        sina.append(math.sin(angle))
        cosa.append(math.cos(angle))
        angle += da
    dx, dy = (x - cx) * w, (y - cy) * w
    idx = int(g.u() * order)                                               # AbstractRandomGenerator.random(int)
    idx = idx if idx < order else order - 1
    return cx + dx * cosa[idx] + dy * sina[idx], cy + dy * cosa[idx] - dx * sina[idx]


def post_mirror_wf(x, y, w, q, g):                                        # PostMirrorWFFunc
    if not abs(w) > EPSILON:
        return x, y
    xaxis, yaxis, zaxis = ftoi(q["xaxis"]), ftoi(q["yaxis"]), ftoi(q["zaxis"])
    if xaxis > 0 and g.u() < 0.5:
        x, y = q["xscale"] * (-x - q["xshift"]), q["yscale"] * y
    if yaxis > 0 and g.u() < 0.5:
        x, y = q["xscale"] * x, q["yscale"] * (-y - q["yshift"])
    if zaxis > 0 and g.u() < 0.5:
        pass  # z = −z − zshift: nothing in 2D
    return x, y


POST = {
    "post_axis_symmetry_wf": (post_axis_symmetry_wf,
                              {"axis": 0, "centre_x": 0.25, "centre_y": 0.5, "centre_z": 0.5, "rotation": 30.0},
                              [{"axis": 1}, {"axis": 2}, {"rotation": 0, "centre_x": -0.4},
                               {"axis": 1.6, "rotation": -75, "centre_y": 0.3}, {"axis": 2.4, "rotation": 200}]),
    "post_point_symmetry_wf": (post_point_symmetry_wf, {"centre_x": 0.25, "centre_y": 0.5, "order": 3},
                               [{"order": 5, "centre_x": 0.3, "centre_y": 0.6}, {"order": 7.5, "centre_x": -1},
                                {"order": 0.2}, {"order": -4}]),
    "post_mirror_wf": (post_mirror_wf, {"xaxis": 1, "yaxis": 0, "zaxis": 0, "xshift": 0, "yshift": 0, "xscale": 1,
                                        "yscale": 1},
                       [{"xaxis": 1, "yaxis": 1, "xshift": 1.288, "yshift": -0.144},
                        {"xaxis": 0.6, "yaxis": 1.2, "zaxis": 1, "xscale": 0.8, "yscale": -1.3, "yshift": 0.4},
                        {"xaxis": 0.4, "yaxis": 0.49, "xshift": 2}]),
}
POST_WEIGHTS = {"post_axis_symmetry_wf": (0.7, -1.3, 0.0), "post_point_symmetry_wf": (0.7, -1.3),
                "post_mirror_wf": (0.7, 0.0)}

WEIGHT = 0.7


def row_text(name, w, x, y, seed, overrides, v):
    params = " ".join(f"{name}_{k}={fmt(float(val))}" for k, val in overrides.items())
    coefs = ", ".join(fmt(c) for c in COEFS)
    return f'{{"{name}", {fmt(w)}, {fmt(x)}, {fmt(y)}, {{{coefs}}}, {seed}u, "{params}", {fmt(v[0])}, {fmt(v[1])}}},'


def main():
    print("// Generated by tests/flame/variation_reference_symmetry.py: do not edit.")
    print("// name, weight, x, y, pre-transform a b c d e f, seed, parameters, expected x, y")
    seed = 900000
    for name, (defaults, literal, _, _) in GROUPS.items():
        names = PARAM_NAMES[name]
        assert len(names) == len(defaults)
        # The defaults, and every parameter set apart (so that each enters its own place in the tables).
        other = tuple(0.3 + 0.17 * i if i % 2 == 0 else -0.45 + 0.11 * i for i in range(len(defaults)))
        for values in (defaults, other):
            overrides = {} if values is defaults else dict(zip(names, values))
            reached = set()
            tries = 0
            while len(reached) < len(literal) and tries < 4000:
                x, y = POINTS[tries % len(POINTS)]
                tries += 1
                seed += 1
                v, k = group_value(name, values, x, y, WEIGHT, Rng(seed))
                if k in reached:
                    continue
                reached.add(k)
                print(row_text(name, WEIGHT, x, y, seed, overrides, v))
            assert len(reached) == len(literal), name
    for name, (fn, defaults, sets) in POST.items():
        for overrides in [{}] + sets:
            q = dict(defaults)
            q.update(overrides)
            for w in POST_WEIGHTS[name]:
                for (x, y) in POINTS:
                    seed += 1
                    v = fn(x, y, w, q, Rng(seed))
                    print(row_text(name, w, x, y, seed, overrides, v))


if __name__ == "__main__":
    main()
