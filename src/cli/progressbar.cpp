/*
 * Draws a 30-character bar on the error stream with the percentage and an estimate of the time
 * left. The line is rewritten in place with a carriage return. Time is measured from the bar's
 * construction. finish ends the line only if something was drawn.
 */
#include "cli/progressbar.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace qm::cli {

ProgressBar::ProgressBar(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}

void ProgressBar::show(RenderProgress progress) {
    // A zero total would divide by zero below.
    if (!enabled_ || progress.batchesTotal == 0) return;
    constexpr int kWidth = 30;
    const double done = double(progress.batchesDone) / double(progress.batchesTotal);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::string left = "--:--";
    if (progress.batchesDone > 0) {
        // Time left scales the elapsed time by the undone share: 25% done after 10 s gives 10 ×
        // 0.75 / 0.25 = 30 s, shown as "0:30".
        const long seconds = long(elapsed * (1.0 - done) / done + 0.5);
        char text[32];
        std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
        left = text;
    }
    const int filled = int(done * kWidth);
    char line[96];
    std::snprintf(line, sizeof line, "\r[%s%s] %3d%%  %s left ",
                  std::string(std::size_t(filled), '#').c_str(),
                  std::string(std::size_t(kWidth - filled), ' ').c_str(), int(done * 100), left.c_str());
    err_ << line << std::flush;
    drawn_ = true;
}

void ProgressBar::finish() {
    if (drawn_) err_ << "\n" << std::flush;
    drawn_ = false;
}

} // namespace qm::cli
