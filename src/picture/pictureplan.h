#pragma once
// From a sketch to a render: the one place that turns a triangle table, its weights and what the user
// asked for into the PictureScene and PictureSettings of the picture renderer. quillmere-render and the
// window's render dialog both go through planPicture, so that equal requests give byte-identical
// pictures from either.

#include "geometry/affinemap.h"
#include "geometry/point.h"
#include "picture/picturerenderer.h"
#include "picture/picturesettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qm {

inline constexpr std::uint64_t kDefaultBatches = 100000;        // dots, when neither batches nor quality
inline constexpr double kDefaultQuality = 50;                   // density and colour: hits per output pixel
inline constexpr std::uint64_t kMaxBatches = 1'000'000'000'000; // 10^12: about 10^15 steps, days of work

// What the user asks of a render, before defaults are filled in.
struct PictureRequest {
    int scale = 1; // >= 1: the picture is scale·321 × scale·320
    PictureMode mode = PictureMode::Dots;
    std::optional<std::uint64_t> batches; // wins over quality
    std::optional<double> quality;        // hits per output pixel; none: the mode's default
    int supersample = 1;                  // 1..kMaxSupersample
    double gamma = 2.2;
    double brightness = 1.0;
    PaletteName palette = PaletteName::Rainbow;
    Background background;
    int depth = 8;                     // 8 or 16
    std::optional<std::uint64_t> seed; // none: from the clock
    int threads = 0;                   // 0: every core
    friend bool operator==(const PictureRequest&, const PictureRequest&) = default;
};

struct PicturePlan {
    PictureScene scene;
    PictureSettings settings;
    friend bool operator==(const PicturePlan&, const PicturePlan&) = default;
};

// The maps of the triangles in `points` (three points each) on a `scale` times larger surface. The
// points and the surface grow together, so only the translations change: every pixel of the window's
// picture becomes a scale × scale block.
std::vector<AffineMap> scaledMaps(std::span<const Point> points, int scale);

// The settings `request` stands for: the size from the scale; the batches given, else from the quality
// (always for density and colour, whose default quality is kDefaultQuality), else kDefaultBatches for
// dots, at most kMaxBatches; the seed given or one from the clock; every core when threads is 0.
PictureSettings pictureSettings(const PictureRequest& request);

// The scene and settings for the triangles in `points` with `weights` (empty: every map equally likely;
// else one per triangle, already checked by the caller).
PicturePlan planPicture(std::span<const Point> points, std::span<const double> weights,
                        const PictureRequest& request);

} // namespace qm
