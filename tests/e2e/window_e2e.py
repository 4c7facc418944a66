#!/usr/bin/env python3
"""End-to-end test of the quillmere window in a private X server.

Starts the real program under Xvfb, drives it with real X input events (xdotool) and checks the
picture from screenshots of the window (ImageMagick's import). Nothing is built into the program
for this: the test sees only what a user sees.

    window_e2e.py PATH_TO_QUILLMERE [SCENARIO_SUBSTRING...]

Exit status: 0 all scenarios passed, 1 some failed, 77 a tool is missing (Xvfb, xdotool, import).
Every wait polls the screenshot until the expected picture shows up, up to QM_E2E_WAIT seconds
(25 by default), so a loaded machine only makes the run slower. A failing scenario leaves its last
screenshot under e2e-failures/ in the working directory. Each run of the program gets a state folder
of its own (XDG_STATE_HOME), so its recovery files touch neither the user's nor another scenario's.
"""

import ctypes
import math
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
WAIT = float(os.environ.get("QM_E2E_WAIT", "25"))
POLL = 0.04
RENDER_WAIT = 10 * WAIT  # a picture rendered by low-priority workers on a busy machine

CLIENT_W, CLIENT_H = 321, 366
SURFACE_W, SURFACE_H = 321, 320  # the drawing surface is the top-left of the client area
MAX_MENU_BAR = 60  # the menu bar above the client area is at most this tall

BLACK, WHITE, LIME = (0, 0, 0), (255, 255, 255), (0, 255, 0)

# The two triangles the program starts with, as (X, O, Y) points.
T1 = ((138, 316), (65, 212), (284, 136))
T2 = ((54, 230), (17, 16), (303, 7))
DEFAULT_POINTS = T1 + T2
LABELS = "x0y"
# The triangle "Add" appends.
ADDED = ((10, 100), (10, 10), (100, 10))

# Controls below the surface, by their centres in client coordinates.
SHOW_BOX = (20, 340)
CLEAN_BUTTON = (88, 340)
ADD_BUTTON = (144, 340)

# A spot on the surface away from every handle and edge of the default picture.
NEUTRAL = (160, 60)



def stop(proc):
    """Ends a child process: politely first, then for sure."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()

class Failure(Exception):
    pass


# ---------------------------------------------------------------- screenshots and pixel checks


class Shot:
    """A screenshot of the window's client area, read from a binary PPM of the window whose first `top`
    rows (the menu bar) are left out."""

    def __init__(self, raw, top=0):
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maxval, separated by whitespace and comments
            while raw[pos:pos + 1].isspace():
                pos += 1
            if raw[pos:pos + 1] == b"#":
                pos = raw.index(b"\n", pos)
                continue
            end = pos
            while not raw[end:end + 1].isspace():
                end += 1
            fields.append(raw[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("unexpected screenshot format %r" % fields)
        self.w, self.h = int(fields[1]), int(fields[2])
        self.raw = raw
        self.data = raw[pos + 1:]
        if len(self.data) < self.w * self.h * 3:
            raise Failure("short screenshot")
        self.data = self.data[top * self.w * 3:]
        self.h -= top

    def px(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.data[i:i + 3])

    def surface(self):
        """The drawing surface's pixels, row by row."""
        return b"".join(self.data[y * self.w * 3:(y * self.w + SURFACE_W) * 3] for y in range(SURFACE_H))

    def count(self, pts, colour):
        return sum(1 for p in pts if self.px(*p) == colour)


def clip(pts):
    return [(x, y) for x, y in pts if 0 <= x < SURFACE_W and 0 <= y < SURFACE_H]


def box(x0, y0, x1, y1):
    """Pixels from (x0, y0) to (x1, y1) inclusive, clipped to the surface."""
    return clip([(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)])


# A handle at (x, y) is an 8 x 8 square from x - 4 to x + 3 and y - 4 to y + 3.
def square(x, y):
    return box(x - 4, y - 4, x + 3, y + 3)


def interior(x, y):
    return box(x - 3, y - 3, x + 2, y + 2)


def top_side(x, y):
    return box(x - 4, y - 4, x + 3, y - 4)


def left_side(x, y):
    return box(x - 4, y - 4, x - 4, y + 3)


def ring(x, y):
    return sorted(set(top_side(x, y) + left_side(x, y) + box(x - 4, y + 3, x + 3, y + 3) + box(x + 3, y - 4, x + 3, y + 3)))


def just_outside(x, y):
    """The row above and the column left of the square: they hold the outline if the handle sits one pixel off."""
    return box(x - 4, y - 5, x + 3, y - 5), box(x - 5, y - 4, x - 5, y + 3)


