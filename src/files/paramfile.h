#pragma once
// The parameter file: a header line "Fractal params:" and then one point per line, "x y", each line
// ending in CR LF. Reading never touches the editor's table: it yields a separate list of points that
// the caller installs only when the whole file was good.

#include "editor/point.h"
#include "platform/ioerror.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

inline constexpr char kParamsHeader[] = "Fractal params:";

struct LoadOutcome {
    enum class Status {
        Loaded,    // `points` holds the file's table (a multiple of three points, perhaps none)
        Unchanged, // the file was empty, or began with Ctrl-Z: nothing to load
        IoFailed,  // `error` says why
        BadCount,  // the point count `count` is not a multiple of three, or passed the table's room
    };
    Status status = Status::Unchanged;
    std::vector<Point> points;
    IoError error;
    int count = 0;
};

// The file's text for `points`.
std::string formatParams(std::span<const Point> points);
// Writes the file; the previous file at `path` stays intact unless every write succeeded.
std::optional<IoError> saveParams(const std::string& path, std::span<const Point> points);

// Reads a parameter file from memory, and from `path`.
LoadOutcome readParams(std::span<const unsigned char> bytes);
LoadOutcome loadParams(const std::string& path);

} // namespace qm
