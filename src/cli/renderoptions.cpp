/*
 * Turns the program's arguments into RenderOptions and back again, driven by one table of
 * OptionRows, each joining a QCommandLineOption to an `apply` that stores its value and a `write`
 * that gives it back. parseCommandLine registers every row with Qt's parser, applies the rows that
 * were given in table order, and then lets checkTogether judge rules that span several options or
 * PARAMS and fill in the default picture name. renderArguments walks the same table with `write`,
 * so parsing its result gives the same options. The row builders reach a field through the `field`
 * overloads, which route a member pointer to the options themselves, to their picture request or
 * to their flame overrides.
 */
#include "cli/renderoptions.h"

#include "document/document.h"
#include "formats/flam3attributes.h"
#include "kernels/batchlength.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qm::cli {
namespace {

// Used in usage and error messages, in the version text and as the first word of renderArguments,
// so these never depend on the path the program was started from.
constexpr char kProgram[] = "quillmere-render";

QString usageLine() {
    return QStringLiteral("Usage: %1 [options] PARAMS").arg(kProgram);
}

// The usage line followed by a pointer to --help; ends every usage error.
QString usageLines() {
    return usageLine() + QStringLiteral("\nTry '%1 --help' for more information.").arg(kProgram);
}

// Builds a Usage result with no options; the message is "quillmere-render: <what>" followed by the
// two usage lines.
ParsedCommandLine usageError(const QString& what) {
    return {
        ParsedCommandLine::Action::Usage, {}, QStringLiteral("%1: %2\n%3").arg(kProgram, what, usageLines())};
}

// What is wrong with an option's value, or nothing.
using Complaint = std::optional<QString>;

// One row of the option table: the option as the parser knows it, how it changes the options, and
// how it is written back. `apply` is called only when the option is given, with its value (empty for a
// flag). `write` gives the value that `apply` reads back to the same options (empty for a flag), or
// nothing when the option is best left out (the options hold its default).
struct OptionRow {
    QCommandLineOption option;
    // Returns a Complaint, which parseCommandLine turns into a usage error and stops on.
    std::function<Complaint(const QString& value, RenderOptions& options)> apply;
    std::function<std::optional<QString>(const RenderOptions& options)> write;
};

// The one parser of numbers: whole numbers in decimal without sign or blanks, or for a real-valued
// option any finite decimal number; both within min..max.
template <class T> std::optional<T> parseNumber(const QString& text, T min, T max) {
    // Whole numbers accept only the digits 0-9, so "+3", "-1", " 3" and "" are refused, while
    // "007" reads as 7; a run of digits too long for 64 bits makes toULongLong fail and is refused
    // too.
    if constexpr (std::is_integral_v<T>) {
        if (text.isEmpty() ||
            !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        bool ok = false;
        const qulonglong value = text.toULongLong(&ok);
        // Compares in 64 unsigned bits; the digit check already excludes negative text, so a min
        // of 0 or more is compared without loss.
        if (!ok || value < std::uint64_t(min) || value > std::uint64_t(max)) return std::nullopt;
        return T(value);
    } else {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < min || value > max) return std::nullopt;
        return value;
    }
}

// A number as parseNumber reads it back to the same value.
template <class T> QString numberText(T value) {
    // Floating values use the shortest text that reads back to the same double, so 0.1 gives "0.1"
    // rather than a long expansion; this keeps renderArguments' output stable when parsed again.
    if constexpr (std::is_integral_v<T>)
        return QString::number(value);
    else
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The field a row stores into: one of the options' own, or one of the picture asked for (or of its tone).
template <class M> M& field(RenderOptions& options, M RenderOptions::*member) {
    return options.*member;
}
template <class M> const M& field(const RenderOptions& options, M RenderOptions::*member) {
    return options.*member;
}
// Chosen for member pointers of PictureRequest or of a base class of it (its tone settings), and
// reaches them through options.picture.
template <class M, class Owner>
requires std::is_base_of_v<Owner, PictureRequest> M& field(RenderOptions& options, M Owner::*member) {
    return options.picture.*member;
}
template <class M, class Owner>
requires std::is_base_of_v<Owner, PictureRequest>
const M& field(const RenderOptions& options, M Owner::*member) {
    return options.picture.*member;
}

// Flame-mode fields live in options.flame.
template <class M> M& field(RenderOptions& options, M FlameOverrides::*member) {
    return options.flame.*member;
}
template <class M> const M& field(const RenderOptions& options, M FlameOverrides::*member) {
    return options.flame.*member;
}

// Whether the options hold something other than the default in the field.
template <class Member> bool differsFromDefault(const RenderOptions& options, Member member) {
    // One default-built RenderOptions shared by every call; a field that compares equal to it,
    // such as two absent optionals, counts as the default and is left out of renderArguments.
    static const RenderOptions defaults;
    return !(field(options, member) == field(defaults, member));
}

template <class T> const T& valueOf(const T& value) {
    return value;
}
// Unwraps an optional field for numberText; the callers reach it only after differsFromDefault has
// said the field differs, which for an optional whose default is absent means it holds a value.
template <class T> const T& valueOf(const std::optional<T>& value) {
    return *value;
}

// A numeric option stored in `member` (a T or an optional T of RenderOptions or PictureRequest).
template <class T, class Member, class Owner>
OptionRow numberOption(const QString& name, const QString& valueName, const QString& description, T min,
                       T max, Member Owner::*member) {
    // The min and max are captured by value, so the same bounds check the value and appear in the
    // complaint.
    return {QCommandLineOption(name, description, valueName),
            [=](const QString& value, RenderOptions& options) -> Complaint {
                const std::optional<T> number = parseNumber<T>(value, min, max);
                if (number) {
                    field(options, member) = *number;
                    return std::nullopt;
                }
                // Example: --scale 0 with a minimum of 1 gives "--scale takes a whole number from
                // 1 to <kMaxScale>, not '0'".
                const QString kind =
                    std::is_integral_v<T> ? QStringLiteral("a whole number") : QStringLiteral("a number");
                return QStringLiteral("--%1 takes %2 from %3 to %4, not '%5'")
                    .arg(name, kind, QString::number(min), QString::number(max), value);
            },
            [=](const RenderOptions& options) -> std::optional<QString> {
                // Left out when the field holds its default, so a written command line only names
                // what was changed.
                if (!differsFromDefault(options, member)) return std::nullopt;
                return numberText<T>(valueOf(field(options, member)));
            }};
}

// A picture option that flame mode reads too: given, its value also goes to `given`, so that it wins over
// the flame's own value even when it equals the picture modes' default.
template <class T, class Owner>
OptionRow alsoForFlames(OptionRow row, T Owner::*member, std::optional<T> FlameOverrides::*given) {
    // Wraps the plain row: the inner apply checks and stores the picture field first, and only
    // when it succeeds is the same value copied into the flame override.
    row.apply = [apply = row.apply, member, given](const QString& value,
                                                   RenderOptions& options) -> Complaint {
        if (Complaint complaint = apply(value, options)) return complaint;
        options.flame.*given = options.picture.*member;
        return std::nullopt;
    };
    row.write = [write = row.write, given](const RenderOptions& options) -> std::optional<QString> {
        // Prefers the flame override: --gamma 2.2 equals the picture default, so the inner write
        // would give nothing, yet the override holds 2.2 and "2.2" is written so flame mode keeps
        // it.
        if (const std::optional<T>& value = options.flame.*given) return numberText<T>(*value);
        return write(options);
    };
    return row;
}

// A choice among named values, stored in `member` (a T, or an optional T whose absence is the default).
template <class T, class M, class Owner>
OptionRow choiceOption(const QString& name, const QString& description,
                       std::vector<std::pair<QString, T>> choices, M Owner::*member) {
    // The labels, joined with '|', become the value name --help shows, such as "8|16" for --depth.
    QStringList names;
    for (const auto& choice : choices)
        names << choice.first;
    return {QCommandLineOption(name, description, names.join(QLatin1Char('|'))),
            [=](const QString& value, RenderOptions& options) -> Complaint {
                // Labels are matched exactly, case included; the first matching label wins.
                for (const auto& [label, choice] : choices)
                    if (value == label) {
                        field(options, member) = choice;
                        return std::nullopt;
                    }
                return QStringLiteral("--%1 takes one of %2, not '%3'")
                    .arg(name, names.join(QStringLiteral(", ")), value);
            },
            [=](const RenderOptions& options) -> std::optional<QString> {
                // When the field differs from the default, the label of the first choice equal to
                // it is written; a value that no choice holds gives nothing, so the option is then
                // left out.
                if (!differsFromDefault(options, member)) return std::nullopt;
                for (const auto& [label, choice] : choices)
                    if (field(options, member) == choice) return label;
                return std::nullopt;
            }};
}

// A choice among the words of `words`.
template <class T, class Owner, std::size_t N>
OptionRow wordOption(const QString& name, const QString& description, const OptionWord<T> (&words)[N],
                     T Owner::*member) {
    // Turns the word table into label-value pairs in the table's order, which also sets the order
    // --help shows.
    std::vector<std::pair<QString, T>> choices;
    for (const auto& [value, word] : words)
        choices.emplace_back(QString::fromLatin1(word), value);
    return choiceOption(name, description, std::move(choices), member);
}

OptionRow flagOption(const QString& name, const QString& description, bool RenderOptions::*member) {
    return {QCommandLineOption(name, description),
            [=](const QString&, RenderOptions& options) -> Complaint {
                options.*member = true;
                return std::nullopt;
            },
            [=](const RenderOptions& options) -> std::optional<QString> {
                // A flag set to true is written with an empty value; renderArguments sees the
                // empty value name and writes the name alone.
                return options.*member ? std::optional<QString>(QString()) : std::nullopt;
            }};
}

// A file name, never empty.
OptionRow fileOption(const QStringList& names, const QString& description,
                     std::optional<QString> RenderOptions::*member) {
    return {QCommandLineOption(names, description, QStringLiteral("FILE")),
            [=](const QString& value, RenderOptions& options) -> Complaint {
                // Complains under the last of the option's names, its long form when it has
                // several.
                if (value.isEmpty()) return QStringLiteral("--%1 needs a file name").arg(names.back());
                options.*member = value;
                return std::nullopt;
            },
            [=](const RenderOptions& options) { return options.*member; }};
}

std::vector<std::pair<QString, PaletteName>> paletteChoices() {
    std::vector<std::pair<QString, PaletteName>> choices;
    // Keeps the order of allPalettes, which sets the order --help lists them in.
    for (PaletteName name : allPalettes())
        choices.emplace_back(QString::fromLatin1(paletteLabel(name)), name);
    return choices;
}

QString modeText(PictureMode mode) {
    return QString::fromLatin1(modeWord(mode));
}

// "white, black, transparent": the backgrounds with a name.
QString backgroundWords() {
    QStringList words;
    for (const auto& [value, word] : kBackgroundWords)
        words << QString::fromLatin1(word);
    return words.join(QStringLiteral(", "));
}

// --mode: a mode of the sketch's picture, or "flame", the flame's own look.
OptionRow modeOption() {
    QStringList words;
    // The picture modes' words first, then "flame", which is no PictureMode and is kept in
    // flameMode instead.
    for (const auto& [mode, word] : kModeWords)
        words << QString::fromLatin1(word);
    words << QStringLiteral("flame");
    return {
        QCommandLineOption(
            QStringLiteral("mode"),
            QStringLiteral("%1: every pixel hit is black, the window's picture (default for a sketch); %2: "
                           "grey levels from the log of the hits; %3: each map's colour from the "
                           "palette, mixed along the way, with the density as strength; flame: the "
                           "flame as its author saw it, with its own camera, colours and settings "
                           "(default for a flame file's entry).")
                .arg(modeText(PictureMode::Dots), modeText(PictureMode::Density),
                     modeText(PictureMode::Colour)),
            words.join(QLatin1Char('|'))),
        [words](const QString& value, RenderOptions& options) -> Complaint {
            if (value == QStringLiteral("flame")) {
                options.flameMode = true;
                return std::nullopt;
            }
            // Only "dots", the default, needs telling apart from no --mode at all.
            for (const auto& [mode, word] : kModeWords)
                if (value == QString::fromLatin1(word)) {
                    options.picture.mode = mode;
                    // A named mode other than dots leaves flameMode alone, so it takes effect only
                    // where flame mode is not chosen; dots sets flameMode to false outright so a
                    // flame file's entry is drawn as dots rather than in its own look.
                    if (mode == PictureMode::Dots) options.flameMode = false;
                    return std::nullopt;
                }
            return QStringLiteral("--mode takes one of %1, not '%2'")
                .arg(words.join(QStringLiteral(", ")), value);
        },
        [](const RenderOptions& options) -> std::optional<QString> {
            // Writes "flame" when flame mode is set; leaves --mode out only when flameMode tests
            // false and the picture keeps its default mode; otherwise writes the mode's word.
            if (options.flameMode == true) return QStringLiteral("flame");
            if (!options.flameMode && !differsFromDefault(options, &PictureRequest::mode))
                return std::nullopt;
            return modeText(options.picture.mode);
        }};
}

// The options of flame mode that change one of the flame's settings.
void addFlameRows(std::vector<OptionRow>& rows) {
    // Adds a real-valued row whose help begins "Flame mode: ", all stored in FlameOverrides.
    const auto number = [&rows](const char* name, const char* valueName, const char* description, double min,
                                double max, auto member) {
        rows.push_back(numberOption<double>(
            QString::fromLatin1(name), QString::fromLatin1(valueName),
            QStringLiteral("Flame mode: %1").arg(QString::fromLatin1(description)), min, max, member));
    };
    number("size-scale", "F", "multiplies the flame's size and scale (default 1).", 1e-3, 1e3,
           &FlameOverrides::sizeScale);
    number("quality-scale", "F", "multiplies the flame's quality (default 1).", 1e-3, 1e6,
           &FlameOverrides::qualityScale);
    number("filter", "R", "the spatial filter's radius.", 0, 100, &FlameOverrides::filter);
    std::vector<std::pair<QString, flame::SpatialFilterShape>> shapes;
    // The index into kFilterShapeNames becomes the enum value, so the names must stay in the order
    // of SpatialFilterShape's values.
    for (std::size_t i = 0; i < kFilterShapeNames.size(); ++i)
        shapes.emplace_back(
            QString::fromLatin1(kFilterShapeNames[i].data(), qsizetype(kFilterShapeNames[i].size())),
            flame::SpatialFilterShape(i));
    rows.push_back(choiceOption(QStringLiteral("filter-shape"),
                                QStringLiteral("Flame mode: the spatial filter."), std::move(shapes),
                                &FlameOverrides::filterShape));
    number("estimator-radius", "R", "density estimation's widest kernel, in pixels (0: off).", 0, 100,
           &FlameOverrides::estimatorRadius);
    number("estimator-minimum", "R", "density estimation's narrowest kernel.", 0, 100,
           &FlameOverrides::estimatorMinimum);
    number("estimator-curve", "C", "how fast the kernel narrows as the density grows.", 0.01, 10,
           &FlameOverrides::estimatorCurve);
    number("gamma-threshold", "T", "below this density the gamma curve is linear.", 0, 1,
           &FlameOverrides::gammaThreshold);
    number("contrast", "C", "the flame's contrast.", 0.001, 1000, &FlameOverrides::contrast);
    number("vibrancy", "V", "1 keeps the colours' saturation, 0 applies the gamma to each channel.", 0, 1,
           &FlameOverrides::vibrancy);
    number("highlight-power", "H", "how overexposed colours go towards white (-1: clipped).", -1, 100,
           &FlameOverrides::highlightPower);
    rows.push_back(choiceOption(QStringLiteral("palette-mode"),
                                QStringLiteral("Flame mode: palette lookup, step or linear."),
                                std::vector<std::pair<QString, flame::PaletteMode>>{
                                    {QStringLiteral("step"), flame::PaletteMode::Step},
                                    {QStringLiteral("linear"), flame::PaletteMode::Linear}},
                                &FlameOverrides::paletteMode));
    // Both flags store into the one optional earlyClip; the first applied sets it, and a second
    // with the other value finds it set and complains. Since rows apply in table order, giving
    // both reports the contradiction when --no-early-clip is applied.
    const auto clipRow = [](const char* name, const char* description, bool clip) -> OptionRow {
        return {QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description)),
                [clip](const QString&, RenderOptions& options) -> Complaint {
                    if (options.flame.earlyClip && *options.flame.earlyClip != clip)
                        return QStringLiteral("--early-clip and --no-early-clip contradict each other");
                    options.flame.earlyClip = clip;
                    return std::nullopt;
                },
                [clip](const RenderOptions& options) -> std::optional<QString> {
                    // Each row writes only its own value, so at most one of the two appears in
                    // renderArguments.
                    return options.flame.earlyClip == clip ? std::optional<QString>(QString()) : std::nullopt;
                }};
    };
    rows.push_back(clipRow("early-clip", "Flame mode: tone-map the cells before the spatial filter.", true));
    rows.push_back(
        clipRow("no-early-clip", "Flame mode: filter the cells, then tone-map (flam3's default).", false));
}

