#!/usr/bin/env python3
"""Reference values for the variations of variation_jwildfire_engines.cpp, transcribed into Python from
JWildfire's Java (src/org/jwildfire/create/tina/variation/<Name>Func.java, named at each function, and
the generators they seed), not from Quillmere's C++. Each builds its structure as the Java's init()
does, in Java's int arithmetic, and caches it by its parameters as JWildfire does; the point a call
draws is then a random element of it, its index drawn from the reference generator (one uniform number
times the structure's size), where JWildfire draws with Math.random() or walks the structure in order.

Run:  python3 tests/flame/variation_reference_jwildfire_engines.py > tests/flame/variation_reference_jwildfire_engines.inc
      python3 tests/flame/variation_reference_jwildfire_engines.py --colour > tests/flame/variation_colour_reference_jwildfire_engines.inc
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import fmt, write_colour_rows, write_rows  # noqa: E402

M32 = 0xFFFFFFFF


def i32(v):
    """A Python integer wrapped to a Java int."""
    v &= M32
    return v - (1 << 32) if v & 0x80000000 else v


def java_int(v):
    """Java's (int) cast of a double."""
    if v != v:
        return 0
    return int(max(min(v, 2147483647.0), -2147483648.0))


def ftoi(v):
    """Tools.FTOI: halves away from zero, then (int)."""
    if v > 0:
        return java_int(v + 0.5)
    if v < 0:
        return java_int(v - 0.5)
    return 0


class Marsaglia:
    """org.jwildfire.create.tina.random.MarsagliaRandomGenerator."""

    def __init__(self):
        self.u, self.v = 12244355, 34384

    def randomize(self, seed):
        # u = (int) (pSeed << 16); v = (int) (pSeed << 16) >> 16, pSeed a long
        self.u = i32(seed << 16)
        self.v = i32(seed << 16) >> 16

    def random(self):
        self.v = i32(36969 * (self.v & 65535) + (self.v >> 16))
        self.u = i32(18000 * (self.u & 65535) + (self.u >> 16))
        rnd = i32((self.v << 16) + self.u)
        res = rnd * (1.0 / 2147483647)
        return -res if res < 0 else res


CACHE = {}


def cached(key, build):
    if key not in CACHE:
        CACHE[key] = build()
    return CACHE[key]


def draw(points, w, g):
    """A random element of `points` times the weight, the origin for none."""
    if not points:
        return 0.0, 0.0
    x, y = points[min(int(g.u() * len(points)), len(points) - 1)]
    return w * x, w * y


# ---- dla_wf (DLAWFFunc: calculate() and getPoints())
# Our bounds, where JWildfire has none: 3 to 4096 cells a side, at most 10^6 walkers, 10^8 steps of the
# walk. The rows stay inside them.
def dla_calculate(buffer_size, max_iter, seed):
    rand = Marsaglia()
    centre = buffer_size // 2
    pi2 = 2.0 * math.pi
    size2 = buffer_size - 2
    q = [[0] * buffer_size for _ in range(buffer_size)]
    rand.randomize(seed)
    q[centre][centre] = 1
    r1 = 3.0
    r2 = 3.0 * r1
    i = 0
    while i < max_iter:
        phi = pi2 * rand.random()
        ri = r1 * math.cos(phi)
        rj = r1 * math.sin(phi)
        ci = centre + java_int(ri + 0.5)
        cj = centre + java_int(rj + 0.5)
        qt = 0
        while qt == 0:
            rr = rand.random()
            rr += rr
            rr += rr
            rd = java_int(rr)
            if rd == 0:
                ci += 1
            elif rd == 1:
                cj -= 1
            elif rd == 2:
                ci -= 1
            else:
                cj += 1
            if ci < 1 or ci > size2 or cj < 1 or cj > size2:
                qt = 1
                i -= 1
            else:
                s = q[ci - 1][cj] + q[ci + 1][cj] + q[ci][cj - 1] + q[ci][cj + 1]
                if s != 0:
                    q[ci][cj] = qt = 1
                    r3 = math.sqrt(float(ci - centre) ** 2 + float(cj - centre) ** 2)
                    if r3 > r1:
                        r1 = r3
                        r2 = 2.1 * r1
                else:
                    r3 = math.sqrt(float(ci - centre) ** 2 + float(cj - centre) ** 2)
                    if r3 > r2:
                        qt = 1
                        i -= 1
        i += 1
    return q


