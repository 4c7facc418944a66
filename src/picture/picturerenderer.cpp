#include "picture/picturerenderer.h"

#include "kernels/bitcanvas.h"
#include "kernels/chaosgame.h"
#include "kernels/countcanvas.h"
#include "picture/picturewalk.h"
#include "picture/tonemap.h"
#include "platform/memory.h"
#include "platform/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace qm {
namespace {

using picture::BitCanvas;
using picture::BitSink;
using picture::CanvasSize;
using picture::Chain;
using picture::ColourSink;
using picture::CountCanvas;
using picture::CountSink;
using picture::WalkMaps;

constexpr int kWindowStreams = 16;         // the window's streams, which dots mode replays
constexpr std::uint64_t kSliceRounds = 64; // rounds between two looks at the cancel flag (dots)
constexpr std::uint64_t kSliceBatches = kSliceRounds * ChaosGame::kStreams;
constexpr std::uint64_t kUnitBatches = 256; // batches of a unit of work (density, colour)
constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;

// Flushes denormals to zero while it lives, as the window's game does, so that both compute the same
// values (see render/chaosgame.cpp). The setting belongs to the thread.
class FlushDenormals {
  public:
#if defined(__x86_64__) || defined(__SSE__)
    FlushDenormals() : saved_(_mm_getcsr()) {
        _mm_setcsr(saved_ | 0x8000 | 0x0040);
    }
    ~FlushDenormals() {
        _mm_setcsr(saved_);
    }

  private:
    unsigned saved_;
#endif
};

std::uint64_t cellsOf(const PictureSettings& s) {
    return std::uint64_t(s.width) * std::uint64_t(s.supersample) * std::uint64_t(s.height) *
           std::uint64_t(s.supersample);
}

CanvasSize canvasOf(const PictureSettings& s) {
    return {std::uint32_t(s.width * s.supersample), std::uint32_t(s.height * s.supersample)};
}

std::uint64_t pictureBytes(const PictureSettings& s) {
    const Picture p = emptyPicture(s);
    return std::uint64_t(p.bytesPerLine()) * std::uint64_t(s.height);
}

std::size_t entryBytes(const PictureSettings& s) {
    return s.mode == PictureMode::Colour ? 8 : 4;
}

// Entries of each thread's hit queue: together the queues (two buffers each) take 32 MB plus half a
// byte a cell, so that a flush brings several hits to every line of a large canvas it touches.
std::size_t queueLength(const PictureSettings& s) {
    if (cellsOf(s) * entryBytes(s) <= kMiB) return 1 << 14; // a canvas in cache: a queue in cache too
    const std::uint64_t budget = 32 * kMiB + cellsOf(s) / 2;
    const std::uint64_t perThread = budget / std::uint64_t(s.threads) / (2 * entryBytes(s));
    return std::size_t(std::clamp<std::uint64_t>(perThread, 1 << 16, 1 << 26));
}

// Whether density hits are counted where they land, in a canvas of each thread's own that stays in
// cache, rather than queued.
bool countsStayInCache(const PictureSettings& s) {
    return cellsOf(s) * sizeof(std::uint32_t) <= kMiB;
}

std::uint64_t workingBytes(const PictureSettings& s) {
    const CanvasSize c = canvasOf(s);
    if (s.mode == PictureMode::Dots) return BitCanvas::bytesFor(c.width, c.height);
    const auto kind = s.mode == PictureMode::Colour ? CountCanvas::Kind::Colour : CountCanvas::Kind::Density;
    const std::uint64_t ownCounts =
        s.mode == PictureMode::Density && countsStayInCache(s) ? cellsOf(s) * sizeof(std::uint32_t) : 0;
    return CountCanvas::bytesFor(c.width, c.height, kind) +
           std::uint64_t(s.threads) * (2 * queueLength(s) * entryBytes(s) + ownCounts);
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>((bytes + kMiB - 1) / kMiB));
    return text;
}

// ---- dots: the window's game, its kernels plotting into the bit canvas ----

// Whether the window's kernels can draw these dots (or density hits): they pick every map equally often and
// address pixels with 32-bit offsets.
bool windowGameDraws(const WalkMaps& maps, CanvasSize size) {
    return !maps.weighted && std::uint64_t(size.width) * size.height <= std::uint64_t(INT32_MAX);
}

