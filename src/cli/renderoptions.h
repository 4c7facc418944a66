#pragma once
// The command line of quillmere-render, parsed into a plain value.

#include "flame/flame.h"
#include "kernels/palette.h"
#include "picture/pictureplan.h"
#include "picture/picturesettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace qm::cli {

// The defaults of --batches and --quality are planPicture's: kDefaultBatches, kDefaultQuality and
// kMaxBatches of picture/pictureplan.h; the words of --mode and --background are its kModeWords and
// kBackgroundWords.
inline constexpr int kMaxScale = 64;
inline constexpr int kMaxThreads = 256;

enum class WeightSource {
    File,  // an IFS entry's probabilities, a flame's xform weights; equal for a file that has none
    Equal, // every map equally likely
};

// What the command line changes of a flame's own settings in flame mode; an absent value keeps the
// flame's. --quality, --supersample, --gamma, --brightness and --background change them too, when given
// at other than their defaults.
struct FlameOverrides {
    double sizeScale = 1;    // multiplies the flame's width, height and scale (flam3-render's ss)
    double qualityScale = 1; // multiplies its quality (flam3-render's qs)
    std::optional<double> filter, estimatorRadius, estimatorMinimum, estimatorCurve, gammaThreshold, contrast,
        vibrancy, highlightPower;
    std::optional<flame::SpatialFilterShape> filterShape;
    std::optional<flame::PaletteMode> paletteMode;
    // --gamma, --brightness and --supersample as given: they win over the flame's own values even when
    // they equal the picture modes' defaults (PictureRequest holds the same numbers for those modes).
    std::optional<double> gamma, brightness;
    std::optional<int> supersample;
    std::optional<bool> earlyClip; // --early-clip or --no-early-clip
    friend bool operator==(const FlameOverrides&, const FlameOverrides&) = default;
};

struct RenderOptions {
    QString params;         // the parameter file to render
    QString output;         // the PNG to write
    PictureRequest picture; // size, mode, batches or quality, tone, seed and threads of the picture
    // --mode flame (true), --mode dots (false), or neither: then a flame file's entry is rendered in
    // flame mode unless picture.mode names another (density, colour), and anything else in picture.mode.
    std::optional<bool> flameMode;
    FlameOverrides flame;
    bool handles = false;
    std::optional<QString> paramsOut; // "-" is standard output; written in the format of its extension
    bool stats = false;
    std::optional<QString> entry; // for an IFS or flame file: the entry to render (none: the first)
    WeightSource weights = WeightSource::File;
    bool quiet = false;       // no progress bar
    bool listEntries = false; // print the file's entries instead of rendering
    friend bool operator==(const RenderOptions&, const RenderOptions&) = default;
};

struct ParsedCommandLine {
    enum class Action {
        Render,  // `options` holds what to do
        Help,    // print `text` to standard output, exit 0
        Version, // likewise
        Usage,   // print `text` (what was wrong, then a usage line) to standard error, exit 2
    };
    Action action = Action::Usage;
    RenderOptions options;
    QString text;
};

// `arguments` as main() receives them, the program's name first.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// PARAMS with the extension of its file name replaced by ".png" ("fern.txt" -> "fern.png",
// "dir.v2/fern" -> "dir.v2/fern.png").
QString defaultOutputFor(const QString& params);
// The file's name without its folder and extension ("dir.v2/fern.txt" -> "fern", ".hidden" -> ".hidden").
QString fileStem(const QString& path);

// The command line that parseCommandLine reads back to `options`: quillmere-render, then each option
// that differs from its default (the output always), then PARAMS. The dialog shows it and the tests
// run it, so that the window and the command line agree on every word.
QStringList renderArguments(const RenderOptions& options);

} // namespace qm::cli