def dla_points(buffer_size, max_iter, seed, scale, jitter):
    if jitter < 0.01:  # setParameter
        jitter = 0.01
    jitter_radius = max(min(1.0, jitter), 0.0)
    rand = Marsaglia()
    rand.randomize(seed)
    q = dla_calculate(buffer_size, max_iter, seed)
    res = []
    half = buffer_size // 2
    for i in range(buffer_size):
        for j in range(buffer_size):
            a_rnd = rand.random() if jitter_radius > 1e-8 else 0.0
            if q[i][j] != 0:
                x = float(i - half) / float(buffer_size) * scale
                y = float(j - half) / float(buffer_size) * scale
                if jitter_radius > 1e-8:
                    alpha = a_rnd * 2 * math.pi
                    x += jitter_radius * math.cos(alpha)
                    y += jitter_radius * math.sin(alpha)
                res.append((x, y))
    return res


def dla_wf(p, w, q, g):
    args = (ftoi(q["dla_wf_buffer_size"]), ftoi(q["dla_wf_max_iter"]), ftoi(q["dla_wf_seed"]),
            q["dla_wf_scale"], q["dla_wf_jitter"])
    return draw(cached(("dla_wf",) + args, lambda: dla_points(*args)), w, g)


# ---- snowflake_wf (SnowflakeWFFunc: its Snowflake class, calculate() and getPoints())
STRETCH_FACTOR = 1.5 / 1.7321
EPSILON = 1e-8  # MathLib.EPSILON


def f32(v):
    """Java's (float) conversion."""
    return struct.unpack("f", struct.pack("f", v))[0]


class Snowflake:
    def __init__(self, w, bg_freeze_level, fg_freeze_speed, diffusion_speed, diffusion_asymmetry, rnd_bg_noise,
                 threshold, seed):
        self.w = w
        self.fg_freeze_speed, self.diffusion_speed = fg_freeze_speed, diffusion_speed
        self.diffusion_asymmetry, self.threshold = diffusion_asymmetry, threshold
        self.h = w + w - 1
        self.cell_count = w * self.h + (w - 1) * (self.h - 1)
        n = self.cell_count
        self.neighbours = [[c - w - (w - 1) for c in range(n)], [c - (w - 1) for c in range(n)],
                           [c + w for c in range(n)], [c + w + (w - 1) for c in range(n)],
                           [c + (w - 1) for c in range(n)], [c - w for c in range(n)]]
        rand = Marsaglia()
        rand.randomize(seed)
        self.snowflake = [bg_freeze_level + (rnd_bg_noise - 2.0 * rnd_bg_noise * rand.random()) for _ in range(n)]
        self.non_receptive = [0.0] * n
        self.tmp = [0.0] * n
        self.receptive = [0.0] * n
        self.snowflake[int(math.floor(n / 2.0))] = 1.0

    def iterate(self):
        data, n = self.snowflake, self.cell_count
        t_freeze = self.fg_freeze_speed / 1000.0
        t_diff = self.diffusion_speed / 1000.0 + 1
        self.tmp = list(data)
        self.receptive = [0.0] * n
        tmp, rec, nonrec, nbs = self.tmp, self.receptive, self.non_receptive, self.neighbours
        for i in range(n):
            if data[i] >= 1.0:
                nonrec[i] = 0.0
                rec[i] = data[i]
                for j in range(6):
                    nb = nbs[j][i]
                    if 0 <= nb < n:
                        tmp[nb] = 0.0
                        rec[nb] = data[nb] + t_freeze if data[nb] > 0 else data[nb]
        c_weight = 0.5 * self.diffusion_asymmetry / t_diff
        nb_weight = (1.0 * t_diff - c_weight) / 6.0
        for i in range(n):
            nonrec[i] = tmp[i] * c_weight
            for j in range(6):
                nb = nbs[j][i]
                if 0 <= nb < n:
                    nonrec[i] += tmp[nb] * nb_weight
        for i in range(n):
            data[i] = nonrec[i] + rec[i]

    def render(self):
        cw = int(math.floor(2 * self.w * STRETCH_FACTOR))
        ch = self.h
        canvas = [[0.0] * cw for _ in range(ch)]
        w, sf, n = self.w, self.snowflake, self.cell_count

        def render_val(value, x, y):
            if value > self.threshold + EPSILON and 0 <= y < len(canvas) and 0 <= x < len(canvas[y]):
                canvas[y][x] = f32(value - self.threshold)

        for i in range(self.h):
            for j in range(w):
                base = (w + w - 1) * i + j
                render_val(sf[base], ftoi((2 * j) * STRETCH_FACTOR), i)
                x = ftoi((2 * j + 1) * STRETCH_FACTOR)
                idx1, idx2 = base - w + 1, base + w
                if 0 <= idx1 < n and 0 <= idx2 < n:
                    render_val((sf[idx1] + sf[idx2]) * 0.5, x, i)
        return canvas


