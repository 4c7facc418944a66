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
from variation_reference5 import _plot_polygon  # noqa: E402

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


# ---- nsudoku (NSudokuFunc, DrawFunc, Ngon) ----

class JavaRandom:
    """java.util.Random."""
    MASK = (1 << 48) - 1

    def __init__(self, seed):
        self.seed = (seed ^ 0x5DEECE66D) & self.MASK

    def next(self, bits):
        self.seed = (self.seed * 0x5DEECE66D + 0xB) & self.MASK
        return self.seed >> (48 - bits)

    def next_double(self):
        return ((self.next(26) << 27) + self.next(27)) * 2.0 ** -53

    def next_int(self, bound):
        r = self.next(31)
        m = bound - 1
        if (bound & m) == 0:
            return (bound * r) >> 31
        u = r
        while True:
            r = u % bound
            if u - r + m < 2 ** 31:        # no int overflow
                return r
            u = self.next(31)


SUDOKU_SHUFFLE_SEED = 0     # JWildfire's nextCell draws from an unseeded Random: Quillmere fixes this seed
SUDOKU_ORDER_SEED = 1000    # NSudokuFunc.randomize, fresh for each term


def sudoku_board():
    board = [[0] * 9 for _ in range(9)]
    r = JavaRandom(SUDOKU_SHUFFLE_SEED)

    def legal(x, y, current):
        for i in range(9):
            if current == board[x][i]:
                return False
        for i in range(9):
            if current == board[i][y]:
                return False
        cx = (6 if x > 5 else 3) if x > 2 else 0
        cy = (6 if y > 5 else 3) if y > 2 else 0
        for i in range(cx, min(10, cx + 3)):
            for j in range(cy, min(10, cy + 3)):
                if current == board[i][j]:
                    return False
        return True

    def next_cell(x, y):
        to_check = [1, 2, 3, 4, 5, 6, 7, 8, 9]
        for i in range(8, 0, -1):
            current = r.next_int(i)
            to_check[current], to_check[i] = to_check[i], to_check[current]
        for v in to_check:
            if legal(x, y, v):
                board[x][y] = v
                if x == 8:
                    if y == 8:
                        return True
                    nx, ny = 0, y + 1
                else:
                    nx, ny = x + 1, y
                if next_cell(nx, ny):
                    return True
        board[x][y] = 0
        return False

    next_cell(0, 0)
    return board


SUDOKU_BOARD = sudoku_board()


def sudoku_polygons(q):
    def limit(v, lo, hi):
        return lo if v < lo else (hi if v > hi else v)
    level = int(limit(q["nsudoku_Level"], 1, 9))
    thickness = 1.0 - limit(q["nsudoku_thickness"], 0.0, 1.0)
    size = limit(q["nsudoku_size"], 0.3, 1.0)
    randomize = JavaRandom(SUDOKU_ORDER_SEED)
    sudoku = [row[:] for row in SUDOKU_BOARD]
    remaining_squares, remaining_holes = 81.0, 0.0          # makeHoles(0)
    for i in range(9):
        for j in range(9):
            hole_chance = remaining_holes / remaining_squares
            if randomize.next_double() <= hole_chance:
                sudoku[i][j] = 0
                remaining_holes -= 1
            remaining_squares -= 1
    perm = [[1, 2, 3], [1, 3, 2], [2, 1, 3], [2, 3, 1], [3, 1, 2], [3, 2, 1]]
    M = []
    for n in range(6):
        for m in range(6):
            for l in range(6):
                for j in range(6):
                    M.append(perm[n] + perm[m] + perm[l] + perm[j])
    for row in M:
        for j in range(9):
            if j > 5:
                row[j] = row[j] + 3 * row[11] - 3
            elif j > 2:
                row[j] = row[j] + 3 * row[10] - 3
            else:
                row[j] = row[j] + 3 * row[9] - 3
    total = [row[:9] for row in M]
    polys = []
    for n in range(level, 0, -1):
        if n == level:
            tran = [1, 2, 3, 4, 5, 6, 7, 8, 9]
            vec_src = sudoku
        else:
            tran = total[int(randomize.next_double() * len(total))]
            vec_src = [[sudoku[tran[i] - 1][j] for j in range(9)] for i in range(9)]
        compare = [sum(1 for j in range(9) if row[j] == tran[j]) for row in total]
        vector = [0] * 81
        for i in range(9):
            for j in range(9):
                vector[9 * i + j] = vec_src[j][i]
        for i in range(9):
            for j in range(9):
                x, y = i / 9.0 - 0.5, j / 9.0 - 0.5
                radius = size * (n / level) / 9.0
                area = 0.0 if (1.0 - 1.0 / n) == 0 else thickness
                polys.append((x, y, radius, vector[9 * i + j] / 9.0, area))
        total = [row for row, c in zip(total, compare) if c == 0]
    return polys


