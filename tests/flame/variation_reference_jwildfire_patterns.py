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


def java_divide(a, b):
    """Java's double division: by zero an infinity or NaN."""
    if b == 0:
        return math.nan if a == 0 or a != a else math.copysign(math.inf, a) * math.copysign(1, b)
    return a / b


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


# ---- LsystemFunc ----

# The presets the rows use, from JWildfire's lsystems.txt (their comments left out): Alfonseca (##08, the
# corpus's sidwellr lsystem-1), PT7 (##16: \nn, /nn and @.nn) and Seaweed08 (##18: <n and >n), and the
# last one (##25), which any other number gives.
PRESETS = {
    8: "Alfonseca {\nAngle 16\nAxiom A\nA=f-[A+A]+f[+fA]-A\nf=ff\n}",
    16: "PT7\nAngle 3\nAxiom D\\90D[A]\\90D[B]\\90D\nA=/67.38@.3846D[A]\\90D[B]\\90D\\90D\n"
        "B=/157.38@.9231D\\90D[A]\\90D[B]\\90D\n}",
    18: "Seaweed08 {\nAngle 15\nAxiom xy\nx=<1+F>1+<1F>1[+y][-y]<1F>1-<1F>1[+y][-y]\n"
        "y=<1-F>1-<1F>1[+x][-x]<1F>1+<1F>1[+x][-x]\nf=<10F[+x][-x][+y][-y]F>10\n}",
    25: "Leaves4 {\nAngle 30\nAxiom x\nx=F[++++s][----t]@.9326F[+++s][---t]\nx=@.8557F[++s][--t]@.7788F[+s][-t\n"
        "s=+<5F[++s][---s]-<5F[++s][---s]-<5@.9326F[++s][---s]\n"
        "s=-@.8557F>5[++s][---s]-@.7788F>5[+s][--s]-@.7019F>5[s][-s]\n"
        "t=-<5F[+++t][--t]+<5F[+++t][--t]+<5@.9326F[+++t][--t]\n"
        "t=+@.8557F>5[+++t][--t]+@.7788F>5[++t][-t]+@.7019F>5[+t][t]\nf=<10F<10F>10F>10\n}",
}
MAX_LENGTH = 25000  # Prefs.tinaLSystemMaxLength


class JavaError(Exception):
    """Where the Java throws."""


