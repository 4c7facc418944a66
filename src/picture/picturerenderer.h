#pragma once
// The picture renderer: the chaos game on a supersampled canvas of hits, on several threads, filtered
// down and tone-mapped into a Picture (see render/tonemap.h for the formula). Used by quillmere-render
// and by the window's render dialog; the window's own drawing is render/chaosgame.h.
//
// Determinism: the batches are cut into units whose generators are seeded from the seed and the
// unit's index, and counts are added in integers, so a seed gives the same picture for any thread
// count. In dots mode the batches run on the window's sixteen streams, seeded as the window seeds them
// from Random(seed).next(); the union of their pixels is the window's picture at the same size.

#include "geometry/affinemap.h"
#include "picture/picture.h"
#include "picture/picturesettings.h"
#include "platform/error.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qm {

// What to draw: maps in output pixels (the canvas scales them by the supersampling).
struct PictureScene {
    std::vector<AffineMap> maps;
    std::vector<double> weights; // empty: every map equally likely; else one per map, >= 0, sum > 0
    friend bool operator==(const PictureScene&, const PictureScene&) = default;
};

struct RenderProgress {
    std::uint64_t batchesDone = 0;
    std::uint64_t batchesTotal = 0;
    friend bool operator==(const RenderProgress&, const RenderProgress&) = default;
};

// Shared between the render and whoever watches it: any thread may poll progress() or call cancel().
class RenderControl {
  public:
    void cancel() { cancelled_.store(true); }
    bool cancelled() const { return cancelled_.load(); }
    RenderProgress progress() const { return {done_.load(), total_.load()}; }

    // For the renderer.
    void start(std::uint64_t total) {
        done_.store(0);
        total_.store(total);
    }
    void advance(std::uint64_t batches) { done_.fetch_add(batches, std::memory_order_relaxed); }

  private:
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> done_{0}, total_{0};
};

// Bytes the render of `settings` holds at its peak: canvas, hit queues and picture.
std::uint64_t pictureMemoryNeeded(const PictureSettings& settings);

// Why `settings` cannot be rendered before any work starts (sizes out of range, or more memory than
// `available` bytes when that is known), or nothing.
std::optional<Error> refusePicture(const PictureSettings& settings, std::optional<std::uint64_t> available);

// Renders on settings.threads threads, the calling thread waiting. `onProgress`, when given, is called
// on the calling thread about ten times a second. Cancelling through `control` stops the workers
// between units of work and returns an error. Checks refusePicture first with the system's available
// memory.
Result<Picture> renderPicture(const PictureScene& scene, const PictureSettings& settings,
                              RenderControl& control,
                              const std::function<void(RenderProgress)>& onProgress = {});

} // namespace qm
