#pragma once
// A flame as its author saw it: the orbit counted into a supersampled histogram (flamehistogram.h),
// then flam3's tone pipeline (flametone.h) into a Picture that picturefile writes as PNG. Everything the
// picture depends on is in the flame (camera and look) and the options; the picture does not depend on
// the number of threads.

#include "flame/flame.h"
#include "picture/picture.h"
#include "platform/error.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace qm {

struct FlameRenderOptions {
    std::uint64_t seed = 1;
    int threads = 1;
    int depth = 8;            // bits a sample: 8 or 16
    bool transparent = false; // Rgba with the density as alpha; the background is then not drawn
    friend bool operator==(const FlameRenderOptions&, const FlameRenderOptions&) = default;
};

// Bytes the render of `flame` holds at its peak: a histogram a thread (16 bytes a cell), a ring of
// accumulator rows a thread and the picture.
std::uint64_t flameMemoryNeeded(const flame::Flame& flame, const FlameRenderOptions& options);

// Why `flame` cannot be rendered before any work starts: sizes, quality, supersample, filter or
// estimator out of range, weights that sum to zero, more memory than `available` bytes when known.
std::optional<Error> refuseFlame(const flame::Flame& flame, const FlameRenderOptions& options,
                                 std::optional<std::uint64_t> available);

// The picture: Rgb (Rgba when transparent) at options.depth. Checks refuseFlame first with the system's
// available memory. Setting `cancel` stops the work between units of samples and returns an error.
// `onProgress` is told the iteration's progress (groups of units done, in all) on the calling thread.
Result<Picture>
renderFlame(const flame::Flame& flame, const FlameRenderOptions& options,
            const std::atomic<bool>* cancel = nullptr,
            const std::function<void(std::uint64_t done, std::uint64_t total)>& onProgress = {});

} // namespace qm