def snowflake_points(q):
    buffer_size, max_iter, seed = (ftoi(q["snowflake_wf_buffer_size"]), ftoi(q["snowflake_wf_max_iter"]),
                                   ftoi(q["snowflake_wf_seed"]))
    scale, jitter = q["snowflake_wf_scale"], q["snowflake_wf_jitter"]
    jitter_radius = max(min(1.0, jitter), 0.0)
    rand = Marsaglia()
    rand.randomize(seed)
    flake = Snowflake(buffer_size, q["snowflake_wf_bg_freeze_level"], q["snowflake_wf_fg_freeze_speed"],
                      q["snowflake_wf_diffusion_speed"], q["snowflake_wf_diffusion_asymmetry"],
                      q["snowflake_wf_rnd_bg_noise"], q["snowflake_wf_threshold"], seed)
    for _ in range(max_iter):
        flake.iterate()
    points = flake.render()
    res = []
    for i in range(len(points)):
        for j in range(len(points[i])):
            a_rnd = rand.random() if jitter_radius > EPSILON else 0.0
            if points[i][j] > EPSILON:
                x = (i - len(points) * 0.5) * scale / float(len(points))
                y = (j - len(points[i]) * 0.5) * scale / float(len(points[i])) * STRETCH_FACTOR
                if jitter_radius > EPSILON:
                    alpha = a_rnd * 2 * math.pi
                    x += jitter_radius * math.cos(alpha)
                    y += jitter_radius * math.sin(alpha)
                res.append((x, y, points[i][j]))
    return res


SNOWFLAKE_BUILD = ("buffer_size", "max_iter", "bg_freeze_level", "fg_freeze_speed", "diffusion_speed",
                   "diffusion_asymmetry", "rnd_bg_noise", "threshold", "seed", "scale", "jitter")


def snowflake_wf(p, w, q, g):
    key = ("snowflake_wf",) + tuple(q["snowflake_wf_" + k] for k in SNOWFLAKE_BUILD)
    points = cached(key, lambda: snowflake_points(q))
    psize = len(points) - 1
    point = points[ftoi(g.u() * psize)] if psize > 0 else (0.0, 0.0, 0.0)
    colour = None
    if ftoi(q["snowflake_wf_dc_color"]) > 0:
        colour = ("index", point[2] * q["snowflake_wf_dc_color_scale"] + q["snowflake_wf_dc_color_offset"])
    return w * point[0], w * point[1], colour


