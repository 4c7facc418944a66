#!/usr/bin/env python3
"""Reference values for the variations of variation_attractor_orbits.cpp, transcribed into Python from
JWildfire's Java (src/org/jwildfire/create/tina/variation/HopalongFunc.java, ThreeplyFunc.java,
GingerBreadManFunc.java, MacMillanFunc.java, GumowskiMiraFunc.java, and the order in which
io/AbstractFlameReader.java sets a variation's parameters), not from Quillmere's C++.

Each class below is the Java object: built with the Java field defaults, its parameters set as the
reader sets them (every parameter in getParameterNames() order, a second time over for the classes whose
dynamicParameterExpansion() is true), init() called, then transform() called once a step. The objects
keep their orbit from call to call, as in JWildfire.

With no argument the script writes the rows of the first call (the variation table's rows), with --orbit
the rows of the n-th call of one object:
  python3 tests/flame/variation_reference_attractor_orbits.py > tests/flame/variation_reference_attractor_orbits.inc
  python3 tests/flame/variation_reference_attractor_orbits.py --orbit > \\
      tests/flame/variation_orbit_reference_attractor_orbits.inc
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from variation_reference import fmt, write_rows  # noqa: E402


class JavaRandom:
    """java.util.Random: seeding, next(bits) and nextDouble()."""
    MASK = (1 << 48) - 1

    def __init__(self, seed):
        self.seed = (seed ^ 0x5DEECE66D) & self.MASK

    def next_bits(self, bits):
        self.seed = (self.seed * 0x5DEECE66D + 0xB) & self.MASK
        return self.seed >> (48 - bits)

    def next_double(self):
        return ((self.next_bits(26) << 27) + self.next_bits(27)) * 2.0 ** -53


def java_int(v):
    if v != v:
        return 0
    return int(max(min(v, 2147483647.0), -2147483648.0))


def limit_value(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


def signum(v):
    return 1.0 if v > 0 else -1.0 if v < 0 else v


class Hopalong:
    names = ["random", "a", "b", "c", "startx", "starty"]
    expands = True

    def __init__(self):
        self.a, self.b, self.c, self.x0, self.y0 = 0.75, 0.50, 0.25, 0.0, 0.0
        self.seed = 1

    def set(self, name, v):
        if name == "random":
            self.seed = java_int(limit_value(v, 0, 10000000))
            r = JavaRandom(self.seed)
            self.a = -1.0 + 2.0 * r.next_double()
            self.b = -1.0 + 2.0 * r.next_double()
            self.c = -1.0 + 2.0 * r.next_double()
            self.x0 = -1.0 + 2.0 * r.next_double()
            self.y0 = -1.0 + 2.0 * r.next_double()
        elif name == "a":
            self.a = limit_value(v, -1.0, 1.0)
        elif name == "b":
            self.b = limit_value(v, -1.0, 1.0)
        elif name == "c":
            self.c = limit_value(v, -1.0, 1.0)
        elif name == "startx":
            self.x0 = v
        elif name == "starty":
            self.y0 = v

    def init(self):
        pass

    def transform(self, w):
        x1 = self.y0 - signum(self.x0) * math.sqrt(abs(self.b * self.x0 - self.c))
        y1 = self.a - self.x0
        self.x0, self.y0 = x1, y1
        return w * x1, w * y1


class Threeply:
    names = ["a", "b", "c"]
    expands = False

    def __init__(self):
        self.a, self.b, self.c = -55.0, -1.0, -42.0
        self.x0 = self.y0 = 0.0

    def set(self, name, v):
        setattr(self, name, v)

    def init(self):
        pass

    def transform(self, w):
        x0, y0, a, b, c = self.x0, self.y0, self.a, self.b, self.c
        sgn = 1 if x0 > 0 else -1 if x0 < 0 else 0
        xn = y0 - sgn * abs(math.sin(x0) * math.cos(b) + c - x0 * math.sin(a + b + c))
        yn = a - x0
        self.x0, self.y0 = xn, yn
        return 0.001 * xn * w, 0.001 * yn * w


class GingerbreadMan:
    names = []
    expands = False

    def __init__(self):
        self.x0, self.y0 = -0.1, 0.0

    def set(self, name, v):
        raise KeyError(name)

    def init(self):
        pass

    def transform(self, w):
        xn = 1 - self.y0 + abs(self.x0)
        yn = self.x0
        self.x0, self.y0 = xn, yn
        return xn * w, yn * w


class MacMillan:
    names = ["a", "b", "startx", "starty"]
    expands = False

    def __init__(self):
        self.a, self.b, self.x0, self.y0 = 1.60, 0.40, 0.1, 0.1

    def set(self, name, v):
        setattr(self, {"a": "a", "b": "b", "startx": "x0", "starty": "y0"}[name], v)

    def init(self):
        self.xa = self.x0
        self.y = self.y0

    def transform(self, w):
        a, b = self.a, self.b
        x = self.y
        self.y = -self.xa + 2. * a * (self.y / (1 + self.y * self.y)) + b * self.y
        self.xa = x
        x = self.y
        self.y = -self.xa + 2 * a * (self.y / (1 + self.y * self.y)) + b * self.y
        vx, vy = w * x, w * self.y
        self.xa = x
        return vx, vy


class GumowskiMira:
    names = ["random", "step", "a", "b"]
    expands = True

    def __init__(self):
        self.seed = 1
        self.currseed = 1
        self.x0 = self.y0 = 5.0
        self.step = 0.001
        self.a, self.b, self.m = 0.000001, 0.05, -0.080

    def set(self, name, v):
        if name == "random":
            self.seed = java_int(limit_value(v, 0, 10000000))
            if self.seed > self.currseed:
                self.step *= 2.0
            else:
                self.step /= 2.0
            if self.step > 1.0:
                self.step -= 1.0
            self.m += self.step
            self.currseed = self.seed
        elif name == "step":
            self.step = limit_value(v, 0.0, 1.0)
            self.m += self.step
        elif name == "a":
            r = JavaRandom(self.seed)
            self.seed += 1
            self.a = 1.e-6 + (1e-6 - 1.e-8) * r.next_double()
        elif name == "b":
            self.b = v

    def init(self):
        pass

    def mira(self, x):
        xx = x * x
        return self.m * x + ((2.0 * (1.0 - self.m) * xx) / (1.0 + xx))

    def transform(self, w):
        x0, y0, a, b = self.x0, self.y0, self.a, self.b
        xn = y0 + (a * (1.0 - (b * y0 * y0)) * y0) + self.mira(x0)
        yn = -x0 + self.mira(xn)
        self.x0, self.y0 = xn, yn
        return xn * w, yn * w


CLASSES = {"hopalong": Hopalong, "threeply": Threeply, "gingerbread_man": GingerbreadMan,
           "macmillan": MacMillan, "gumowski_mira": GumowskiMira}

# The file's values of each variation's parameters, as the test's table names them (name_param).
DEFAULTS = {
    "hopalong": {"hopalong_random": 1, "hopalong_a": 0.75, "hopalong_b": 0.5, "hopalong_c": 0.25,
                 "hopalong_startx": 0.0, "hopalong_starty": 0.0},
    "threeply": {"threeply_a": -55.0, "threeply_b": -1.0, "threeply_c": -42.0},
    "gingerbread_man": {},
    "macmillan": {"macmillan_a": 1.6, "macmillan_b": 0.4, "macmillan_startx": 0.1, "macmillan_starty": 0.1},
    "gumowski_mira": {"gumowski_mira_random": 1, "gumowski_mira_step": 0.001, "gumowski_mira_a": 1e-6,
                      "gumowski_mira_b": 0.05},
}

# Parameter sets beyond the defaults: the corpus's flames (sidwellr/Variations attractors) and values
# that reach the clamps and both signs.
EXTRA = {
    "hopalong": [
        {"hopalong_random": 2, "hopalong_a": -0.1534, "hopalong_b": 0.8028952480601088,
         "hopalong_c": -0.03723563277925712, "hopalong_startx": 0.9717538664724032,
         "hopalong_starty": 0.9056045242859041},
        {"hopalong_a": 3.0, "hopalong_b": -2.5, "hopalong_c": 0.4, "hopalong_startx": -0.6,
         "hopalong_starty": 0.25},
    ],
    "threeply": [{"threeply_a": 65.0, "threeply_b": 1.3, "threeply_c": 77.0},
                 {"threeply_a": -65.0, "threeply_b": 0.3, "threeply_c": 123.0}],
    "macmillan": [{"macmillan_a": 1.6280000000000001, "macmillan_b": 1.1760000000000002},
                  {"macmillan_a": -0.8, "macmillan_b": 0.1, "macmillan_startx": -1.5, "macmillan_starty": 2.0}],
    "gumowski_mira": [{"gumowski_mira_random": 2, "gumowski_mira_step": 0.001,
                       "gumowski_mira_a": 1.7235694087962579E-6, "gumowski_mira_b": 0.05},
                      {"gumowski_mira_random": 1026, "gumowski_mira_step": 0.2, "gumowski_mira_b": 0.3},
                      {"gumowski_mira_random": 0, "gumowski_mira_step": 5.0, "gumowski_mira_b": -0.02}],
}


def java_object(name, q):
    """The variation object after the reader has set the file's parameters `q` and init() ran."""
    o = CLASSES[name]()
    passes = 2 if o.expands else 1
    for _ in range(passes):
        for n in o.names:
            key = f"{name}_{n}"
            if key in q:
                o.set(n, float(q[key]))
    o.init()
    return o