def nsudoku_full(p, w, q, g):
    polys = sudoku_polygons(q)
    sides = int(max(3, min(6, q["nsudoku_type"])))
    ang = q["nsudoku_angle"]
    cosa, sina = math.cos(ang * PI / 180.0), math.sin(ang * PI / 180.0)
    px, py, scale, colour, fill = polys[int(g.u() * len(polys))]
    ox, oy = _plot_polygon(g, sides, fill)
    return (w * (ox * scale * cosa + oy * scale * sina + px),
            w * (-ox * scale * sina + oy * scale * cosa + py), ("index", colour))


def nsudoku(p, w, q, g):
    x, y, _ = nsudoku_full(p, w, q, g)
    return x, y


# ---- polarplot2d_wf, yplot2d_wf (PolarPlot2DWFFunc, YPlot2DWFFunc) ----
# JWildfire compiles the formula as Java; here each formula the rows use is written in Python by hand,
# with Java's int arithmetic where the formula has it.

def sqr(v):
    return v * v


POLAR_FORMULAS = {
    "t*param_a": lambda t, a, b, c: t * a,
    "sqrt(2*param_b*(param_a-param_b*sqr(sin(t))))": lambda t, a, b, c: math.sqrt(2 * b * (a - b * sqr(math.sin(t)))),
    "param_a+tanh(param_b*sin(param_c*t))/param_b": lambda t, a, b, c: a + math.tanh(b * math.sin(c * t)) / b,
    "7/2*t+Math.abs(-3)/2": lambda t, a, b, c: 3 * t + 1,        # ints: 7/2 is 3, 3/2 is 1
    "sin(2*t)+(int)(t*3)%2": lambda t, a, b, c: math.sin(2 * t) + java_int(t * 3) % 2 if t * 3 >= 0
    else math.sin(2 * t) - (abs(java_int(t * 3)) % 2),
}

Y_FORMULAS = {
    "(sin(x)+2*sin(2*x)+1*sin(4*x))": lambda x, a, b, c: math.sin(x) + 2 * math.sin(2 * x) + 1 * math.sin(4 * x),
    "sin(2*x*x)": lambda x, a, b, c: math.sin(2 * x * x),
    "pow(fabs(x),param_a)-param_b*M_PI": lambda x, a, b, c: math.pow(abs(x), a) - b * PI,
}


def plot_range(lo, hi):
    if lo > hi:
        lo, hi = hi, lo
    return lo, hi - lo


def plot_colour(q, n, by_argument, by_value):
    if ftoi(q[n + "_direct_color"]) <= 0:
        return None
    mode = ftoi(q[n + "_color_mode"])
    c = 0.5 if mode == 0 else (by_value if mode == 2 else by_argument)
    c = 0.0 if c < 0.0 else (1.0 if c > 1.0 else c)
    return ("index", c)


def polarplot2d_full(p, w, q, g):
    n = "polarplot2d_wf"
    formula = POLAR_FORMULAS[q[n + "_formula"]]
    tmin, dt = plot_range(q[n + "_tmin"], q[n + "_tmax"])
    rmin, dr = plot_range(q[n + "_rmin"], q[n + "_rmax"])
    rand_u = g.u()
    g.u()                                              # randV, z's
    t = tmin + rand_u * dt
    r = formula(t, q[n + "_param_a"], q[n + "_param_b"], q[n + "_param_c"])
    colour = plot_colour(q, n, (t - tmin) / dt, (r - rmin) / dr)
    return w * r * math.cos(t), w * r * math.sin(t), colour


