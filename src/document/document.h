#pragma once
// Opening any file the program reads, the same way for the window and the command line. A file is a
// list of entries: a parameter file holds one, an IFS coefficient file one per fractal. Each entry
// becomes a sketch, the triangles as they are laid on the 321 × 320 surface. Every failure comes back
// as the sentence the user is shown.

#include "geometry/point.h"
#include "platform/error.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class FileFormat {
    Params, // the parameter file "Fractal params:", written by Save
    Ifs,    // IFS coefficient entries, `name { a b c d e f p ... }`
    Flam3,  // flame files, one <flame> an entry
};

// The format a file is read or written as, by its extension in any case: ".ifs" an IFS file, ".flam3"
// and ".flame" a flame file, anything else a parameter file.
FileFormat formatOf(std::string_view path);

// Triangles laid on the surface, with what the source says of them beyond their shape.
struct Sketch {
    std::vector<Point> points;   // three per triangle, in the roles X, O, Y
    std::vector<double> weights; // one per triangle, as the file gives them; empty: all equal
    std::vector<double> colours; // one per triangle, a palette position in [0, 1]; empty: none given
    // What a renderer that chooses maps by `weights` tells the user first ("fern.ifs, line 4: ...").
    std::vector<std::string> weightWarnings;
    friend bool operator==(const Sketch&, const Sketch&) = default;
};

class OpenedFile {
  public:
    virtual ~OpenedFile() = default;

    // The file's name without its folder, for messages.
    const std::string& fileName() const { return fileName_; }
    // The entries' names, in file order; a parameter file has one entry with an empty name.
    virtual std::vector<std::string> entryNames() const = 0;
    // Whether entry `index` is a 3D IFS, which is listed but cannot be drawn.
    virtual bool entryIs3D(std::size_t) const { return false; }
    // True for a parameter file that is empty or begins with Ctrl-Z: it changes nothing.
    virtual bool holdsNothing() const { return false; }
    // The sketch of entry `index` (< entryNames().size()), or why it cannot be drawn, told of the file.
    virtual Result<Sketch> sketch(std::size_t index) const = 0;

  protected:
    explicit OpenedFile(std::string fileName) : fileName_(std::move(fileName)) {}

  private:
    std::string fileName_;
};

// Reads the file at `path` in the format its name gives. The errors are the user's sentences: "File
// not found.", "invalid data file 4", "fern.ifs, line 3: expected 7 numbers, found 6.".
Result<std::unique_ptr<OpenedFile>> openFile(const std::string& path);

// Writes the triangles in `points` (X, O, Y each, on the 321 × 320 surface) to `path` through the safe
// writer, in the format its extension names: a flame file of one flame whose camera shows the surface's
// view at `scale` times its size, an IFS file of one entry named after the file, or a parameter file.
Result<void> writeSketch(const std::string& path, const std::vector<Point>& points, int scale = 1);

} // namespace qm
