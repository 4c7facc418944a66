#pragma once
// The command line of quillmere-render, parsed into a plain value.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace qm::cli {

inline constexpr std::uint64_t kDefaultBatches = 100000;
inline constexpr std::uint64_t kMaxBatches = 1'000'000'000'000; // 10^12: about 10^15 steps, days of work
inline constexpr int kMaxScale = 32;

struct RenderOptions {
    QString params; // the parameter file to render
    QString output; // the PNG to write
    std::uint64_t batches = kDefaultBatches;
    std::optional<std::uint64_t> seed; // none: from the clock
    int scale = 1;                     // 1..kMaxScale: the picture is scale·321 × scale·320
    bool handles = false;
    std::optional<QString> paramsOut; // "-" is standard output; written in the format of its extension
    bool stats = false;
    std::optional<QString> entry; // for an IFS or flame file: the entry to render (none: the first)
    bool listEntries = false;     // print the file's entries instead of rendering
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

} // namespace qm::cli
