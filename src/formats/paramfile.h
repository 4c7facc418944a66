#pragma once
// The parameter file: a header line "Fractal params:" and then one point per line, "x y", each line
// ending in CR LF as written; a reader takes CR LF, a lone CR or a lone LF as the end of a line. Reading
// never touches the editor's table: it yields a separate list of points that the caller installs only when
// the whole file was good.

#include "formats/bytestream.h"
#include "geometry/point.h"
#include "platform/error.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

inline constexpr char kParamsHeader[] = "Fractal params:";

// What a parameter file holds: the table (a multiple of three points, perhaps none), or nothing when
// the file is empty or begins with Ctrl-Z, in which case the table the caller has stays as it is.
using ParamsRead = std::optional<std::vector<Point>>;

// The file's text for `points`: the header, then "x y" per point in shortest decimal form, every line
// ending in CR LF.
std::string formatParams(std::span<const Point> points);

// Writes the file. A regular file (or a new one) is written to a temporary file beside it that replaces
// it only when every write reached the disk, so a failed save leaves the previous file intact and keeps
// its permission bits; a device or pipe is written in place.
Result<void> saveParams(const std::string& path, std::span<const Point> points);

// Reads a parameter file from memory, from a stream, and from `path`. Reading stops as soon as the
// outcome is known: at the end (end of data or Ctrl-Z), at the first invalid number, or when a point
// beyond the table's room begins. A count of points that is not a multiple of three, or that passes
// the table's room (kMaxPoints + 1), is a PointCount error; invalid numeric input is I/O error 106. A
// failed read of the stream is that failure, whatever had been read before.
Result<ParamsRead> readParams(std::span<const unsigned char> bytes);
Result<ParamsRead> readParams(ByteStream& in);
Result<ParamsRead> loadParams(const std::string& path);

} // namespace qm
