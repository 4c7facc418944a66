#include "document/document.h"

#include "files/paramfile.h"
#include "import/ifsimport.h"
#include "platform/fileio.h"

#include <algorithm>
#include <cctype>

namespace qm {
namespace {

std::string fileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class ParamsFile final : public OpenedFile {
  public:
    ParamsFile(std::string fileName, ParamsRead table)
        : OpenedFile(std::move(fileName)), table_(std::move(table)) {}
    std::vector<std::string> entryNames() const override { return {std::string()}; }
    bool holdsNothing() const override { return !table_.has_value(); }
    Result<Sketch> sketch(std::size_t) const override {
        return Sketch{table_.value_or(std::vector<Point>{}), {}};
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

    Result<Sketch> sketch(std::size_t index) const override {
        const IfsEntry& entry = entries_.at(index);
        auto points = ifsToTriangles(entry, kSurfaceWidth, kSurfaceHeight);
        if (!points.ok()) return points.error().in(fileName());
        Sketch sketch{std::move(points.value()), {}};
        for (const IfsMap& m : entry.maps)
            sketch.weights.push_back(m.p);
        return sketch;
    }

  private:
    std::vector<IfsEntry> entries_;
};

} // namespace

FileFormat formatOf(std::string_view path) {
    std::string tail(path.substr(path.size() >= 4 ? path.size() - 4 : 0));
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return tail == ".ifs" ? FileFormat::Ifs : FileFormat::Params;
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
    }
    return Error::io(Error::kFileNotFound); // not reached: every format is handled above
}

} // namespace qm
