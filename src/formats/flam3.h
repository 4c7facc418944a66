#pragma once
// Flame files (.flam3, .flame), in and out. A file holds one `<flame>` element per fractal, anywhere
// under its root. Quillmere draws a flame whose xforms apply the `linear` variation alone: each such
// xform is an affine map, which becomes one triangle. Flames that use anything else are listed with
// what they use, and refused when chosen.
//
// flam3's conventions: an xform's coefs="a d b e c f" mean x' = a·x + b·y + c, y' = d·x + e·y + f,
// and the `linear` variation of weight w multiplies the result by w. The camera maps a point p to the
// picture's pixel coordinates P = ppu·R(rotate)·(p − center) + (width, height) / 2 with y growing
// downwards, ppu = scale·2^zoom pixels a unit and R(θ) = [cos θ, −sin θ; sin θ, cos θ]; pixel (i, j)
// covers [i, i + 1) × [j, j + 1).

#include "geometry/affinemap.h"
#include "geometry/point.h"
#include "platform/error.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct Flam3Xform {
    AffineMap map;     // before the linear variation's weight: x' = a·x + b·y + e, y' = c·x + d·y + f
    double linear = 1; // the weight of the linear variation
    double weight = 1; // how often the xform is chosen, relative to the others
    double color = 0;  // the palette position it moves the colour towards, 0 to 1
    int line = 0;
    friend bool operator==(const Flam3Xform&, const Flam3Xform&) = default;
};

struct Flam3Camera {
    int width = 100, height = 100; // pixels
    double centerX = 0, centerY = 0;
    double scale = 50; // pixels a unit, before zoom
    double zoom = 0;
    double rotate = 0; // degrees
    friend bool operator==(const Flam3Camera&, const Flam3Camera&) = default;
};

struct Flam3Flame {
    std::string name;
    int line = 0; // of the <flame> tag
    Flam3Camera camera;
    std::vector<Flam3Xform> xforms;
    std::optional<Error> refusal; // why Quillmere cannot draw it: what it uses, or a bad attribute
    friend bool operator==(const Flam3Flame&, const Flam3Flame&) = default;
};

// Every flame of a file's text, in file order, or why the text is not a flame file ("line 4: ...").
Result<std::vector<Flam3Flame>> parseFlam3(std::string_view text);

// The flame's triangles on a width × height surface: the region the camera shows (what flam3-render
// draws) scaled uniformly and centred on the surface, each xform the triangle whose corners are the
// images of the surface's corners, rounded to whole pixels.
Result<std::vector<Point>> flam3ToTriangles(const Flam3Flame& flame, int width, int height);

// The flames as a file, every number in its shortest exact form, with a palette and a crisp render's
// settings. Flames with a refusal are not written.
std::string formatFlam3(const std::vector<Flam3Flame>& flames);

// The flame named `name` for the triangles in `points` (X, O, Y each) on a width × height surface, with
// a camera under which flam3-render draws the surface's view at `scale` times its size: linear xforms of
// equal weights, colours spread evenly over the palette.
Flam3Flame flam3FlameOfTriangles(std::string name, const std::vector<Point>& points, int width, int height,
                                 int scale);

} // namespace qm