// The rows in the order --help lists them and renderArguments writes them.
std::vector<OptionRow> optionTable() {
    // Output comes first and stays a plain row: its apply accepts an empty name, leaving the
    // refusal to checkTogether.
    std::vector<OptionRow> rows;
    // An empty name is refused with the checks of PARAMS, which need the name in any case. Always
    // written: the default name depends on PARAMS.
    rows.push_back({QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("The picture to write, PNG (default: PARAMS with its "
                                                      "extension replaced by .png)."),
                                       QStringLiteral("FILE")),
                    [](const QString& value, RenderOptions& options) -> Complaint {
                        options.output = value;
                        return std::nullopt;
                    },
                    [](const RenderOptions& options) { return std::optional<QString>(options.output); }});
    rows.push_back(
        numberOption<int>(QStringLiteral("scale"), QStringLiteral("K"),
                          QStringLiteral("Render K times larger: a K*321 x K*320 picture of the same "
                                         "attractor (default 1; 1 to %1).")
                              .arg(kMaxScale),
                          1, kMaxScale, &PictureRequest::scale));
    rows.push_back(modeOption());
    // The %4 argument is filled by the second arg call: the first fills %1..%3 and leaves %4 in
    // place, since Qt replaces the lowest markers first.
    rows.push_back(numberOption<double>(
        QStringLiteral("quality"), QStringLiteral("Q"),
        QStringLiteral("Hits per output pixel: runs Q*W*H/%4 batches, rounded up (default %1 in %2 "
                       "and %3 modes).")
            .arg(numberText(kDefaultQuality), modeText(PictureMode::Density), modeText(PictureMode::Colour))
            .arg(kBatchPlots),
        0.001, 1e6, &PictureRequest::quality));
    rows.push_back(wordOption(
        QStringLiteral("method"),
        QStringLiteral(
            "sampled: the chaos game; exact: the attractor's measure computed, no noise and no "
            "seed (%1 and %2 modes); auto (default): exact where it costs no more than sampling "
            "at the quality asked for and places at most 1 % of the measure by estimate, else sampled.")
            .arg(modeText(PictureMode::Density), modeText(PictureMode::Colour)),
        kMethodWords, &PictureRequest::method));
    // The limit is kMaxBatches; 0 is accepted, and what a count of 0 draws is left to the
    // renderer.
    rows.push_back(numberOption<std::uint64_t>(
        QStringLiteral("batches"), QStringLiteral("N"),
        QStringLiteral("Batches of the chaos game to run; wins over --quality. Each is the window's batch: "
                       "a fresh random start, %3 warm-up steps, %4 plotted points (default: %1 in %2 "
                       "mode, else from the quality).")
            .arg(kDefaultBatches)
            .arg(modeText(PictureMode::Dots))
            .arg(kWarmupSteps)
            .arg(kBatchPlots),
        0, kMaxBatches, &PictureRequest::batches));
    // These three picture settings are also copied to the flame overrides when given, so they
    // apply in flame mode too.
    rows.push_back(alsoForFlames(
        numberOption<int>(
            QStringLiteral("supersample"), QStringLiteral("S"),
            QStringLiteral("Antialias with S x S cells a pixel (default 1; 1 to %1).").arg(kMaxSupersample),
            1, kMaxSupersample, &PictureRequest::supersample),
        &PictureRequest::supersample, &FlameOverrides::supersample));
    rows.push_back(alsoForFlames(numberOption<double>(QStringLiteral("gamma"), QStringLiteral("G"),
                                                      QStringLiteral("Ink is strength^(1/G): above 1 lifts "
                                                                     "faint parts (default 2.2; 0.1 to 10)."),
                                                      0.1, 10.0, &PictureRequest::gamma),
                                 &PictureRequest::gamma, &FlameOverrides::gamma));
    rows.push_back(alsoForFlames(numberOption<double>(QStringLiteral("brightness"), QStringLiteral("B"),
                                                      QStringLiteral("Multiplies the strength before the "
                                                                     "gamma (default 1; 0.01 to 100)."),
                                                      0.01, 100.0, &PictureRequest::brightness),
                                 &PictureRequest::brightness, &FlameOverrides::brightness));
    // The help names the default palette by reading it from a default-built ToneSettings, so the
    // text follows any change to that default.
    rows.push_back(choiceOption<PaletteName>(
        QStringLiteral("palette"),
        QStringLiteral("The colours of the maps in %1 mode (default %2).")
            .arg(modeText(PictureMode::Colour), QString::fromLatin1(paletteLabel(ToneSettings{}.palette))),
        paletteChoices(), &PictureRequest::palette));
    rows.push_back({QCommandLineOption(QStringLiteral("background"),
                                       QStringLiteral("%1 (default %2) or #rrggbb.")
                                           .arg(backgroundWords(), QString::fromStdString(backgroundWord(
                                                                       ToneSettings{}.background))),
                                       QStringLiteral("COLOUR")),
                    [](const QString& value, RenderOptions& options) -> Complaint {
                        // backgroundNamed takes a named background or #rrggbb; anything else gives
                        // no value and a complaint listing the names.
                        const auto background = backgroundNamed(value.toStdString());
                        if (!background)
                            return QStringLiteral("--background takes %1 or #rrggbb, not '%2'")
                                .arg(backgroundWords(), value);
                        options.picture.background = *background;
                        return std::nullopt;
                    },
                    [](const RenderOptions& options) -> std::optional<QString> {
                        // backgroundWord turns the colour back into the text written, a name or
                        // #rrggbb.
                        if (!differsFromDefault(options, &PictureRequest::background)) return std::nullopt;
                        return QString::fromStdString(backgroundWord(options.picture.background));
                    }});
    rows.push_back(
        choiceOption<int>(QStringLiteral("depth"), QStringLiteral("Bits a channel of the PNG (default 8)."),
                          {{QStringLiteral("8"), 8}, {QStringLiteral("16"), 16}}, &PictureRequest::depth));
    // The full 64-bit range is accepted, 0 included; left unset, the seed keeps its default and is
    // not written.
    rows.push_back(
        numberOption<std::uint64_t>(QStringLiteral("seed"), QStringLiteral("N"),
                                    QStringLiteral("Seed of the random generator (default: from the "
                                                   "clock). The same seed and options give the same "
                                                   "picture, whatever the threads."),
                                    0, UINT64_MAX, &PictureRequest::seed));
    rows.push_back(numberOption<int>(QStringLiteral("threads"), QStringLiteral("N"),
                                     QStringLiteral("Threads to render on (default: every core)."), 1,
                                     kMaxThreads, &PictureRequest::threads));
    rows.push_back(choiceOption<WeightSource>(
        QStringLiteral("weights"),
        QStringLiteral(
            "file: the probabilities of an IFS entry or the xform weights of a flame (default; a "
            "parameter file has none, so its maps are equally likely); equal: every map as likely."),
        {{QStringLiteral("equal"), WeightSource::Equal}, {QStringLiteral("file"), WeightSource::File}},
        &RenderOptions::weights));
    // Any text is stored here; whether it goes with PARAMS is checked later by checkTogether, once
    // PARAMS is known.
    rows.push_back({QCommandLineOption(QStringLiteral("entry"),
                                       QStringLiteral("With an IFS coefficient file (*.ifs) or a flame file "
                                                      "(*.flam3, *.flame) for PARAMS: the entry to render "
                                                      "(default: the first)."),
                                       QStringLiteral("NAME")),
                    [](const QString& value, RenderOptions& options) -> Complaint {
                        options.entry = value;
                        return std::nullopt;
                    },
                    [](const RenderOptions& options) { return options.entry; }});
    rows.push_back(flagOption(QStringLiteral("handles"),
                              QStringLiteral("Draw the triangles' handles over the picture."),
                              &RenderOptions::handles));
    rows.push_back(
        fileOption({QStringLiteral("params-out")},
                   QStringLiteral("Also write the table as read, in the format of FILE's extension: "
                                  ".flam3 a flame, .ifs an IFS entry, anything else a parameter file "
                                  "(\"-\" for a parameter file on standard output)."),
                   &RenderOptions::paramsOut));
    rows.push_back(flagOption(QStringLiteral("stats"),
                              QStringLiteral("Print to standard error: triangles, plotted points, distinct "
                                             "pixels, steps per second and an estimate of the attractor's "
                                             "box-counting dimension."),
                              &RenderOptions::stats));
    rows.push_back(flagOption(QStringLiteral("quiet"),
                              QStringLiteral("No progress bar (there is none anyway when standard error is "
                                             "not a terminal)."),
                              &RenderOptions::quiet));
    rows.push_back(
        flagOption(QStringLiteral("list-entries"),
                   QStringLiteral("Print the names of PARAMS's entries, one a line with its kind (2D "
                                  "or 3D) after a tab, and render nothing."),
                   &RenderOptions::listEntries));
    // The flame rows come last, so --help lists them after the general options.
    addFlameRows(rows);
    return rows;
}

