#pragma once
// What quillmere-render does once its command line is understood: load the parameter file with the
// window's reader, warn about maps that may not shrink, render the picture `scale` times the window's
// size with the picture renderer, and write the picture, the table and the figures asked for.

#include "cli/renderoptions.h"

#include <iosfwd>

namespace qm::cli {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // a file could not be read or written, or there is nothing to draw
inline constexpr int kExitUsage = 2;

// Runs the whole job; messages go to `err`, a table asked for on standard output to `out`. A progress
// bar is drawn on `err` only when `errIsTerminal` (and not --quiet). Returns the exit status.
int runRenderJob(const RenderOptions& options, std::ostream& out, std::ostream& err,
                 bool errIsTerminal = false);

} // namespace qm::cli