// One thread: the sixteen streams run in the kernel side by side, and a slice of whole rounds (the
// remainder in the last slice, as in one call) draws what one call would.
void runWindowGame(std::span<const AffineMap> maps, const PictureSettings& s, BitCanvas& canvas,
                   RenderControl& control) {
    Random seedSource(s.seed);
    ChaosGame game(seedSource);
    for (std::uint64_t done = 0; done < s.batches && !control.cancelled();) {
        const std::uint64_t left = s.batches - done;
        const std::uint64_t slice = left < 2 * kSliceBatches ? left : kSliceBatches;
        game.run(maps, canvas, slice);
        done += slice;
        control.advance(slice);
    }
}

// ---- weighted dots, or a canvas of 2^31 cells or more: the window's sixteen streams in the picture
// walk, four to a unit ----

std::vector<Chain> windowStreams(std::uint64_t seed) {
    Random seedSource(seed);
    std::uint64_t state = seedSource.next();
    std::vector<Chain> streams(kWindowStreams);
    for (Chain& stream : streams)
        for (std::uint64_t& word : stream.s)
            word = splitmix64(state);
    return streams;
}

void runDotsUnit(const WalkMaps& maps, Chain* chains, std::uint64_t rounds, int extra, CanvasSize size,
                 BitSink& sink, RenderControl& control) {
    for (std::uint64_t done = 0; done < rounds && !control.cancelled();) {
        const std::uint64_t slice = std::min(kSliceRounds, rounds - done);
        picture::walk(maps, chains, slice, size, sink);
        done += slice;
        control.advance(slice * picture::kChains);
    }
    for (int k = 0; k < extra && !control.cancelled(); ++k) {
        picture::walkOne(maps, chains[k], size, sink);
        control.advance(1);
    }
}

// ---- density and colour: units of kUnitBatches batches, each with its own generators ----

void seedUnit(std::uint64_t base, std::uint64_t unit, Chain* chains) {
    // Chain c takes splitmix64 draws 4c .. 4c + 3 from `base`.
    std::uint64_t state = base + unit * picture::kChains * 4 * 0x9E3779B97F4A7C15ull;
    for (int k = 0; k < picture::kChains; ++k) {
        for (std::uint64_t& word : chains[k].s)
            word = splitmix64(state);
        chains[k].colour = 0;
    }
}

template <class Sink>
void runUnit(const WalkMaps& maps, std::uint64_t base, std::uint64_t unit, std::uint64_t batches,
             CanvasSize size, Sink& sink) {
    Chain chains[picture::kChains];
    seedUnit(base, unit, chains);
    const std::uint64_t unitBatches = std::min(kUnitBatches, batches - unit * kUnitBatches);
    picture::walk(maps, chains, unitBatches / picture::kChains, size, sink);
    for (std::uint64_t k = 0; k < unitBatches % picture::kChains; ++k)
        picture::walkOne(maps, chains[k], size, sink);
}

// Runs work(thread) on `threads` threads while the calling thread reports progress. A worker that
// fails (out of memory) cancels the others through `control`; so does a thread that cannot be started,
// with fewer threads running. Either failure is rethrown here, on the calling thread, once every
// started thread has finished.
template <class Work>
void runThreads(int threads, RenderControl& control, const std::function<void(RenderProgress)>& onProgress,
                Work work) {
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    std::atomic<bool> failed{false};
    std::vector<std::thread> pool;
    bool startFailed = false;
    for (int t = 0; t < threads && !startFailed; ++t) {
        std::lock_guard<std::mutex> hold(mutex);
        try {
            pool.emplace_back([&, t] {
                try {
                    FlushDenormals flush;
                    work(t);
                } catch (...) {
                    failed = true;
                    control.cancel();
                }
                std::lock_guard<std::mutex> done(mutex);
                if (--running == 0) finished.notify_all();
            });
            ++running;
        } catch (const std::system_error&) {
            startFailed = true;
            control.cancel();
        }
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(100));
            if (onProgress && running > 0) {
                lock.unlock();
                onProgress(control.progress());
                lock.lock();
            }
        }
    }
    for (std::thread& thread : pool)
        thread.join();
    if (startFailed) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    if (failed) throw std::bad_alloc();
    if (onProgress) onProgress(control.progress());
}

Result<Picture> cancelledError() {
    return Error::content("The render was cancelled.");
}

