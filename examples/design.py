#!/usr/bin/env python3
"""Writes the example parameter files from the maps of each fractal.

Each fractal is given as affine maps z -> L z + t in its own coordinates (y upwards). The script plays the
chaos game to find the attractor's extent, fits it into the 321 x 320 drawing surface with a margin, turns
every map into its triangle (O = image of the corner (0, 0), X = image of (W, 0), Y = image of (0, H),
rounded to whole pixels) and writes the file with CR LF line ends. It then plays the game again with the
rounded triangles and prints the pixel extent, which must stay inside the surface.

The game picks every triangle equally often, so a map that needs a larger share of the points (the fern's
main frond) appears several times. Run from this folder: python3 design.py
"""
import math
import random

W, H = 321, 320


def similarity(degrees, ratio, e, f):
    c, s = math.cos(math.radians(degrees)) * ratio, math.sin(math.radians(degrees)) * ratio
    return (c, -s, s, c, e, f)


def chaos(maps, steps, seed=1):
    rnd = random.Random(seed)
    x = y = 0.0
    for i in range(steps):
        a, b, c, d, e, f = maps[rnd.randrange(len(maps))]
        x, y = a * x + b * y + e, c * x + d * y + f
        if i > 100:
            yield x, y


def triangles(maps, margin):
    pts = list(chaos(maps, 200000))
    x0, x1 = min(p[0] for p in pts), max(p[0] for p in pts)
    y0, y1 = min(p[1] for p in pts), max(p[1] for p in pts)
    s = min((W - 1 - 2 * margin) / (x1 - x0), (H - 1 - 2 * margin) / (y1 - y0))
    ox = (W - 1 - s * (x1 - x0)) / 2 - s * x0  # pixel x = ox + s x
    oy = (H - 1 + s * (y1 - y0)) / 2 + s * y0  # pixel y = oy - s y
    result = []
    for a, b, c, d, e, f in maps:
        # In pixels the linear part is D L D^-1 with D = diag(s, -s), and the translation o + D t - M o.
        A, B, C, D = a, -b, -c, d
        E = ox + s * e - (A * ox + B * oy)
        F = oy - s * f - (C * ox + D * oy)
        O = (round(E), round(F))
        X = (round(E + A * W), round(F + C * W))
        Y = (round(E + B * H), round(F + D * H))
        result.append((X, O, Y))
    return result


def pixel_maps(tris):
    return [((X[0] - O[0]) / W, (Y[0] - O[0]) / H, (X[1] - O[1]) / W, (Y[1] - O[1]) / H, O[0], O[1])
            for X, O, Y in tris]


def write(name, maps, margin=6):
    tris = triangles(maps, margin)
    with open(name, 'wb') as out:
        out.write(b'Fractal params:\r\n')
        for tri in tris:
            for x, y in tri:
                out.write(b'%d %d\r\n' % (x, y))
    pts = list(chaos(pixel_maps(tris), 400000))
    xs = [round(p[0]) for p in pts]
    ys = [round(p[1]) for p in pts]
    print(f'{name}: {len(tris)} triangles, x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}')


# Sierpinski triangle: three halvings toward the corners of an equilateral triangle.
corners = [(0, 0), (1, 0), (0.5, math.sqrt(3) / 2)]
write('sierpinski.txt', [(0.5, 0, 0, 0.5, x / 2, y / 2) for x, y in corners])

# Fern: the stem, the whole frond a little smaller and turned (ten copies, for 10/13 of the points), and
# the lowest leaflet on either side.
stem = (0, 0, 0, 0.16, 0, 0)
frond = (0.85, 0.04, -0.04, 0.85, 0, 1.6)
left_leaf = (0.2, -0.26, 0.23, 0.22, 0, 1.6)
right_leaf = (-0.15, 0.28, 0.26, 0.24, 0, 0.44)
write('fern.txt', [stem] + [frond] * 10 + [left_leaf, right_leaf])

# Heighway dragon: z -> (1 + i) z / 2 and z -> 1 - (1 - i) z / 2.
write('dragon.txt', [(0.5, -0.5, 0.5, 0.5, 0, 0), (-0.5, -0.5, 0.5, -0.5, 1, 0)], margin=8)

# Tree: the whole tree squeezed into a line for the trunk, two branches turned 35 degrees either way from
# the trunk's top, and a smaller crown straight up.
write('tree.txt', [(0, 0, 0, 0.4, 0, 0), similarity(35, 0.6, 0, 0.4), similarity(-35, 0.6, 0, 0.4),
                   (0.45, 0, 0, 0.45, 0, 0.4)])

# Koch curve: four copies a third the size, the middle two turned 60 degrees up and down.
third = 1 / 3
write('koch-curve.txt', [(third, 0, 0, third, 0, 0), similarity(60, third, 1 / 3, 0),
                         similarity(-60, third, 0.5, math.sqrt(3) / 6), (third, 0, 0, third, 2 / 3, 0)])

# Koch snowflake (filled): a copy shrunk by 1/sqrt(3) and turned 30 degrees in the middle, and six copies a
# third the size at the six tips.
snowflake = [similarity(30, 1 / math.sqrt(3), 0, 0)]
for k in range(6):
    t = math.radians(90 + 60 * k)
    snowflake.append((third, 0, 0, third, 2 / 3 * math.cos(t), 2 / 3 * math.sin(t)))
write('koch-snowflake.txt', snowflake)

# Spiral: a turn of 18 degrees with a shrink to 0.9 about the centre, and a copy of the whole a third the
# size out at distance 1, which the turn carries round and in.
write('spiral.txt', [similarity(18, 0.9, 0, 0), (0.35, 0, 0, 0.35, 1, 0)])
