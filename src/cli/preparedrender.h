#pragma once
// One render as quillmere-render and the window's render dialog both carry it out: the options and the
// sketch turned into either a flame with its render options (flame mode) or the picture renderer's plan
// (dots, density, colour). Both callers prepare, check and run a render only through here, so that the
// dialog's file is the command line's for the same options and seed, and both refuse the same renders
// with the same sentence.

#include "cli/renderoptions.h"
#include "document/document.h"
#include "picture/exactmeasure.h"
#include "picture/flamerender.h"
#include "picture/picture.h"
#include "picture/pictureplan.h"
#include "picture/picturerenderer.h"
#include "platform/error.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace qm::cli {

struct PreparedRender {
    std::optional<flame::Flame> flame; // flame mode: the flame with the options' changes applied
    FlameRenderOptions flameOptions;   // flame mode: seed, threads (resolved), depth, transparency
    PicturePlan plan;                  // any other mode
    bool isFlame() const { return flame.has_value(); }
};

// Whether `options` draw `sketch` in flame mode: --mode flame, or no mode given for a flame's entry.
bool rendersAsFlame(const RenderOptions& options, const Sketch& sketch);

// The map weights asked for: empty for equal (asked for, or a file that gives none). The attractor belongs
// to all the maps whatever their probabilities, so a map whose probability is zero, negative or not a
// number is not dropped: it takes the smallest usable probability of the entry, with a warning on `err`.
// With none usable, every map is equally likely.
std::vector<double> chooseWeights(const RenderOptions& options, const std::vector<double>& given,
                                  std::size_t maps, std::ostream& err);

// The flame `sketch` stands for with the options' changes: a flame's entry with its own camera and look,
// or the triangles as linear xforms under a camera that shows the window's view at --scale. The weights
// follow --weights: the file's (an IFS entry's probabilities, a flame's xform weights) or all equal.
flame::Flame flameToRender(const RenderOptions& options, const Sketch& sketch, std::ostream& err);

// The render `options` ask of `sketch`; warnings (weights that cannot be used) go to `err`. The seed and
// threads are resolved here (the clock, every core), so running the result twice gives one picture.
PreparedRender prepareRender(const RenderOptions& options, const Sketch& sketch, std::ostream& err);

// Bytes the render holds at its peak: flameMemoryNeeded for a flame, pictureMemoryNeeded otherwise.
std::uint64_t memoryNeeded(const PreparedRender& render);

// Why the render cannot be done before any work starts (out of range, or more memory than `available`
// bytes when known), in the renderer's own sentence; nothing when it can.
std::optional<Error> refuseRender(const PreparedRender& render, std::optional<std::uint64_t> available);

// The picture. `control` carries the cancel and the progress of a picture render, and a flame render's
// progress; a flame render stops when `flameCancel` (when given) turns true. `used` (when given) learns which
// method drew a picture render.
Result<Picture> runRender(const PreparedRender& render, RenderControl& control,
                          const std::atomic<bool>* flameCancel = nullptr,
                          const std::function<void(RenderProgress)>& onProgress = {},
                          MethodUsed* used = nullptr);

} // namespace qm::cli