def yplot2d_full(p, w, q, g):
    n = "yplot2d_wf"
    formula = Y_FORMULAS[q[n + "_formula"]]
    xmin, dx = plot_range(q[n + "_xmin"], q[n + "_xmax"])
    ymin, dy = plot_range(q[n + "_ymin"], q[n + "_ymax"])
    rand_u = g.u()
    g.u()
    x = xmin + rand_u * dx
    y = formula(x, q[n + "_param_a"], q[n + "_param_b"], q[n + "_param_c"])
    colour = plot_colour(q, n, (x - xmin) / dx, (y - ymin) / dy)
    return w * x, w * y, colour


def polarplot2d(p, w, q, g):
    x, y, _ = polarplot2d_full(p, w, q, g)
    return x, y


def yplot2d(p, w, q, g):
    x, y, _ = yplot2d_full(p, w, q, g)
    return x, y


def plot_defaults(n, lo, hi, first, a, formula):
    d = {n + "_preset_id": -1, n + "_" + first + "min": lo, n + "_" + first + "max": hi,
         n + "_" + ("r" if first == "t" else "y") + "min": 0 if first == "t" else -4,
         n + "_" + ("r" if first == "t" else "y") + "max": 2 if first == "t" else 4,
         n + "_zmin": -2, n + "_zmax": 2, n + "_direct_color": 1, n + "_color_mode": 1, n + "_blend_colormap": 1,
         n + "_displ_amount": 0.1, n + "_blend_displ_map": 1, n + "_param_a": a, n + "_param_b": 0,
         n + "_param_c": 0, n + "_param_d": 0, n + "_param_e": 0, n + "_param_f": 0, n + "_formula": formula}
    return d


POLAR_DEFAULTS = plot_defaults("polarplot2d_wf", 0, 6 * PI, "t", 0.25, "t*param_a")
Y_DEFAULTS = plot_defaults("yplot2d_wf", -3, 2, "x", 0, "(sin(x)+2*sin(2*x)+1*sin(4*x))")

POLAR_EXTRA = [
    {"polarplot2d_wf_formula": "sqrt(2*param_b*(param_a-param_b*sqr(sin(t))))", "polarplot2d_wf_param_a": 1.3333333730697632,
     "polarplot2d_wf_param_b": 1.0, "polarplot2d_wf_tmin": -3.1415927410125732, "polarplot2d_wf_tmax": 3.1415927410125732},
    {"polarplot2d_wf_formula": "param_a+tanh(param_b*sin(param_c*t))/param_b", "polarplot2d_wf_param_a": 1,
     "polarplot2d_wf_param_b": 5, "polarplot2d_wf_param_c": 9, "polarplot2d_wf_rmin": -4, "polarplot2d_wf_rmax": 4,
     "polarplot2d_wf_color_mode": 2},
    {"polarplot2d_wf_formula": "7/2*t+Math.abs(-3)/2", "polarplot2d_wf_tmin": 2, "polarplot2d_wf_tmax": -1.5,
     "polarplot2d_wf_color_mode": 2, "polarplot2d_wf_rmax": 5},
    {"polarplot2d_wf_formula": "sin(2*t)+(int)(t*3)%2", "polarplot2d_wf_tmin": -2, "polarplot2d_wf_tmax": 2,
     "polarplot2d_wf_direct_color": 0},
    {"polarplot2d_wf_color_mode": 0},
]
Y_EXTRA = [
    {"yplot2d_wf_formula": "sin(2*x*x)", "yplot2d_wf_xmin": -4, "yplot2d_wf_xmax": 3.984, "yplot2d_wf_color_mode": 2},
    {"yplot2d_wf_formula": "pow(fabs(x),param_a)-param_b*M_PI", "yplot2d_wf_param_a": 1.5, "yplot2d_wf_param_b": 0.2,
     "yplot2d_wf_xmin": 3, "yplot2d_wf_xmax": -3, "yplot2d_wf_ymin": 2, "yplot2d_wf_ymax": -1,
     "yplot2d_wf_color_mode": 2},
    {"yplot2d_wf_direct_color": 0.4},
]