def first_call(name):
    def fn(p, w, q, g):
        return java_object(name, q).transform(w)
    return fn


# The calls of one object whose values the orbit rows give.
ORBIT_CALLS = (2, 3, 7, 40)


def write_orbit_rows():
    print("// Generated by tests/flame/variation_reference_attractor_orbits.py --orbit: do not edit.")
    print("// name, weight, parameters, calls, expected x, y of the last call")
    for name in CLASSES:
        for overrides in [{}] + EXTRA.get(name, []):
            q = dict(DEFAULTS[name])
            q.update(overrides)
            w = 0.7
            params = " ".join(f"{k}={fmt(v)}" for k, v in overrides.items())
            for calls in ORBIT_CALLS:
                o = java_object(name, q)
                for _ in range(calls):
                    vx, vy = o.transform(w)
                if not all(math.isfinite(v) for v in (vx, vy)):
                    continue
                print(f'{{"{name}", {fmt(w)}, "{params}", {calls}, {fmt(vx)}, {fmt(vy)}}},')


if __name__ == "__main__":
    if "--orbit" in sys.argv[1:]:
        write_orbit_rows()
    else:
        variations = {name: (first_call(name), DEFAULTS[name]) for name in CLASSES}
        write_rows("variation_reference_attractor_orbits.py", 9100, variations, EXTRA, lambda name: 0.7)