Result<Picture> renderDots(std::span<const AffineMap> affineMaps, const WalkMaps& maps,
                           const PictureSettings& s, RenderControl& control,
                           const std::function<void(RenderProgress)>& onProgress) {
    const CanvasSize size = canvasOf(s);
    BitCanvas canvas(size.width, size.height);
    if (windowGameDraws(maps, size)) {
        runThreads(1, control, onProgress, [&](int) { runWindowGame(affineMaps, s, canvas, control); });
        if (control.cancelled()) return cancelledError();
        return pictureFromBits(canvas, s);
    }
    std::vector<Chain> streams = windowStreams(s.seed);
    const std::uint64_t rounds = s.batches / kWindowStreams;
    const int rest = int(s.batches % kWindowStreams);
    constexpr int kUnits = kWindowStreams / picture::kChains;
    std::atomic<int> nextUnit{0};
    const int threads = std::min(s.threads, kUnits);
    runThreads(threads, control, onProgress, [&](int) {
        BitSink sink(canvas, threads > 1);
        for (int unit = nextUnit++; unit < kUnits; unit = nextUnit++) {
            const int first = unit * picture::kChains;
            const int extra = std::clamp(rest - first, 0, picture::kChains);
            runDotsUnit(maps, &streams[std::size_t(first)], rounds, extra, size, sink, control);
        }
    });
    if (control.cancelled()) return cancelledError();
    return pictureFromBits(canvas, s);
}

// ---- density with equal weights: the window's game, one game a unit, seeded from the unit's number ----

std::uint64_t unitSeed(std::uint64_t base, std::uint64_t unit) {
    std::uint64_t state = base + unit * 0x9E3779B97F4A7C15ull;
    return splitmix64(state);
}

// Each thread counts into a canvas of its own when it stays in cache (the threads' canvases are added
// up at the end), and otherwise queues its hits for the shared canvas. Either way the counts are sums
// of the units' hits, the same for any number of threads.
Result<Picture> renderDensityOnGame(std::span<const AffineMap> maps, const PictureSettings& s,
                                    RenderControl& control,
                                    const std::function<void(RenderProgress)>& onProgress) {
    const CanvasSize size = canvasOf(s);
    CountCanvas canvas(size.width, size.height, CountCanvas::Kind::Density);
    const std::uint64_t base = Random(s.seed).next();
    const std::uint64_t units = (s.batches + kUnitBatches - 1) / kUnitBatches;
    std::atomic<std::uint64_t> nextUnit{0};
    const bool inCache = countsStayInCache(s);
    std::vector<std::vector<std::uint32_t>> ownCounts(inCache ? std::size_t(s.threads) : 0);
    runThreads(s.threads, control, onProgress, [&](int thread) {
        std::optional<CountSink> sink;
        if (inCache)
            ownCounts[std::size_t(thread)].assign(std::size_t(cellsOf(s)), 0);
        else
            sink.emplace(canvas, queueLength(s), s.threads > 1);
        for (std::uint64_t unit = nextUnit++; unit < units && !control.cancelled(); unit = nextUnit++) {
            ChaosGame game(unitSeed(base, unit));
            const std::uint64_t batches = std::min(kUnitBatches, s.batches - unit * kUnitBatches);
            if (inCache)
                game.run(maps, ownCounts[std::size_t(thread)].data(), size.width, size.height, batches);
            else
                game.run(maps, *sink, size.width, size.height, batches);
            control.advance(batches);
        }
    });
    if (control.cancelled()) return cancelledError();
    for (const std::vector<std::uint32_t>& counts : ownCounts)
        if (!counts.empty()) canvas.addCounts(counts.data());
    return pictureFromCounts(canvas, s);
}

template <class Sink, class... Extra>
Result<Picture> renderCounts(const WalkMaps& maps, const PictureSettings& s, CountCanvas::Kind kind,
                             RenderControl& control, const std::function<void(RenderProgress)>& onProgress,
                             const Extra&... extra) {
    const CanvasSize size = canvasOf(s);
    CountCanvas canvas(size.width, size.height, kind);
    const std::uint64_t base = Random(s.seed).next();
    const std::uint64_t units = (s.batches + kUnitBatches - 1) / kUnitBatches;
    std::atomic<std::uint64_t> nextUnit{0};
    const std::size_t queue = queueLength(s);
    runThreads(s.threads, control, onProgress, [&](int) {
        Sink sink(canvas, extra..., queue, s.threads > 1);
        for (std::uint64_t unit = nextUnit++; unit < units && !control.cancelled(); unit = nextUnit++) {
            runUnit(maps, base, unit, s.batches, size, sink);
            control.advance(std::min(kUnitBatches, s.batches - unit * kUnitBatches));
        }
    });
    if (control.cancelled()) return cancelledError();
    return pictureFromCounts(canvas, s);
}

} // namespace

