/*
 * Opens a file by deciding its format and wrapping what it parses in one of three OpenedFile
 * kinds, and writes triangles or flames back out. openFile asks formatOf first; when the name
 * gives a parameter file, a regular file's first 4096 bytes may still show another format, and
 * otherwise loadParams reads the path directly. Every other file is read whole and parsed by
 * openText in the format its content shows, falling back to the name's. Each kind keeps its parsed
 * entries and builds a Sketch only when sketch() is called, while flameOfTriangles and the writers
 * go from surface triangles back to a flame or a file.
 */
#include "document/document.h"

#include "formats/flam3.h"
#include "formats/ifsimport.h"
#include "formats/paramfile.h"
#include "platform/fileio.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <span>
#include <sys/stat.h>

namespace qm {
namespace {

// Only '/' separates folders, so a path with no '/' is returned whole.
std::string fileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "fern" for "/some/where/fern.ifs".
std::string stemOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    // The last dot counts ("a.b.ifs" gives "a.b"), and a dot at index 0 keeps the whole name, so
    // ".hidden" stays ".hidden".
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// stat follows symbolic links; false both when stat fails (no such file) and for a directory,
// device or pipe.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first bytes of a regular file, for telling its format; empty when it cannot be read.
std::string headOf(const std::string& path) {
    // A file that cannot be opened reads nothing, so gcount is 0 and the resize leaves the result
    // empty; a shorter file is cut to its length.
    std::ifstream in(path, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    return head;
}

// Bytes no text file holds: another program's binary format.
bool isBinary(std::string_view text) {
    // Only a NUL byte marks a file as binary; other control bytes pass as text.
    return text.find('\0') != std::string_view::npos;
}

// Always exactly one unnamed entry; when the table holds no value (holdsNothing), sketch returns
// an empty point list rather than an error.
class ParamsFile final : public OpenedFile {
  public:
    ParamsFile(std::string fileName, ParamsRead table)
        : OpenedFile(std::move(fileName)), table_(std::move(table)) {}
    std::vector<std::string> entryNames() const override { return {std::string()}; }
    bool holdsNothing() const override { return !table_.has_value(); }
    Result<Sketch> sketch(std::size_t) const override {
        return Sketch{table_.value_or(std::vector<Point>{}), {}, std::nullopt};
    }

  private:
    ParamsRead table_;
};

class IfsFile final : public OpenedFile {
  public:
    IfsFile(std::string fileName, std::vector<IfsEntry> entries)
        : OpenedFile(std::move(fileName)), entries_(std::move(entries)) {}

    std::vector<std::string> entryNames() const override {
        std::vector<std::string> names;
        for (const IfsEntry& e : entries_)
            names.push_back(e.name);
        return names;
    }
    bool entryIs3D(std::size_t index) const override { return entries_.at(index).is3D; }
    // The refusal is checked before the 3D flag, so a refused 3D entry shows its refusal sentence.
    std::optional<std::string> entryProblem(std::size_t index) const override {
        const IfsEntry& e = entries_.at(index);
        if (e.refusal) return e.refusal->sentence();
        if (e.is3D) return std::string("3D IFS");
        return std::nullopt;
    }

    // A refused entry fails before any conversion, with its error told of the file; the weights
    // are each map's p, one per map in map order.
    Result<Sketch> sketch(std::size_t index) const override {
        const IfsEntry& entry = entries_.at(index);
        if (entry.refusal) return entry.refusal->in(fileName());
        auto points = ifsToTriangles(entry, kSurfaceWidth, kSurfaceHeight);
        if (!points.ok()) return points.error().in(fileName());
        Sketch sketch{std::move(points.value()), {}, std::nullopt};
        for (const IfsMap& m : entry.maps)
            sketch.weights.push_back(m.p);
        return sketch;
    }

  private:
    std::vector<IfsEntry> entries_;
};

class Flam3File final : public OpenedFile {
  public:
    Flam3File(std::string fileName, std::vector<Flam3Flame> flames)
        : OpenedFile(std::move(fileName)), flames_(std::move(flames)) {}

    std::vector<std::string> entryNames() const override {
        std::vector<std::string> names;
        for (const Flam3Flame& f : flames_)
            names.push_back(f.flame.name);
        return names;
    }
    bool entryIs3D(std::size_t index) const override { return flames_.at(index).is3D; }
    // Only a refusal gives a problem here, worded by the entry's own problem text; is3D alone does
    // not.
    std::optional<std::string> entryProblem(std::size_t index) const override {
        const Flam3Flame& f = flames_.at(index);
        if (f.refusal) return f.problem;
        return std::nullopt;
    }

    Result<Sketch> sketch(std::size_t index) const override {
        // A copy, so folding linear weights into the pre-transforms leaves the stored flame
        // unchanged; the weights are read from the folded flame's xforms, which the sketch
        // carries.
        Flam3Flame flame = flames_.at(index);
        flame.flame = withLinearWeightsInPre(std::move(flame.flame));
        auto points = flam3ToTriangles(flame, kSurfaceWidth, kSurfaceHeight);
        if (!points.ok()) return points.error().in(fileName());
        Sketch sketch{std::move(points.value()), {}, std::move(flame.flame)};
        for (const flame::Xform& x : sketch.flame->xforms)
            sketch.weights.push_back(x.weight);
        return sketch;
    }

  private:
    std::vector<Flam3Flame> flames_;
};

// Messages name the file without its folder; IFS entries are parsed with the path's stem, so an
// unnamed entry can take the file's name.
Result<std::unique_ptr<OpenedFile>> openText(const std::string& path, FileFormat format,
                                             std::string_view text) {
    const std::string name = fileNameOf(path);
    switch (format) {
    case FileFormat::Params: {
        // readParams takes bytes, so the text is viewed as unsigned chars in place; its error is
        // returned without the file's name.
        auto table = readParams(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
        if (!table.ok()) return table.error();
        return std::unique_ptr<OpenedFile>(new ParamsFile(name, std::move(table.value())));
    }
    case FileFormat::Ifs: {
        // Checked before parsing so a binary file gets this one sentence rather than a parse error
        // at some line.
        if (isBinary(text))
            return Error::content(name +
                                  " is not an IFS coefficient file: it holds another program's binary data.");
        auto entries = parseIfs(text, stemOf(path));
        if (!entries.ok()) return entries.error().in(name);
        return std::unique_ptr<OpenedFile>(new IfsFile(name, std::move(entries.value())));
    }
    case FileFormat::Flam3: {
        auto flames = parseFlam3(text);
        if (!flames.ok()) return flames.error().in(name);
        return std::unique_ptr<OpenedFile>(new Flam3File(name, std::move(flames.value())));
    }
    }
    return Error::io(Error::kFileNotFound); // not reached: every format is handled above
}

} // namespace

// Only the file name's last dot is looked at, so "dir.v2/fern" has no extension and is a parameter
// file; the extension is lowercased, so "FERN.IFS" is an IFS file. Unlike stemOf, a name that is
// only ".ifs" still counts as an IFS file.
FileFormat formatOf(std::string_view path) {
    const std::string name = fileNameOf(std::string(path));
    const auto dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".ifs") return FileFormat::Ifs;
    if (extension == ".flam3" || extension == ".flame") return FileFormat::Flam3;
    return FileFormat::Params;
}

// The flame test runs on the raw head; a UTF-8 byte order mark is stripped only for the two later
// tests. Example: "\xEF\xBB\xBF" followed by the params header gives Params. Any "{" in the head
// makes an IFS file once the header test fails.
std::optional<FileFormat> formatOfContent(std::string_view head) {
    if (looksLikeFlam3(head)) return FileFormat::Flam3;
    if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
    if (head.starts_with(kParamsHeader)) return FileFormat::Params;
    if (head.find('{') != std::string_view::npos) return FileFormat::Ifs;
    return std::nullopt;
}

// Two routes: a name giving a parameter file whose content agrees or tells nothing goes straight
// to loadParams; everything else is read as text. For a name ending in .ifs or .flam3 the content
// still wins, so coral.ifs holding the params header opens through openText's Params case.
Result<std::unique_ptr<OpenedFile>> openFile(const std::string& path) {
    const FileFormat byName = formatOf(path);
    if (byName == FileFormat::Params) {
        // A device or pipe is read as a parameter file, as it comes; a regular file by what it holds.
        const std::optional<FileFormat> byContent =
            isRegularFile(path) ? formatOfContent(headOf(path)) : std::nullopt;
        if (!byContent || *byContent == FileFormat::Params) {
            auto table = loadParams(path);
            if (!table.ok()) return table.error();
            return std::unique_ptr<OpenedFile>(new ParamsFile(fileNameOf(path), std::move(table.value())));
        }
    }
    auto text = readFile(path);
    if (!text.ok()) return text.error();
    // The whole text, not only its head, decides the format here; the name's format is used only
    // when the content tells nothing.
    return openText(path, formatOfContent(text.value()).value_or(byName), text.value());
}

// Example: a flame of three xforms and six points (two triangles) keeps two xforms, the third
// dropped and each xaos list cut to two; twelve points (four triangles) appends a fourth xform
// with one linear term of weight 1 and otherwise default fields.
flame::Flame flameOfTriangles(flame::Flame flame, const std::vector<Point>& points) {
    // An xform whose triangle has not moved keeps its exact pre-transform: the triangle is rounded to
    // whole pixels, the pre-transform is not.
    Flam3Flame current;
    current.flame = flame;
    // The flame's triangles as they stand now, for telling which of the given triangles have
    // moved.
    const auto before = flam3ToTriangles(current, kSurfaceWidth, kSurfaceHeight);
    const std::vector<flame::Affine> pres =
        preTransformsOfTriangles(flame.camera, points, kSurfaceWidth, kSurfaceHeight);
    const std::size_t count = pres.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= flame.xforms.size()) {
            flame::Xform x;
            x.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
            flame.xforms.push_back(std::move(x));
        }
        // A triangle counts as moved when the old triangles could not be computed, when it is new
        // (beyond the old ones), or when any of its three points differs.
        const bool moved =
            !before.ok() || before.value().size() < 3 * (i + 1) ||
            !std::equal(points.begin() + std::ptrdiff_t(3 * i), points.begin() + std::ptrdiff_t(3 * i + 3),
                        before.value().begin() + std::ptrdiff_t(3 * i));
        if (moved) flame.xforms[i].pre = pres[i];
    }
    // After the loop there are at least count xforms, so this only drops the ones beyond the
    // triangles.
    flame.xforms.resize(count);
    for (flame::Xform& x : flame.xforms)
        if (x.xaos.size() > count) x.xaos.resize(count);
    return flame;
}

// The format comes from the extension alone; only the flame file uses `scale`, the IFS entry is
// named after the file's stem.
Result<void> writeSketch(const std::string& path, const std::vector<Point>& points, int scale) {
    switch (formatOf(path)) {
    case FileFormat::Flam3:
        return writeFile(path, formatFlam3({flam3FlameOfTriangles(stemOf(path), points, kSurfaceWidth,
                                                                  kSurfaceHeight, scale)}));
    case FileFormat::Ifs:
        return writeFile(
            path, formatIfs({ifsEntryOfTriangles(stemOf(path), points, kSurfaceWidth, kSurfaceHeight)}));
    case FileFormat::Params:
        break;
    }
    return saveParams(path, points);
}

// Only the flame is set; every other field of the flame-file entry keeps its default.
Result<void> writeFlame(const std::string& path, const flame::Flame& flame) {
    Flam3Flame out;
    out.flame = flame;
    return writeFile(path, formatFlam3({out}));
}

} // namespace qm