# ---- complex (ComplexFunc) ----

COMPLEX_NAMES = ("cospow cosx1 cosx2 cosy1 cosy2 coshpow coshx1 coshx2 coshy1 coshy2 cotpow cotx1 cotx2 coty1 coty2 "
                 "cothpow cothx1 cothx2 cothy1 cothy2 cscpow cscx1 cscx2 cscy1 cscy2 cschpow cschx1 cschx2 cschy1 "
                 "cschy2 exppow expx1 expy1 expy2 secpow secx1 secx2 secy1 secy2 sechpow sechx1 sechx2 sechy1 sechy2 "
                 "sinpow sinx1 sinx2 siny1 siny2 sinhpow sinhx1 sinhx2 sinhy1 sinhy2 tanpow tanx1 tanx2 tany1 tany2 "
                 "tanhpow tanhx1 tanhx2 tanhy1 tanhy2").split()
COMPLEX_DEFAULTS = {"complex_" + n: (1.0 if n == "cospow" else 0.0 if n.endswith("pow")
                                     else 2.0 if n.startswith(("cot", "tan")) else 1.0) for n in COMPLEX_NAMES}


def complex_fn(p, w, q, g):
    v = {n: q["complex_" + n] for n in COMPLEX_NAMES}
    ax, ay = p.x, p.y
    sin, cos, sinh, cosh, exp = math.sin, math.cos, math.sinh, math.cosh, math.exp
    x = y = 0.0
    if v["cospow"] != 0:
        cossin, coscos = sin(ax * v["cosx1"]), cos(ax * v["cosx2"])
        cossinh, coscosh = sinh(ay * v["cosy1"]), cosh(ay * v["cosy2"])
        x += v["cospow"] * coscos * coscosh
        y -= v["cospow"] * cossin * cossinh
    if v["coshpow"] != 0:
        coshsin, coshcos = sin(ay * v["coshy1"]), cos(ay * v["coshy2"])
        coshsinh, coshcosh = sinh(ax * v["coshx1"]), cosh(ax * v["coshx2"])
        x += v["coshpow"] * coshcosh * coshcos
        y += v["coshpow"] * coshsinh * coshsin
    if v["cotpow"] != 0:
        cotsin, cotcos = sin(v["cotx1"] * ax), cos(v["cotx2"] * ax)
        cotsinh, cotcosh = sinh(v["coty1"] * ay), cosh(v["coty2"] * ay)
        cotden = 1.0 / (cotcosh - cotcos)
        x += v["cotpow"] * cotden * cotsin
        y -= v["cotpow"] * cotden * cotsinh
    if v["cothpow"] != 0:
        cothsin, cothcos = sin(v["cothy1"] * ay), cos(v["cothy2"] * ay)
        cothsinh, cothcosh = sinh(v["cothx1"] * ax), cosh(v["cothx2"] * ax)
        cothd = cothcosh - cothcos
        if cothd == 0:
            return 0.0, 0.0
        cothden = 1.0 / cothd
        x += v["cothpow"] * cothden * cothsinh
        y += v["cothpow"] * cothden * cothsin
    if v["cscpow"] != 0:
        cscsin, csccos = sin(ax * v["cscx1"]), cos(ax * v["cscx2"])
        cscsinh, csccosh = sinh(ay * v["cscy1"]), cosh(ay * v["cscy2"])
        cscd = cosh(2.0 * ay) - cos(2.0 * ax)
        if cscd == 0:
            return 0.0, 0.0
        cscden = 2.0 / cscd
        x += v["cscpow"] * cscden * cscsin * csccosh
        y -= v["cscpow"] * cscden * csccos * cscsinh
    if v["cschpow"] != 0:
        cschsin, cschcos = sin(ay * v["cschy1"]), cos(ay * v["cschy2"])
        cschsinh, cschcosh = sinh(ax * v["cschx1"]), cosh(ax * v["cschx2"])
        cschd = cosh(2.0 * ax) - cos(2.0 * ay)
        if cschd == 0:
            return 0.0, 0.0
        cschden = 2.0 / cschd
        x += v["cschpow"] * cschden * cschsinh * cschcos
        y -= v["cschpow"] * cschden * cschcosh * cschsin
    if v["exppow"] != 0:
        expe = exp(ax * v["expx1"])
        expsin, expcos = sin(ay * v["expy1"]), cos(ay * v["expy2"])
        x += v["exppow"] * expe * expcos
        y += v["exppow"] * expe * expsin
    if v["secpow"] != 0:
        secsin, seccos = sin(ax * v["secx1"]), cos(ax * v["secx2"])
        secsinh, seccosh = sinh(ay * v["secy1"]), cosh(ay * v["secy2"])
        secd = cos(2.0 * ax) + cosh(2.0 * ay)
        if secd == 0:
            return 0.0, 0.0
        secden = 2.0 / secd
        x += v["secpow"] * secden * seccos * seccosh
        y += v["secpow"] * secden * secsin * secsinh
    if v["sechpow"] != 0:
        sechsinh, sechcosh = sin(ay * v["sechy1"]), cos(ay * v["sechy2"])
        sechsin, sechcos = sinh(ax * v["sechx1"]), cosh(ax * v["sechx2"])
        sechd = cos(2.0 * ay) + cosh(2.0 * ax)
        if sechd == 0:
            return 0.0, 0.0
        sechden = 2.0 / sechd
        x += v["sechpow"] * sechden * sechcos * sechcosh
        y -= v["sechpow"] * sechden * sechsin * sechsinh
    if v["tanpow"] != 0:
        tansin, tancos = sin(v["tanx1"] * ax), cos(v["tanx2"] * ax)
        tansinh, tancosh = sinh(v["tany1"] * ay), cosh(v["tany2"] * ay)
        tand = tancos + tancosh
        if tand == 0:
            return 0.0, 0.0
        tanden = 1.0 / tand
        x += v["tanpow"] * tanden * tansin
        y += v["tanpow"] * tanden * tansinh
    if v["tanhpow"] != 0:
        tanhsin, tanhcos = sin(ay * v["tanhy1"]), cos(ay * v["tanhy2"])
        tanhsinh, tanhcosh = sinh(ax * v["tanhx1"]), cosh(ax * v["tanhx2"])
        tanhd = tanhcos + tanhcosh
        if tanhd == 0:
            return 0.0, 0.0
        tanhden = 1.0 / tanhd
        x += v["tanhpow"] * tanhden * tanhsinh
        y += v["tanhpow"] * tanhden * tanhsin
    if v["sinpow"] != 0:
        sinsin, sincos = sin(ax * v["sinx1"]), cos(ax * v["sinx2"])
        sinsinh, sincosh = sinh(ay * v["siny1"]), cosh(ay * v["siny2"])
        x += v["sinpow"] * sinsin * sincosh
        y += v["sinpow"] * sincos * sinsinh
    if v["sinhpow"] != 0:
        sinhsin, sinhcos = sin(ay * v["sinhy1"]), cos(ay * v["sinhy2"])
        sinhsinh, sinhcosh = sinh(ax * v["sinhx1"]), cosh(ax * v["sinhx2"])
        x += v["sinhpow"] * sinhsinh * sinhcos
        y += v["sinhpow"] * sinhcosh * sinhsin
    return w * x, w * y


