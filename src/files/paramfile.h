#pragma once
// The parameter file: a header line "Fractal params:" and then one point per line, "x y", each line
// ending in CR LF. Reading never touches the editor's table: it yields a separate list of points that
// the caller installs only when the whole file was good.

#include "editor/point.h"
#include "files/bytestream.h"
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

// The file's text for `points`: the header, then "x y" per point in shortest decimal form, every line
// ending in CR LF.
std::string formatParams(std::span<const Point> points);

// Writes the file. A regular file (or a new one) is written to a temporary file beside it that replaces
// it only when every write reached the disk, so a failed save leaves the previous file intact and keeps
// its permission bits; a device or pipe is written in place.
std::optional<IoError> saveParams(const std::string& path, std::span<const Point> points);

// Reads a parameter file from memory, from a stream, and from `path`. Reading stops as soon as the
// outcome is known: at the end (end of data or Ctrl-Z), at the first invalid number, or when a point
// beyond the table's room begins (BadCount with count kMaxPoints + 1). A failed read of the stream is
// IoFailed with that failure, whatever had been read before.
LoadOutcome readParams(std::span<const unsigned char> bytes);
LoadOutcome readParams(ByteStream& in);
LoadOutcome loadParams(const std::string& path);

} // namespace qm
