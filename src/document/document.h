#pragma once
// Opening any file the program reads, the same way for the window and the command line. A file is a
// list of entries: a parameter file holds one, an IFS coefficient file one per fractal, a flame file
// one per flame. Each entry becomes a sketch: the triangles as they are laid on the 321 × 320 surface
// and, for a flame, the whole flame. Every failure comes back as the sentence the user is shown.
//
// A file is read by what it holds, not by its name: a parameter file saved as coral.ifs or x.flam3
// opens as the parameter file it is.

#include "flame/flame.h"
#include "geometry/point.h"
#include "platform/error.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class FileFormat {
    Params, // the parameter file "Fractal params:", written by Save
    Ifs,    // IFS coefficient entries, `name { a b c d e f p ... }`
    Flam3,  // flame files, one <flame> an entry
};

// The format a file is written as, by its extension in any case: ".ifs" an IFS file, ".flam3" and
// ".flame" a flame file, anything else a parameter file.
FileFormat formatOf(std::string_view path);

// The format of a file's first bytes (`head`; a few kilobytes are enough), or nothing when they do not
// tell: "<" opening an element is a flame file, a first line "Fractal params:" a parameter file, a "{"
// an IFS file.
std::optional<FileFormat> formatOfContent(std::string_view head);

// Triangles laid on the surface, with what the source says of them beyond their shape.
struct Sketch {
    std::vector<Point> points;   // three per triangle, in the roles X, O, Y
    std::vector<double> weights; // one per triangle, as the file gives them; empty: all equal
    // The whole flame when the entry is one. Its xforms are the triangles, one each in order: each
    // xform's pre-transform seen through the flame's camera on the surface (preTransformsOfTriangles
    // turns moved triangles back into pre-transforms). An xform whose only variation is `linear` has
    // that variation's weight folded into its pre-transform, so that its triangle is its whole map.
    // Absent for a parameter or IFS file: a sketch of triangles alone.
    std::optional<flame::Flame> flame;
    friend bool operator==(const Sketch&, const Sketch&) = default;
};

// The pre-transforms of `flame`'s xforms replaced by those of the triangles in `points` (X, O, Y each,
// one an xform, on the 321 × 320 surface) seen through its camera: the flame a sketch's moved
// triangles stand for. Extra triangles become linear xforms of weight 1; xforms beyond the triangles
// are dropped, with their xaos entries.
flame::Flame flameOfTriangles(flame::Flame flame, const std::vector<Point>& points);

class OpenedFile {
  public:
    virtual ~OpenedFile() = default;

    // The file's name without its folder, for messages.
    const std::string& fileName() const { return fileName_; }
    // The entries' names, in file order; a parameter file has one entry with an empty name.
    virtual std::vector<std::string> entryNames() const = 0;
    // Whether entry `index` is 3D (a 3D IFS, a flame with a 3D camera or a 3D-only variation), which is
    // listed but cannot be drawn.
    virtual bool entryIs3D(std::size_t) const { return false; }
    // Why entry `index` cannot be drawn, in a few words for a list of entries ("3D camera (cam_pitch)",
    // "unknown variation \"foo\"", "no xforms", or the reading error), or nothing when it can.
    virtual std::optional<std::string> entryProblem(std::size_t) const { return std::nullopt; }
    // True for a parameter file that is empty or begins with Ctrl-Z: it changes nothing.
    virtual bool holdsNothing() const { return false; }
    // The sketch of entry `index` (< entryNames().size()), or why it cannot be drawn, told of the file.
    virtual Result<Sketch> sketch(std::size_t index) const = 0;

  protected:
    explicit OpenedFile(std::string fileName) : fileName_(std::move(fileName)) {}

  private:
    std::string fileName_;
};

// Reads the file at `path` in the format its content shows, else the one its name gives. The errors
// are the user's sentences: "File not found.", "invalid data file 4", "fern.ifs, line 3: expected 7
// numbers, found 6.".
Result<std::unique_ptr<OpenedFile>> openFile(const std::string& path);

// Writes the triangles in `points` (X, O, Y each, on the 321 × 320 surface) to `path` through the safe
// writer, in the format its extension names: a flame file of one flame whose camera shows the surface's
// view at `scale` times its size, an IFS file of one entry named after the file, or a parameter file.
Result<void> writeSketch(const std::string& path, const std::vector<Point>& points, int scale = 1);

// Writes the whole flame `flame` to `path` as a flame file through the safe writer.
Result<void> writeFlame(const std::string& path, const flame::Flame& flame);

} // namespace qm