// The checks that involve several options or PARAMS, once every option is applied.
Complaint checkTogether(RenderOptions& options, bool outputGiven) {
    // Only the format of PARAMS's name is looked at here; a plain parameter file has one entry, so
    // --entry is refused for it.
    if (options.entry && formatOf(options.params.toStdString()) == FileFormat::Params)
        return QStringLiteral(
                   "--entry goes with an IFS file or a flame file (*.ifs, *.flam3, *.flame), not '%1'")
            .arg(options.params);
    // Example: PARAMS "dir/knot.params" gives "dir/knot.png"; this runs before the empty check, so
    // a default name is never empty.
    if (!outputGiven) options.output = defaultOutputFor(options.params);
    if (options.output.isEmpty()) return QStringLiteral("--output needs a file name");
    // The default name of a PARAMS that already ends in .png would be PARAMS itself.
    if (QFileInfo(options.output).absoluteFilePath() == QFileInfo(options.params).absoluteFilePath())
        return QStringLiteral(
                   "the picture would overwrite the parameter file '%1'; choose another with --output")
            .arg(options.params);
    return std::nullopt;
}

} // namespace

namespace {

// Where the extension of the file's name begins in `path`; its end when there is none. A leading dot
// names a hidden file, not an extension.
qsizetype extensionAt(const QString& path) {
    // Only the last path component is searched for a dot, so "a.b/c" has no extension and gives
    // its full length.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Example: "dir/a.b/flame.flam3" (19 characters) has the name "flame.flam3" (11) with its dot
    // at 5, so the extension begins at 19 - 6 = 13. A name like ".hidden" has its dot at 0 and so
    // counts as having none.
    return dot > 0 ? path.size() - (name.size() - dot) : path.size();
}

} // namespace