# ---- recurrenceplot (RecurrencePlotFunc: y1 and y2 of transform() and its F6 .. F29)
# JWildfire draws i and j and keeps the pair where sqrt((y1 - y2)^2) < tolerance; the reference lists
# every kept pair, row i by row, and in a row by (y(j), j), and draws one of them.
class Recurrence:
    def __init__(self, q):
        self.id = java_int(q["recurrenceplot_func_id"])
        self.a, self.b = q["recurrenceplot_a"], q["recurrenceplot_b"]
        self.k = java_int(q["recurrenceplot_k"])
        self.N = float(java_int(q["recurrenceplot_Density"]))  # N = (int) pValue, a double field

    def F6(self, i):
        return self.a / (1 + math.exp(-self.b * (i - self.N / 2.0) / self.N))

    def F22(self, i, b):
        a, x = self.a, (2.0 * i) / self.N - 1
        pw = math.pow
        return {0: lambda: a, 1: lambda: a * x,
                2: lambda: a * (3.0 * pw(x, 2) - 1.0) / 2.0,
                3: lambda: a * (5.0 * pw(x, 3) - 3.0 * x) / 2.0,
                4: lambda: a * (35.0 * pw(x, 4) - 30.0 * pw(x, 2) + 3) / 8.0,
                5: lambda: a * (63.0 * pw(x, 5) - 70.0 * pw(x, 3) + 15.0 * x) / 8.0,
                6: lambda: a * (231.0 * pw(x, 6) - 315.0 * pw(x, 4) + 105.0 * pw(x, 2) - 5) / 16.0,
                7: lambda: a * (429.0 * pw(x, 7) - 693.0 * pw(x, 5) + 315.0 * pw(x, 3) - 35.0 * x) / 16.0,
                8: lambda: a * (6435.0 * pw(x, 8) - 12012.0 * pw(x, 6) + 6930.0 * pw(x, 4) - 1260.0 * pw(x, 2) + 35) / 128.0,
                9: lambda: a * (12155.0 * pw(x, 9) - 25740.0 * pw(x, 7) + 18018.0 * pw(x, 5) - 4620.0 * pw(x, 3) + 315.0 * x) / 128.0,
                10: lambda: a * (46189.0 * pw(x, 10) - 109395.0 * pw(x, 8) + 90090.0 * pw(x, 6) - 30030.0 * pw(x, 4) + 3465.0 * pw(x, 2) - 63) / 256.0,
                }.get(b, lambda: 0.0)()

    def F23(self, i, k):
        s, j = 0.0, 1.0
        while j <= k:
            s = s + math.sin(i * (2 * j - 1) * self.b * 2 * math.pi / (self.N)) / (2 * j - 1)
            j += 1
        return s * (4 * self.a / math.pi)

    def F24(self, i, k):
        s, j = 0.0, 1.0
        while j <= k:
            s = s + math.sin(i * j * self.b * 2 * math.pi / (self.N)) / j
            j += 1
        return s * (-2 * self.a / math.pi)

    def F25(self, i, k):
        s, j = 0.0, 1.0
        while j <= k:
            s = s + math.cos(i * (2 * j) * self.b * 2 * math.pi / (self.N)) / ((2 * j - 1) * (2 * j + 1))
            j += 1
        return (4 * self.a / math.pi) * (0.5 - s)

    def F26(self, i, k):
        s, j = 0.0, 1.0
        while j <= k:
            s = s + math.pow(-1.0, j) * math.cos((i) * (2 * j) * self.b * 1 * math.pi / (self.N)) / (j * j)
            j += 1
        return (self.a * math.pi * math.pi / 3.0) + 4.0 * self.a * s

    def F27(self, i):
        a, b, N = self.a, self.b, self.N
        return a * math.sin(b * math.pi * (i - 0.5 * N) / N) / (b * math.pi * (i - 0.5 * N) / N)

    def F28(self, i):
        a, b, N, k = self.a, self.b, self.N, self.k
        return a * math.exp(-b * (((i - 0.5 * N) / N) * (i - 0.5 * N) / N)) * math.cos(2.0 * k * math.pi * i / N)

    def F29(self, i, b):
        a, x = self.a, (2.0 * i) / self.N - 1
        pw = math.pow
        return {0: lambda: a, 1: lambda: a * x, 2: lambda: a * (2.0 * pw(x, 2) - 1.0),
                3: lambda: a * (4.0 * pw(x, 3) - 3.0 * x),
                4: lambda: a * (8.0 * pw(x, 4) - 8.0 * pw(x, 2) + 1),
                5: lambda: a * (16.0 * pw(x, 5) - 20.0 * pw(x, 3) + 5.0 * x),
                6: lambda: a * (32.0 * pw(x, 6) - 48.0 * pw(x, 4) + 18.0 * pw(x, 2) - 1),
                7: lambda: a * (64.0 * pw(x, 7) - 112.0 * pw(x, 5) + 56.0 * pw(x, 3) - 7.0 * x),
                8: lambda: a * (128.0 * pw(x, 8) - 256.0 * pw(x, 6) + 160.0 * pw(x, 4) - 32.0 * pw(x, 2) + 1),
                9: lambda: a * (256.0 * pw(x, 9) - 576.0 * pw(x, 7) + 432.0 * pw(x, 5) - 120.0 * pw(x, 3) + 9.0 * x),
                10: lambda: a * (512.0 * pw(x, 10) - 1280.0 * pw(x, 8) + 1120.0 * pw(x, 6) - 400.0 * pw(x, 4) + 50.0 * pw(x, 2) - 1),
                11: lambda: a * (1024.0 * pw(x, 11) - 2816.0 * pw(x, 9) + 2816.0 * pw(x, 7) - 1232.0 * pw(x, 5) + 220.0 * pw(x, 3) - 11.0 * x),
                12: lambda: a * (2048.0 * pw(x, 12) - 6144.0 * pw(x, 10) + 6912.0 * pw(x, 8) - 3584.0 * pw(x, 6) + 840.0 * pw(x, 4) - 72.0 * pw(x, 2) + 1),
                }.get(b, lambda: 0.0)()

    def y(self, i):
        sin, cos, tan, tanh, exp, M_PI, N, a, b, k = (math.sin, math.cos, math.tan, math.tanh, math.exp, math.pi,
                                                     self.N, self.a, self.b, self.k)
        n = self.id
        if n == 0: return 50 * sin(i * 4 * M_PI / (1 * N)) + 25 * sin(i * 40 * M_PI / (1 * N))
        if n == 1: return 10 * sin(i * 5 * M_PI / (1 * N)) * 5 * sin(i * 15 * M_PI / (1 * N))
        if n == 2: return 50 * cos(i * 24 * M_PI / (1 * N) + 5 * sin(i * 6 * M_PI / (1 * N)))
        if n == 3: return 50 * sin(i * 20 * M_PI / (1 * N)) + 50 * sin(i * 22 * M_PI / (1 * N) + M_PI)
        if n == 4: return 50 * sin(i * 20 * M_PI / (1 * N)) + 10 * sin(i * 22 * M_PI / (1 * N))
        if n == 5: return 50 * sin(i * a * M_PI / (1 * N) + 1 * sin(i * a * M_PI / (1 * N)))
        if n == 6: return self.F6(i)
        if n == 7:
            return (400 / M_PI) * (sin(i * M_PI / (0.5 * N)) + sin(i * 3 * M_PI / (0.5 * N)) / 3.0 + sin(i * 5 * M_PI / (0.5 * N)) / 5.0 + sin(i * 7 * M_PI / (0.5 * N)) / 7.0)
        if n == 8:
            return (400 / M_PI * M_PI) * (sin(i * M_PI / (0.5 * N)) - sin(i * 3 * M_PI / (0.5 * N)) / 9.0 + sin(i * 5 * M_PI / (0.5 * N)) / 25.0 - sin(i * 7 * M_PI / (0.5 * N)) / 49.0)
        if n == 9: return tanh(a * i * M_PI / N)
        if n == 10: return tan(a * i * M_PI / N)
        if n == 11:
            return (-200 / M_PI) * (sin(i * M_PI / (0.5 * N)) + sin(i * 2 * M_PI / (0.5 * N)) / 2.0 + sin(i * 3 * M_PI / (0.5 * N)) / 3.0 + sin(i * 4 * M_PI / (0.5 * N)) / 4.0 + sin(i * 5 * M_PI / (0.5 * N)) / 5.0 + sin(i * 6 * M_PI / (0.5 * N)) / 6.0 + sin(i * 7 * M_PI / (0.5 * N)) / 7.0 + sin(i * 8 * M_PI / (0.5 * N)) / 8.0)
        if n == 12: return 50 * sin(i * 40 * M_PI / (1 * N)) + 50 * sin(i * 44 * M_PI / (1.0 * N))
        if n == 13: return 50 * sin(i * 40 * M_PI / (1 * N)) + 50 * sin(i * 44 * M_PI / (1.0 * N) + M_PI)
        if n == 14: return 100 * sin(i * 16 * M_PI / (1 * N)) - 500 + i * 0.25
        if n == 15: return 100 * sin(i * 16 * M_PI / (1 * N))
        if n == 16: return 1.0 / cos(i * a * M_PI / N)
        if n == 17: return 50 * cos(i * 2 * M_PI * 25 / (1 * N) + 25 * sin(i * 2 * M_PI * 0.50 / (1 * N)))
        if n == 18: return a * exp(-b * (2.0 * a * i / N - a) * (2.0 * a * i / N - a))
        if n == 19: return 500 * sin(i * 10 * M_PI / (N)) * exp(-5.0 * i / N)
        if n == 20: return 500 * sin(i * 20 * M_PI / (N)) * exp(-3.0 * i / N)
        if n == 21: return 50 * tan(i * 2 * M_PI / (1 * N))
        if n == 22: return self.F22(i, java_int(b))
        if n == 23: return self.F23(i, k)
        if n == 24: return self.F24(i, k)
        if n == 25: return self.F25(i, k)
        if n == 26: return self.F26(i, k)
        if n == 27: return self.F27(i)
        if n == 28: return self.F28(i)
        if n == 29: return self.F29(i, k)
        return 0.0


