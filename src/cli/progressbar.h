#pragma once
// The progress bar quillmere-render draws on standard error while it renders: a bar, the percentage
// done and the time left, redrawn in place. Drawn only when enabled (standard error is a terminal and
// --quiet is not given).

#include "picture/picturerenderer.h"

#include <chrono>
#include <iosfwd>

namespace qm::cli {

class ProgressBar {
  public:
    ProgressBar(std::ostream& err, bool enabled);

    void show(RenderProgress progress);
    // Ends the bar's line, if one was drawn.
    void finish();

  private:
    std::ostream& err_;
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace qm::cli
