#pragma once
// Importing the classic IFS coefficient files: entries `name { a b c d e f p ... }`, one map per line
// of seven numbers, x' = a·x + b·y + e, y' = c·x + d·y + f with y pointing up and p the map's
// probability; `;` starts a comment that runs to the end of its line.

#include "geometry/point.h"
#include "platform/error.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct IfsMap {
    double a, b, c, d, e, f, p;
    int line; // where it stands in the file, 1-based
};

struct IfsEntry {
    std::string name;
    int line = 0; // of the name
    std::vector<IfsMap> maps;
};

// All entries of a file's text, in file order, or the first error ("line 12: expected 7 numbers,
// found 6.").
Result<std::vector<IfsEntry>> parseIfs(std::string_view text);

// The triangles for `entry` on a width × height surface: its attractor scaled uniformly and centred
// to fill the surface within a margin of about 5 %, y flipped so that up stays up; each map becomes
// the triangle whose corners are the images of the surface's corners, rounded to whole pixels.
// Fails for more than 1000 maps or for maps whose attractor is unbounded.
Result<std::vector<Point>> ifsToTriangles(const IfsEntry& entry, int width, int height);

} // namespace qm
