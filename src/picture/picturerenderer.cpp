#include "picture/picturerenderer.h"

#include "kernels/bitcanvas.h"
#include "kernels/chaosgame.h"
#include "kernels/countcanvas.h"
#include "picture/renderthreads.h"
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

namespace qm {
namespace {

using picture::BitCanvas;
using picture::Clearing;
using picture::ColourSink;
using picture::CountCanvas;
using picture::CountSink;

constexpr std::uint64_t kSliceRounds = 64; // dots: rounds between two looks at the cancel flag
constexpr std::uint64_t kSliceBatches = kSliceRounds * ChaosGame::kStreams;
constexpr std::uint64_t kUnitBatches = 256; // density on the window's game: batches of a unit of work
// Colour, and density off the window's game: a group of kGroupBatches batches runs on kGroupStreams
// consecutive streams, and a game's streams run kGroupsPerUnit groups, a unit of work.
constexpr int kGroupStreams = 4;
constexpr std::uint64_t kGroupBatches = 256;
constexpr int kGroupsPerUnit = ChaosGame::kStreams / kGroupStreams;
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull; // splitmix64's increment
constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;

std::uint64_t cellsOf(const PictureSettings& s) {
    return std::uint64_t(s.width) * std::uint64_t(s.supersample) * std::uint64_t(s.height) *
           std::uint64_t(s.supersample);
}

// The canvas points are plotted on: cells of width × height, row-major.
struct CanvasSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

CanvasSize canvasOf(const PictureSettings& s) {
    return {std::uint32_t(s.width * s.supersample), std::uint32_t(s.height * s.supersample)};
}

std::uint64_t pictureBytes(const PictureSettings& s) {
    const Picture p = emptyPicture(s);
    return std::uint64_t(p.bytesPerLine()) * std::uint64_t(s.height);
}

// Bytes a queued hit takes in a sink: density a cell word queued and one sorted; colour one word
// filed by tile.
std::size_t hitBytes(const PictureSettings& s) {
    return s.mode == PictureMode::Colour ? 4 : 4 + 4;
}

// Entries of each thread's hit queue: together the queues take 32 MB plus half a byte a cell, so that
// a flush brings several hits to every line of a large canvas it touches.
std::size_t queueLength(const PictureSettings& s) {
    if (cellsOf(s) * hitBytes(s) <= 2 * kMiB) return 1 << 14; // a canvas in cache: a queue in cache too
    const std::uint64_t budget = 32 * kMiB + cellsOf(s) / 2;
    const std::uint64_t perThread = budget / std::uint64_t(s.threads) / hitBytes(s);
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
           std::uint64_t(s.threads) * (queueLength(s) * hitBytes(s) + ownCounts);
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>((bytes + kMiB - 1) / kMiB));
    return text;
}

Error cancelledError() {
    return Error::content("The render was cancelled.");
}

// The progress's share of clearing chunk `c` of a canvas, and of clearing all of it.
template <class Canvas> std::uint64_t clearingWork(const Canvas& canvas, std::uint64_t c) {
    return (canvas.chunkBytes(c) + kClearedBytesPerBatch - 1) / kClearedBytesPerBatch;
}
template <class Canvas> std::uint64_t clearingWork(const Canvas& canvas) {
    std::uint64_t work = 0;
    for (std::uint64_t c = 0; c < canvas.chunks(); ++c)
        work += clearingWork(canvas, c);
    return work;
}

// Starts the progress at `batches` and the canvas's clearing, then clears the canvas chunk by chunk on
// up to `threads` threads. Returns false when cancelled first; the caller then returns, freeing it.
template <class Canvas>
bool clearCanvas(Canvas& canvas, std::uint64_t batches, int threads, RenderControl& control,
                 const std::function<void(RenderProgress)>& onProgress) {
    const std::uint64_t chunks = canvas.chunks();
    control.start(batches, clearingWork(canvas));
    std::atomic<std::uint64_t> nextChunk{0};
    const auto clearing = int(std::clamp<std::uint64_t>(chunks, 1, std::uint64_t(threads)));
    runThreads(clearing, control, onProgress, [&](int) {
        for (std::uint64_t c = nextChunk++; c < chunks && !control.cancelled(); c = nextChunk++) {
            canvas.clearChunk(c);
            control.advance(clearingWork(canvas, c));
        }
    });
    return !control.cancelled();
}

RenderRoute routeOf(RenderRoute::Streams streams, const RenderControl& control, const GameMaps& maps,
                    int threads) {
    RenderRoute r;
    r.streams = streams;
    r.path = control.path();
    r.weighted = maps.weighted;
    r.threads = threads;
    return r;
}

// ---- dots: the window's game, its sixteen streams seeded as the window seeds them, on one thread ----

// A slice of whole rounds (the remainder in the last slice, as in one call) draws what one call would.
Result<Picture> renderDots(const GameMaps& maps, const PictureSettings& s, RenderControl& control,
                           const std::function<void(RenderProgress)>& onProgress) {
    const CanvasSize size = canvasOf(s);
    BitCanvas canvas(size.width, size.height, Clearing::InChunks);
    if (!clearCanvas(canvas, s.batches, s.threads, control, onProgress)) return cancelledError();
    RenderRoute route = routeOf(RenderRoute::Streams::Window, control, maps, 1);
    route.wideOffsets = std::uint64_t(size.width) * size.height > UINT32_MAX;
    control.setRoute(route);
    Random seedSource(s.seed);
    ChaosGame game(seedSource);
    game.setPath(control.path());
    runThreads(1, control, onProgress, [&](int) {
        for (std::uint64_t done = 0; done < s.batches && !control.cancelled();) {
            const std::uint64_t left = s.batches - done;
            const std::uint64_t slice = left < 2 * kSliceBatches ? left : kSliceBatches;
            game.run(maps, canvas, ChaosGame::evenly(slice));
            done += slice;
            control.advance(slice);
        }
    });
    if (control.cancelled()) return cancelledError();
    return pictureFromBits(canvas, s);
}

// ---- density with equal weights and fewer than 2^31 cells: one game a unit, seeded from the unit's
// number ----

// Whether density runs a game a unit: equal weights, and offsets that the window's game took.
bool densityUnitsDraw(const GameMaps& maps, CanvasSize size) {
    return !maps.weighted && std::uint64_t(size.width) * size.height <= std::uint64_t(INT32_MAX);
}

std::uint64_t unitSeed(std::uint64_t base, std::uint64_t unit) {
    std::uint64_t state = base + unit * kGolden;
    return splitmix64(state);
}

// Each thread counts into a canvas of its own when it stays in cache (the threads' canvases are added
// up at the end), and otherwise queues its hits for the shared canvas. Either way the counts are sums
// of the units' hits, the same for any number of threads.
Result<Picture> renderDensityUnits(std::span<const AffineMap> maps, const GameMaps& table,
                                   const PictureSettings& s, RenderControl& control,
                                   const std::function<void(RenderProgress)>& onProgress) {
    const CanvasSize size = canvasOf(s);
    CountCanvas canvas(size.width, size.height, CountCanvas::Kind::Density, Clearing::InChunks);
    if (!clearCanvas(canvas, s.batches, s.threads, control, onProgress)) return cancelledError();
    const bool inCache = countsStayInCache(s);
    RenderRoute route = routeOf(RenderRoute::Streams::DensityUnits, control, table, s.threads);
    route.countsInCache = inCache;
    control.setRoute(route);
    const std::uint64_t base = Random(s.seed).next();
    const std::uint64_t units = (s.batches + kUnitBatches - 1) / kUnitBatches;
    std::atomic<std::uint64_t> nextUnit{0};
    std::vector<std::vector<std::uint32_t>> ownCounts(inCache ? std::size_t(s.threads) : 0);
    runThreads(s.threads, control, onProgress, [&](int thread) {
        std::optional<CountSink> sink;
        if (inCache)
            ownCounts[std::size_t(thread)].assign(std::size_t(cellsOf(s)), 0);
        else
            sink.emplace(canvas, queueLength(s), s.threads > 1);
        ChaosGame game(0);
        game.setPath(control.path());
        for (std::uint64_t unit = nextUnit++; unit < units && !control.cancelled(); unit = nextUnit++) {
            game.reseed(unitSeed(base, unit));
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

// ---- colour, and density with weights or 2^31 cells or more: units of kGroupsPerUnit groups ----

// The batches of each stream of unit `unit`. Group g = unit · kGroupsPerUnit + j / kGroupStreams runs
// the batches from g · kGroupBatches on (kGroupBatches, fewer in the last group, none past the end),
// spread over its streams as ChaosGame::evenly spreads them.
ChaosGame::StreamBatches groupBatches(std::uint64_t unit, std::uint64_t total) {
    ChaosGame::StreamBatches each{};
    for (int j = 0; j < ChaosGame::kStreams; ++j) {
        const std::uint64_t group = unit * kGroupsPerUnit + std::uint64_t(j / kGroupStreams);
        const std::uint64_t first = group * kGroupBatches;
        const std::uint64_t batches = first < total ? std::min(kGroupBatches, total - first) : 0;
        const auto stream = std::uint64_t(j % kGroupStreams);
        each[std::size_t(j)] = batches / kGroupStreams + (stream < batches % kGroupStreams ? 1 : 0);
    }
    return each;
}

// The seed of a unit's game: stream j of unit u takes splitmix64 draws 4j .. 4j + 3 from the unit's
// place in one sequence, so that every stream of the render has its own stretch of it.
std::uint64_t groupSeed(std::uint64_t base, std::uint64_t unit) {
    return base + unit * std::uint64_t(ChaosGame::kStreams) * 4 * kGolden;
}

template <class Sink, class... Extra>
Result<Picture> renderStreamGroups(const GameMaps& maps, const PictureSettings& s, CountCanvas::Kind kind,
                                   RenderControl& control,
                                   const std::function<void(RenderProgress)>& onProgress,
                                   const Extra&... extra) {
    const CanvasSize size = canvasOf(s);
    CountCanvas canvas(size.width, size.height, kind, Clearing::InChunks);
    if (!clearCanvas(canvas, s.batches, s.threads, control, onProgress)) return cancelledError();
    control.setRoute(routeOf(RenderRoute::Streams::StreamGroups, control, maps, s.threads));
    const std::uint64_t base = Random(s.seed).next();
    constexpr std::uint64_t kUnitBatchesHere = kGroupBatches * kGroupsPerUnit;
    const std::uint64_t units = (s.batches + kUnitBatchesHere - 1) / kUnitBatchesHere;
    std::atomic<std::uint64_t> nextUnit{0};
    const std::size_t queue = queueLength(s);
    runThreads(s.threads, control, onProgress, [&](int) {
        Sink sink(canvas, extra..., queue, s.threads > 1);
        ChaosGame game(0);
        game.setPath(control.path());
        for (std::uint64_t unit = nextUnit++; unit < units && !control.cancelled(); unit = nextUnit++) {
            game.reseed(groupSeed(base, unit));
            control.advance(game.run(maps, sink, size.width, size.height, groupBatches(unit, s.batches)) /
                            kBatchSteps);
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

namespace {

Result<Picture> render(const PictureScene& scene, const PictureSettings& settings, RenderControl& control,
                       const std::function<void(RenderProgress)>& onProgress) {
    if (scene.maps.empty() || settings.batches == 0) return blankPicture(settings);
    std::vector<AffineMap> maps = scene.maps;
    for (AffineMap& m : maps) {
        m.e *= settings.supersample;
        m.f *= settings.supersample;
    }
    const GameMaps table = gameMaps(maps, scene.weights);
    if (settings.mode == PictureMode::Dots) return renderDots(table, settings, control, onProgress);
    if (settings.mode == PictureMode::Colour)
        return renderStreamGroups<ColourSink>(table, settings, CountCanvas::Kind::Colour, control, onProgress,
                                              makePalette(settings.palette));
    if (densityUnitsDraw(table, canvasOf(settings)))
        return renderDensityUnits(maps, table, settings, control, onProgress);
    return renderStreamGroups<CountSink>(table, settings, CountCanvas::Kind::Density, control, onProgress);
}

} // namespace

Result<Picture> renderPicture(const PictureScene& scene, const PictureSettings& settings,
                              RenderControl& control, const std::function<void(RenderProgress)>& onProgress) {
    if (auto refused = refusePicture(settings, availableMemory())) return *refused;
    if (!usableWeights(scene))
        return Error::content(
            "The maps' weights must be one a map, none negative, and add up to more than 0.");
    control.start(settings.batches, 0);
    control.setRoute({});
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
