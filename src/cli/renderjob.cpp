#include "cli/renderjob.h"

#include "cli/boxcount.h"
#include "editor/editor.h"
#include "files/paramfile.h"
#include "import/ifsimport.h"
#include "platform/fileio.h"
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

// The table as the window would hold it after loading, or the exit status of a file the window
// would refuse, with the window's message already printed.
std::optional<std::vector<Point>> loadTable(const QString& path, std::ostream& err) {
    const LoadOutcome outcome = loadParams(local(path));
    switch (outcome.status) {
    case LoadOutcome::Status::Loaded:
        return outcome.points;
    case LoadOutcome::Status::Unchanged:
        return std::vector<Point>{}; // the table starts empty
    case LoadOutcome::Status::IoFailed:
        err << outcome.error.sentence() << "\n";
        return std::nullopt;
    case LoadOutcome::Status::BadCount:
        err << "invalid data file " << outcome.count << "\n";
        return std::nullopt;
    }
    return std::nullopt;
}

// The triangles of an IFS file's entry, laid out for the window's surface as the window imports them.
std::optional<std::vector<Point>> importIfs(const QString& path, const std::optional<QString>& entryName,
                                            std::ostream& err) {
    const std::string file = local(QFileInfo(path).fileName());
    auto text = readFile(local(path));
    if (auto* error = std::get_if<IoError>(&text)) {
        err << error->sentence() << "\n";
        return std::nullopt;
    }
    auto parsed = parseIfs(std::get<std::string>(text));
    if (auto* error = std::get_if<IfsError>(&parsed)) {
        err << file << ", " << error->text() << ".\n";
        return std::nullopt;
    }
    const auto& entries = std::get<std::vector<IfsEntry>>(parsed);
    auto chosen = entries.begin();
    if (entryName) {
        chosen = std::find_if(entries.begin(), entries.end(),
                              [&](const IfsEntry& e) { return e.name == entryName->toStdString(); });
        if (chosen == entries.end()) {
            err << "no entry '" << entryName->toStdString() << "' in " << file << "; it holds:";
            for (const IfsEntry& e : entries)
                err << " " << e.name;
            err << "\n";
            return std::nullopt;
        }
    }
    auto triangles = ifsToTriangles(*chosen, kSurfaceWidth, kSurfaceHeight);
    if (auto* error = std::get_if<IfsError>(&triangles)) {
        err << file << ", " << error->text() << ".\n";
        return std::nullopt;
    }
    return std::get<std::vector<Point>>(triangles);
}

bool writeTable(const QString& path, std::span<const Point> points, std::ostream& out, std::ostream& err) {
    if (path == QStringLiteral("-")) {
        out << formatParams(points);
        out.flush();
        if (out) return true;
        err << "cannot write the table to standard output\n";
        return false;
    }
    if (const auto error = saveParams(local(path), points)) {
        err << "cannot write " << local(path) << ": " << error->sentence() << "\n";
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

} // namespace

std::vector<AffineMap> scaledMaps(std::span<const Point> points, int scale) {
    std::vector<AffineMap> maps;
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        // (K·d) / (K·W) and d / W round the same real number, so the linear part is exactly the
        // window's; only O, the image of the top-left corner, moves.
        AffineMap m = triangleMap(points[i], points[i + 1], points[i + 2], kSurfaceWidth, kSurfaceHeight);
        m.e *= scale;
        m.f *= scale;
        maps.push_back(m);
    }
    return maps;
}

double largestStretch(const AffineMap& m) {
    // The largest singular value of [[a, b], [c, d]]: the square root of the larger eigenvalue of its
    // Gram matrix, written in the form that does not cancel.
    const double p = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const double q = std::hypot(m.a * m.a + m.c * m.c - m.b * m.b - m.d * m.d, 2 * (m.a * m.b + m.c * m.d));
    return std::sqrt((p + q) / 2);
}

int runRenderJob(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    const auto points = isIfsFile(options.params) ? importIfs(options.params, options.entry, err)
                                                  : loadTable(options.params, err);
    if (!points) return kExitFailed;
    const std::size_t triangles = points->size() / 3;
    const bool drawing = options.batches > 0;
    if (triangles == 0 && drawing) {
        err << "no triangles in " << local(options.params) << "\n";
        return kExitFailed;
    }
    if (options.paramsOut && !writeTable(*options.paramsOut, *points, out, err)) return kExitFailed;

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