def complex_set(seed, pows):
    """Every function's multiples away from the defaults, the given pows switched on."""
    r = JavaRandom(seed)
    q = {}
    for n in COMPLEX_NAMES:
        if n.endswith("pow"):
            if n[:-3] in pows:
                q["complex_" + n] = round(r.next_double() * 0.8 - 0.3, 3)
            elif n == "cospow":
                q["complex_" + n] = 0.0
        else:
            q["complex_" + n] = round(r.next_double() * 3 - 1, 3)
    return q


INVERSION_DEFAULTS = {"inversion_scale": 1, "inversion_rotation": 0, "inversion_shape": 0, "inversion_imode": 0,
                      "inversion_hide_uninverted": 0, "inversion_a": 1, "inversion_b": 1, "inversion_c": 0,
                      "inversion_d": 0, "inversion_e": 0, "inversion_f": 0, "inversion_ring_mode": 0,
                      "inversion_ring_scale": 1, "inversion_pnorm_point": 2, "inversion_pnorm_shape": 2,
                      "inversion_pnorm_pmod": 1, "inversion_pnorm_smod": 1, "inversion_draw_shape": 0,
                      "inversion_shape_thickness": 0, "inversion_passthrough": 0, "inversion_guides_enabled": 1,
                      "inversion_color_measure": 0, "inversion_color_gradient": 1,
                      "inversion_color_low_threshold": 0, "inversion_color_high_threshold": 1}

