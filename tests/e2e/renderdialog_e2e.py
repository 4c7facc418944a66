#!/usr/bin/env python3
"""End-to-end test of the render dialog's place, in a private X server.

Opens "Render picture" with Ctrl+E in the real program under Xvfb (no window manager, so every window
stands where the program puts it) and checks that it does not cover the drawing surface: its geometry
clear of the surface's, and the surface's handles still seen on screen. Then moves it, closes the
program, starts it again on the same settings and checks that the dialog comes back where it was put.

    renderdialog_e2e.py PATH_TO_QUILLMERE [SCENARIO_SUBSTRING...]

Exit status as window_e2e.py's: 0 passed, 1 failed, 77 a tool is missing.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_e2e as w  # noqa: E402  the program's runner, screenshots and handle checks

DIALOG_TITLE = "^Render picture$"


def dialog_geometry(app):
    """The visible render dialog's (x, y, width, height) on the screen, once it is mapped."""
    return w.shown_window(app, DIALOG_TITLE, "the render dialog shown")


def surface_rect(app):
    return (app.origin[0], app.origin[1], w.SURFACE_W, w.SURFACE_H)


def intersects(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def open_dialog(app):
    app.expect("start-up", w.defaults())
    w.focus_and_key(app, "ctrl+e")
    return dialog_geometry(app)


def beside_the_window(app):
    win, geometry = open_dialog(app)
    if intersects(geometry, surface_rect(app)):
        raise w.Failure("the dialog at %s covers the surface at %s" % (geometry, surface_rect(app)))
    # What the user sees of the surface: every handle, none hidden under the dialog.
    app.expect("the surface uncovered with the dialog open", w.defaults())


def remembered_where_put(binary, xserver, workdir):
    def run(app):
        win, geometry = open_dialog(app)
        put = (app.origin[0] + w.SURFACE_W + 40, app.origin[1] + 30)
        app.xdo("windowmove", "--sync", win, str(put[0]), str(put[1]))
        app.wait_for("the dialog moved", lambda: dialog_geometry(app)[1][:2] == put)
        app.xdo("windowfocus", "--sync", win)
        app.xdo("key", "--clearmodifiers", "Escape")  # closes it: its place is remembered
        app.wait_for("the dialog closed",
                     lambda: not app.xdo("search", "--onlyvisible", "--name", DIALOG_TITLE)[1].split())
        state = app.state
        app.close()
        again = w.App(binary, xserver, workdir, "remembered", state=state)
        try:
            win, geometry = open_dialog(again)
            if geometry[:2] != put:
                raise w.Failure("reopened at %s, not where it was put, %s" % (geometry[:2], put))
        finally:
            again.close()

    return run


def main():
    def scenarios_of(binary, xserver, workdir):
        return [("Ctrl+E opens the dialog beside the window", beside_the_window, ()),
                ("the dialog comes back where it was put", remembered_where_put(binary, xserver, workdir), ())]
    return w.run_scenarios(__doc__, "quillmere-e2e-dialog-", scenarios_of)

if __name__ == "__main__":
    sys.exit(main())