def normal(p, label=None):
    """Handle at p in the normal style: black outline (its top and left sides; the label covers the
    lower right), white fill. A highlighted neighbour's lime edge may cross the outline."""
    x, y = p

    def check(s):
        for side in (top_side(x, y), left_side(x, y)):
            lime, black = s.count(side, LIME), s.count(side, BLACK)
            if black + lime != len(side) or lime > 2:
                return "outline not black (%d black, %d lime of %d)" % (black, lime, len(side))
        inner = [(i, j) for i, j in interior(x, y) if i < x or j < y]  # the label covers the rest
        if inner and s.count(inner, WHITE) < max(1, len(inner) // 3):
            return "fill not white (%d white of %d)" % (s.count(inner, WHITE), len(inner))
        for side in just_outside(x, y):
            if side and s.count(side, BLACK) > 3:
                return "outline found one pixel further up or left"
        if x + 8 < SURFACE_W and y + 12 < SURFACE_H and s.count(box(x + 1, y + 4, x + 8, y + 12), BLACK) < 3:
            return "no label below right"
        return None

    return ("%s handle at %s in normal style" % (label or "a", p), check)


def selected(p):
    """Handle at p in the select style: lime outline all round, black fill (its edges, lime, are
    checked with edge())."""
    x, y = p

    def check(s):
        r = ring(x, y)
        if s.count(r, LIME) != len(r):
            return "outline not lime (%d of %d)" % (s.count(r, LIME), len(r))
        inner = interior(x, y)
        if s.count(inner, WHITE) or s.count(inner, BLACK) < len(inner) // 3:
            return "fill not black (%d black, %d white of %d)" % (
                s.count(inner, BLACK), s.count(inner, WHITE), len(inner))
        for side in just_outside(x, y):
            if side and s.count(side, LIME) > 3:
                return "outline found one pixel further up or left"
        return None

    return ("handle at %s in select style" % (p,), check)


def gone(p):
    def check(s):
        sq = square(*p)
        n = len(sq) - s.count(sq, WHITE)
        return "%d pixels not white" % n if n else None

    return ("no handle at %s" % (p,), check)


def samples(a, b):
    return [(round(a[0] + (b[0] - a[0]) * t), round(a[1] + (b[1] - a[1]) * t)) for t in (0.25, 0.5, 0.75)]


def edge(a, b, colour=BLACK):
    """A line from a to b: checked at a quarter, half and three quarters of the way."""

    def check(s):
        for x, y in samples(a, b):
            if not s.count(box(x - 1, y - 1, x + 1, y + 1), colour):
                return "nothing near (%d, %d)" % (x, y)
        return None

    return ("edge %s-%s" % (a, b), check)


def no_edge(a, b, strays=0):
    """No line from a to b. An edge erased from one end only may leave `strays` single pixels: a line
    rounds its halfway steps away from its start, so the two directions differ there."""

    def check(s):
        for x, y in samples(a, b):
            nb = box(x - 2, y - 2, x + 2, y + 2)
            if len(nb) - s.count(nb, WHITE) > strays:
                return "something drawn near (%d, %d)" % (x, y)
        return None

    return ("no edge %s-%s" % (a, b), check)


def dragged_away(a, b):
    """The edge from a dragged point's old place a to its partner b, erased from a's end only."""
    return no_edge(a, b, strays=1)


def triangle(t):
    """A whole triangle (X, O, Y) in the normal style: handles, the edges O-X and O-Y, and no edge X-Y."""
    x, o, y = t
    checks = [normal(p, LABELS[k]) for k, p in enumerate(t)]
    return checks + [edge(o, x), edge(o, y), no_edge(x, y)]


def no_triangle(t):
    x, o, y = t
    return [gone(p) for p in t] + [no_edge(o, x), no_edge(o, y)]


def surface_equals(ref, what):
    def check(s):
        cur = s.surface()
        if cur == ref:
            return None
        diff = sum(1 for i in range(0, len(cur), 3) if cur[i:i + 3] != ref[i:i + 3])
        return "%d pixels differ" % diff

    return (what, check)


def non_white_at_least(n):
    def check(s):
        cur = s.surface()
        white = sum(1 for i in range(0, len(cur), 3) if cur[i:i + 3] == b"\xff\xff\xff")
        have = len(cur) // 3 - white
        return None if have >= n else "%d non-white pixels" % have

    return ("at least %d non-white pixels" % n, check)


def handles_except(points, skip):
    """The normal-style checks for every point of `points` but those in `skip`."""
    return [normal(p) for p in points if p not in skip]


# ---------------------------------------------------------------- the X server and the program


def die_with_parent():
    """Run in the child before exec: end it when this script dies, even by SIGKILL from a test timeout."""
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_close_request(display, window):
    """Sends the WM_DELETE_WINDOW message a window manager sends when the user closes a window."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise Failure("cannot open display %s" % display)
    try:
        ev = _XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.window = window
        ev.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        ev.xclient.format = 32
        ev.xclient.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        ev.xclient.data[1] = 0  # CurrentTime
        x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(ev))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


class XServer:
    """A private Xvfb on a display number it picks itself, so parallel runs never share one."""

    def __init__(self, workdir):
        rfd, wfd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1024x768x24", "-dpi", "96", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(workdir, "xvfb.log"), "wb"),
            preexec_fn=die_with_parent)
        os.close(wfd)
        number, deadline = b"", time.monotonic() + WAIT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([rfd], [], [], left)[0]:
                self.close()
                raise Failure("Xvfb did not report a display within %gs" % WAIT)
            chunk = os.read(rfd, 16)
            if not chunk:
                self.close()
                raise Failure("Xvfb exited before reporting a display")
            number += chunk
        os.close(rfd)
        self.display = ":" + number.decode().strip()

    def close(self):
        stop(self.proc)


class App:
    """One run of the program, with its window found and the pointer parked outside it."""

    def __init__(self, binary, xserver, workdir, scenario, args=(), state=None):
        self.env = dict(os.environ)
        for k in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_QPA_PLATFORMTHEME"):
            self.env.pop(k, None)
        runtime = os.path.join(workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # A state folder of the run's own: recovery files never reach the user's or another scenario's.
        self.state = state or tempfile.mkdtemp(prefix="state-", dir=workdir)
        # Settings too (the remembered zoom): a scenario that zooms must not change the next one's window.
        self.env.update(DISPLAY=xserver.display, QT_QPA_PLATFORM="xcb", QT_ENABLE_HIGHDPI_SCALING="0",
                        XDG_RUNTIME_DIR=runtime, XDG_STATE_HOME=self.state,
                        XDG_CONFIG_HOME=os.path.join(self.state, "config"))
        self.workdir = workdir
        self.scenario = scenario
        self.log_path = os.path.join(workdir, "quillmere.log")
        self.xdo("mousemove", "0", "767")  # away from where the window will be
        self.proc = subprocess.Popen([binary, *args], env=self.env, stdout=subprocess.DEVNULL,
                                     stderr=open(self.log_path, "wb"), preexec_fn=die_with_parent)
        self.held = set()
        self.last = None
        self.win, self.origin = self.find_window()

    def xdo(self, *args):
        r = subprocess.run(["xdotool", *args], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           timeout=WAIT)
        return r.returncode, r.stdout.decode()

    def find_window(self):
        deadline = time.monotonic() + WAIT
        while True:
            if self.proc.poll() is not None:
                raise Failure("quillmere exited with status %s before showing its window: %s"
                              % (self.proc.returncode, self.log()))
            rc, out = self.xdo("search", "--onlyvisible", "--name", "^Quillmere$")
            sizes = []
            for win in out.split():  # the main window, and perhaps a question box of the same caption
                rc, geo = self.xdo("getwindowgeometry", "--shell", win)
                g = dict(line.split("=", 1) for line in geo.split() if "=" in line)
                if rc == 0 and {"X", "Y", "WIDTH", "HEIGHT"} <= g.keys():
                    size = (int(g["WIDTH"]), int(g["HEIGHT"]))
                    # The client area lies below the menu bar, whose height the toolkit chooses.
                    if size[0] == CLIENT_W and 0 <= size[1] - CLIENT_H <= MAX_MENU_BAR:
                        self.menu_bar = size[1] - CLIENT_H
                        return win, (int(g["X"]), int(g["Y"]) + self.menu_bar)
                    sizes.append("%dx%d" % size)
            if time.monotonic() > deadline:
                raise Failure("no visible %dx%d window named Quillmere within %gs (others: %s)"
                              % (CLIENT_W, CLIENT_H, WAIT, ", ".join(sizes) or "none"))
            time.sleep(0.1)

    def log(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")[-2000:]

    def root(self, p):
        return str(self.origin[0] + p[0]), str(self.origin[1] + p[1])

    def move(self, *points):
        """Moves the pointer through the given client positions (possibly outside the window)."""
        args = []
        for p in points:
            args += ["mousemove", *self.root(p)]
        self.xdo(*args)

    def down(self, button):
        self.held.add(button)
        self.xdo("mousedown", str(button))

    def up(self, button):
        self.xdo("mouseup", str(button))
        self.held.discard(button)

    def click(self, p):
        self.move(p)
        self.xdo("click", "1")

    def shot(self):
        r = subprocess.run(["import", "-silent", "-window", self.win, "-depth", "8", "ppm:-"], env=self.env,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=WAIT)
        if r.returncode != 0 or not r.stdout:
            raise Failure("import failed: %s" % r.stderr.decode(errors="replace").strip())
        s = Shot(r.stdout, self.menu_bar)
        if (s.w, s.h) != (CLIENT_W, CLIENT_H):
            raise Failure("screenshot is %dx%d below the menu bar" % (s.w, s.h))
        return s

    def expect(self, what, checks):
        """Polls screenshots until every check passes; fails after WAIT seconds."""
        deadline = time.monotonic() + WAIT
        while True:
            if self.proc.poll() is not None:
                raise Failure("%s: quillmere exited with status %s: %s" % (what, self.proc.returncode, self.log()))
            s = self.shot()
            self.last = s
            failed = ["%s: %s" % (name, msg) for name, fn in checks if (msg := fn(s))]
            if not failed:
                return s
            if time.monotonic() > deadline:
                raise Failure("%s, after %gs:\n      " % (what, WAIT) + "\n      ".join(failed))
            time.sleep(POLL)

    def hold(self, what, checks, seconds):
        """Checks that the picture keeps passing the checks for a while (nothing more gets drawn)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            s = self.shot()
            self.last = s
            failed = ["%s: %s" % (name, msg) for name, fn in checks if (msg := fn(s))]
            if failed:
                raise Failure("%s:\n      " % what + "\n      ".join(failed))
            time.sleep(0.1)

    def boxes(self):
        """Visible windows captioned Quillmere other than the main window: the program's question boxes."""
        rc, out = self.xdo("search", "--onlyvisible", "--name", "^Quillmere$")
        return [w for w in out.split() if w != self.win]

    def wait_for(self, what, condition):
        """Polls `condition` until it holds; fails after WAIT seconds or when the program has exited."""
        deadline = time.monotonic() + WAIT
        while True:
            if self.proc.poll() is not None:
                raise Failure("%s: quillmere exited with status %s: %s" % (what, self.proc.returncode, self.log()))
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure("%s: not within %gs" % (what, WAIT))
            time.sleep(POLL)

    def answer_box(self, key):
        """Waits for a question box, gives it the keyboard and presses `key` until the box is gone."""
        box = self.wait_for("a question box", self.boxes)[0]

        def answered():
            if box not in self.boxes():
                return True
            self.xdo("windowfocus", box)
            self.xdo("key", key)
            time.sleep(0.2)  # the key's effect, polled again next round
            return box not in self.boxes()

        self.wait_for("the question box answered with %s" % key, answered)

    def request_close(self):
        """Asks the window to close as a window manager does (WM_DELETE_WINDOW)."""
        send_close_request(self.env["DISPLAY"], int(self.win))

    def recovery_sketches(self):
        folder = os.path.join(self.state, "quillmere", "recovery")
        return sorted(f for f in os.listdir(folder) if f.startswith("sketch-") and f.endswith(".txt")) \
            if os.path.isdir(folder) else []

    def kill(self):
        """Ends the program the hard way, as a crash would: nothing of it runs any more."""
        self.proc.kill()
        self.proc.wait()

    def close(self):
        for button in sorted(self.held):  # a failed scenario must not leave a button down for the next
            self.up(button)
        stop(self.proc)


# ---------------------------------------------------------------- scenarios


def defaults():
    return triangle(T1) + triangle(T2)


def start_up(app):
    app.expect("the two default triangles", defaults())


# Hovering: each step moves the pointer and names the default point that should be highlighted
# (None: none). Consecutive steps always change the picture, so each wait sees the new event handled.
HOVER_STEPS = [
    ("on the O of triangle 1", (65, 212), 1),
    ("on the Y of triangle 2", (303, 7), 5),
    ("3 px up and right of the O of triangle 1", (68, 209), 1),
    ("4 px right of the O of triangle 1, outside its zone", (69, 212), None),
    ("3 px down and left of the O of triangle 1", (62, 215), 1),
    ("on the X of triangle 2", (54, 230), 3),
    ("on the X of triangle 1, at the bottom", (138, 316), 0),
    ("on empty surface", NEUTRAL, None),
]


def hover(app):
    app.expect("start-up", defaults())
    for what, pos, hit in HOVER_STEPS:
        app.move(pos)
        checks = [normal(p) for i, p in enumerate(DEFAULT_POINTS) if i != hit]
        if hit is not None:
            p = DEFAULT_POINTS[hit]
            checks += [selected(p)] + [edge(p, q, LIME) for q in partners(hit, DEFAULT_POINTS)]
        app.expect("pointer " + what, checks)


def partners(index, points):
    """The points joined to point `index` (0-based) by an edge: X and Y to their O, O to both."""
    base, k = index - index % 3, index % 3
    return [points[base + 1]] if k != 1 else [points[base], points[base + 2]]


def drag_inside(app):
    o = T1[1]
    app.expect("start-up", defaults())
    app.move(o)
    app.expect("hover the O of triangle 1", [selected(o)])
    app.down(1)
    # The press is a drag step to where the pointer is: the handle stays and is redrawn normal.
    app.expect("left press on it", [normal(o)] + triangle(T1))
    app.move((100, 230))
    moved = ((138, 316), (100, 230), (284, 136))
    app.expect("first drag step", triangle(moved) + [gone(o), dragged_away(o, T1[0]), dragged_away(o, T1[2])])
    app.move((110, 200), (130, 170), (150, 150))
    moved = ((138, 316), (150, 150), (284, 136))
    after = triangle(moved) + triangle(T2) + [gone(o), gone((100, 230)), dragged_away(o, T1[0]),
                                              dragged_away(o, T1[2])]
    app.expect("drag to (150, 150)", after)
    app.up(1)
    # Once released, moving no longer drags: highlight another handle to know the moves were handled.
    app.move((250, 290), NEUTRAL, T2[2])
    app.expect("release, then hover the Y of triangle 2",
               [selected(T2[2]), normal(moved[1], "0"), edge(moved[1], moved[0]), edge(moved[1], moved[2]), gone(o)])


def drag_across(app):
    """The selection stays with the dragged point while the pointer passes over another handle."""
    o, x2 = T1[1], T2[0]
    app.expect("start-up", defaults())
    app.move(o)
    app.expect("hover the O of triangle 1", [selected(o)])
    app.down(1)
    app.move((60, 222))
    app.expect("drag towards the X of triangle 2", [normal((60, 222)), gone(o)])
    app.move(x2, (80, 260), (100, 280))
    app.up(1)
    moved = ((138, 316), (100, 280), (284, 136))
    app.expect("drag over it and on to (100, 280)",
               triangle(moved) + triangle(T2) + [gone(o), dragged_away(o, T1[0]), dragged_away(o, T1[2])])


# Drags that leave the window and release outside it: which default point, where the pointer goes
# (client coordinates, outside the window), where the point must end up, and a handle to hover
# afterwards to be sure the release ended the drag.
DRAG_OUT = [
    ("past the right edge", 2, (381, 100), (321, 100), 4),
    ("past the bottom edge", 0, (200, 390), (200, 320), 4),
    ("past the top-left corner", 4, (-30, -8), (0, 0), 2),
    ("past the bottom-right corner", 5, (400, 420), (321, 320), 1),
]


def drag_out_case(index, target, clamped, sync):
    def run(app):
        start = DEFAULT_POINTS[index]
        app.expect("start-up", defaults())
        app.move(start)
        app.expect("hover the handle", [selected(start)])
        app.down(1)
        app.expect("left press on it", [normal(start)])
        steps = [(start[0] + (target[0] - start[0]) * t // 4, start[1] + (target[1] - start[1]) * t // 4)
                 for t in (1, 2, 3, 4)]
        app.move(*steps)
        points = list(DEFAULT_POINTS)
        points[index] = clamped
        ends_there = [normal(clamped), gone(start)] + [edge(clamped, q) for q in partners(index, points)]
        if clamped == (0, 0):
            # Only the label of a handle in the corner is on the surface.
            ends_there.append(("label at the corner", lambda s: None if s.count(box(0, 0, 8, 12), BLACK) >= 3
                               else "no label pixels"))
        app.expect("pointer out at %s" % (target,), ends_there)
        app.up(1)
        app.expect("released out there", ends_there)
        app.move(NEUTRAL, DEFAULT_POINTS[sync])
        app.expect("back in the window, hover another handle",
                   [selected(DEFAULT_POINTS[sync])] + ends_there
                   + handles_except(points, {clamped, DEFAULT_POINTS[sync]}))

    return run


# Right presses: where, the handle that is hit there, and the triangle that goes and the one that stays.
DELETES = [
    ("on the Y of triangle 1", T1[2], T1[2], T1, T2),
    ("on the X of triangle 2", T2[0], T2[0], T2, T1),
    ("3 px off the O of triangle 1", (62, 209), T1[1], T1, T2),
]


def delete_case(pos, hit, victim, survivor):
    def run(app):
        app.expect("start-up", defaults())
        app.move(pos)
        app.expect("hover", [selected(hit)])
        app.down(3)
        app.expect("right press", no_triangle(victim) + triangle(survivor))
        app.up(3)
        app.move(NEUTRAL)
        app.expect("after release", no_triangle(victim) + triangle(survivor))

    return run


def delete_both(app):
    app.expect("start-up", defaults())
    app.move(T1[1])
    app.expect("hover the O of triangle 1", [selected(T1[1])])
    app.down(3)
    app.up(3)
    app.expect("triangle 1 deleted", no_triangle(T1) + triangle(T2))
    app.move(NEUTRAL, T2[2])
    app.expect("hover the Y of triangle 2", [selected(T2[2])])
    app.down(3)
    app.up(3)
    app.expect("both deleted: the surface is white", [surface_equals(b"\xff" * SURFACE_W * SURFACE_H * 3,
                                                                     "plain white surface")])


def right_press_on_nothing(app):
    app.expect("start-up", defaults())
    app.move(NEUTRAL)
    app.down(3)
    app.up(3)
    # Highlighting a handle afterwards shows the press was handled before the picture is judged.
    app.move(T1[1])
    app.expect("right press on empty surface, then hover the O of triangle 1",
               [selected(T1[1])] + handles_except(DEFAULT_POINTS, {T1[1]}))


def add(app):
    app.expect("start-up", defaults())
    app.click(ADD_BUTTON)
    # The new O's label covers part of the O of triangle 2, so that one is left out.
    app.expect("Add", triangle(ADDED) + handles_except(DEFAULT_POINTS, {T2[1]}))
    app.move(ADDED[0])
    app.expect("hover the new X", [selected(ADDED[0])])
    app.down(1)
    app.move((40, 130), (60, 150))
    app.up(1)
    moved = ((60, 150), ADDED[1], ADDED[2])
    app.expect("drag the new X to (60, 150)", triangle(moved) + [gone(ADDED[0])])


def clean(app):
    first = app.expect("start-up", defaults()).surface()
    pristine = surface_equals(first, "surface as at start-up")
    ink = len(first) // 3 - first[0::3].count(255)  # pixels with red 0: all of them are black here
    app.click(SHOW_BOX)
    app.expect("Show ticked: dots appear", [non_white_at_least(ink + 300)])
    app.click(SHOW_BOX)
    app.click(CLEAN_BUTTON)
    app.expect("Show unticked, then Clean", [pristine])
    app.hold("no dots after Clean", [pristine], 1.0)


# A sketch of one triangle whose map halves the surface: its attractor is a single point.
ONE = ((200, 60), (40, 60), (40, 220))
LIVE_BOX = (296, 340)


def params_file(folder, triangles, name="sketch.txt"):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(b"Fractal params:\r\n" + b"".join(b"%d %d\r\n" % p for t in triangles for p in t))
    return path


def fixed_point(t):
    """Where the map of triangle t (X, O, Y) leaves a point unmoved: its attractor."""
    (xx, xy), (ox, oy), (yx, yy) = t
    a, b = (xx - ox) / SURFACE_W, (yx - ox) / SURFACE_H
    c, d = (xy - oy) / SURFACE_W, (yy - oy) / SURFACE_H
    det = (1 - a) * (1 - d) - b * c
    return ((1 - d) * ox + b * oy) / det, (c * ox + (1 - a) * oy) / det


def dot_at(p, present):
    x, y = round(p[0]), round(p[1])
    near = box(x - 2, y - 2, x + 2, y + 2)

    def check(s):
        n = s.count(near, BLACK)
        if present:
            return None if n else "no dot"
        return "%d black pixels" % n if n else None

    return ("%s the attractor's dot near (%d, %d)" % ("with" if present else "without", x, y), check)


def file_argument(app):
    app.expect("the triangle of the file given", triangle(ONE) + no_triangle(T1) + no_triangle(T2))


def live_drag(app):
    start = fixed_point(ONE)
    app.expect("the file's triangle", triangle(ONE))
    app.click(SHOW_BOX)
    app.expect("Show ticked: the attractor's dot", [dot_at(start, True)])
    app.click(LIVE_BOX)
    o = ONE[1]
    app.move(o)
    app.expect("hover its O", [selected(o)])
    app.down(1)
    app.move((55, 70), (70, 80), (85, 90), (100, 100))
    moved = (ONE[0], (100, 100), ONE[2])
    redrawn = triangle(moved) + [gone(o), dot_at(start, False), dot_at(fixed_point(moved), True)]
    app.expect("dragged with Live: old dot gone, the new one drawn", redrawn)
    app.up(1)
    app.move(NEUTRAL)
    app.expect("released", redrawn)


def close_with_a_change(app):
    app.expect("start-up", defaults())
    app.click(ADD_BUTTON)
    app.expect("Add", triangle(ADDED))
    app.request_close()
    app.answer_box("Escape")  # Cancel: the window stays
    app.expect("still open after Cancel", triangle(ADDED))
    if app.proc.poll() is not None:
        raise Failure("quillmere exited although the close was cancelled")


def recovery_after_kill(binary, xserver, workdir):
    def run(app):
        app.expect("start-up", defaults())
        app.click(ADD_BUTTON)
        app.expect("Add", triangle(ADDED))
        sketches = app.wait_for("the recovery file", app.recovery_sketches)
        app.kill()
        again = App(binary, xserver, workdir, app.scenario + " (restarted)", state=app.state)
        try:
            again.answer_box("Return")  # Yes, the default
            again.expect("the sketch restored", triangle(ADDED))
            again.wait_for("the killed run's file removed", lambda: not set(sketches) & set(again.recovery_sketches()))
        finally:
            again.close()

    return run


def png_size(path):
    """Width and height of a complete PNG file, or None while it is absent or not whole."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    if len(data) < 45 or data[:8] != b"\x89PNG\r\n\x1a\n" or not data.endswith(b"IEND\xaeB`\x82"):
        return None
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def wait_until(what, condition, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while not (result := condition()):
        if time.monotonic() > deadline:
            raise Failure("%s: not within %gs" % (what, seconds))
        time.sleep(POLL)
    return result


def type_file_name(app, dialog, path):
    """Types a path into the file dialog and presses Enter until the dialog has closed. On a busy
    machine the dialog's completer can show its list late, and then the first Enter only closes the
    list."""
    app.xdo("windowfocus", "--sync", dialog)
    app.xdo("type", "--delay", "5", path)
    def closed():
        return dialog not in app.xdo("search", "--onlyvisible", "--pid", str(app.proc.pid))[1].split()
    for _ in range(3):
        app.xdo("windowfocus", "--sync", dialog)
        app.xdo("key", "Return")
        try:
            wait_until("the file dialog closing", closed, WAIT / 3)
            return
        except Failure:
            pass
    raise Failure("the file dialog is still open after three presses of Enter")


def render_dialog(app):
    """Ctrl+E, Enter ("Render…"), a file name, Enter: the PNG appears while the window answers."""
    app.expect("start-up", defaults())
    target = os.path.join(app.workdir, "rendered.png")
    if os.path.exists(target):
        os.remove(target)
    app.move(NEUTRAL)
    app.xdo("windowfocus", "--sync", app.win)  # no window manager gives it the focus
    app.xdo("key", "--clearmodifiers", "ctrl+e")
    dialog = wait_until("the dialog Render picture", lambda: app.xdo("search", "--onlyvisible", "--name",
                                                                    "^Render picture$")[1].split())[0]
    app.xdo("windowmove", "--sync", dialog, "0", str(app.origin[1] + CLIENT_H + 40))  # off the window
    app.xdo("windowfocus", "--sync", dialog)
    app.xdo("key", "--clearmodifiers", "Return")
    files = wait_until("the file dialog", lambda: [w for w in app.xdo("search", "--onlyvisible", "--pid",
                                                                      str(app.proc.pid))[1].split()
                                                   if w != dialog and w != app.win
                                                   and app.xdo("getwindowname", w)[1].strip()])
    type_file_name(app, files[0], target)
    # While the picture renders, the window still highlights the handle under the pointer. The pointer
    # moves only now: a move made while the modal file dialog was up never reaches the window.
    app.move(NEUTRAL, T1[1])
    app.expect("hover during the render", [selected(T1[1])])
    # The workers run at a low priority, so on a machine busy with other tests the render may take a
    # long time; only the window is expected to answer at once.
    size = wait_until("the PNG " + target, lambda: png_size(target), RENDER_WAIT)
    if size != (4 * SURFACE_W, 4 * SURFACE_H):
        raise Failure("the PNG is %dx%d, expected %dx%d" % (*size, 4 * SURFACE_W, 4 * SURFACE_H))
    app.move(NEUTRAL, T2[2])
    app.expect("hover after the render", [selected(T2[2])])


# ---------------------------------------------------------------- transform tools

# A small triangle in the middle of the surface, started from a file: X 40 pixels right of O, Y 40
# below it, so that every transform below keeps its handles on the surface.
SMALL = ((200, 160), (160, 160), (160, 200))
RED, BLUE = (255, 0, 0), (0, 0, 255)


def round_half_away(v):
    return int(math.floor(abs(v) + 0.5)) * (1 if v >= 0 else -1)


def transformed(t, f):
    return tuple((round_half_away(f(p)[0]), round_half_away(f(p)[1])) for p in t)


def turned(t, pivot, angle):
    c, s = math.cos(angle), math.sin(angle)
    px, py = pivot
    return transformed(t, lambda p: (px + c * (p[0] - px) - s * (p[1] - py), py + s * (p[0] - px) + c * (p[1] - py)))


def scaled_by(t, pivot, k):
    px, py = pivot
    return transformed(t, lambda p: (px + k * (p[0] - px), py + k * (p[1] - py)))


def pointer_angle(pivot, a, b):
    d = math.atan2(b[1] - pivot[1], b[0] - pivot[0]) - math.atan2(a[1] - pivot[1], a[0] - pivot[0])
    return d - 2 * math.pi if d > math.pi else d + 2 * math.pi if d <= -math.pi else d


def within_a_pixel(check_of, p):
    """check_of(p) passing at p or at one of its eight neighbours."""
    name = check_of(p)[0] + " (within a pixel)"

    def check(s):
        msgs = [check_of((p[0] + dx, p[1] + dy))[1](s) for dy in (0, -1, 1) for dx in (0, -1, 1)]
        return None if None in msgs else msgs[0]

    return (name, check)


def triangle_near(t):
    x, o, y = t
    return [within_a_pixel(lambda p, k=k: normal(p, LABELS[k]), q) for k, q in enumerate(t)] + [edge(o, x), edge(o, y)]


def focus_and_key(app, key):
    app.xdo("windowfocus", "--sync", app.win)  # no window manager gives it the focus
    app.xdo("key", "--clearmodifiers", key)


def undo_restores(app, t, what):
    app.move(NEUTRAL)
    focus_and_key(app, "ctrl+z")
    app.expect("Ctrl+Z after " + what, triangle(t))


def modified_drag(app, keys, button, path):
    """Hover the first point, hold `keys` and `button`, move along the path, release everything."""
    app.move(path[0])
    app.expect("hover %s" % (path[0],), [selected(path[0])])
    for k in keys:
        app.xdo("keydown", k)
    try:
        app.down(button)
        app.move(*path[1:])
        app.up(button)
    finally:
        for k in reversed(keys):
            app.xdo("keyup", k)


def ctrl_drag_turns(app):
    app.expect("the file's triangle", triangle(SMALL))
    o = SMALL[1]
    path = [SMALL[0], (198, 150), (190, 136), (180, 125)]
    modified_drag(app, ["ctrl"], 1, path)
    after = turned(SMALL, o, pointer_angle(o, path[0], path[-1]))
    app.move(NEUTRAL)
    app.expect("Ctrl drag turned it about its O", triangle_near(after) + [gone(SMALL[0]), gone(SMALL[2])])
    undo_restores(app, SMALL, "the turn")


def shift_drag_scales(app):
    app.expect("the file's triangle", triangle(SMALL))
    o = SMALL[1]
    path = [SMALL[0], (210, 160), (225, 161), (240, 160)]
    modified_drag(app, ["shift"], 1, path)
    k = math.hypot(path[-1][0] - o[0], path[-1][1] - o[1]) / 40
    after = scaled_by(SMALL, o, k)
    app.move(NEUTRAL)
    # The new edges run through the old places of X and Y, so only their squares must be gone there.
    app.expect("Shift drag doubled it about its O", triangle_near(after) + [no_square(SMALL[0]), no_square(SMALL[2])])
    undo_restores(app, SMALL, "the scale")


def middle_drag_moves(app):
    app.expect("the file's triangle", triangle(SMALL))
    o = SMALL[1]
    app.move(o)
    app.expect("hover its O", [selected(o)])
    app.down(2)
    app.move((170, 155), (180, 150), (190, 140))
    app.up(2)
    after = tuple((x + 30, y - 20) for x, y in SMALL)
    app.move(NEUTRAL)
    app.expect("middle drag moved the whole triangle", triangle(after) + [gone(p) for p in SMALL])
    undo_restores(app, SMALL, "the move")


# Keys on the triangle of the hovered handle (its O, the pivot), each followed by Ctrl+Z.
KEYS = [
    ("H flips it left to right", "h", ((120, 160), (160, 160), (160, 200))),
    ("V flips it top to bottom", "v", ((200, 160), (160, 160), (160, 120))),
    ("R turns it a quarter clockwise", "r", ((160, 200), (160, 160), (120, 160))),
    ("Shift+R turns it a quarter anticlockwise", "shift+r", ((160, 120), (160, 160), (200, 160))),
    ("Ctrl+Backspace resets it", "ctrl+BackSpace", ADDED),
]


def transform_keys(app):
    app.expect("the file's triangle", triangle(SMALL))
    for what, key, after in KEYS:
        app.move(SMALL[1])
        app.expect("hover its O", [selected(SMALL[1])])
        focus_and_key(app, key)
        app.move(NEUTRAL)
        app.expect(what, triangle(after) + [gone(p) for p in SMALL if p not in after])
        undo_restores(app, SMALL, key)


def no_square(p):
    """No handle's square at p: its left and top sides are mostly white (an edge may cross them)."""

    def check(s):
        sides = top_side(*p) + left_side(*p)
        return None if s.count(sides, WHITE) >= len(sides) - 2 else "a square is still there"

    return ("no handle's square at %s" % (p,), check)


def duplicate(app):
    app.expect("the file's triangle", triangle(SMALL))
    app.move(SMALL[1])
    app.expect("hover its O", [selected(SMALL[1])])
    focus_and_key(app, "ctrl+d")
    copy = tuple((x + 10, y + 10) for x, y in SMALL)
    app.expect("Ctrl+D: the copy's O selected", [selected(copy[1])])
    app.move(NEUTRAL)
    # The copy is drawn over the original's labels; the original's handles keep their outlines.
    app.expect("a copy 10 pixels right and down", triangle(copy) + [outlined(p) for p in SMALL])
    undo_restores(app, SMALL, "the duplicate")
    app.expect("the copy gone", [gone(p) for p in copy if p not in SMALL])


def outlined(p):
    """The top and left sides of a handle's square in black, whatever covers the rest of it."""

    def check(s):
        sides = top_side(*p) + left_side(*p)
        return None if s.count(sides, BLACK) == len(sides) else "outline not black"

    return ("handle outline at %s" % (p,), check)


def window_size(app):
    """The size of the client area below the menu bar."""
    rc, geo = app.xdo("getwindowgeometry", "--shell", app.win)
    g = dict(line.split("=", 1) for line in geo.split() if "=" in line)
    return int(g.get("WIDTH", 0)), int(g.get("HEIGHT", 0)) - app.menu_bar


def zoomed_shot(app, size):
    r = subprocess.run(["import", "-silent", "-window", app.win, "-depth", "8", "ppm:-"], env=app.env,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=WAIT)
    if r.returncode != 0 or not r.stdout:
        return None
    s = Shot(r.stdout, app.menu_bar)
    return s if (s.w, s.h) == size else None


def zoom_doubles(app):
    app.expect("start-up", defaults())
    focus_and_key(app, "ctrl+plus")
    size = (2 * CLIENT_W, CLIENT_H + SURFACE_H)
    app.wait_for("the window doubled to %dx%d" % size, lambda: window_size(app) == size)
    o = T1[1]
    # Hover the O of triangle 1 at doubled coordinates: its 8 x 8 square shows as 16 x 16, lime all round.
    app.xdo("mousemove", *app.root((2 * o[0] + 1, 2 * o[1] + 1)))
    ring2 = [(2 * x + dx, 2 * y + dy) for x, y in ring(*o) for dx in (0, 1) for dy in (0, 1)]

    def selected_doubled():
        s = zoomed_shot(app, size)
        return s is not None and s.count(ring2, LIME) == len(ring2)

    app.wait_for("the hovered O highlighted at twice its size", selected_doubled)
    focus_and_key(app, "ctrl+0")
    app.wait_for("the window back at 321x366", lambda: window_size(app) == (CLIENT_W, CLIENT_H))
    app.move(NEUTRAL)
    app.expect("zoom 1 again", defaults())


def fixed_point_marker(app):
    app.expect("the file's triangle", triangle(SMALL))
    x, y = (round(v) for v in fixed_point(SMALL))
    near = box(x - 4, y - 4, x + 4, y + 4)
    focus_and_key(app, "ctrl+f")
    app.expect("Ctrl+F: a marker at the map's fixed point",
               [("blue marker near (%d, %d)" % (x, y), lambda s: None if s.count(near, BLUE) >= 4 else "no marker")])
    focus_and_key(app, "ctrl+f")
    app.expect("Ctrl+F again: no marker",
               [("no marker", lambda s: None if s.count(near, BLUE) == 0 else "marker still shown")])


def random_sketch(app):
    first = app.expect("start-up", defaults()).surface()
    focus_and_key(app, "ctrl+r")
    app.expect("Ctrl+R: another sketch", [("a different surface", lambda s: None if s.surface() != first else "unchanged")])
    focus_and_key(app, "ctrl+z")
    app.expect("Ctrl+Z: the default triangles again", [surface_equals(first, "surface as at start-up")])


SCENARIOS = [("start-up", start_up), ("hover", hover), ("left drag inside the surface", drag_inside),
             ("left drag across another handle", drag_across)]
SCENARIOS += [("left drag released " + what, drag_out_case(i, t, c, s)) for what, i, t, c, s in DRAG_OUT]
SCENARIOS += [("right press " + what, delete_case(p, h, v, s)) for what, p, h, v, s in DELETES]
SCENARIOS += [("right press on empty surface", right_press_on_nothing),
              ("right presses on both triangles", delete_both),
              ("Add", add),
              ("Show, then Clean", clean),
              ("Ctrl+E renders a picture", render_dialog),
              ("close with a change asks", close_with_a_change),
              ("Ctrl+R draws a random sketch, Ctrl+Z takes it back", random_sketch),
              ("Ctrl+plus doubles the window, a hover there selects", zoom_doubles)]
# Scenarios that start the program with a parameter file of the triangle ONE as its argument.
FILE_SCENARIOS = [("start with a file argument", file_argument),
                  ("Live: the attractor follows a dragged handle", live_drag)]
# Scenarios that start the program with a parameter file of the triangle SMALL.
TRANSFORM_SCENARIOS = [("Ctrl drag turns a triangle", ctrl_drag_turns),
                       ("Shift drag scales a triangle", shift_drag_scales),
                       ("middle drag moves a triangle", middle_drag_moves),
                       ("H, V, R, Shift+R, Ctrl+Backspace, each undone", transform_keys),
                       ("Ctrl+D duplicates a triangle", duplicate),
                       ("Ctrl+F shows the fixed point", fixed_point_marker)]


def shown_window(app, name, what):
    """The id and rectangle (x, y, w, h) on the screen of the first visible window whose name matches the
    regular expression `name`, once there is one; `what` names it in a failure."""
    def found():
        rc, out = app.xdo("search", "--onlyvisible", "--name", name)
        for win in out.split():
            rc, geo = app.xdo("getwindowgeometry", "--shell", win)
            g = dict(line.split("=", 1) for line in geo.split() if "=" in line)
            if rc == 0 and {"X", "Y", "WIDTH", "HEIGHT"} <= g.keys():
                return win, (int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"]))
        return None
    return app.wait_for(what, found)


def run_scenarios(doc, prefix, scenarios_of):
    """The command line of an end-to-end script: `script PROGRAM [NAME-PART...]`. Starts one private X
    server, asks scenarios_of(binary, xserver, workdir) for its (name, run, args) rows, runs those whose
    name holds one of the NAME-PARTs given (all when none), each in a fresh App, and reports each; a
    failure's last screenshot goes to e2e-failures/. Returns the exit status."""
    if len(sys.argv) < 2:
        print(doc, file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    wanted = sys.argv[2:]
    missing = [t for t in ("Xvfb", "xdotool", "import") if not shutil.which(t)]
    if missing:
        print("skipped: missing %s (scripts/test installs xvfb, xdotool and imagemagick)" % ", ".join(missing))
        return SKIP
    if not os.access(binary, os.X_OK):
        print("no program at %s" % binary, file=sys.stderr)
        return 1
    failures_dir = os.path.join(os.getcwd(), "e2e-failures")
    started = time.monotonic()
    failed = []
    with tempfile.TemporaryDirectory(prefix=prefix) as workdir:
        try:
            xserver = XServer(workdir)
        except Failure as e:
            print("FAIL: %s" % e)
            return 1
        try:
            for name, run, args in scenarios_of(binary, xserver, workdir):
                if wanted and not any(w in name for w in wanted):
                    continue
                t0 = time.monotonic()
                app = None
                try:
                    app = App(binary, xserver, workdir, name, args=args)
                    run(app)
                    print("ok   %-66s %5.1fs" % (name, time.monotonic() - t0), flush=True)
                except (Failure, subprocess.TimeoutExpired) as e:
                    failed.append(name)
                    print("FAIL %-66s %5.1fs\n    %s" % (name, time.monotonic() - t0, e), flush=True)
                    if app is not None and app.last is not None:
                        os.makedirs(failures_dir, exist_ok=True)
                        path = os.path.join(failures_dir, "".join(c if c.isalnum() else "-" for c in name) + ".ppm")
                        with open(path, "wb") as f:
                            f.write(app.last.raw)
                        print("    last screenshot: %s" % path)
                finally:
                    if app is not None:
                        app.close()
        finally:
            xserver.close()
    print("%d scenarios failed, %.1fs in all" % (len(failed), time.monotonic() - started) if failed
          else "all passed in %.1fs" % (time.monotonic() - started))
    return 1 if failed else 0


def main():
    def scenarios_of(binary, xserver, workdir):
        sketch = params_file(workdir, [ONE])
        everything = [(n, r, ()) for n, r in SCENARIOS]
        everything += [(n, r, (sketch,)) for n, r in FILE_SCENARIOS]
        small = params_file(workdir, [SMALL], "small.txt")
        everything += [(n, r, (small,)) for n, r in TRANSFORM_SCENARIOS]
        everything += [("recovery after a kill", recovery_after_kill(binary, xserver, workdir), ())]
        return everything
    shutil.rmtree(os.path.join(os.getcwd(), "e2e-failures"), ignore_errors=True)
    return run_scenarios(__doc__, "quillmere-e2e-", scenarios_of)


if __name__ == "__main__":
    sys.exit(main())
