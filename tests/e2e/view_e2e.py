#!/usr/bin/env python3
"""End-to-end test of the window's view and menus in a private X server.

The zoom below 1 that reaches handles off the surface, the zoom back up with a hover at doubled
coordinates, and a command run from the menu bar with the mouse. Built on window_e2e.py's X server,
program runner and pixel checks.

    view_e2e.py PATH_TO_QUILLMERE [SCENARIO_SUBSTRING...]

Exit status: 0 all scenarios passed, 1 some failed, 77 a tool is missing (Xvfb, xdotool, import).
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_e2e import (BLACK, CLIENT_H, CLIENT_W, Failure, LIME, NEUTRAL, SMALL, SURFACE_H,  # noqa: E402
                        box, focus_and_key, params_file, ring, selected, triangle, type_file_name,
                        run_scenarios, wait_until, window_size, zoomed_shot)

# A triangle wholly right of the surface, as imports often leave one; and where an Alt drag of its O
# from (360, 160) to (160, 160) puts it.
OFF = ((420, 160), (360, 160), (360, 200))
MOVED = ((220, 160), (160, 160), (160, 200))
FRAME = (160, 160, 160)  # the grey canvas around the surface below zoom 1


def at_half(p):
    """Where a surface point shows at zoom ½, the canvas centred: its top-left corner is (-161, -160)."""
    return (p[0] + 161) // 2, (p[1] + 160) // 2


def near(p, what, test, radius=1):
    x, y = p
    area = box(x - radius, y - radius, x + radius, y + radius)

    def check(s):
        return None if any(test(s.px(*q)) for q in area) else "nothing %s near %s" % (what, p)

    return ("%s near %s" % (what, p), check)


def green(c):
    """The select style's lime over the grey frame, shrunk to its darkest: green alone."""
    return c[0] == 0 and c[2] == 0 and c[1] > 100


def zoom_out_reaches_handles_off_the_surface(app):
    app.expect("the surface holds none of the file's handles",
               [("white surface", lambda s: None if s.count(box(150, 150, 170, 170), BLACK) == 0 else "a handle")])
    focus_and_key(app, "ctrl+minus")
    app.expect("Ctrl+minus: at ½ the frame shows the handles off the surface",
               [("grey frame", lambda s: None if s.px(10, 10) == FRAME else "frame is %s" % (s.px(10, 10),)),
                near(at_half(OFF[0]), "a black handle", lambda c: c == BLACK)])
    if window_size(app) != (CLIENT_W, CLIENT_H):
        raise Failure("the window changed its size at ½: %dx%d" % window_size(app))
    o = at_half(OFF[1])
    app.move(o)
    app.expect("hovering its O selects it: its edges green", [near(at_half((390, 160)), "green", green)])
    # Alt + left drag moves the whole triangle, by twice the pointer's travel on the screen.
    app.xdo("keydown", "alt")
    try:
        app.down(1)
        app.move((o[0] - 30, o[1]), (o[0] - 70, o[1]), at_half(MOVED[1]))
        app.up(1)
    finally:
        app.xdo("keyup", "alt")
    app.move(at_half((420, 380)))
    app.expect("the triangle moved onto the surface", [near(at_half(MOVED[1]), "a black handle", lambda c: c == BLACK)])
    app.expect("still at ½", [("grey frame", lambda s: None if s.px(10, 10) == FRAME else "no frame")])
    focus_and_key(app, "ctrl+plus")
    app.move(NEUTRAL)
    app.expect("Ctrl+plus: zoom 1 shows it where the drag put it", triangle(MOVED))

    # Ctrl+plus again: the window doubles and a hover at doubled coordinates selects the O.
    focus_and_key(app, "ctrl+plus")
    size = (2 * CLIENT_W, CLIENT_H + SURFACE_H)
    app.wait_for("the window doubled to %dx%d" % size, lambda: window_size(app) == size)
    x, y = MOVED[1]
    app.xdo("mousemove", *app.root((2 * x + 1, 2 * y + 1)))
    ring2 = [(2 * i + dx, 2 * j + dy) for i, j in ring(x, y) for dx in (0, 1) for dy in (0, 1)]

    def selected_doubled():
        s = zoomed_shot(app, size)
        return s is not None and s.count(ring2, LIME) == len(ring2)

    app.wait_for("the hovered O highlighted at twice its size", selected_doubled)


def menu_bar_loads_a_sketch(app, sketch):
    """File ▸ Load sketch… by the mouse: the menu's title above the surface, then its first entry."""
    app.expect("start-up", triangle(((138, 316), (65, 212), (284, 136))))
    app.click((12, -app.menu_bar // 2))
    time.sleep(0.3)  # the menu opens
    app.click((40, 10))  # its first entry, just below the title

    def dialog():
        return app.xdo("search", "--onlyvisible", "--name", "^Load sketch$")[1].split()

    found = wait_until("the file dialog Load sketch", dialog)
    type_file_name(app, found[0], sketch)
    app.move(NEUTRAL)
    app.expect("the loaded triangle", triangle(SMALL))
    app.move(SMALL[1])
    app.expect("hover its O", [selected(SMALL[1])])


def main():
    def scenarios_of(binary, xserver, workdir):
        off = params_file(workdir, [OFF], "off.txt")
        small = params_file(workdir, [SMALL], "small.txt")
        return [
            ("Ctrl+minus reaches a handle off the surface, Ctrl+plus twice and a hover at 2x",
             zoom_out_reaches_handles_off_the_surface, (off,)),
            ("File, Load sketch by the mouse", lambda app: menu_bar_loads_a_sketch(app, small), ()),
        ]
    return run_scenarios(__doc__, "quillmere-view-e2e-", scenarios_of)

if __name__ == "__main__":
    sys.exit(main())
