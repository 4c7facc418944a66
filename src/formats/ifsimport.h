#pragma once
// The classic IFS coefficient files, in and out. A file is a sequence of entries `name { numbers }`,
// read as tokens, so line breaks do not matter; `;` starts a comment that runs to the end of its line.
// A 2D entry holds seven numbers a map, `a b c d e f p`: x' = a·x + b·y + e, y' = c·x + d·y + f with
// y pointing up, and p the map's probability. An entry tagged `name(3D)` holds thirteen numbers a map
// (a 3 × 3 matrix, a translation and p); it is listed, never drawn. A file of bare rows of seven
// numbers (Fractint 1989–90) holds one 2D entry.

#include "geometry/point.h"
#include "platform/error.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct IfsMap {
    double a, b, c, d, e, f, p;
    int line; // where its first number stands in the file, 1-based
    friend bool operator==(const IfsMap&, const IfsMap&) = default;
};

struct IfsEntry {
    std::string name;
    int line = 0; // of the name
    bool is3D = false;
    std::vector<IfsMap> maps;     // a 2D entry's maps; empty for a 3D one
    int mapCount = 0;             // maps in the file, 2D or 3D
    std::optional<Error> refusal; // why the entry did not read ("line 12: expected numbers."); no maps then
    friend bool operator==(const IfsEntry&, const IfsEntry&) = default;
};

// All entries of a file's text, in file order. An entry that does not read is listed with its
// refusal, and reading goes on after its "}". Fractint's earliest files hold one IFS as bare rows of
// seven numbers, with no name and no braces: a text without braces is read so, as one entry named
// `bareName`. Fails only when no entry at all reads ("line 1: no IFS entry in the file.").
Result<std::vector<IfsEntry>> parseIfs(std::string_view text, std::string_view bareName = "IFS");

// The attractor's bounding box in the entry's own coordinates, from the chaos game played from several
// starts; `bounded` is false when the orbits do not stay within a bound.
struct IfsBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool bounded = false;
};
IfsBox attractorBox(const IfsEntry& entry);

// The triangles for a 2D `entry` on a width × height surface: its attractor scaled uniformly and
// centred to fill the surface within a margin of about 5 %, y flipped so that up stays up; each map
// becomes the triangle whose corners are the images of the surface's corners, rounded to whole pixels.
// Fails for a 3D entry, for more than 1000 maps and for maps without a bounded attractor.
Result<std::vector<Point>> ifsToTriangles(const IfsEntry& entry, int width, int height);

// The entry as file text, every number in its shortest form that reads back to the same double. Names
// with characters a name cannot hold have them replaced by '_'. 3D entries and entries that did not
// read are not written.
std::string formatIfs(const std::vector<IfsEntry>& entries);

// The 2D entry named `name` for the triangles in `points` (X, O, Y each) on a width × height surface:
// the maps with y upward, in units in which the attractor's box has its lower-left corner at the origin
// and a longest side of 1, and equal probabilities.
IfsEntry ifsEntryOfTriangles(std::string name, const std::vector<Point>& points, int width, int height);

} // namespace qm