def recurrence_pairs(q):
    r = Recurrence(q)
    maxdist = q["recurrenceplot_tolerance"]
    n = int(r.N)
    idx = list(range(0, n)) if n >= 0 else [-k for k in range(0, -n)]
    ys = []
    for i in idx:
        try:
            ys.append(r.y(i))
        except (ZeroDivisionError, OverflowError, ValueError):
            ys.append(float("nan"))  # Java's value there: 0/0, an overflow
    pairs = []
    for a_ in range(len(idx)):
        row = []
        for b_ in range(len(idx)):
            d = ys[a_] - ys[b_]
            try:
                dist = math.sqrt(d * d)
            except ValueError:
                continue
            if dist < maxdist:
                row.append((ys[b_], b_))
        row.sort()
        pairs.extend((idx[a_], idx[b_]) for _, b_ in row)
    return pairs


def recurrenceplot(p, w, q, g):
    key = ("recurrenceplot",) + tuple(q[k] for k in ("recurrenceplot_func_id", "recurrenceplot_a", "recurrenceplot_b",
                                                      "recurrenceplot_k", "recurrenceplot_Density",
                                                      "recurrenceplot_tolerance"))
    pairs = cached(key, lambda: recurrence_pairs(q))
    if not pairs:
        return 0.0, 0.0, None
    N = float(java_int(q["recurrenceplot_Density"]))
    i, j = pairs[min(int(g.u() * len(pairs)), len(pairs) - 1)]
    x = w * (i / N - 0.5)
    y = w * (j / N - 0.5)
    dc = java_int(q["recurrenceplot_dc"])
    colour = None
    if dc != 0:
        scale, angle, offset = q["recurrenceplot_scale"], q["recurrenceplot_angle"], q["recurrenceplot_offset"]
        ldcs = 1.0 / (10E-6 if scale == 0.0 else scale)
        s, c = math.sin(angle), math.cos(angle)
        if dc == 1:
            colour = ("index", math.fmod(abs(0.5 * ldcs * x * y + offset), 1.0))
        if dc == 2:
            colour = ("index", math.fmod(abs(0.5 * (ldcs * ((c * x + s * y + offset)) + 1.0)), 1.0))
    return x, y, colour


