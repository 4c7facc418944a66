#pragma once
// Flame files (.flam3, .flame), in and out. A file holds one `<flame>` element per fractal, anywhere
// under its root (any root: flames, Flames, pick, or a lone flame), or JWildfire's layered
// `<jwf-flame>`, of which the first layer is read. Each becomes a `flame::Flame`: its xforms with
// their variations and parameters, post transforms, final xform, xaos rows, colours, palette, camera
// and the settings of its picture. A flame Quillmere cannot draw (a 3D camera, a variation it does not
// know or one that only means something in 3D, no xforms) is still listed, with why.
//
// flam3's conventions: an xform's coefs="a d b e c f" mean x' = a·x + b·y + c, y' = d·x + e·y + f (post
// alike). The camera maps a point p to the picture's pixel coordinates
// P = ppu·R(rotate)·(p − center) + (width, height) / 2 with y growing downwards, ppu = scale·2^zoom
// pixels a unit and R(θ) = [cos θ, −sin θ; sin θ, cos θ]; pixel (i, j) covers [i, i + 1) × [j, j + 1).

#include "flame/flame.h"
#include "geometry/affinemap.h"
#include "geometry/point.h"
#include "platform/error.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct Flam3Flame {
    flame::Flame flame;
    int line = 0;                 // of the <flame> tag
    std::vector<int> xformLines;  // of each of flame.xforms (an xform <symmetry> adds: its line)
    int finalLine = 0;            // of the final xform kept, if any
    std::optional<Error> refusal; // why Quillmere cannot draw it: "line 4: the flame "x" uses ..."
    std::string problem;          // the same, short, for a list of entries: "3D camera (cam_pitch)"
    bool is3D = false;            // refused for a 3D camera or a 3D-only variation
    // What was read but not kept, for the user: "a second final xform", "layers after the first".
    std::vector<std::string> notes;
    friend bool operator==(const Flam3Flame&, const Flam3Flame&) = default;
};

// flam3's standard palette number `n` (the flame attribute palette="n"), or nothing.
using StandardPalettes = std::function<const std::array<flame::Rgb, 256>*(int n)>;

// The palettes of flam3's palette file, read once from kFlam3PalettesPath (Debian's flam3-palette
// package) on first use; none when the file is missing or unreadable.
inline constexpr char kFlam3PalettesPath[] = "/usr/share/flam3/flam3-palettes.xml";
const StandardPalettes& systemPalettes();

// The numbered palettes of a flam3 palette file's text (<palette number="n" data="00RRGGBB...">, 256
// colours each); palettes that do not read are left out.
std::vector<std::pair<int, std::array<flame::Rgb, 256>>> parseFlam3Palettes(std::string_view text);

// Every flame of a file's text, in file order, or why the text is not a flame file ("line 4: ...").
Result<std::vector<Flam3Flame>> parseFlam3(std::string_view text,
                                           const StandardPalettes& palettes = systemPalettes());

// Whether `text` looks like a flame file: its first element (after blanks, a byte order mark, the XML
// declaration and comments) is an XML start tag.
bool looksLikeFlam3(std::string_view text);

// Where the surface shows the flame: surface pixel s = A·p + t of the flame's point p, the region the
// camera shows (what flam3-render draws) scaled uniformly and centred on the width × height surface.
// The surface's pixel i covers [i − ½, i + ½), the picture's [i, i + 1).
struct SurfacePlacement {
    double a, b, c, d, tx, ty;
    std::pair<double, double> toSurface(double x, double y) const {
        return {a * x + b * y + tx, c * x + d * y + ty};
    }
    std::pair<double, double> fromSurface(double sx, double sy) const {
        const double det = a * d - b * c, x = sx - tx, y = sy - ty;
        return {(d * x - b * y) / det, (a * y - c * x) / det};
    }
};
// Nothing when the camera shows no region (a scale that is not above zero, or not finite).
std::optional<SurfacePlacement> surfacePlacement(const flame::Camera& camera, int width, int height);

// The flame's triangles on a width × height surface: each xform's pre-transform seen through the
// camera, the triangle whose corners are the images of the surface's corners, rounded to whole pixels.
// A refused flame gives its refusal.
Result<std::vector<Point>> flam3ToTriangles(const Flam3Flame& flame, int width, int height);

// The pre-transforms whose triangles (X, O, Y each) on a width × height surface are `points`, seen
// through `camera`: the inverse of flam3ToTriangles up to its rounding.
std::vector<flame::Affine> preTransformsOfTriangles(const flame::Camera& camera,
                                                    const std::vector<Point>& points, int width, int height);

// The flame with each xform whose only variation is `linear` of weight w ≠ 0 rewritten as linear of
// weight 1 after the pre-transform w·pre: the same map, whose triangle is then the whole map, as a
// sketch of triangles draws it.
flame::Flame withLinearWeightsInPre(flame::Flame flame);

// The flames as a file, every number in its shortest exact form, with every attribute Quillmere reads:
// read and written, a flame draws the same in flam3-render. Flames with a refusal are not written.
std::string formatFlam3(const std::vector<Flam3Flame>& flames);

// The flame named `name` for the triangles in `points` (X, O, Y each) on a width × height surface, with
// a camera under which flam3-render draws the surface's view at `scale` times its size: linear xforms of
// equal weights, colours spread evenly over the palette, a hue circle for the palette and a crisp
// render's settings (density estimation off).
Flam3Flame flam3FlameOfTriangles(std::string name, const std::vector<Point>& points, int width, int height,
                                 int scale);

} // namespace qm
