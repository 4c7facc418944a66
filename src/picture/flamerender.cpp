/*
 * Renders a flame in two stages. Before any work, refuseFlame checks the flame: refuseLook checks
 * camera, look and options ranges, then the plan is built and the memory estimate is compared with
 * what is available. Only then does renderFlame iterate the orbit into a histogram and tone it
 * into a picture. Because the checks run first, renderFlame dereferences the spatial filter and
 * takes the density kernels and plan without looking at their errors. Cancellation and running out
 * of memory come back as content errors, not exceptions.
 */
#include "picture/flamerender.h"

#include "picture/flamefilters.h"
#include "picture/flamehistogram.h"
#include "picture/flametone.h"
#include "platform/memory.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace qm {
namespace {

constexpr int kMaxSide = 65536;
constexpr int kMaxSupersample = 32;

std::optional<Error> refuseLook(const flame::Flame& flame, const FlameRenderOptions& options) {
    const flame::Camera& c = flame.camera;
    const flame::Look& l = flame.look;
    if (c.width < 1 || c.height < 1 || c.width > kMaxSide || c.height > kMaxSide)
        return Error::content("The picture's size must be 1 to 65536 pixels each way.");
    // Writing `!(x > 0)` rejects NaN as well as zero and negatives, because every comparison with
    // NaN is false. Zoom is bounded to ±30 because it enters as 2^zoom in pixels a unit and 4^zoom
    // in samples.
    if (!(c.scale > 0) || !std::isfinite(c.scale) || !std::isfinite(c.zoom) || std::fabs(c.zoom) > 30 ||
        !std::isfinite(c.centerX) || !std::isfinite(c.centerY) || !std::isfinite(c.rotate))
        return Error::content("The flame's camera (scale, zoom, centre, rotation) is out of range.");
    if (!(l.quality > 0) || !std::isfinite(l.quality)) return Error::content("The quality must be above 0.");
    if (l.supersample < 1 || l.supersample > kMaxSupersample)
        return Error::content("The supersample must be 1 to 32.");
    if (!(l.filter >= 0) || l.filter > 100) return Error::content("The filter radius must be 0 to 100.");
    if (!(l.gamma > 0) || !std::isfinite(l.gamma)) return Error::content("The gamma must be above 0.");
    if (!(l.gammaThreshold >= 0) || !std::isfinite(l.gammaThreshold))
        return Error::content("The gamma threshold must be 0 or more.");
    if (!std::isfinite(l.brightness) || !std::isfinite(l.vibrancy) || !std::isfinite(l.highlightPower) ||
        !(l.contrast > 0) || !std::isfinite(l.contrast))
        return Error::content("The brightness, contrast, vibrancy or highlight power is out of range.");
    if (options.depth != 8 && options.depth != 16) return Error::content("The depth must be 8 or 16 bits.");
    // An empty result means the radius is too small for the shape. renderFlame later dereferences
    // the same call unchecked, relying on this test.
    if (!picture::makeSpatialFilter(l.filterShape, l.filter, l.supersample))
        return Error::content("The spatial filter's radius is too small for its shape.");
    const picture::DensityKernelsOrError de =
        picture::makeDensityKernels(l.estimatorRadius, l.estimatorMinimum, l.estimatorCurve, l.supersample);
    if (!de.error.empty()) return Error::content(de.error);
    return std::nullopt;
}

} // namespace

std::uint64_t flameMemoryNeeded(const flame::Flame& flame, const FlameRenderOptions& options) {
    const auto filter =
        picture::makeSpatialFilter(flame.look.filterShape, flame.look.filter, flame.look.supersample);
    const picture::FlameFrame frame =
        picture::makeFlameFrame(flame.camera, flame.look, filter ? filter->width : 1);
    // The product is taken in 64 bits because the int product would overflow. At 65536 pixels a
    // side and supersample 32, each side already has 2^21 cells, so the product is 2^42.
    const std::uint64_t cells = std::uint64_t(frame.cellsWide) * std::uint64_t(frame.cellsHigh);
    const std::uint64_t threads = std::uint64_t(std::max(options.threads, 1));
    // Four samples a pixel are counted even for Rgb, times bytes a sample. For example, 1920×1080
    // at 16 bits gives 1920·1080·4·2 = 16 588 800 bytes.
    const std::uint64_t picture =
        std::uint64_t(frame.width) * std::uint64_t(frame.height) * 4 * (options.depth / 8);
    // The second half holds, a thread, a ring of accumulator rows: (2·reach + filter + supersample + 1) rows
    // of 16 bytes a cell, reach ≤ radius·supersample + 1.
    const std::uint64_t ringRows =
        2 * std::uint64_t(std::max(0.0, std::ceil(flame.look.estimatorRadius * frame.supersample + 1))) +
        std::uint64_t(filter ? filter->width : 1) + std::uint64_t(frame.supersample) + 1;
    // One full histogram is counted for each thread, plus one ring for each thread, plus the
    // picture.
    return cells * threads * sizeof(picture::HistogramCell) +
           threads * ringRows * std::uint64_t(frame.cellsWide) * 16 + picture;
}

std::optional<Error> refuseFlame(const flame::Flame& flame, const FlameRenderOptions& options,
                                 std::optional<std::uint64_t> available) {
    if (auto error = refuseLook(flame, options)) return error;
    const picture::FlamePlanOrError plan = picture::makeFlamePlan(flame);
    if (!plan.error.empty()) return Error::content(plan.error);
    if (available) {
        const std::uint64_t need = flameMemoryNeeded(flame, options);
        // The need is rounded up to whole MB and the available memory rounded down. For example, a
        // need of 1 MB plus one byte reads as 2 MB.
        if (need > *available)
            return Error::content("The picture needs " + std::to_string((need + (1 << 20) - 1) >> 20) +
                                  " MB of memory, more than the " + std::to_string(*available >> 20) +
                                  " MB available.");
    }
    return std::nullopt;
}

Result<Picture> renderFlame(const flame::Flame& flame, const FlameRenderOptions& options,
                            const std::atomic<bool>* cancel,
                            const std::function<void(std::uint64_t done, std::uint64_t total)>& onProgress) {
    if (auto error = refuseFlame(flame, options, availableMemory())) return *error;
    const flame::Look& look = flame.look;
    const picture::SpatialFilter filter =
        *picture::makeSpatialFilter(look.filterShape, look.filter, look.supersample);
    const picture::DensityKernels de =
        picture::makeDensityKernels(look.estimatorRadius, look.estimatorMinimum, look.estimatorCurve,
                                    look.supersample)
            .kernels;
    // The plan is built again because refuseFlame's copy was local. Its error is ignored here
    // because refuseFlame already rejected any plan that has one.
    const picture::FlamePlanOrError plan = picture::makeFlamePlan(flame);
    const picture::FlameFrame frame = picture::makeFlameFrame(flame.camera, look, filter.width);
    try {
        std::optional<picture::FlameHistogram> histogram =
            picture::iterateFlame(plan.plan, frame, options.seed, options.threads, cancel, onProgress);
        // An empty histogram means `cancel` was set between units.
        if (!histogram) return Error::content("The render was cancelled.");
        return picture::toneHistogram(*histogram, de, picture::logDensityScale(frame, look), frame, filter,
                                      picture::toneSettingsOf(look, options.transparent, options.depth),
                                      options.threads);
    } catch (const std::bad_alloc&) {
        return Error::content("There is not enough memory for the picture.");
    }
}

} // namespace qm
