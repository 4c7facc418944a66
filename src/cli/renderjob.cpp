#include "cli/renderjob.h"

#include "cli/boxcount.h"
#include "document/document.h"
#include "editor/editor.h"
#include "files/paramfile.h"
#include "geometry/contractivity.h"
#include "platform/random.h"
#include "render/chaosgame.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>

namespace qm::cli {
namespace {

std::string local(const QString& s) {
    return s.toLocal8Bit().toStdString();
}

// The triangles of the file's entry (`entryName`, or the first), as the window would hold them after
// opening it; nothing when the file is refused, with the window's message already printed.
std::optional<std::vector<Point>> openTable(const QString& path, const std::optional<QString>& entryName,
                                            std::ostream& err) {
    const auto opened = openFile(local(path));
    if (!opened.ok()) {
        err << opened.error().sentence() << "\n";
        return std::nullopt;
    }
    const OpenedFile& file = *opened.value();
    const std::vector<std::string> names = file.entryNames();
    std::size_t chosen = 0;
    if (entryName) { // only with an IFS or flame file: the options see to it
        const auto found = std::find(names.begin(), names.end(), entryName->toStdString());
        if (found == names.end()) {
            err << "no entry '" << entryName->toStdString() << "' in " << file.fileName() << "; it holds:";
            for (const std::string& name : names)
                err << " " << name;
            err << "\n";
            return std::nullopt;
        }
        chosen = std::size_t(found - names.begin());
    }
    auto sketch = file.sketch(chosen);
    if (!sketch.ok()) {
        err << sketch.error().sentence() << "\n";
        return std::nullopt;
    }
    return sketch.value().points;
}

// The table to standard output ("-"), or to a file in the format of its extension.
bool writeTable(const QString& path, const std::vector<Point>& points, int scale, std::ostream& out,
                std::ostream& err) {
    if (path == QStringLiteral("-")) {
        out << formatParams(points);
        out.flush();
        if (out) return true;
        err << "cannot write the table to standard output\n";
        return false;
    }
    if (const auto saved = writeSketch(local(path), points, scale); !saved.ok()) {
        err << "cannot write " << local(path) << ": " << saved.error().sentence() << "\n";
        return false;
    }
    return true;
}

void warnAboutStretching(std::span<const AffineMap> maps, std::ostream& err) {
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const double stretch = largestStretch(maps[i]);
        if (stretch < 1) continue;
        char factor[32];
        std::snprintf(factor, sizeof factor, "%.3g", stretch);
        err << "warning: triangle " << i + 1 << " is not smaller than the surface in every direction (it "
            << "stretches by " << factor << "): the attractor may be unbounded\n";
    }
}

// The points scaled for the handles. A coordinate pushed past 32 bits is held at the limit: it lies far
// off the surface either way, only the direction of its edges can change.
std::vector<Point> scaledPoints(std::span<const Point> points, int scale) {
    const auto clamp = [scale](std::int32_t v) {
        const std::int64_t s = std::int64_t(v) * scale;
        return std::int32_t(std::clamp<std::int64_t>(s, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
    };
    std::vector<Point> scaled;
    scaled.reserve(points.size());
    for (const Point& p : points)
        scaled.push_back({clamp(p.x), clamp(p.y)});
    return scaled;
}

struct RenderFigures {
    std::uint64_t steps = 0;
    double seconds = 0; // wall-clock time of the game
    double processorSeconds =
        0; // processor time of the game, which other work on a busy machine does not inflate
};

RenderFigures playChaosGame(std::span<const AffineMap> maps, const RenderOptions& options, Surface& surface) {
    Random seedSource(options.seed ? *options.seed : Random::clockSeed());
    ChaosGame game(seedSource);
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    const std::uint64_t steps = game.run(maps, surface, options.batches);
    const std::clock_t processorEnd = std::clock();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {steps, elapsed.count(), double(processorEnd - processorStart) / CLOCKS_PER_SEC};
}

void printStats(const RenderFigures& figures, std::size_t triangles, const Surface& surface,
                std::ostream& err) {
    const std::uint64_t batches = figures.steps / kBatchSteps;
    const std::uint64_t plotted = batches * std::uint64_t(kBatchSteps - kWarmupSteps);
    const std::uint64_t distinct = std::uint64_t(
        std::count(surface.bits(), surface.bits() + std::size_t(surface.width()) * surface.height(), kBlack));
    char line[160];
    err << "triangles: " << triangles << "\n";
    err << "plotted points: " << plotted << "\n";
    err << "distinct pixels: " << distinct << "\n";
    if (figures.steps > 0 && figures.seconds > 0) {
        std::snprintf(line, sizeof line, "steps per second: %.4g (%llu steps in %.3f s)\n",
                      double(figures.steps) / figures.seconds, static_cast<unsigned long long>(figures.steps),
                      figures.seconds);
        err << line;
    } else {
        err << "steps per second: -\n";
    }
    if (figures.steps > 0 && figures.processorSeconds > 0) {
        std::snprintf(line, sizeof line, "steps per processor second: %.4g\n",
                      double(figures.steps) / figures.processorSeconds);
        err << line;
    } else {
        err << "steps per processor second: -\n";
    }
    const DimensionEstimate estimate = boxCountingDimension(surface, kBlack);
    if (estimate.valid) {
        std::snprintf(line, sizeof line, "box-counting dimension: %.3f (boxes of %d to %d pixels)\n",
                      estimate.dimension, estimate.fitted.front().size, estimate.fitted.back().size);
        err << line;
    } else {
        err << "box-counting dimension: -\n";
    }
}

// PNG through Qt's writer. The picture holds only black and white, so it is stored with one bit a pixel.
bool writePicture(const Surface& surface, const QString& path, std::ostream& err) {
    const QImage wrapped(reinterpret_cast<const uchar*>(surface.bits()), surface.width(), surface.height(),
                         qsizetype(surface.width()) * 4, QImage::Format_RGB32);
    const bool twoTone =
        std::all_of(surface.bits(), surface.bits() + std::size_t(surface.width()) * surface.height(),
                    [](Rgb c) { return c == kBlack || c == kWhite; });
    const QImage image =
        twoTone ? wrapped.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : wrapped;
    QImageWriter writer(path, "png");
    if (writer.write(image)) return true;
    err << "cannot write " << local(path) << ": " << local(writer.errorString()) << "\n";
    return false;
}

// Each entry's name, a tab and its kind; a parameter file's single entry has an empty name.
int listEntries(const QString& path, std::ostream& out, std::ostream& err) {
    const auto opened = openFile(local(path));
    if (!opened.ok()) {
        err << opened.error().sentence() << "\n";
        return kExitFailed;
    }
    const OpenedFile& file = *opened.value();
    const std::vector<std::string> names = file.entryNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        out << names[i] << (file.entryIs3D(i) ? "\t3D\n" : "\t2D\n");
    out.flush();
    return out ? kExitOk : kExitFailed;
}

} // namespace

std::vector<AffineMap> scaledMaps(std::span<const Point> points, int scale) {
    // (K·d) / (K·W) and d / W round the same real number, so the linear part is exactly the window's;
    // only O, the image of the top-left corner, moves.
    std::vector<AffineMap> maps = triangleMaps(points);
    for (AffineMap& m : maps) {
        m.e *= scale;
        m.f *= scale;
    }
    return maps;
}

int runRenderJob(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    if (options.listEntries) return listEntries(options.params, out, err);
    const auto points = openTable(options.params, options.entry, err);
    if (!points) return kExitFailed;
    const std::size_t triangles = points->size() / 3;
    const bool drawing = options.batches > 0;
    if (triangles == 0 && drawing) {
        err << "no triangles in " << local(options.params) << "\n";
        return kExitFailed;
    }
    if (options.paramsOut && !writeTable(*options.paramsOut, *points, options.scale, out, err))
        return kExitFailed;

    const std::vector<AffineMap> maps = scaledMaps(*points, options.scale);
    warnAboutStretching(maps, err);
    if (!drawing) {
        if (options.stats) err << "triangles: " << triangles << "\n";
        return kExitOk;
    }

    // The editor's surface, so that its full redraw can put the handles over the picture.
    Editor editor(kSurfaceWidth * options.scale, kSurfaceHeight * options.scale);
    const RenderFigures figures = playChaosGame(maps, options, editor.image());
    if (options.stats) printStats(figures, triangles, editor.image(), err);
    if (options.handles) editor.replaceTable(scaledPoints(*points, options.scale));
    return writePicture(editor.image(), options.output, err) ? kExitOk : kExitFailed;
}

} // namespace qm::cli
