#pragma once
// The picture renderer: the chaos game (kernels/chaosgame.h, the window's game) on a supersampled canvas
// of hits, on several threads, filtered down and tone-mapped into a Picture (see picture/tonemap.h for
// the formula). Used by quillmere-render and by the window's render dialog.
//
// Determinism: the batches are cut into units whose generators are seeded from the seed and the
// unit's index, and counts are added in integers, so a seed gives the same picture for any thread
// count. In dots mode the batches run on the window's sixteen streams, seeded as the window seeds them
// from Random(seed).next(), on one thread; the union of their pixels is the window's picture at the
// same size.
//
// Work: the canvas is allocated at once and cleared in chunks, as part of the render: the clearing
// counts in the progress and a cancel stops it between two chunks, the memory given back.

#include "geometry/affinemap.h"
#include "kernels/renderpath.h"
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

// Whether the scene's weights are as its comment says: none, or one per map, each finite and >= 0,
// with a finite positive sum.
bool usableWeights(const PictureScene& scene);

// Work done and to do, in batches of the chaos game. Clearing the canvas comes first and counts as
// one batch for every kClearedBytesPerBatch bytes (about as long on a current processor), so that the
// progress moves from the start of a large render.
struct RenderProgress {
    std::uint64_t batchesDone = 0;
    std::uint64_t batchesTotal = 0;
    friend bool operator==(const RenderProgress&, const RenderProgress&) = default;
};
inline constexpr std::uint64_t kClearedBytesPerBatch = 4096;

// What a render ran on: which way of the renderer, with which kernels. Tests assert that a case
// reaches the way it names.
struct RenderRoute {
    enum class Streams {
        None,         // nothing ran (no maps, no batches, refused or cancelled before the game)
        Window,       // dots: the window's sixteen streams, on one thread
        DensityUnits, // density with equal weights and fewer than 2^31 cells: a game a unit
        StreamGroups, // colour, and density with weights or 2^31 cells or more: groups of four streams
    };
    Streams streams = Streams::None;
    RenderPath path = RenderPath::Scalar; // the kernels' path
    bool weighted = false;                // maps chosen by their weights (the alias table)
    bool countsInCache = false;           // density hits counted in each thread's own canvas
    bool wideOffsets = false;             // cells addressed with 64-bit offsets (2^32 cells or more)
    int threads = 0;                      // threads that ran the game
};

// Shared between the render and whoever watches it: any thread may poll progress() or call cancel().
class RenderControl {
  public:
    void cancel() { cancelled_.store(true); }
    bool cancelled() const { return cancelled_.load(); }
    RenderProgress progress() const { return {done_.load(), total_.load()}; }
    // The part of the total that clears the canvas, done before the first batch.
    std::uint64_t clearingWork() const { return clearing_.load(); }

    // The kernels' path for the next render (tests compare paths); the fastest this processor has
    // unless set. Set before the render starts; an unsupported path is refused (false).
    bool usePath(RenderPath path) {
        if (!pathSupported(path)) return false;
        path_ = path;
        return true;
    }
    RenderPath path() const { return path_; }
    // What the last render ran on; read it once renderPicture has returned.
    const RenderRoute& route() const { return route_; }

    // For the renderer.
    void start(std::uint64_t batches, std::uint64_t clearing) {
        done_.store(0);
        clearing_.store(clearing);
        total_.store(batches + clearing);
    }
    void advance(std::uint64_t batches) { done_.fetch_add(batches, std::memory_order_relaxed); }
    // A flame render's progress, told as a whole: its groups of units done and in all.
    void reached(std::uint64_t done, std::uint64_t total) {
        total_.store(total);
        done_.store(done);
    }
    void setRoute(const RenderRoute& route) { route_ = route; }

  private:
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> done_{0}, total_{0}, clearing_{0};
    RenderPath path_ = fastestPath();
    RenderRoute route_;
};

// Bytes the render of `settings` holds at its peak: canvas, hit queues and picture.
std::uint64_t pictureMemoryNeeded(const PictureSettings& settings);

// Why `settings` cannot be rendered before any work starts (sizes out of range, or more memory than
// `available` bytes when that is known), or nothing.
std::optional<Error> refusePicture(const PictureSettings& settings, std::optional<std::uint64_t> available);

// Renders on settings.threads threads (dots on one), the calling thread waiting. `onProgress`, when
// given, is called on the calling thread about ten times a second. Cancelling through `control` stops
// the workers between chunks of the canvas's clearing or units of work (milliseconds each), frees the
// canvas and returns an error. Checks refusePicture first with the system's available memory.
Result<Picture> renderPicture(const PictureScene& scene, const PictureSettings& settings,
                              RenderControl& control,
                              const std::function<void(RenderProgress)>& onProgress = {});

} // namespace qm
