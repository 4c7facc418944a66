#!/usr/bin/env python3
"""Reference values for the variations of variation_jwildfire7.cpp and variation_jwildfire8.cpp:
text_wf, the crops, and JWildfire's shapes and leaves, transcribed into Python from JWildfire's Java
(src/org/jwildfire/create/tina/variation/<Name>Func.java, named at each function), not from
Quillmere's C++. The generator and the table's format are variation_reference.py's.

text_wf: JWildfire draws its text with a system font into a bitmap, then picks a lit pixel at random
in reading order. Here the bitmap is drawn pixel by pixel (a list of rows) with JWildfire's layout
(TextTransformer: a margin of one font size, the text centred) and the glyph shapes of Quillmere's
built-in font, whose few letters used here are copied below; the pixel is then found by scanning the
bitmap as JWildfire does.

Run:  python3 tests/flame/variation_reference_jwildfire7.py > tests/flame/variation_reference_jwildfire7.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import Rng, P, PI, fmt, write_rows  # noqa: E402
from java_reference import limit_value as limit  # noqa: E402


def ftoi(v):
    """JWildfire's Tools.FTOI: halves away from zero."""
    if v > 0:
        return int(v + 0.5)
    if v < 0:
        return -int(abs(v) + 0.5)
    return 0


# Quillmere's glyphs for the letters the rows use: rows 0-6 above the baseline, 7-8 below.
GLYPHS = {
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###.", ".....", "....."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####", ".....", "....."],
    "y": [".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
}


def text_points(text, font_size, baseline):
    """The lit pixels of the text's bitmap in reading order, normalised as TextWFFunc.getPoints."""
    fs = ftoi(font_size)
    base = ftoi(baseline)
    s = fs / 10.0
    text_w = int(len(text) * 6 * s + 0.5)
    text_h = int(1.15 * fs + 0.5) + base
    w, h = text_w + 2 * fs, text_h + 2 * fs
    img = [[0] * w for _ in range(h)]
    left = (w - text_w) // 2
    top = (h - text_h) // 2 + base
    base_y = top + int(0.9 * fs + 0.5)
    for k, ch in enumerate(text):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, c in enumerate(row):
                if c != "#":
                    continue
                col = 6 * k + gx
                for yy in range(math.floor(base_y + (gy - 7) * s), math.floor(base_y + (gy - 6) * s)):
                    for xx in range(math.floor(left + col * s), math.floor(left + (col + 1) * s)):
                        if 0 <= yy < h and 0 <= xx < w:
                            img[yy][xx] = 1
    pts = []
    for i in range(h):
        for j in range(w):
            if img[i][j]:
                pts.append(((j - w / 2.0) / w, (i - h / 2.0) / h))
    return pts


def text_wf(p, w, q, g):                                                 # TextWFFunc
    pts = text_points(q["text_wf_text"], q["text_wf_font_size"], q["text_wf_baseline"])
    if len(pts) <= 1:
        return g.u(), g.u()
    x, y = pts[int(g.u() * len(pts))]
    aa = q["text_wf_antialias"]
    if aa > 0.01:
        dr = (math.exp(aa * math.sqrt(-math.log(g.u()))) - 1.0) * 0.001
        da = g.u() * 2.0 * PI
        x += dr * math.cos(da)
        y += dr * math.sin(da)
    return ((x * q["text_wf_scale_x"] + q["text_wf_offset_x"]) * 3.0,
            (y * q["text_wf_scale_y"] + q["text_wf_offset_y"]) * 3.0)


# ---- crops: a hidden point goes to the origin, as crop's zero does ----

def java_int(v):
    return 0 if v != v else int(v)


def sgn(v):
    return 1.0 if v > 0 else -1.0 if v < 0 else v


def keep(p, w, d, invert):
    hide = (d <= 0.0) if java_int(limit(invert, 0, 1)) == 1 else (d > 0.0)
    return (0.0, 0.0) if hide else (w * p.x, w * p.y)


def crop_x(p, w, q, g):                                                  # CropXFunc
    ax, ay = abs(p.x), abs(p.y)
    m = min(ax + ay, limit(q["crop_x_w"], 0.0, 1.0)) * 0.5
    d = math.hypot(ax - m, ay - m) - q["crop_x_radius"]
    return keep(p, w, d, q["crop_x_invert"])


def crop_vesica(p, w, q, g):                                             # CropVesicaFunc
    r, dd = 1.0 + q["crop_vesica_height"], 0.8 + q["crop_vesica_width"]
    ax, ay = abs(p.x), abs(p.y)
    b = math.sqrt(r * r - dd * dd)
    d = math.hypot(ax, ay - b) if (ay - b) * dd > ax * b else math.hypot(ax + dd, ay) - r
    return keep(p, w, d, q["crop_vesica_invert"])


def crop_triangle(p, w, q, g):                                           # CropTriangleFunc
    def area(x1, y1, x2, y2, x3, y3):
        return abs((x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2.0)
    x1, y1, x2, y2, x3, y3 = (q["crop_triangle_" + k] for k in ("x1", "y1", "x2", "y2", "x3", "y3"))
    inside = area(x1, y1, x2, y2, x3, y3) == (area(p.x, p.y, x2, y2, x3, y3) + area(x1, y1, p.x, p.y, x3, y3)
                                              + area(x1, y1, x2, y2, p.x, p.y))
    return (w * p.x, w * p.y) if inside else (0.0, 0.0)


def crop_trapezoid(p, w, q, g):                                          # CropTrapezoidFunc.sdTrapezoid
    r1, r2, he = q["crop_trapezoid_Base Sup."], q["crop_trapezoid_Base Inf."], q["crop_trapezoid_height"]
    k1 = (r2, he)
    k2 = (r2 - r1, 2.0 * he)
    px, py = abs(p.x), p.y
    ca = (max(0.0, px - (r1 if py < 0.0 else r2)), abs(py) - he)
    t0 = ((k1[0] - px) * k2[0] + (k1[1] - py) * k2[1]) / (k2[0] ** 2 + k2[1] ** 2)
    c = min(max(t0, 0.0), 1.0)
    cb = (px - k1[0] + k2[0] * c, py - k1[1] + k2[1] * c)
    s = -1.0 if (cb[0] < 0.0 and ca[1] < 0.0) else 1.0
    d = s * math.sqrt(min(ca[0] ** 2 + ca[1] ** 2, cb[0] ** 2 + cb[1] ** 2))
    return keep(p, w, d, q["crop_trapezoid_invert"])


def g_atan2(y, x):                                                       # js.glsl.G.atan2
    c1 = math.pi / 4
    c2 = 3 * c1
    ay = abs(y)
    if x >= 0:
        angle = c1 - c1 * ((x - ay) / (x + ay))
    else:
        angle = c2 - c1 * ((x + ay) / (ay - x))
    return -angle if y < 0 else angle


def crop_stars(p, w, q, g):                                              # CropStarsFunc.sdStar
    n = java_int(limit(q["crop_stars_n"], 3, 9))
    a = limit(q["crop_stars_r2"], 0.0, 1.0)
    r = q["crop_stars_radius"]
    m = 4.0 + a * a * (n * 2.0 - 4.0)
    an = 3.141593 / n
    en = 6.283185 / m
    acs = (math.cos(an), math.sin(an))
    ecs = (math.cos(en), math.sin(en))
    at = g_atan2(p.x, p.y)
    bn = (at - 2.0 * an * math.floor(at / (2.0 * an))) - an
    ln = math.hypot(p.x, p.y)
    vx, vy = math.cos(bn) * ln, abs(math.sin(bn)) * ln
    vx, vy = vx - acs[0] * r, vy - acs[1] * r
    c = min(max(-(vx * ecs[0] + vy * ecs[1]), 0.0), r * acs[1] / ecs[1])
    vx, vy = vx + ecs[0] * c, vy + ecs[1] * c
    return keep(p, w, math.hypot(vx, vy) * sgn(vx), q["crop_stars_invert"])


def crop_rhombus(p, w, q, g):                                            # CropRhombusFunc.sdRhombus
    bx, by = q["crop_rhombus_width"], q["crop_rhombus_height"]
    qx, qy = abs(p.x), abs(p.y)
    h = min(max((-2.0 * (qx * bx - qy * by) + (bx * bx - by * by)) / (bx * bx + by * by), -1.0), 1.0)
    d = math.hypot(qx - bx * (1.0 - h) * 0.5, qy - by * (1.0 + h) * 0.5)
    d *= sgn(qx * by + qy * bx - bx * by)
    return keep(p, w, d, q["crop_rhombus_invert"])


def _reflect(kx, ky, x, y):
    t = 2.0 * min(kx * x + ky * y, 0.0)
    return x - kx * t, y - ky * t


def _side(x, y, lo, hi, r):
    x -= min(max(x, lo), hi)
    return math.hypot(x, y - r) * sgn(y - r)


def crop_polygon(p, w, q, g):                                            # CropPolygonFunc
    t = java_int(limit(q["crop_polygon_type"], 0, 4))
    r = q["crop_polygon_radius"]
    x, y = p.x, p.y
    d = 0.0
    if t == 4:
        k = (-0.5, 0.86602540378, 0.57735026919, 1.73205080757)
        x, y = abs(x), abs(y)
        x, y = _reflect(k[0], k[1], x, y)
        x, y = _reflect(k[1], k[0], x, y)
        d = _side(x, y, r * k[2], r * k[3], r)
    elif t == 3:
        k = (-0.9238795325, 0.3826834323, 0.4142135623)
        x, y = abs(x), abs(y)
        x, y = _reflect(k[0], k[1], x, y)
        x, y = _reflect(-k[0], k[1], x, y)
        d = _side(x, y, -k[2] * r, k[2] * r, r)
    elif t == 2:
        k = (-0.866025404, 0.5, 0.577350269)
        x, y = abs(x), abs(y)
        x, y = _reflect(k[0], k[1], x, y)
        d = _side(x, y, -k[2] * r, k[2] * r, r)
    elif t == 1:
        k = (0.809016994, 0.587785252, 0.726542528)
        y = -y
        x = abs(x)
        x, y = _reflect(-k[0], k[1], x, y)
        x, y = _reflect(k[0], k[1], x, y)
        d = _side(x, y, -r * k[2], r * k[2], r)
    elif t == 0:
        d = math.hypot(x, y) - r
    return keep(p, w, d, q["crop_polygon_invert"])


def crop_cross(p, w, q, g):                                              # CropCrossFunc.sdCross
    bx, by = q["crop_cross_width"], q["crop_cross_Size"]
    if bx < by:
        bx, by = by, bx
    ra = 0.1 * math.sin(q["crop_cross_round"] * 1.2)
    x, y = abs(p.x), abs(p.y)
    if y > x:
        x, y = y, x
    qx, qy = x - bx, y - by
    k = max(qy, qx)
    wx, wy = (qx, qy) if k > 0.0 else (by - x, -k)
    d = sgn(k) * math.hypot(max(wx, 0.0), max(wy, 0.0)) + ra
    return keep(p, w, d, q["crop_cross_invert"])


def crop_box(p, w, q, g):                                                # CropBoxFunc.sdBox
    dx, dy = abs(p.x) - q["crop_box_width"], abs(p.y) - q["crop_box_height"]
    d = math.hypot(max(dx, 0.0), max(dy, 0.0)) + min(max(dx, dy), 0.0)
    return keep(p, w, d, q["crop_box_invert"])


def circlecrop(p, w, q, g):                                              # CircleCropFunc
    x0, y0, cr = q["circlecrop_x"], q["circlecrop_y"], q["circlecrop_radius"]
    ca = max(-1.0, min(q["circlecrop_scatter_area"], 1.0))
    x, y = p.x - x0, p.y - y0
    rad = math.sqrt(x * x + y * y)
    ang = math.atan2(y, x)
    rdc = cr + g.u() * 0.5 * ca
    esc = rad > cr
    cr0 = ftoi(q["circlecrop_zero"]) == 1
    if cr0 and esc:
        return 0.0, 0.0
    if not cr0 and esc:
        return w * rdc * math.cos(ang) + x0, w * rdc * math.sin(ang) + y0
    return w * x + x0, w * y + y0


def crob(p, w, q, g):                                                    # CrobFunc (init, then transform)
    top, bottom, left, right = q["crob_top"], q["crob_bottom"], q["crob_left"], q["crob_right"]
    blur = ftoi(q["crob_blur"])
    ratio, direct = q["crob_ratioBlur"], q["crob_directBlur"]
    if top > bottom:
        top, bottom = bottom, top
    if top == bottom:
        top, bottom = -1.0, 1.0
    if left > right:
        left, right = right, left
    if left == right:
        left, right = -1.0, 1.0
    if direct < 0.0:
        direct = 0.0
    if blur != 0:
        blur = 1
    xi, yi = abs(right - left), abs(bottom - top)
    x2, y2 = xi / 2.0, yi / 2.0
    m2 = y2 if x2 > y2 else x2
    x0, y0 = right - x2, top + y2
    if x2 > y2:
        x0c, y0c = right - m2, y0
    elif x2 < y2:
        x0c, y0c = x0, top + m2
    else:
        x0c, y0c = x0, y0
    sp = yi / (xi + yi)
    spq, sph, sptq = 0.25 * sp, 0.5 * sp, 0.75 * sp
    sc = 1.0 - sp
    scq, sch, sctq = sp + 0.25 * sc, sp + 0.5 * sc, sp + 0.75 * sc
    if blur == 0:
        tb, bb, lb, rb = top, bottom, left, right
    else:
        tb, bb, lb, rb = top + m2 * ratio, bottom - m2 * ratio, left + m2 * ratio, right - m2 * ratio
    xt, yt = p.x, p.y
    if p.x < lb or p.x > rb or p.y < tb or p.y > bb:
        if blur == 0:
            return 0.0, 0.0
        sec = g.u()
        if sec < sp:
            while True:
                yt = top + g.u() * y2
                xt = right - g.u() ** direct * ratio * m2
                if not ((yt - y0c) / (xt - x0c) < -1.0):
                    break
            if sec < sph:
                xt = left + right - xt
            if spq < sec < sptq:
                yt = bottom + top - yt
        else:
            while True:
                xt = right - g.u() * x2
                yt = top + g.u() ** direct * ratio * m2
                gr = (yt - y0c) / (xt - x0c)
                if not (gr <= 0.0 and gr > -1.0):
                    break
            if sec > sch:
                yt = bottom + top - yt
            if scq < sec < sctq:
                xt = left + right - xt
    return xt, yt


# ---- variation_jwildfire8.cpp ----

def disc3(p, w, q, g):                                                   # Disc3Func
    a, b, c, d, e, f, gg, h = (q["disc3_" + k] for k in "abcdefgh")
    rpi = PI * math.sqrt(p.x * d * p.x * e + p.y * f * p.y * gg)
    sinr, cosr = math.sin(rpi) * a, math.cos(rpi) * b
    r = w * p.atan / PI * c
    return sinr * h * r, cosr * h * r


def boarders2(p, w, q, g):                                               # Boarders2Func (init, transform)
    c, cl, cr = abs(q["boarders2_c"]), abs(q["boarders2_left"]), abs(q["boarders2_right"])
    c = 1e-8 if c == 0 else c
    cl = 1e-8 if cl == 0 else cl
    cr = 1e-8 if cr == 0 else cr
    cl = c * cl
    cr = c + c * cr
    rx, ry = float(round(p.x)), float(round(p.y))  # Python's round is Java's rint: halves to even
    ox, oy = p.x - rx, p.y - ry
    if g.u() >= cr:
        return w * (ox * c + rx), w * (oy * c + ry)
    if abs(ox) >= abs(oy):
        if ox >= 0.0:
            return w * (ox * c + rx + cl), w * (oy * c + ry + cl * oy / ox)
        return w * (ox * c + rx - cl), w * (oy * c + ry - cl * oy / ox)
    if oy >= 0.0:
        return w * (ox * c + rx + ox / oy * cl), w * (oy * c + ry + cl)
    return w * (ox * c + rx - ox / oy * cl), w * (oy * c + ry - cl)


def crown_js(p, w, q, g):                                                # CrownFunc
    a, b = q["crown_js_a"], q["crown_js_b"]
    t = -PI + 2.0 * PI * g.u()
    re = im = 0.0
    for k in range(1, 15):
        denom = a ** (b * k)
        sign = -1.0 if k % 2 == 0 else 1.0
        th = a ** float(k) * t * sign
        re += math.sin(th) / denom
        im += math.cos(th) / denom
    return re * w, im * w


def _leaf_r(w, filled, g, scale):
    return w * g.u() * scale if (filled > 0 and filled > g.u()) else w * scale


def maple_leaf(p, w, q, g):                                              # MapleLeafFunc
    t = p.atan - PI / 2
    r = _leaf_r(w, q["maple_leaf_filled"], g, 1.0)
    cos, sin = math.cos, math.sin
    lx = ((1.0 + cos(6 * t) ** 2 + 1.0 / 5.0 * (cos(6 * t) * cos(24 * t)) ** 10
           + ((1 // 4) * cos(30 * t) ** 2 + 1.0 / 9.0 * cos(30 * t) ** 12) * (1.0 - sin(6 * t) ** 10))
          * sin(2 * t) * (1.0 - cos(t) ** 4) * (1.0 - cos(t) ** 10 * cos(3 * t) ** 2))
    ly = (21.0 / 20.0 * cos(2 * t) * (1.0 - cos(t) ** 4 + 1.0 / 2.0 * (cos(t) * cos(3 * t)) ** 10)
          * (1.0 + cos(6 * t) ** 2 + 1.0 / 5.0 * (cos(6 * t) * cos(18 * t)) ** 10
             + (1.0 / 4.0 * cos(30 * t) ** 4 + 1.0 / 10.0 * cos(30 * t) ** 12)
             * (1.0 - cos(t) ** 10 * cos(3 * t) ** 2) * (1.0 - sin(6 * t) ** 10)))
    return r * lx, r * ly


def oak_leaf(p, w, q, g):                                                # OakLeafFunc
    t = -p.atan * 0.5 - PI / 2
    r = _leaf_r(w, q["oak_leaf_filled"], g, 2.0)
    cos, sin = math.cos, math.sin
    lx = (cos(t) ** 9 / 100.0 * cos(5 * t) ** 10
          + sin(2 * t) / 4.0 * (1.0 - sin(10 * t) ** 2 / 2.0) * (1.0 - (cos(t) * cos(3 * t)) ** 8))
    ly = sin(t) * (1.0 - sin(10 * t) ** 2 / 5.0 * (0.5 + sin(2 * t) ** 2))
    return r * lx, r * ly


def japanese_maple_leaf(p, w, q, g):                                     # JapaneseMapleLeafFunc
    t = p.atan * 0.5 + PI / 2
    r = _leaf_r(w, q["japanese_maple_leaf_filled"], g, 0.667)
    cos, sin = math.cos, math.sin
    lx = ((4.0 / 15.0 + cos(8 * t) ** 2 + 1.0 / 5.0 * (cos(8 * t) * cos(24 * t)) ** 10
           + (1.0 / 6.0 * cos(80 * t) ** 2 + 1.0 / 15.0 * cos(80 * t) ** 10))
          * (1.0 - sin(8 * t) ** 10) * sin(2 * t) * (1.0 + sin(t))
          * (1 - cos(t) ** 10 * cos(3 * t) ** 2 + 1.0 / 30.0 * cos(t) ** 9 * cos(5 * t) ** 10))
    ly = ((8.0 / 30.0 + cos(8 * t) ** 2 + 1.0 / 5.0 * (cos(8 * t) * cos(24 * t)) ** 10
           + (1.0 / 6.0 * cos(80 * t) ** 2 + 1.0 / 15.0 * cos(80 * t) ** 10)
           * (1.0 - cos(t) ** 10 * cos(3 * t) ** 2) * (1.0 - sin(8 * t) ** 10))
          * cos(2 * t) * (1.0 + sin(t) + (cos(t) * cos(3 * t)) ** 10))
    return r * lx, r * ly


VARIATIONS = {
    "text_wf": (text_wf, {"text_wf_font_size": 320, "text_wf_antialias": 0.5, "text_wf_scale_x": 1,
                          "text_wf_scale_y": 1, "text_wf_offset_x": 0, "text_wf_offset_y": 0,
                          "text_wf_baseline": 0, "text_wf_text": "JWildfire"}),
    "crop_x": (crop_x, {"crop_x_radius": 0.1, "crop_x_w": 0.5, "crop_x_invert": 0}),
    "crop_vesica": (crop_vesica, {"crop_vesica_width": 0.2, "crop_vesica_height": 0.1, "crop_vesica_invert": 0}),
    "crop_triangle": (crop_triangle, {"crop_triangle_x1": 0, "crop_triangle_y1": 0.5, "crop_triangle_x2": 0.5,
                                      "crop_triangle_y2": 0.5, "crop_triangle_x3": 0, "crop_triangle_y3": -0.5}),
    "crop_trapezoid": (crop_trapezoid, {"crop_trapezoid_Base Sup.": 0.5, "crop_trapezoid_Base Inf.": 0.2,
                                        "crop_trapezoid_height": 0.5, "crop_trapezoid_invert": 0}),
    "crop_stars": (crop_stars, {"crop_stars_radius": 0.35, "crop_stars_n": 3, "crop_stars_r2": 0.333,
                                "crop_stars_invert": 0}),
    "crop_rhombus": (crop_rhombus, {"crop_rhombus_width": 0.5, "crop_rhombus_height": 0.5, "crop_rhombus_invert": 0}),
    "crop_polygon": (crop_polygon, {"crop_polygon_type": 4, "crop_polygon_radius": 0.35, "crop_polygon_invert": 0}),
    "crop_cross": (crop_cross, {"crop_cross_width": 0.5, "crop_cross_Size": 0.5, "crop_cross_round": 0.001,
                                "crop_cross_invert": 0}),
    "crop_box": (crop_box, {"crop_box_width": 0.5, "crop_box_height": 0.5, "crop_box_invert": 0}),
    "circlecrop": (circlecrop, {"circlecrop_radius": 1, "circlecrop_x": 0, "circlecrop_y": 0,
                                "circlecrop_scatter_area": 0, "circlecrop_zero": 1}),
    "crob": (crob, {"crob_top": -1, "crob_bottom": 1, "crob_left": -1, "crob_right": 1, "crob_blur": 1,
                    "crob_ratioBlur": 0.05, "crob_directBlur": 2}),
    "disc3": (disc3, {"disc3_" + k: 1 for k in "abcdefgh"}),
    "boarders2": (boarders2, {"boarders2_c": 0.4, "boarders2_left": 0.65, "boarders2_right": 0.35}),
    "crown_js": (crown_js, {"crown_js_a": 5, "crown_js_b": math.log(2) / math.log(3)}),
    "maple_leaf": (maple_leaf, {"maple_leaf_filled": 0.5}),
    "oak_leaf": (oak_leaf, {"oak_leaf_filled": 0.25}),
    "japanese_maple_leaf": (japanese_maple_leaf, {"japanese_maple_leaf_filled": 0.15}),
}

# The default text is not among the copied glyphs: every text_wf row names its own.
EXTRA = {
    "text_wf": [{"text_wf_text": "I", "text_wf_font_size": 20, "text_wf_antialias": 0},
                {"text_wf_text": "Ly", "text_wf_font_size": 33, "text_wf_antialias": 0.7, "text_wf_scale_x": 0.8,
                 "text_wf_scale_y": -1.3, "text_wf_offset_x": 0.2, "text_wf_offset_y": -0.03,
                 "text_wf_baseline": 4},
                {"text_wf_text": "yI", "text_wf_font_size": 14.6, "text_wf_baseline": -9.5},
                {"text_wf_text": "", "text_wf_font_size": 20}],
    # Shapes large enough that some of the four points fall inside and some outside, and inverted.
    "crop_x": [{"crop_x_radius": 0.3, "crop_x_w": 0.9}, {"crop_x_radius": 0.3, "crop_x_w": 0.9, "crop_x_invert": 1}],
    "crop_vesica": [{"crop_vesica_width": -0.5, "crop_vesica_height": 0.2},
                    {"crop_vesica_width": -0.3, "crop_vesica_height": 0.6, "crop_vesica_invert": 1}],
    "crop_triangle": [{"crop_triangle_x1": -1, "crop_triangle_y1": -1.5, "crop_triangle_x2": 2,
                       "crop_triangle_y2": 0, "crop_triangle_x3": -1, "crop_triangle_y3": 1}],
    "crop_trapezoid": [{"crop_trapezoid_Base Sup.": 1.2, "crop_trapezoid_Base Inf.": 0.6, "crop_trapezoid_height": 0.8},
                       {"crop_trapezoid_Base Sup.": 0.4, "crop_trapezoid_Base Inf.": 1.5, "crop_trapezoid_height": 1,
                        "crop_trapezoid_invert": 1}],
    "crop_stars": [{"crop_stars_radius": 1.1, "crop_stars_n": 5.7, "crop_stars_r2": 0.6},
                   {"crop_stars_radius": 1.3, "crop_stars_n": 12, "crop_stars_r2": 0.2, "crop_stars_invert": 1}],
    "crop_rhombus": [{"crop_rhombus_width": 1.5, "crop_rhombus_height": 1.3},
                     {"crop_rhombus_width": 1.5, "crop_rhombus_height": 1.3, "crop_rhombus_invert": 1}],
    "crop_polygon": [{"crop_polygon_type": t, "crop_polygon_radius": 0.8} for t in (0, 1, 2, 3)] +
                    [{"crop_polygon_type": 4, "crop_polygon_radius": 0.5, "crop_polygon_invert": 1}],
    "crop_cross": [{"crop_cross_width": 0.4, "crop_cross_Size": 1.2, "crop_cross_round": 2},
                   {"crop_cross_width": 0.4, "crop_cross_Size": 1.2, "crop_cross_invert": 1}],
    "crop_box": [{"crop_box_width": 1, "crop_box_height": 0.5}, {"crop_box_width": 1, "crop_box_invert": 1}],
    "circlecrop": [{"circlecrop_radius": 0.8, "circlecrop_x": 0.2, "circlecrop_y": -0.1, "circlecrop_zero": 0,
                    "circlecrop_scatter_area": 0.6},
                   {"circlecrop_radius": 0.8, "circlecrop_x": 0.2, "circlecrop_y": -0.1}],
    "crob": [{"crob_top": 0.5, "crob_bottom": -0.6, "crob_left": 1, "crob_right": -0.8, "crob_ratioBlur": 0.3,
              "crob_directBlur": 0.7},
             {"crob_top": -1, "crob_bottom": 0.5, "crob_left": -0.5, "crob_right": 0.5, "crob_ratioBlur": 0.4},
             {"crob_blur": 0, "crob_left": -0.5, "crob_right": 1.2}],
    "disc3": [dict(zip(("disc3_" + k for k in "abcdefgh"), (0.7, -1.2, 0.4, 1.5, 0.8, 2.1, 0.6, -0.9)))],
    "boarders2": [{"boarders2_c": 0.7, "boarders2_left": 0.3, "boarders2_right": 0.9},
                  {"boarders2_c": 0, "boarders2_left": 0, "boarders2_right": 0}],
    "crown_js": [{"crown_js_a": 2.5, "crown_js_b": 0.8}],
    "maple_leaf": [{"maple_leaf_filled": 0}, {"maple_leaf_filled": 1}],
    "oak_leaf": [{"oak_leaf_filled": 0}, {"oak_leaf_filled": 0.9}],
    "japanese_maple_leaf": [{"japanese_maple_leaf_filled": 0}, {"japanese_maple_leaf_filled": 0.8}],
}
NO_DEFAULT_ROWS = {"text_wf"}

WEIGHT = 0.7


def value_text(v):
    return v if isinstance(v, str) else fmt(v)


def main():
    write_rows("variation_reference_jwildfire7.py", 700000, VARIATIONS, EXTRA, lambda n: WEIGHT,
               no_default_rows=NO_DEFAULT_ROWS, param_text=value_text)

if __name__ == "__main__":
    main()
