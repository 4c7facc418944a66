#include "cli/renderjob.h"

#include "cli/boxcount.h"
#include "cli/preparedrender.h"
#include "cli/progressbar.h"
#include "document/document.h"
#include "editor/editor.h"
#include "formats/flam3.h"
#include "formats/paramfile.h"
#include "geometry/contractivity.h"
#include "kernels/chaosgame.h"
#include "picture/flamerender.h"
#include "picture/pictureplan.h"
#include "picture/picturerenderer.h"
#include "picture/tonemap.h"
#include "picturefile/picturepng.h"
#include "platform/fileio.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>

namespace qm::cli {
namespace {

std::string local(const QString& s) {
    return s.toLocal8Bit().toStdString();
}

// Every failure is told in one style, the window's for an error in a file: the file as the user named
// it, a comma, then what went wrong ("fern.txt, File not found.", "fern.txt, no triangles."). A Content
// error of the document layer comes told of its file already ("fern.ifs, line 3: ...").
void tell(std::ostream& err, const QString& file, const Error& error) {
    err << (error.kind() == Error::Kind::Content ? error : error.in(local(file))).sentence() << "\n";
}

void tell(std::ostream& err, const QString& file, const std::string& what) {
    err << Error::content(what).in(local(file)).sentence() << "\n";
}

void tellNotWritten(std::ostream& err, const QString& file, const Error& error) {
    tell(err, file, "not written: " + error.sentence());
}

// The triangles of the file's entry (`entryName`, or the first), as the window would hold them after
// opening it; nothing when the file is refused, with the window's message already printed.
std::optional<Sketch> openTable(const QString& path, const std::optional<QString>& entryName,
                                std::ostream& err) {
    const auto opened = openFile(local(path));
    if (!opened.ok()) {
        tell(err, path, opened.error());
        return std::nullopt;
    }
    const OpenedFile& file = *opened.value();
    const std::vector<std::string> names = file.entryNames();
    std::size_t chosen = 0;
    if (entryName) { // only with an IFS or flame file: the options see to it
        const auto found = std::find(names.begin(), names.end(), entryName->toStdString());
        if (found == names.end()) {
            std::string what = "no entry '" + entryName->toStdString() + "'; it holds:";
            for (std::size_t i = 0; i < names.size(); ++i)
                what += (i == 0 ? " '" : ", '") + names[i] + "'";
            tell(err, path, what + ".");
            return std::nullopt;
        }
        chosen = std::size_t(found - names.begin());
    }
    auto sketch = file.sketch(chosen);
    if (!sketch.ok()) {
        tell(err, path, sketch.error());
        return std::nullopt;
    }
    return sketch.value();
}

// The table to standard output ("-"), or to a file in the format of its extension; a flame file of a
// flame's entry holds the whole flame.
bool writeTable(const QString& path, const Sketch& sketch, int scale, std::ostream& out, std::ostream& err) {
    const std::vector<Point>& points = sketch.points;
    if (sketch.flame && path != QStringLiteral("-") && formatOf(local(path)) == FileFormat::Flam3) {
        if (const auto saved = writeFlame(local(path), *sketch.flame); !saved.ok()) {
            tellNotWritten(err, path, saved.error());
            return false;
        }
        return true;
    }
    if (path == QStringLiteral("-")) {
        out << formatParams(points);
        out.flush();
        if (out) return true;
        tell(err, QStringLiteral("standard output"), "the table was not written.");
        return false;
    }
    if (const auto saved = writeSketch(local(path), points, scale); !saved.ok()) {
        tellNotWritten(err, path, saved.error());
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
    double seconds = 0;          // wall-clock time of the render
    double processorSeconds = 0; // processor time of all its threads
};

// Where the picture has ink: a black pixel where it differs from the background of `settings`, white
// elsewhere.
Surface inkSurface(const Picture& picture, const PictureSettings& settings) {
    PictureSettings onePixel = settings;
    onePixel.width = onePixel.height = 1;
    const Picture blankPixel = blankPicture(onePixel);
    Surface surface(picture.width, picture.height);
    const std::size_t pixelBits = std::size_t(picture.samplesPerPixel()) * std::size_t(picture.depth);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.bytes.data() + std::size_t(y) * picture.bytesPerLine();
        for (int x = 0; x < picture.width; ++x) {
            bool ink = false;
            if (picture.format == Picture::Format::Mono) {
                ink = (row[x >> 3] >> (7 - (x & 7))) & 1;
            } else {
                const std::size_t bytes = pixelBits / 8;
                ink = std::memcmp(row + std::size_t(x) * bytes, blankPixel.bytes.data(), bytes) != 0;
            }
            if (ink) surface.bits()[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)] = kBlack;
        }
    }
    return surface;
}

void printStats(const RenderFigures& figures, std::size_t triangles, const Surface& surface,
                std::ostream& err) {
    const std::uint64_t batches = figures.steps / kBatchSteps;
    const std::uint64_t plotted = batches * std::uint64_t(kBatchPlots);
    const std::uint64_t distinct = std::uint64_t(
        std::count(surface.bits(), surface.bits() + std::size_t(surface.width()) * surface.height(), kBlack));
    char line[160];
    err << "triangles: " << triangles << "\n";
    if (figures.steps > 0)
        err << "plotted points: " << plotted << "\n";
    else
        err << "plotted points: -\n";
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

bool writeBytes(const QString& path, const Result<std::string>& encoded, std::ostream& err) {
    if (!encoded.ok()) {
        tellNotWritten(err, path, encoded.error());
        return false;
    }
    if (const auto written = writeFile(local(path), encoded.value()); !written.ok()) {
        tellNotWritten(err, path, written.error());
        return false;
    }
    return true;
}

// The picture with the triangles' handles drawn over it as the window draws them; a picture of two
// tones stays one bit a pixel.
bool writeWithHandles(const Picture& picture, std::span<const Point> points, int scale, const QString& path,
                      std::ostream& err) {
    Surface surface = pictureSurface(picture);
    drawHandles(surface, scaledPoints(points, scale));
    return writeBytes(path, encodePng(surface), err);
}

// Each entry's name, a tab and its kind. A parameter file's single entry, which has no name of its own,
// is named after the file, as an IFS entry written from it would be.
int listEntries(const QString& path, std::ostream& out, std::ostream& err) {
    const auto opened = openFile(local(path));
    if (!opened.ok()) {
        tell(err, path, opened.error());
        return kExitFailed;
    }
    const OpenedFile& file = *opened.value();
    std::vector<std::string> names = file.entryNames();
    if (formatOf(local(path)) == FileFormat::Params && names.size() == 1 && names[0].empty())
        names[0] = fileStem(path).toStdString();
    for (std::size_t i = 0; i < names.size(); ++i)
        out << names[i] << (file.entryIs3D(i) ? "\t3D\n" : "\t2D\n");
    out.flush();
    return out ? kExitOk : kExitFailed;
}

// Flame mode: the flame rendered with its own camera and look, as flam3-render draws it.
int renderFlameJob(const RenderOptions& options, const PreparedRender& render, std::ostream& err,
                   bool errIsTerminal) {
    if (options.handles) err << "warning: --handles is not drawn in flame mode\n";
    RenderControl control;
    ProgressBar bar(err, errIsTerminal && !options.quiet);
    const auto start = std::chrono::steady_clock::now();
    const Result<Picture> rendered =
        runRender(render, control, nullptr, [&bar](RenderProgress p) { bar.show(p); });
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    bar.finish();
    if (!rendered.ok()) {
        tellNotWritten(err, options.output, rendered.error());
        return kExitFailed;
    }
    if (options.stats) {
        char line[96];
        std::snprintf(line, sizeof line, "xforms: %zu\nseconds: %.3f\n", render.flame->xforms.size(),
                      elapsed.count());
        err << line;
    }
    return writeBytes(options.output, encodePng(rendered.value()), err) ? kExitOk : kExitFailed;
}

} // namespace

int runRenderJob(const RenderOptions& options, std::ostream& out, std::ostream& err, bool errIsTerminal) {
    if (options.listEntries) return listEntries(options.params, out, err);
    const auto sketch = openTable(options.params, options.entry, err);
    if (!sketch) return kExitFailed;
    const std::vector<Point>& points = sketch->points;
    const std::size_t triangles = points.size() / 3;
    const bool drawing = options.picture.batches.value_or(1) > 0;
    if (triangles == 0 && drawing) {
        tell(err, options.params, "no triangles.");
        return kExitFailed;
    }
    if (options.paramsOut && !writeTable(*options.paramsOut, *sketch, options.picture.scale, out, err))
        return kExitFailed;

    const bool flameMode = rendersAsFlame(options, *sketch);
    if (flameMode && drawing)
        return renderFlameJob(options, prepareRender(options, *sketch, err), err, errIsTerminal);
    warnAboutStretching(scaledMaps(points, options.picture.scale), err);
    if (!drawing) {
        if (options.stats) err << "triangles: " << triangles << "\n";
        return kExitOk;
    }
    const PreparedRender render = prepareRender(options, *sketch, err);
    const PicturePlan& plan = render.plan;
    const PictureSettings& settings = plan.settings;
    RenderControl control;
    ProgressBar bar(err, errIsTerminal && !options.quiet);
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    MethodUsed used;
    Result<Picture> rendered = runRender(
        render, control, nullptr, [&bar](RenderProgress p) { bar.show(p); }, &used);
    const std::clock_t processorEnd = std::clock();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    bar.finish();
    if (!rendered.ok()) {
        tellNotWritten(err, options.output, rendered.error());
        return kExitFailed;
    }
    const Picture& picture = rendered.value();
    if (options.stats) {
        // The exact method plays no game: its figures are its words and the mass it may have misplaced.
        const bool exact = used.method == PictureMethod::Exact;
        const RenderFigures figures{exact ? 0 : settings.batches * kBatchSteps, elapsed.count(),
                                    double(processorEnd - processorStart) / CLOCKS_PER_SEC};
        if (exact) {
            char line[160];
            std::snprintf(line, sizeof line, "method: exact (%llu words, misplaced mass at most %.3g)\n",
                          static_cast<unsigned long long>(used.exact.words), used.exact.misplacedBound());
            err << line;
        } else {
            err << "method: sampled\n";
        }
        printStats(figures, triangles, inkSurface(picture, settings), err);
    }
    if (options.handles)
        return writeWithHandles(picture, points, options.picture.scale, options.output, err) ? kExitOk
                                                                                             : kExitFailed;
    return writeBytes(options.output, encodePng(picture), err) ? kExitOk : kExitFailed;
}

} // namespace qm::cli