def parse_double(t):
    """Double.parseDouble for plain decimals."""
    import re
    if not re.fullmatch(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?[fFdD]?", t):
        raise JavaError(t)
    return float(t.rstrip("fFdD"))


def process_file(text, n_iter):
    """LSystem.processFile: returns (expanded string, angle)."""
    angle = 90.0
    axiom = None
    productions = []  # (predecessor, successor) in order
    for line in text.split("\n"):
        pc = line.find(";")
        if pc == 0:
            continue
        if pc > -1:
            line = line[:pc - 1]
        line = line.upper()
        if "{" in line or "}" in line:
            continue
        if "=" in line or "AXIOM" in line:
            tokens = line.split()
            it = iter(tokens)
            for token in it:
                if token.upper() == "AXIOM":
                    try:
                        axiom = list(next(it))
                    except StopIteration:
                        raise JavaError("axiom")
                else:
                    idx = line.find("=")
                    if idx < 0:
                        raise JavaError("substring")
                    lhs = "".join(line[:idx].split())
                    rhs = "".join(line[idx + 1:].split())
                    if not lhs:
                        raise JavaError("charAt")
                    productions.append((lhs[0], list(rhs)))
        else:
            it = iter(line.split())
            for token in it:
                if token.upper() == "ANGLE":
                    try:
                        token = next(it)
                        if token == "=":
                            token = next(it)
                    except StopIteration:
                        raise JavaError("angle")
                    value = parse_double(token)
                    angle = 360.0 / value if value != 0 else math.copysign(math.inf, value)
    # Productions.iterate
    s_iteration = ""
    for _ in range(n_iter):
        if axiom is None:
            raise JavaError("no axiom")
        pred = list(axiom)
        for i in range(len(axiom) - 1, -1, -1):
            for lhs, rhs in productions:
                if pred[i] == lhs:
                    axiom[i:i + 1] = rhs
                    break
            if len(axiom) > MAX_LENGTH:
                break
        if len(axiom) > MAX_LENGTH:
            break
        s_iteration = "".join(axiom)
    return s_iteration, angle


def number_at(s, at):
    """The regular expression [0-9]*\\.?[0-9]* at `at`, then Double.parseDouble: (value, length)."""
    import re
    m = re.match(r"[0-9]*\.?[0-9]*", s[at:])
    return parse_double(m.group()), m.end()


def render(s, render_angle, render_step):
    """Render.render: the segments (x1, y1, x2, y2, colour) the turtle draws, in order."""
    segs = []
    turtle = {"x": 0.0, "y": 0.0, "a": 0.0, "step": render_step, "c": 0.0}
    stack = []
    sign = 1.0

    def go(down):
        ox, oy = turtle["x"], turtle["y"]
        turtle["step"] = render_step
        turtle["x"] += render_step * math.cos(math.radians(turtle["a"]))
        turtle["y"] += render_step * math.sin(math.radians(turtle["a"]))
        if down:
            segs.append((ox, oy, turtle["x"], turtle["y"], turtle["c"]))

    i = 0
    try:
        if not s:
            raise JavaError("charAt(0)")
        while True:
            ch = s[i]
            if ch in "DF":
                go(True); i += 1
            elif ch in "MG":
                go(False); i += 1
            elif ch == "+":
                turtle["a"] += render_angle * sign; i += 1
            elif ch == "-":
                turtle["a"] -= render_angle * sign; i += 1
            elif ch == "|":
                turtle["a"] += 180; i += 1
            elif ch == "!":
                sign = -sign; i += 1
            elif ch == "[":
                stack.append(dict(turtle)); i += 1
            elif ch == "]":
                if not stack:
                    raise JavaError("EmptyStack")
                turtle = stack.pop()
                render_step = turtle["step"]
                i += 1
            elif ch in "/\\":
                v, n = number_at(s, i + 1)
                turtle["a"] += v * sign if ch == "\\" else -v * sign
                i = i + n + 1
            elif ch == "@":
                k = i + 1
                comb = ""
                if k >= len(s):
                    raise JavaError("charAt")
                if s[k] in "QI":
                    comb += s[k]; k += 1; i += 1
                if k >= len(s):
                    raise JavaError("charAt")
                if s[k] in "IQ":
                    comb += s[k]; k += 1; i += 1
                v, n = number_at(s, k)
                factor = {"": v, "Q": math.sqrt(v) if v >= 0 else math.nan, "I": 1.0 / v if v else math.inf,
                          "IQ": 1.0 / math.sqrt(v) if v > 0 else math.inf,
                          "QI": math.sqrt(v) * 1.0 / v if v > 0 else math.nan}.get(comb)
                if factor is not None:
                    render_step = render_step * factor
                    turtle["step"] = render_step
                i = i + n + 1
            elif ch in "<>C":
                v, n = number_at(s, i + 1)
                v /= 256.0
                turtle["c"] = turtle["c"] + v if ch == "<" else turtle["c"] - v if ch == ">" else v
                i = i + n + 1
            else:
                i += 1
            if i >= len(s):
                break
    except JavaError:
        pass
    return segs


def lsystem_build(q):
    preset = java_int(q["lsystem_js_presetId"])
    text = q["lsystem_js_grammar"]
    if preset != -1:
        text = PRESETS.get(preset, PRESETS[25])
    try:
        expanded, file_angle = process_file(text, java_int(q["lsystem_js_iters"]))
    except JavaError:
        expanded, file_angle = "f+f+f+f", 90.0
    angle = q["lsystem_js_angle"]
    return render(expanded, file_angle if angle == 0.0 else angle, q["lsystem_js_step"])


def lsystem_point(p, w, q, g):
    segs = built(("lsystem",) + tuple(sorted(q.items())), lambda: lsystem_build(q))
    if not segs:
        raise ValueError("nothing drawn")
    x1, y1, x2, y2, c = segs[int(g.u() * len(segs))]
    show_lines, show_points = java_int(q["lsystem_js_show_lines_param"]), java_int(q["lsystem_js_show_points_param"])
    show_sum = show_lines + show_points
    line_threshold = show_lines / show_sum if show_sum else math.nan
    point_threshold = (show_lines + show_points) / show_sum if show_sum else math.nan
    line_thickness = q["lsystem_js_line_thickness"] / 100
    point_thickness = q["lsystem_js_point_thickness_param"] / 100
    rnd = g.u()
    ox, oy, oc = 0.0, 0.0, 0.0
    if rnd < line_threshold:  # plotLine
        ydiff, xdiff = y2 - y1, x2 - x1
        m = 10000 if xdiff == 0 else ydiff / xdiff
        d = g.u() * math.sqrt(xdiff * xdiff + ydiff * ydiff)
        xo = d / math.sqrt(1 + m * m)
        if x2 < x1:
            xo = -xo
        yo = abs(m * xo)
        if y2 < y1:
            yo = -yo
        if line_thickness != 0:
            xo += (g.u() - 0.5) * line_thickness
            yo += (g.u() - 0.5) * line_thickness
        ox, oy, oc = x1 + xo, y1 + yo, c
    elif rnd <= point_threshold:  # plotPoint
        xo = yo = 0.0
        if point_thickness != 0:
            ro = g.u() * point_thickness
            ra = g.u() * 2 * PI
            xo, yo = ro * math.cos(ra), ro * math.sin(ra)
        ox, oy, oc = x1 + xo, y1 + yo, c
    colour_mode = min(max(ftoi(q["lsystem_js_color_mode"]), 0), 1)
    return w * ox, w * oy, ("index", oc) if colour_mode != 0 else None


def ftoi(v):
    """Tools.FTOI: halves away from zero."""
    return int(v + 0.5) if v > 0 else -int(-v + 0.5) if v < 0 else 0


def lsystem_js(p, w, q, g):
    x, y, _ = lsystem_point(p, w, q, g)
    return x, y


LSYSTEM = {"lsystem_js_iters": 3, "lsystem_js_step": 0.1, "lsystem_js_angle": 0.0, "lsystem_js_presetId": -1,
           "lsystem_js_show_lines_param": 1, "lsystem_js_line_thickness": 0.5, "lsystem_js_show_points_param": 0,
           "lsystem_js_point_thickness_param": 3.0, "lsystem_js_color_mode": 0,
           "lsystem_js_grammar": "ADH155 {\nAngle 45\nAxiom f\nf=f++++++++++f--------------------f++++++++++f\n}\n"}


# ---- MandalaFunc and js.mandala.RotatorMap ----

def to_int32(v):
    """Java's int arithmetic and (int) of a long: the low 32 bits."""
    return ((v + 2 ** 31) % 2 ** 32) - 2 ** 31


def java_round(v):
    """Math.round(double): the long nearest, halves up, NaN 0, saturating."""
    if v != v:
        return 0
    if v >= 9.223372036854775807e18:
        return 2 ** 63 - 1
    if v <= -9.223372036854775808e18:
        return -2 ** 63
    f = math.floor(v)
    return f + 1 if v - f >= 0.5 else f


def f32(v):
    return to_float(v)


def hsb_to_rgb(hue, sat, bri):
    """Color.HSBtoRGB, float arithmetic."""
    if sat == 0:
        v = int(f32(f32(bri * 255.0) + 0.5))
        return v, v, v
    h = f32(f32(hue - f32(math.floor(hue))) * 6.0)
    f = f32(h - f32(math.floor(h)))
    p = f32(bri * f32(1.0 - sat))
    q = f32(bri * f32(1.0 - f32(sat * f)))
    t = f32(bri * f32(1.0 - f32(sat * f32(1.0 - f))))

    def ch(v):
        return int(f32(f32(v * 255.0) + 0.5))
    return [(ch(bri), ch(t), ch(p)), (ch(q), ch(bri), ch(p)), (ch(p), ch(bri), ch(t)),
            (ch(p), ch(q), ch(bri)), (ch(t), ch(p), ch(bri)), (ch(bri), ch(p), ch(q))][int(h)]


def rgb_to_hue(r, g, b):
    """The hue of Color.RGBtoHSB, float arithmetic."""
    cmax, cmin = max(r, g, b), min(r, g, b)
    sat = f32(f32(cmax - cmin) / f32(cmax)) if cmax != 0 else 0.0
    if sat == 0:
        return 0.0
    d = f32(cmax - cmin)
    redc, greenc, bluec = f32((cmax - r) / d), f32((cmax - g) / d), f32((cmax - b) / d)
    if r == cmax:
        hue = f32(bluec - greenc)
    elif g == cmax:
        hue = f32(f32(2.0 + redc) - bluec)
    else:
        hue = f32(f32(4.0 + greenc) - redc)
    hue = f32(hue / 6.0)
    if hue < 0:
        hue = f32(hue + 1.0)
    return hue


MAX_N_STEPS = 20000


def colour_for(n):
    """setColorFor_n_steps."""
    if n == MAX_N_STEPS + 1:
        return 0, 0, 0
    z = f32(math.log(n))
    h = f32(z - f32(math.floor(z)))
    return hsb_to_rgb(h, f32(0.85), 1.0)


class Rotator:
    """RotatorMap: the skew tables and drawMap."""

    def __init__(self, width, num, denom, minsky, wobble, wrap_range, extra):
        self.width = self.height = width
        self.num, self.denom, self.minsky = num, denom, minsky
        self.wobble, self.wrap_range, self.extra = wobble, wrap_range, extra
        self.show_base = -(width // 2)

    def set_up_skews(self):
        biggest = self.width
        self.size = biggest * 2 if self.wrap_range == 0.0 else java_int(biggest * self.wrap_range)
        self.size |= 1
        self.base = self.size // 2
        if self.base + (self.show_base + biggest) > self.size:
            self.base = -(self.show_base + biggest) + self.size
        self.tables = None
        self.adjust(0)

    def adjust(self, v):
        if self.wrap_range == 0.0:
            while self.base + v < 0 or self.base + v >= self.size:
                self.size *= 2
                self.base = self.size // 2
                self.tables = None
        if self.tables is None:
            self.smin = -self.base
            self.smax = self.smin + self.size - 1
            h1, vs, h2 = [0] * self.size, [0] * self.size, [0] * self.size
            low = java_divide(self.num, (1 + self.wobble) * self.denom)
            hi = java_divide(self.num, (1 - self.wobble) * self.denom)
            freq = 1 / 512.0
            i = -self.base
            while i + self.base < self.size:
                x = i * 2 * PI * freq
                angle = PI * 2 * (low - (math.cos(x) - 1) / 2 * (hi - low))
                k = i + self.base
                if self.minsky:
                    eps = math.sqrt(2 * (1 - math.cos(angle)))
                    h1[k] = to_int32(to_int32(-java_round(eps * i + .00000001)) + self.extra)
                    vs[k] = to_int32(java_round(eps * i + .00000001))
                    h2[k] = 0
                else:
                    s = math.sin(angle)
                    c = (math.cos(angle) - 1) / s
                    h1[k] = to_int32(java_round(c * i))
                    vs[k] = to_int32(java_round(s * i + .00000001))
                    h2[k] = to_int32(h1[k] + self.extra)
                i += 1
            self.tables = (h1, vs, h2)
        return to_int32(v - self.size * java_int(math.floor(to_int32(self.base + v) / self.size)))

    def rotate(self, px, py):
        for _ in range(self.denom):
            h1, vs, h2 = self.tables
            px = to_int32(px + h1[py + self.base])
            if px < self.smin or px > self.smax:
                px = self.adjust(px)
            h1, vs, h2 = self.tables
            py = to_int32(py + vs[px + self.base])
            if py < self.smin or py > self.smax:
                py = self.adjust(py)
            h1, vs, h2 = self.tables
            px = to_int32(px + h2[py + self.base])
            if px < self.smin or px > self.smax:
                px = self.adjust(px)
        return px, py

    def draw_map(self):
        self.set_up_skews()
        shapes = []  # (x, y, n_steps) on the screen
        w = self.width
        offs = -self.show_base
        lo, hi = self.show_base, self.show_base + w - 1
        counts = {}
        for x in range(lo, hi + 1):
            for y in range(lo, hi + 1):
                if counts.get((x, y), 0) != 0:
                    continue
                px, py = x, y
                n_steps = 1
                while n_steps <= MAX_N_STEPS:
                    px, py = self.rotate(px, py)
                    if px == x and py == y:
                        break
                    n_steps += 1
                px, py = x, y
                for _ in range(1, n_steps + 1):
                    if lo <= px <= hi and lo <= py <= hi:
                        if counts.get((px, py), 0) != 0:
                            break
                        shapes.append((px + offs, py + offs, n_steps))
                        counts[(px, py)] = n_steps
                    px, py = self.rotate(px, py)
                    if px == x and py == y:
                        break
        return shapes


WOBBLE_DAT = [0.0, 0.000003, 0.00001, 0.00003, 0.0001, 0.0003, 0.001, 0.003, 0.01]
WRAP_DAT = [0.0, 12.0, 8.0, 6.0, 4.0, 3.0, 2.0, 1.5, 1.0]
SKEW_DAT = [0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 15, 16, 23, 24, 25, 31, 32, 36, 47, 48, 63, 64]


def mandala_settings(q):
    """MandalaFunc.setParameter in its order of parameters, on a fresh object (denom 3 when num is set)."""
    width = java_int(limit(q["mandala_width"], 100, 1000))
    size = limit(q["mandala_size"], 0.0, 1.0)
    v = q["mandala_num"]
    if v < 1:
        v = 1
    if math.fmod(v * 2, 3) == 0:
        v += 1
    num = java_int(limit(v, 1, 15))
    v = q["mandala_denom"]
    if v < 3:
        v = 3
    if math.fmod(num * 2, v) == 0:
        v += 1
    denom = java_int(limit(v, 3, 16))
    minsky = java_int(limit(q["mandala_minsky"], 0, 1))
    wobble_pick = java_int(limit(q["mandala_wobble"], 0, len(WOBBLE_DAT))) % len(WOBBLE_DAT)
    wrap_pick = java_int(limit(q["mandala_wrap_range"], 0, len(WRAP_DAT))) % len(WRAP_DAT)
    skew_pick = java_int(limit(q["mandala_hskew"], 0, len(SKEW_DAT))) % len(SKEW_DAT)
    colorid = java_int(limit(q["mandala_color id"], 0, 1))
    wobble = 0.0 if wobble_pick == 0 else 10.0 ** (-6.0 + .5 * wobble_pick)
    return width, size, num, denom, minsky == 1, wobble, WRAP_DAT[wrap_pick], SKEW_DAT[skew_pick], colorid


def mandala_build(q):
    """drawMap's list, which holds every screen pixel once. A uniform draw from it does not depend on its
    order: the rows take it in raster order (column by column), as Quillmere keeps it."""
    width, size, num, denom, minsky, wobble, wrap, skew, colorid = mandala_settings(q)
    shapes = Rotator(width, num, denom, minsky, wobble, wrap, skew).draw_map()
    assert sorted((x, y) for x, y, _ in shapes) == [(x, y) for x in range(width) for y in range(width)]
    return sorted(shapes)


def mandala_point(p, w, q, g):
    width, size = mandala_settings(q)[:2]
    colorid = mandala_settings(q)[8]
    shapes = built(("mandala",) + tuple(sorted(q.items())), lambda: mandala_build(q))
    px, py, n = pick(g, shapes)
    ox, oy = plot_polygon(g, 4, 0.0)
    x = 0.01 * w * (ox * size * 1.0 + oy * size * 0.0 + px - width // 2)
    y = 0.01 * w * (-ox * size * 0.0 + oy * size * 1.0 + py - width // 2)
    rgb = colour_for(n)
    if colorid == 0:
        return x, y, ("direct", rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0)
    return x, y, ("index", rgb_to_hue(*rgb))


def mandala(p, w, q, g):
    x, y, _ = mandala_point(p, w, q, g)
    return x, y


MANDALA = {"mandala_width": 300, "mandala_size": 0.6, "mandala_num": 1, "mandala_denom": 3, "mandala_minsky": 0,
           "mandala_wobble": 0, "mandala_wrap_range": 0, "mandala_hskew": 0, "mandala_color id": 1}


GPATTERN = {"gpattern_seed": 10000, "gpattern_width": 4.0, "gpattern_height": 2.0, "gpattern_lineheight": 0.15,
            "gpattern_angle": 0.0, "gpattern_randPos": 0.0, "gpattern_randSize": 0.0, "gpattern_fill": 1,
            "gpattern_ouline": 0, "gpattern_fill color": 0.0, "gpattern_fill color speed": 1.0,
            "gpattern_outline color": 0.0, "gpattern_string": "3,4,5,6,5,4,3"}

VARIATIONS = {
    "gpattern": (gpattern, GPATTERN),
    "lsystem_js": (lsystem_js, LSYSTEM),
    "mandala": (mandala, MANDALA),
}

EXTRA = {
    "mandala": [
        # The corpus's sidwellr mandala-1 at the least width: two turns in seven.
        {"mandala_width": 50, "mandala_num": 2, "mandala_denom": 7, "mandala_color id": 0},
        # Minsky's ellipses with an extra skew; a wobbling angle; a wrapped range.
        {"mandala_width": 120, "mandala_num": 3, "mandala_denom": 8, "mandala_minsky": 1, "mandala_hskew": 4.5},
        {"mandala_width": 100, "mandala_num": 5, "mandala_denom": 11, "mandala_wobble": 6, "mandala_size": 0.3},
        {"mandala_width": 101, "mandala_num": 1, "mandala_denom": 5, "mandala_wrap_range": 7, "mandala_hskew": 2},
        # num's double a multiple of 3 and denom dividing 2 num: both moved on by one; past the ranges.
        {"mandala_width": 100, "mandala_num": 3, "mandala_denom": 6, "mandala_wobble": 9, "mandala_wrap_range": 9},
        {"mandala_width": 100, "mandala_num": 40, "mandala_denom": 2, "mandala_minsky": 5, "mandala_size": 2.0},
        # denom NaN: (int) NaN is 0, no turns to a rotation, every pixel a cycle of one.
        {"mandala_width": 100, "mandala_num": 2, "mandala_denom": math.nan},
    ],
    "lsystem_js": [
        # The corpus's sidwellr lsystem-1: preset 8 at five iterations.
        {"lsystem_js_presetId": 8, "lsystem_js_iters": 5, "lsystem_js_step": 0.18},
        # PT7: turns by \\nn and /nn, steps scaled by @.nn; points shown too.
        {"lsystem_js_presetId": 16, "lsystem_js_iters": 4, "lsystem_js_show_points_param": 1,
         "lsystem_js_point_thickness_param": 1.0},
        # Seaweed08 past the length limit: the last whole iteration is kept; an angle of its own.
        {"lsystem_js_presetId": 18, "lsystem_js_iters": 9, "lsystem_js_angle": 20.0, "lsystem_js_line_thickness": 0},
        # Any preset number other than -1 that is not a preset gives the last one.
        {"lsystem_js_presetId": 77, "lsystem_js_iters": 3},
        # Only points, without thickness; the default grammar at one iteration.
        {"lsystem_js_iters": 1, "lsystem_js_show_lines_param": 0, "lsystem_js_show_points_param": 2,
         "lsystem_js_point_thickness_param": 0},
        # A grammar of its own: lower case, a rule spelt with blanks, a comment cut with the character before it,
        # a pop with nothing pushed that ends the drawing.
        {"lsystem_js_grammar": "t{\nangle=5;x\naxiom fx\nX = F[+X]F-X;\nF=FG\n}", "lsystem_js_iters": 3},
        {"lsystem_js_grammar": "angle 6\naxiom F-F]F", "lsystem_js_iters": 2},
        # AXIOM and a rule on one line: the axiom, then the line's rule (its part before '=' starts with AXIOM's A).
        {"lsystem_js_grammar": "angle 8\naxiom F+F+F g A=F-F+\nF=F+G", "lsystem_js_iters": 2},
    ],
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
    "mandala": [
        {"mandala_width": 100, "mandala_num": 2, "mandala_denom": 7, "mandala_color id": 0},
        {"mandala_width": 120, "mandala_num": 3, "mandala_denom": 8, "mandala_minsky": 1, "mandala_hskew": 4},
        # The counts are what the colour shows: a wobbling angle, a wrapped range, both moved ratios.
        {"mandala_width": 100, "mandala_num": 5, "mandala_denom": 11, "mandala_wobble": 6, "mandala_size": 0.3},
        {"mandala_width": 101, "mandala_num": 1, "mandala_denom": 5, "mandala_wrap_range": 7, "mandala_hskew": 2},
        {"mandala_width": 100, "mandala_num": 3, "mandala_denom": 6, "mandala_wobble": 9, "mandala_wrap_range": 9,
         "mandala_color id": 0},
    ],
    "lsystem_js": [
        {"lsystem_js_presetId": 18, "lsystem_js_iters": 3, "lsystem_js_color_mode": 1},
        {"lsystem_js_presetId": 18, "lsystem_js_iters": 2, "lsystem_js_color_mode": 0.7,
         "lsystem_js_show_lines_param": 0, "lsystem_js_show_points_param": 1},
    ],
    "gpattern": [
        {"gpattern_ouline": 1, "gpattern_outline color": 0.6, "gpattern_fill color": 0.25,
         "gpattern_fill color speed": 0.5, "gpattern_seed": 7},
    ],
}

WEIGHT = 0.7


def param_text(v):
    """A number as fmt writes it; a text as it is, or where it holds blanks, line breaks or backslashes as
    "hex:" and the hexadecimal digits of its bytes (which the C++ test decodes)."""
    if not isinstance(v, str):
        return "nan" if v != v else fmt(v)
    if any(c in v for c in " \n\\\"="):
        return "hex:" + v.encode("latin-1").hex()
    return v


def colour_variations():
    return {name: (lambda p, w, q, g, n=name: POINT_FUNCTIONS[n](p, w, q, g), d)
            for name, (_, d) in VARIATIONS.items()}


POINT_FUNCTIONS = {"gpattern": gpattern_point, "lsystem_js": lsystem_point, "mandala": mandala_point}


def main():
    if sys.argv[1:] == ["colour"]:
        write_colour_rows("variation_reference_jwildfire_patterns.py colour", 4150000, colour_variations(),
                          COLOUR_EXTRA, lambda n: WEIGHT)
    else:
        write_rows("variation_reference_jwildfire_patterns.py", 4100000, VARIATIONS, EXTRA, lambda n: WEIGHT,
                   param_text=param_text)


if __name__ == "__main__":
    main()
