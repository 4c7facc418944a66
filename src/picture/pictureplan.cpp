#include "picture/pictureplan.h"

#include "platform/random.h"

#include <algorithm>
#include <thread>

namespace qm {

std::vector<AffineMap> scaledMaps(std::span<const Point> points, int scale) {
    // (K·d) / (K·W) and d / W round the same real number, so the linear part is exactly the window's;
    // only O, the image of the top-left corner, moves.
    std::vector<AffineMap> maps = triangleMaps(points);
    for (AffineMap& m : maps) {
        m.e *= scale;
        m.f *= scale;
    }
    return maps;
}

PictureSettings pictureSettings(const PictureRequest& request) {
    PictureSettings s;
    s.width = kSurfaceWidth * request.scale;
    s.height = kSurfaceHeight * request.scale;
    s.supersample = request.supersample;
    s.mode = request.mode;
    if (request.batches)
        s.batches = *request.batches;
    else if (request.quality || request.mode != PictureMode::Dots)
        s.batches = std::min(kMaxBatches,
                             batchesForQuality(request.quality.value_or(kDefaultQuality), s.width, s.height));
    else
        s.batches = kDefaultBatches;
    s.seed = request.seed ? *request.seed : Random::clockSeed();
    s.gamma = request.gamma;
    s.brightness = request.brightness;
    s.palette = request.palette;
    s.background = request.background;
    s.depth = request.depth;
    s.threads =
        request.threads > 0 ? request.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    return s;
}

PicturePlan planPicture(std::span<const Point> points, std::span<const double> weights,
                        const PictureRequest& request) {
    return {
        PictureScene{scaledMaps(points, request.scale), std::vector<double>(weights.begin(), weights.end())},
        pictureSettings(request)};
}

} // namespace qm