NSUDOKU_DEFAULTS = {"nsudoku_Level": 5, "nsudoku_thickness": 0.5, "nsudoku_size": 0.5, "nsudoku_angle": 0,
                    "nsudoku_type": 4}

VARIATIONS = {
    "prepost_circlize": (prepost_circlize, {"prepost_circlize_n": 4, "prepost_circlize_rotation": 45,
                                            "prepost_circlize_reverse": 0}),
    "inversion": (inversion, INVERSION_DEFAULTS),
    "nsudoku": (nsudoku, NSUDOKU_DEFAULTS),
    "polarplot2d_wf": (polarplot2d, POLAR_DEFAULTS),
    "yplot2d_wf": (yplot2d, Y_DEFAULTS),
    "complex": (complex_fn, COMPLEX_DEFAULTS),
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
    "nsudoku": (nsudoku_full, NSUDOKU_DEFAULTS),
    "polarplot2d_wf": (polarplot2d_full, POLAR_DEFAULTS),
    "yplot2d_wf": (yplot2d_full, Y_DEFAULTS),
}

NSUDOKU_EXTRA = [{"nsudoku_Level": 9, "nsudoku_thickness": 0.2, "nsudoku_size": 0.9, "nsudoku_angle": 30,
                  "nsudoku_type": 6},
                 {"nsudoku_Level": 1, "nsudoku_type": 3.7, "nsudoku_size": 0.1},
                 {"nsudoku_Level": 3.5, "nsudoku_thickness": 1.5, "nsudoku_angle": -75, "nsudoku_type": 5}]
EXTRA["nsudoku"] = NSUDOKU_EXTRA
EXTRA["polarplot2d_wf"] = POLAR_EXTRA
EXTRA["yplot2d_wf"] = Y_EXTRA
# The sidwellr pack's cos, coth, sec, sin; then each function on its own; then all thirteen at once.
EXTRA["complex"] = [
    {"complex_cospow": 0.2, "complex_cosy1": 2.7, "complex_cothpow": 0.2, "complex_cothx1": -2.0, "complex_cothx2": 2.2,
     "complex_cothy1": 1.388, "complex_secpow": 0.2, "complex_secx1": 2.0, "complex_secy2": 0.14, "complex_sinpow": 0.2,
     "complex_siny1": 1.776}] + [
    complex_set(20 + i, [f]) for i, f in enumerate("cos cosh cot coth csc csch exp sec sech sin sinh tan tanh".split())] + [
    complex_set(99, "cos cosh cot coth csc csch exp sec sech sin sinh tan tanh".split())]

COLOUR_EXTRA = {
    "polarplot2d_wf": POLAR_EXTRA,
    "yplot2d_wf": Y_EXTRA,
    "nsudoku": NSUDOKU_EXTRA[:2],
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
                          lambda n: WEIGHT, param_text=param_text)
    else:
        write_rows("variation_reference_jwildfire_plots.py", 1400000, VARIATIONS, EXTRA, lambda n: WEIGHT,
                   param_text=param_text)


if __name__ == "__main__":
    main()
