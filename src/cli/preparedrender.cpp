/*
 * Decides between flame mode and the picture renderer, then builds the matching half of a
 * PreparedRender. That is either a flame with the options' changes and resolved render options, or
 * a picture plan. memoryNeeded, refuseRender and runRender each dispatch on whether the flame is
 * set, so callers must prepare first. The weights are checked once in chooseWeights, which warns
 * on the given stream.
 */
#include "cli/preparedrender.h"

#include "formats/flam3.h"
#include "geometry/point.h"
#include "platform/memory.h"

#include <algorithm>
#include <cmath>

namespace qm::cli {
namespace {

std::string local(const QString& s) {
    return s.toLocal8Bit().toStdString();
}

} // namespace

bool rendersAsFlame(const RenderOptions& options, const Sketch& sketch) {
    // An explicit mode wins; otherwise only a sketch that carries a flame and is drawn in Dots
    // mode goes to flame mode.
    return options.flameMode.value_or(sketch.flame.has_value() && options.picture.mode == PictureMode::Dots);
}

std::vector<double> chooseWeights(const RenderOptions& options, const std::vector<double>& given,
                                  std::size_t maps, std::ostream& err) {
    if (options.weights == WeightSource::Equal || given.empty()) return {};
    if (given.size() != maps) {
        err << "warning: " << local(options.params) << " gives " << given.size() << " probabilities for "
            << maps << " triangles; every triangle is equally likely\n";
        return {};
    }
    // Rejects zero, negative, infinite and NaN probabilities alike, because NaN > 0 is false.
    const auto usable = [](double p) { return p > 0 && std::isfinite(p); };
    double smallest = 0, total = 0;
    for (double p : given)
        if (usable(p)) {
            // Zero means none seen yet; usable values are above zero, so it cannot be a real
            // minimum. For {0.5, 0, 0.25}: smallest 0.25, total 0.75, and the zero later becomes
            // 0.25.
            smallest = smallest == 0 ? p : std::min(smallest, p);
            total += p;
        }
    // Finite probabilities can still sum past the double range, which leaves the total infinite.
    if (smallest == 0 || !std::isfinite(total)) {
        err << "warning: the probabilities of " << local(options.params) << " cannot be used; every triangle "
            << "is equally likely\n";
        return {};
    }
    std::vector<double> weights = given;
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (!usable(weights[i])) {
            err << "warning: triangle " << i + 1 << " has probability " << weights[i] << "; it takes "
                << smallest << ", the smallest in the file, so that the whole attractor is drawn\n";
            weights[i] = smallest;
        }
    return weights;
}

flame::Flame flameToRender(const RenderOptions& options, const Sketch& sketch, std::ostream& err) {
    const int scale = options.picture.scale;
    // A flame entry is copied as it is; triangles are converted at the surface size and --scale.
    flame::Flame f = sketch.flame ? *sketch.flame
                                  : flam3FlameOfTriangles(fileStem(options.params).toStdString(),
                                                          sketch.points, kSurfaceWidth, kSurfaceHeight, scale)
                                        .flame;
    if (options.weights == WeightSource::Equal) {
        for (flame::Xform& xform : f.xforms)
            xform.weight = 1;
    } else if (!sketch.flame) {
        const std::vector<double> weights = chooseWeights(options, sketch.weights, f.xforms.size(), err);
        for (std::size_t i = 0; i < weights.size() && i < f.xforms.size(); ++i)
            f.xforms[i].weight = weights[i];
    }
    const FlameOverrides& o = options.flame;
    // Rounding with a floor of 1 keeps the picture non-empty: 640 × 0.0005 rounds to 0, which
    // becomes 1.
    f.camera.width = std::max(1, int(std::lround(f.camera.width * o.sizeScale)));
    f.camera.height = std::max(1, int(std::lround(f.camera.height * o.sizeScale)));
    f.camera.scale *= o.sizeScale;
    flame::Look& look = f.look;
    const PictureRequest& request = options.picture;
    const ToneSettings defaults;
    if (request.quality) look.quality = *request.quality;
    // qualityScale multiplies whichever quality is in force, the request's or the flame's own.
    look.quality *= o.qualityScale;
    // Given as options they win; a request built without them overrides where it differs from the default.
    const auto picked = [](const auto& given, auto requested, auto pictureDefault, auto own) {
        // An option wins. Otherwise the request's value is used only when it differs from the
        // ToneSettings default, so a request left at its defaults keeps the flame's own look.
        return given ? *given : requested != pictureDefault ? requested : own;
    };
    look.supersample = picked(o.supersample, request.supersample, defaults.supersample, look.supersample);
    look.gamma = picked(o.gamma, request.gamma, defaults.gamma, look.gamma);
    look.brightness = picked(o.brightness, request.brightness, defaults.brightness, look.brightness);
    // A transparent background keeps the flame's colour; transparency travels in flameOptions
    // instead.
    if (!(request.background == defaults.background) &&
        request.background.kind != Background::Kind::Transparent) {
        const std::uint32_t rgb = request.background.rgb;
        // Unpacks 0xRRGGBB into channels from 0 to 1: 0xFF8000 gives (1, about 0.502, 0).
        look.background = {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
    }
    // The rest exist only as options; when unset, the flame's own value stays.
    look.filter = o.filter.value_or(look.filter);
    look.filterShape = o.filterShape.value_or(look.filterShape);
    look.estimatorRadius = o.estimatorRadius.value_or(look.estimatorRadius);
    look.estimatorMinimum = o.estimatorMinimum.value_or(look.estimatorMinimum);
    look.estimatorCurve = o.estimatorCurve.value_or(look.estimatorCurve);
    look.gammaThreshold = o.gammaThreshold.value_or(look.gammaThreshold);
    look.contrast = o.contrast.value_or(look.contrast);
    look.vibrancy = o.vibrancy.value_or(look.vibrancy);
    look.highlightPower = o.highlightPower.value_or(look.highlightPower);
    look.paletteMode = o.paletteMode.value_or(look.paletteMode);
    look.earlyClip = o.earlyClip.value_or(look.earlyClip);
    return f;
}

PreparedRender prepareRender(const RenderOptions& options, const Sketch& sketch, std::ostream& err) {
    PreparedRender render;
    if (rendersAsFlame(options, sketch)) {
        render.flame = flameToRender(options, sketch, err);
        // The seed and threads come through pictureSettings, so both paths resolve them the same
        // way.
        const PictureSettings settings = pictureSettings(options.picture);
        render.flameOptions.seed = settings.seed;
        render.flameOptions.threads = settings.threads;
        render.flameOptions.depth = options.picture.depth;
        render.flameOptions.transparent = options.picture.background.kind == Background::Kind::Transparent;
        return render;
    }
    // Three points make a triangle; any leftover point is dropped by the division.
    const std::vector<double> weights = chooseWeights(options, sketch.weights, sketch.points.size() / 3, err);
    render.plan = planPicture(sketch.points, weights, options.picture);
    return render;
}

std::uint64_t memoryNeeded(const PreparedRender& render) {
    return render.flame ? flameMemoryNeeded(*render.flame, render.flameOptions)
                        : pictureMemoryNeeded(render.plan.settings);
}

std::optional<Error> refuseRender(const PreparedRender& render, std::optional<std::uint64_t> available) {
    return render.flame ? refuseFlame(*render.flame, render.flameOptions, available)
                        : refusePicture(render.plan.settings, available);
}

Result<Picture> runRender(const PreparedRender& render, RenderControl& control,
                          const std::atomic<bool>* flameCancel,
                          const std::function<void(RenderProgress)>& onProgress, MethodUsed* used) {
    // Flame progress is fed into `control` so that control.progress() reports it in the picture
    // renderer's form; only `flameCancel`, not `control`, can stop a flame.
    if (render.flame)
        return renderFlame(*render.flame, render.flameOptions, flameCancel,
                           [&control, &onProgress](std::uint64_t done, std::uint64_t total) {
                               control.reached(done, total);
                               if (onProgress) onProgress(control.progress());
                           });
    return renderPictureBy(render.plan.method, render.plan.scene, render.plan.settings, control, onProgress,
                           used);
}

} // namespace qm::cli