VARIATIONS = {
    "dla_wf": (dla_wf, {"dla_wf_buffer_size": 800, "dla_wf_max_iter": 6000, "dla_wf_seed": 666,
                        "dla_wf_scale": 10.0, "dla_wf_jitter": 0.01}),
}

EXTRA = {
    "dla_wf": [{"dla_wf_buffer_size": 200, "dla_wf_max_iter": 700, "dla_wf_seed": 42, "dla_wf_scale": 30,
                "dla_wf_jitter": 0.35},
               {"dla_wf_buffer_size": 121.6, "dla_wf_max_iter": 400.4, "dla_wf_seed": -77777, "dla_wf_scale": 4,
                "dla_wf_jitter": -3},
               {"dla_wf_buffer_size": 301, "dla_wf_max_iter": 1500, "dla_wf_seed": 123456789, "dla_wf_jitter": 5}],
}

# The variations that set the point's colour coordinate: their points in the table above, their points
# and colours in the colour table.
COLOUR_VARIATIONS = {
    "snowflake_wf": (snowflake_wf, {"snowflake_wf_buffer_size": 128, "snowflake_wf_max_iter": 500,
                                    "snowflake_wf_bg_freeze_level": 0.5, "snowflake_wf_fg_freeze_speed": 0.0005,
                                    "snowflake_wf_diffusion_speed": 0.01, "snowflake_wf_diffusion_asymmetry": 1.0,
                                    "snowflake_wf_rnd_bg_noise": 0.25, "snowflake_wf_threshold": 0.65,
                                    "snowflake_wf_seed": 12345, "snowflake_wf_scale": 1.0, "snowflake_wf_jitter": 0.001,
                                    "snowflake_wf_dc_color": 1, "snowflake_wf_dc_color_scale": 2.0,
                                    "snowflake_wf_dc_color_offset": 0.1}),
}

