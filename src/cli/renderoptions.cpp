#include "cli/renderoptions.h"

#include "document/document.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

namespace qm::cli {
namespace {

constexpr char kProgram[] = "quillmere-render";

QString usageLine() {
    return QStringLiteral("Usage: %1 [options] PARAMS\nTry '%1 --help' for more information.").arg(kProgram);
}

ParsedCommandLine usageError(const QString& what) {
    return {
        ParsedCommandLine::Action::Usage, {}, QStringLiteral("%1: %2\n%3").arg(kProgram, what, usageLine())};
}

// A whole number in min..max written in decimal, without sign or blanks.
std::optional<std::uint64_t> wholeNumber(const QString& text, std::uint64_t min, std::uint64_t max) {
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value < min || value > max) return std::nullopt;
    return value;
}

} // namespace

QString defaultOutputFor(const QString& params) {
    const QFileInfo info(params);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file, not an extension.
    const qsizetype cut = dot > 0 ? params.size() - (name.size() - dot) : params.size();
    return params.left(cut) + QStringLiteral(".png");
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders the attractor of a Quillmere parameter file to a PNG picture, without a window."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Displays version information."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The picture to write, PNG (default: PARAMS with its "
                                                   "extension replaced by .png)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption batches(QStringLiteral("batches"),
                                     QStringLiteral("Batches of the chaos game to run (default %1). Each is "
                                                    "the window's batch: a fresh random start, 51 warm-up "
                                                    "steps, 950 plotted points.")
                                         .arg(kDefaultBatches),
                                     QStringLiteral("N"));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Seed of the random generator (default: from the clock). The "
                       "same seed and options give the same picture."),
        QStringLiteral("N"));
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Render K times larger: a K*321 x K*320 picture of the same "
                       "attractor (default 1; 1 to %1).")
            .arg(kMaxScale),
        QStringLiteral("K"));
    const QCommandLineOption handles(QStringLiteral("handles"),
                                     QStringLiteral("Draw the triangles' handles over the picture."));
    const QCommandLineOption paramsOut(QStringLiteral("params-out"),
                                       QStringLiteral("Also write the table as read: a flame file for "
                                                      "*.flam3 or *.flame (its camera showing the picture's "
                                                      "view), an IFS file for *.ifs, else a parameter file "
                                                      "(\"-\" for standard output)."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption stats(QStringLiteral("stats"),
                                   QStringLiteral("Print to standard error: triangles, plotted points, "
                                                  "distinct pixels, steps per second and an estimate of the "
                                                  "attractor's box-counting dimension."));
    const QCommandLineOption entry(
        QStringLiteral("entry"),
        QStringLiteral("With an IFS coefficient file (*.ifs) or a flame file (*.flam3, *.flame) for "
                       "PARAMS: the entry to render (default: the first)."),
        QStringLiteral("NAME"));
    const QCommandLineOption listEntries(
        QStringLiteral("list-entries"),
        QStringLiteral("Print the names of PARAMS's entries, one a line with its kind (2D or 3D) after "
                       "a tab, and render nothing."));
    parser.addOptions(
        {output, batches, seed, scale, handles, paramsOut, stats, entry, listEntries, help, version});
    parser.addPositionalArgument(
        QStringLiteral("PARAMS"),
        QStringLiteral("The parameter file to render, or an IFS coefficient file (*.ifs), or a flame "
                       "file (*.flam3, *.flame)."));

    if (!parser.parse(arguments)) return usageError(parser.errorText());
    if (parser.isSet(help)) return {ParsedCommandLine::Action::Help, {}, parser.helpText()};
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
    if (options.params.isEmpty()) return usageError(QStringLiteral("the parameter file's name is empty"));
    if (parser.isSet(batches)) {
        const auto n = wholeNumber(parser.value(batches), 0, kMaxBatches);
        if (!n)
            return usageError(QStringLiteral("--batches takes a whole number from 0 to %1, not '%2'")
                                  .arg(kMaxBatches)
                                  .arg(parser.value(batches)));
        options.batches = *n;
    }
    if (parser.isSet(seed)) {
        options.seed = wholeNumber(parser.value(seed), 0, UINT64_MAX);
        if (!options.seed)
            return usageError(QStringLiteral("--seed takes a whole number from 0 to %1, not '%2'")
                                  .arg(UINT64_MAX)
                                  .arg(parser.value(seed)));
    }
    if (parser.isSet(scale)) {
        const auto k = wholeNumber(parser.value(scale), 1, kMaxScale);
        if (!k)
            return usageError(QStringLiteral("--scale takes a whole number from 1 to %1, not '%2'")
                                  .arg(kMaxScale)
                                  .arg(parser.value(scale)));
        options.scale = int(*k);
    }
    options.handles = parser.isSet(handles);
    options.stats = parser.isSet(stats);
    options.listEntries = parser.isSet(listEntries);
    if (parser.isSet(paramsOut)) {
        options.paramsOut = parser.value(paramsOut);
        if (options.paramsOut->isEmpty()) return usageError(QStringLiteral("--params-out needs a file name"));
    }
    if (parser.isSet(entry)) {
        if (formatOf(options.params.toStdString()) == FileFormat::Params)
            return usageError(QStringLiteral("--entry goes with an IFS file or a flame file (*.ifs, "
                                             "*.flam3, *.flame), not '%1'")
                                  .arg(options.params));
        options.entry = parser.value(entry);
    }
    options.output = parser.isSet(output) ? parser.value(output) : defaultOutputFor(options.params);
    if (options.output.isEmpty()) return usageError(QStringLiteral("--output needs a file name"));
    // The default name of a PARAMS that already ends in .png would be PARAMS itself.
    if (QFileInfo(options.output).absoluteFilePath() == QFileInfo(options.params).absoluteFilePath())
        return usageError(
            QStringLiteral("the picture would overwrite the parameter file '%1'; choose another "
                           "with --output")
                .arg(options.params));
    return {ParsedCommandLine::Action::Render, options, {}};
}

} // namespace qm::cli