std::uint64_t batchesForQuality(double quality, int width, int height) {
    return std::uint64_t(std::ceil(quality * double(width) * double(height) / kBatchPlots));
}

std::uint64_t pictureMemoryNeeded(const PictureSettings& s) {
    // The canvas is freed once the picture is made; an encoder then holds about as much again.
    return std::max(workingBytes(s) + pictureBytes(s), 2 * pictureBytes(s));
}

std::optional<Error> refusePicture(const PictureSettings& s, std::optional<std::uint64_t> available) {
    if (s.width < 1 || s.height < 1 || s.supersample < 1 || s.supersample > kMaxSupersample || s.threads < 1)
        return Error::content("The picture's size, supersampling or threads are out of range.");
    if (std::uint64_t(s.width) * std::uint64_t(s.supersample) >= (std::uint64_t(1) << 30) ||
        std::uint64_t(s.height) * std::uint64_t(s.supersample) >= (std::uint64_t(1) << 30))
        return Error::content("The picture is too large.");
    if (s.mode != PictureMode::Dots && cellsOf(s) > UINT32_MAX)
        return Error::content("The picture's canvas would have more than 4294967295 cells; choose a "
                              "smaller scale or less supersampling.");
    const std::uint64_t needed = pictureMemoryNeeded(s);
    if (available && needed > *available)
        return Error::content("The picture needs " + megabytes(needed) + " of memory, but only " +
                              megabytes(*available) + " are available.");
    return std::nullopt;
}

namespace {

bool usableWeights(const PictureScene& scene) {
    if (scene.weights.empty()) return true;
    if (scene.weights.size() != scene.maps.size()) return false;
    double total = 0;
    for (double w : scene.weights) {
        if (!(w >= 0) || !std::isfinite(w)) return false;
        total += w;
    }
    return total > 0 && std::isfinite(total);
}

Result<Picture> render(const PictureScene& scene, const PictureSettings& settings, RenderControl& control,
                       const std::function<void(RenderProgress)>& onProgress) {
    std::vector<AffineMap> maps = scene.maps;
    for (AffineMap& m : maps) {
        m.e *= settings.supersample;
        m.f *= settings.supersample;
    }
    const WalkMaps walkMaps = picture::makeWalkMaps(maps, scene.weights);
    if (maps.empty() || settings.batches == 0) return blankPicture(settings);
    switch (settings.mode) {
    case PictureMode::Dots:
        return renderDots(maps, walkMaps, settings, control, onProgress);
    case PictureMode::Density:
        if (windowGameDraws(walkMaps, canvasOf(settings)))
            return renderDensityOnGame(maps, settings, control, onProgress);
        return renderCounts<CountSink>(walkMaps, settings, CountCanvas::Kind::Density, control, onProgress);
    case PictureMode::Colour:
        return renderCounts<ColourSink>(walkMaps, settings, CountCanvas::Kind::Colour, control, onProgress,
                                        makePalette(settings.palette));
    }
    return cancelledError();
}

} // namespace

Result<Picture> renderPicture(const PictureScene& scene, const PictureSettings& settings,
                              RenderControl& control, const std::function<void(RenderProgress)>& onProgress) {
    if (auto refused = refusePicture(settings, availableMemory())) return *refused;
    if (!usableWeights(scene))
        return Error::content(
            "The maps' weights must be one a map, none negative, and add up to more than 0.");
    control.start(settings.batches);
    // The memory check goes by what the system says is free; another program may take it meanwhile.
    try {
        return render(scene, settings, control, onProgress);
    } catch (const std::bad_alloc&) {
        return Error::content("There is not enough memory for the picture.");
    } catch (const std::system_error&) {
        return Error::content("The render's threads could not be started.");
    }
}

} // namespace qm