QString defaultOutputFor(const QString& params) {
    // Replaces the extension with .png, or appends it: ".hidden" becomes ".hidden.png".
    return params.left(extensionAt(params)) + QStringLiteral(".png");
}

QString fileStem(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // The file's name without directory or extension: "dir/a.b/flame.flam3" gives "flame", since
    // 19 - 13 = 6 characters are dropped from the 11 of the name.
    return name.left(name.size() - (path.size() - extensionAt(path)));
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders the attractor of a parameter, IFS or flame file to a PNG picture, without a window."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Displays version information."));
    // The same row objects are used to register the options and to query them later, so isSet and
    // value find the ones added here.
    std::vector<OptionRow> rows = optionTable();
    for (const OptionRow& row : rows)
        parser.addOption(row.option);
    // Help and version are handled here and are not rows, so renderArguments never writes them.
    parser.addOptions({help, version});
    parser.addPositionalArgument(
        QStringLiteral("PARAMS"),
        QStringLiteral("The parameter file to render, or an IFS coefficient file (*.ifs), or a flame "
                       "file (*.flam3, *.flame)."));

    // Unknown options or a value-taking option without a value end here, with Qt's own error text.
    if (!parser.parse(arguments)) return usageError(parser.errorText());
    if (parser.isSet(help)) {
        // Qt's first line names the program by the path it was started from.
        QString text = parser.helpText();
        // Replaces everything before the first newline with the fixed usage line; the rest of Qt's
        // help text is kept.
        text.replace(0, text.indexOf(QLatin1Char('\n')), usageLine());
        return {ParsedCommandLine::Action::Help, {}, text};
    }
    // Help wins over version, and both win over a missing or extra PARAMS, since they are checked
    // first.
    if (parser.isSet(version))
        return {ParsedCommandLine::Action::Version,
                {},
                QStringLiteral("%1 %2\n").arg(kProgram, QStringLiteral(QUILLMERE_VERSION))};

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) return usageError(QStringLiteral("no parameter file given"));
    if (positional.size() > 1)
        return usageError(QStringLiteral("one parameter file at a time, not %1").arg(positional.size()));

    RenderOptions options;
    options.params = positional.front();
    // An empty PARAMS such as "" is refused before any option is applied.
    if (options.params.isEmpty()) return usageError(QStringLiteral("the parameter file's name is empty"));
    for (const OptionRow& row : rows) {
        // Rows are applied in table order, not command-line order, so the first complaint reported
        // is the first in the table; a repeated option yields the value parser.value returns, the
        // last one given.
        if (!parser.isSet(row.option)) continue;
        // Flags have no value name, and their value is never read from the parser; apply receives
        // an empty string.
        const QString value = row.option.valueName().isEmpty() ? QString() : parser.value(row.option);
        if (const Complaint complaint = row.apply(value, options)) return usageError(*complaint);
    }
    // Asked by name rather than by whether the value is empty, so "-o ''" counts as given and is
    // refused by checkTogether instead of getting the default name.
    const bool outputGiven = parser.isSet(QStringLiteral("output"));
    if (const Complaint complaint = checkTogether(options, outputGiven)) return usageError(*complaint);
    return {ParsedCommandLine::Action::Render, options, {}};
}

} // namespace qm::cli

namespace qm::cli {

QStringList renderArguments(const RenderOptions& options) {
    QStringList arguments{QString::fromLatin1(kProgram)};
    for (const OptionRow& row : optionTable()) {
        const std::optional<QString> value = row.write(options);
        if (!value) continue;
        // The row's first name picks the spelling: a one-letter name such as "o" gets one dash,
        // others two.
        const QString name = row.option.names().front();
        arguments << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        // Flags add only their name; options with a value add the value as its own argument, so
        // values with spaces need no quoting here.
        if (!row.option.valueName().isEmpty()) arguments << *value;
    }
    // A name that starts with "-" would be read as an option.
    if (options.params.startsWith(QLatin1Char('-'))) arguments << QStringLiteral("--");
    // PARAMS goes last, after every option, as parseCommandLine expects.
    arguments << options.params;
    return arguments;
}

} // namespace qm::cli