COLOUR_VARIATIONS["recurrenceplot"] = (recurrenceplot, {
    "recurrenceplot_func_id": 0, "recurrenceplot_a": 0.5, "recurrenceplot_b": 10.0, "recurrenceplot_k": 5,
    "recurrenceplot_Density": 700, "recurrenceplot_dc": 0, "recurrenceplot_scale": 1.0, "recurrenceplot_angle": 0.0,
    "recurrenceplot_offset": 0.0, "recurrenceplot_tolerance": 5.0})

COLOUR_EXTRA = {
    "snowflake_wf": [{"snowflake_wf_buffer_size": 40, "snowflake_wf_max_iter": 120},
                     {"snowflake_wf_buffer_size": 31.4, "snowflake_wf_max_iter": 200, "snowflake_wf_bg_freeze_level": 0.4,
                      "snowflake_wf_fg_freeze_speed": 0.08, "snowflake_wf_diffusion_speed": 0.2,
                      "snowflake_wf_diffusion_asymmetry": 0.3, "snowflake_wf_rnd_bg_noise": 0.4,
                      "snowflake_wf_threshold": 0.5, "snowflake_wf_seed": -4242, "snowflake_wf_scale": 1.4,
                      "snowflake_wf_jitter": 0.02, "snowflake_wf_dc_color_scale": 3, "snowflake_wf_dc_color_offset": -0.2},
                     {"snowflake_wf_buffer_size": 25, "snowflake_wf_max_iter": 150, "snowflake_wf_jitter": 0,
                      "snowflake_wf_dc_color": 0, "snowflake_wf_seed": 987654321}],
    # The corpus's settings (patterns/recurrenceplot-2.flame: Chebyshev T10 at 475, tolerance 250), then
    # each family of sequences, a negative density, a tolerance nothing meets, and an unknown id.
    "recurrenceplot": [{"recurrenceplot_func_id": 29, "recurrenceplot_a": 475, "recurrenceplot_b": 0, "recurrenceplot_k": 10,
                        "recurrenceplot_Density": 500, "recurrenceplot_dc": 1, "recurrenceplot_scale": 0.124,
                        "recurrenceplot_angle": 1, "recurrenceplot_offset": 0.272, "recurrenceplot_tolerance": 250},
                       {"recurrenceplot_func_id": 2, "recurrenceplot_Density": 301.7, "recurrenceplot_dc": 2,
                        "recurrenceplot_angle": 0.7, "recurrenceplot_offset": 0.2, "recurrenceplot_scale": 0.3},
                       {"recurrenceplot_func_id": 6, "recurrenceplot_a": 500, "recurrenceplot_b": 100, "recurrenceplot_tolerance": 3},
                       {"recurrenceplot_func_id": 11, "recurrenceplot_Density": 250, "recurrenceplot_tolerance": 20},
                       {"recurrenceplot_func_id": 16, "recurrenceplot_a": 4, "recurrenceplot_tolerance": 1, "recurrenceplot_dc": 1},
                       {"recurrenceplot_func_id": 18, "recurrenceplot_a": 2, "recurrenceplot_b": 1, "recurrenceplot_tolerance": 0.5},
                       {"recurrenceplot_func_id": 22, "recurrenceplot_a": 490, "recurrenceplot_b": 7.6, "recurrenceplot_Density": 400},
                       {"recurrenceplot_func_id": 23, "recurrenceplot_a": 500, "recurrenceplot_b": 2, "recurrenceplot_k": 5,
                        "recurrenceplot_Density": 300},
                       {"recurrenceplot_func_id": 24, "recurrenceplot_a": 500, "recurrenceplot_b": 1, "recurrenceplot_Density": 300},
                       {"recurrenceplot_func_id": 25, "recurrenceplot_a": 500, "recurrenceplot_b": 1, "recurrenceplot_Density": 300},
                       {"recurrenceplot_func_id": 26, "recurrenceplot_a": 90, "recurrenceplot_b": 1, "recurrenceplot_Density": 300},
                       {"recurrenceplot_func_id": 27, "recurrenceplot_a": 1, "recurrenceplot_b": 10, "recurrenceplot_tolerance": 0.1,
                        "recurrenceplot_Density": 400},
                       {"recurrenceplot_func_id": 28, "recurrenceplot_a": 0.6, "recurrenceplot_b": 10, "recurrenceplot_k": 6,
                        "recurrenceplot_tolerance": 0.1, "recurrenceplot_Density": 400},
                       {"recurrenceplot_func_id": 9, "recurrenceplot_a": 1, "recurrenceplot_tolerance": 0.01,
                        "recurrenceplot_Density": -300},
                       {"recurrenceplot_func_id": 14, "recurrenceplot_tolerance": 0, "recurrenceplot_Density": 200},
                       {"recurrenceplot_func_id": 45, "recurrenceplot_Density": 120}],
}

WEIGHT = 0.7


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--colour":
        write_colour_rows("variation_reference_jwildfire_engines.py", 8150000, COLOUR_VARIATIONS, COLOUR_EXTRA,
                          lambda n: WEIGHT)
        return
    points = dict(VARIATIONS)
    points.update({name: (lambda p, w, q, g, fn=fn: fn(p, w, q, g)[:2], defaults)
                   for name, (fn, defaults) in COLOUR_VARIATIONS.items()})
    extra = dict(EXTRA)
    extra.update(COLOUR_EXTRA)
    write_rows("variation_reference_jwildfire_engines.py", 8100000, points, extra, lambda n: WEIGHT)


if __name__ == "__main__":
    main()
