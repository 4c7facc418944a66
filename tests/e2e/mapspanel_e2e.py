#!/usr/bin/env python3
"""End-to-end test of the Maps panel in a private X server, with window_e2e.py's harness.

    mapspanel_e2e.py PATH_TO_QUILLMERE [SCENARIO_SUBSTRING...]

Ctrl+M opens the panel beside the window, clear of the surface; a rotation typed into a row turns its
triangle's handles on the surface; a weight typed into a row changes the picture the window draws.
Exit status as window_e2e.py's: 0 passed, 1 failed, 77 a tool is missing.
"""

import math
import sys
import time

from window_e2e import (BLACK, Failure, LIVE_BOX, NEUTRAL, SHOW_BOX, SURFACE_H, SURFACE_W,
                        focus_and_key, params_file, run_scenarios, shown_window, triangle, triangle_near, turned)

# The panel's columns, in order: weight first, rotation after the coefficients and the scales.
WEIGHT_COLUMN, ROTATION_COLUMN = 0, 11

# A triangle whose x handle lies straight right of its 0 handle: its map has no rotation yet.
LEVEL = ((200, 100), (100, 100), (100, 200))

# Sierpinski's three halvings. With equal weights the window draws the whole gasket; with the first
# map a million times as likely as the others, sequences of two rare maps practically never happen,
# and only short trails towards the first map's corner are drawn.
SIERPINSKI = (((160, 0), (0, 0), (0, 160)), ((320, 0), (160, 0), (160, 160)), ((160, 160), (0, 160), (0, 320)))


def panel_window(app):
    """The Maps panel's window id and its rectangle (x, y, w, h) on the screen, once it is shown."""
    return shown_window(app, "^Maps$", "the Maps panel shown")


def open_panel(app):
    focus_and_key(app, "ctrl+m")
    win, rect = panel_window(app)
    main = (app.origin[0], app.origin[1], 321, 366)
    x, y, w, h = rect
    overlaps = x < main[0] + main[2] and main[0] < x + w and y < main[1] + main[3] and main[1] < y + h
    if overlaps:
        raise Failure("the panel %s covers the window %s" % (rect, main))
    if not (x >= main[0] + main[2] or y >= main[1] + main[3]):
        raise Failure("the panel %s is neither right of nor below the window %s" % (rect, main))
    return win


def type_into_first_row(app, panel, column, text):
    """Gives the panel the keyboard, goes to the first row's cell `column`, types `text` and Enter."""
    app.xdo("windowfocus", "--sync", panel)
    app.xdo("key", "--clearmodifiers", "ctrl+Home")  # the first row's first cell
    for _ in range(column):
        app.xdo("key", "Right")
    app.xdo("key", "F2")
    app.xdo("key", "--clearmodifiers", "ctrl+a")
    app.xdo("type", text)
    app.xdo("key", "Return")


def typed_rotation_turns_the_handles(app):
    app.expect("the level triangle", triangle(LEVEL))
    panel = open_panel(app)
    type_into_first_row(app, panel, ROTATION_COLUMN, "30")
    # Rotation is clockwise on the screen about the 0 handle, which stays; scale and shear stay too.
    after = turned(LEVEL, LEVEL[1], math.radians(30))
    app.expect("turned by 30 degrees about its 0 handle", triangle_near(after))


def black_pixels(s):
    return sum(1 for y in range(SURFACE_H) for x in range(SURFACE_W) if s.px(x, y) == BLACK)


def typed_weight_changes_the_picture(app):
    app.expect("Sierpinski's triangles", triangle(SIERPINSKI[0]))
    app.move(NEUTRAL)
    app.click(SHOW_BOX)
    app.click(LIVE_BOX)
    # The gasket with equal weights: wait until it stops growing.
    counts = [0]

    def settled():
        counts.append(black_pixels(app.shot()))
        time.sleep(0.5)
        return counts[-1] > 3000 and counts[-1] - counts[-2] < counts[-1] // 100

    app.wait_for("the whole gasket drawn", settled)
    equal = counts[-1]
    panel = open_panel(app)
    type_into_first_row(app, panel, WEIGHT_COLUMN, "1000000")
    # Live wipes the picture; the first map's corner is drawn again, the rest stays thin.
    thin = ("far fewer dots than the %d of equal weights" % equal,
            lambda s: None if 0 < black_pixels(s) < equal // 2 else "%d black pixels" % black_pixels(s))
    app.expect("the weighted picture", [thin])
    app.hold("the weighted picture stays thin", [thin], 2.0)


SCENARIOS = [("Ctrl+M opens the panel beside; a typed rotation turns the handles", typed_rotation_turns_the_handles,
              [LEVEL]),
             ("a weight typed into the panel changes the picture", typed_weight_changes_the_picture, SIERPINSKI)]


def main():
    def scenarios_of(binary, xserver, workdir):
        return [(name, run, (params_file(workdir, triangles, "maps-%d.txt" % index),))
                for index, (name, run, triangles) in enumerate(SCENARIOS)]
    return run_scenarios(__doc__, "quillmere-maps-e2e-", scenarios_of)

if __name__ == "__main__":
    sys.exit(main())
