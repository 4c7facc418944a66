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
};

// The format a file is read as, by its extension (".ifs" in any case is an IFS file).
FileFormat formatOf(std::string_view path);

// Triangles laid on the surface, with what the source says of them beyond their shape.
struct Sketch {
    std::vector<Point> points;   // three per triangle, in the roles X, O, Y
    std::vector<double> weights; // one per triangle, as the file gives them; empty: all equal
    friend bool operator==(const Sketch&, const Sketch&) = default;
};

class OpenedFile {
  public:
    virtual ~OpenedFile() = default;

    // The file's name without its folder, for messages.
    const std::string& fileName() const { return fileName_; }
    // The entries' names, in file order; a parameter file has one entry with an empty name.
    virtual std::vector<std::string> entryNames() const = 0;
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

} // namespace qm
