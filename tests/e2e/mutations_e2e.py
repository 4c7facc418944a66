#!/usr/bin/env python3
"""End-to-end test of the Mutations window in a private X server.

Starts the real program under Xvfb (the helpers of window_e2e.py), opens "Mutations" with Ctrl+U,
waits for its nine previews, clicks one and checks that the main window's handles moved, then that
Ctrl+Z on the main window brings them back.

    mutations_e2e.py PATH_TO_QUILLMERE

Exit status: 0 passed, 1 failed, 77 a tool is missing (Xvfb, xdotool, import).
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_e2e as e2e  # noqa: E402  (found beside this file)

# The window's grid: 8-pixel margins, three buttons a row 6 pixels apart, each a preview of side s
# (as the screen's room allows) by s * 320 // 321 and an 8-pixel frame.
MARGIN, SPACING, FRAME = 8, 6, 8


def button_size(window_width):
    w = (window_width - 2 * MARGIN - 2 * SPACING) // 3
    return w, (w - FRAME) * 320 // 321 + FRAME


def preview_centre(window_width, r, c):
    """Centre of the preview in row `r`, column `c`, in the window's coordinates."""
    w, h = button_size(window_width)
    return MARGIN + c * (w + SPACING) + w // 2, MARGIN + r * (h + SPACING) + h // 2


def geometry(app, win):
    rc, geo = app.xdo("getwindowgeometry", "--shell", win)
    g = dict(line.split("=", 1) for line in geo.split() if "=" in line)
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def mutations_window(app):
    rc, out = app.xdo("search", "--onlyvisible", "--name", "^Mutations$")
    return out.split()[0] if out.split() else None


def window_shot(app, win):
    r = subprocess.run(["import", "-silent", "-window", win, "-depth", "8", "ppm:-"], env=app.env,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=e2e.WAIT)
    return e2e.Shot(r.stdout) if r.returncode == 0 and r.stdout else None


def inked_pixels_around(shot, centre, half):
    """Pixels of the square around `centre` that the preview's reduced attractor greys or blackens."""
    cx, cy = centre
    return sum(1 for y in range(cy - half, cy + half) for x in range(cx - half, cx + half)
               if 0 <= x < shot.w and 0 <= y < shot.h and sum(shot.px(x, y)) < 3 * 200)


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def click_a_preview_then_undo(app):
    first = app.expect("start-up", e2e.defaults()).surface()
    e2e.focus_and_key(app, "ctrl+u")
    win = app.wait_for("the Mutations window", lambda: mutations_window(app))
    main_box = geometry(app, app.win)
    box = geometry(app, win)
    if overlap(main_box, box):
        raise e2e.Failure("the Mutations window %s covers the main window %s" % (box, main_box))
    # All nine previews drawn: each shows an attractor's grey and black pixels (an empty button is a
    # plain light grey).
    centres = [preview_centre(box[2], r, c) for r in range(3) for c in range(3)]
    half = button_size(box[2])[0] // 2 - FRAME
    app.wait_for("nine previews drawn",
                 lambda: (s := window_shot(app, win)) is not None
                 and all(inked_pixels_around(s, p, half) > 20 for p in centres))
    cx, cy = preview_centre(box[2], 1, 1)
    app.xdo("mousemove", str(box[0] + cx), str(box[1] + cy))
    app.xdo("click", "1")
    # With Show unticked the surface holds only the handles and edges: a different surface is other
    # handles (moved, flipped, turned, or a triangle added or removed).
    app.expect("a click on a preview: other handles",
               [("a different surface", lambda s: None if s.surface() != first else "unchanged")])
    e2e.focus_and_key(app, "ctrl+z")
    app.expect("Ctrl+Z on the main window: the default triangles again",
               e2e.defaults() + [e2e.surface_equals(first, "surface as at start-up")])


SCENARIOS = [("Ctrl+U, a click on a preview, Ctrl+Z", click_a_preview_then_undo)]


def main():
    return e2e.run_scenarios(__doc__, "quillmere-mutations-e2e-",
                             lambda binary, xserver, workdir: [(n, r, ()) for n, r in SCENARIOS])

if __name__ == "__main__":
    sys.exit(main())
