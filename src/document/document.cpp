#include "document/document.h"

#include "formats/flam3.h"
#include "formats/ifsimport.h"
#include "formats/paramfile.h"
#include "platform/fileio.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace qm {
namespace {

std::string fileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "fern" for "/some/where/fern.ifs".
std::string stemOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The warning of a weight that cannot pick its map.
std::string weightWarning(const std::string& fileName, int line, const char* what, double weight) {
    char value[32];
    std::snprintf(value, sizeof value, "%g", weight);
    return fileName + ", line " + std::to_string(line) + ": the " + what + " " + value +
           " is not above zero: as a weight it never picks its map.";
}

class ParamsFile final : public OpenedFile {
  public:
    ParamsFile(std::string fileName, ParamsRead table)
        : OpenedFile(std::move(fileName)), table_(std::move(table)) {}
    std::vector<std::string> entryNames() const override { return {std::string()}; }
    bool holdsNothing() const override { return !table_.has_value(); }
    Result<Sketch> sketch(std::size_t) const override {
        return Sketch{table_.value_or(std::vector<Point>{}), {}, {}, {}};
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

    Result<Sketch> sketch(std::size_t index) const override {
        const IfsEntry& entry = entries_.at(index);
        auto points = ifsToTriangles(entry, kSurfaceWidth, kSurfaceHeight);
        if (!points.ok()) return points.error().in(fileName());
        Sketch sketch{std::move(points.value()), {}, {}, {}};
        for (const IfsMap& m : entry.maps) {
            sketch.weights.push_back(m.p);
            if (!(m.p > 0))
                sketch.weightWarnings.push_back(weightWarning(fileName(), m.line, "probability", m.p));
        }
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
            names.push_back(f.name);
        return names;
    }

    Result<Sketch> sketch(std::size_t index) const override {
        const Flam3Flame& flame = flames_.at(index);
        auto points = flam3ToTriangles(flame, kSurfaceWidth, kSurfaceHeight);
        if (!points.ok()) return points.error().in(fileName());
        Sketch sketch{std::move(points.value()), {}, {}, {}};
        for (const Flam3Xform& x : flame.xforms) {
            sketch.weights.push_back(x.weight);
            sketch.colours.push_back(std::clamp(x.color, 0.0, 1.0));
            if (!(x.weight > 0))
                sketch.weightWarnings.push_back(weightWarning(fileName(), x.line, "weight", x.weight));
        }
        return sketch;
    }

  private:
    std::vector<Flam3Flame> flames_;
};

} // namespace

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

Result<std::unique_ptr<OpenedFile>> openFile(const std::string& path) {
    const std::string name = fileNameOf(path);
    switch (formatOf(path)) {
    case FileFormat::Params: {
        auto table = loadParams(path);
        if (!table.ok()) return table.error();
        return std::unique_ptr<OpenedFile>(new ParamsFile(name, std::move(table.value())));
    }
    case FileFormat::Ifs: {
        auto text = readFile(path);
        if (!text.ok()) return text.error();
        auto entries = parseIfs(text.value());
        if (!entries.ok()) return entries.error().in(name);
        return std::unique_ptr<OpenedFile>(new IfsFile(name, std::move(entries.value())));
    }
    case FileFormat::Flam3: {
        auto text = readFile(path);
        if (!text.ok()) return text.error();
        auto flames = parseFlam3(text.value());
        if (!flames.ok()) return flames.error().in(name);
        return std::unique_ptr<OpenedFile>(new Flam3File(name, std::move(flames.value())));
    }
    }
    return Error::io(Error::kFileNotFound); // not reached: every format is handled above
}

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

} // namespace qm
