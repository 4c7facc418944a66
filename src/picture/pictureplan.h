#pragma once
// From a sketch to a render: the one place that turns a triangle table, its weights and what the user
// asked for into the PictureScene and PictureSettings of the picture renderer. quillmere-render and the
// window's render dialog both go through planPicture, so that equal requests give byte-identical
// pictures from either.

#include "geometry/affinemap.h"
#include "geometry/point.h"
#include "picture/exactmeasure.h"
#include "picture/picturerenderer.h"
#include "picture/picturesettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr std::uint64_t kDefaultBatches = 100000;        // dots, when neither batches nor quality
inline constexpr double kDefaultQuality = 50;                   // density and colour: hits per output pixel
inline constexpr std::uint64_t kMaxBatches = 1'000'000'000'000; // 10^12: about 10^15 steps, days of work

// What the user asks of a render, before defaults are filled in: the size, the work and the seed;
// the tone as the renderer takes it.
struct PictureRequest : ToneSettings {
    int scale = 1;                              // >= 1: the picture is scale·321 × scale·320
    std::optional<std::uint64_t> batches;       // wins over quality
    std::optional<double> quality;              // hits per output pixel; none: the mode's default
    std::optional<std::uint64_t> seed;          // none: from the clock
    int threads = 0;                            // 0: every core
    PictureMethod method = PictureMethod::Auto; // the chaos game, the exact measure, or the sooner
    friend bool operator==(const PictureRequest&, const PictureRequest&) = default;
};

// The words a user types for the tone's choices: quillmere-render's values of --mode and --background,
// offered by the render dialog under the same names. A palette's word is its paletteLabel.
template <class T> struct OptionWord {
    T value;
    std::string_view word;
};
inline constexpr OptionWord<PictureMode> kModeWords[] = {
    {PictureMode::Dots, "dots"}, {PictureMode::Density, "density"}, {PictureMode::Colour, "colour"}};
inline constexpr OptionWord<PictureMethod> kMethodWords[] = {
    {PictureMethod::Sampled, "sampled"}, {PictureMethod::Exact, "exact"}, {PictureMethod::Auto, "auto"}};
// The backgrounds with a name; any other colour is written #rrggbb.
inline constexpr OptionWord<Background> kBackgroundWords[] = {
    {{Background::Kind::White, 0xFFFFFF}, "white"},
    {{Background::Kind::Black, 0x000000}, "black"},
    {{Background::Kind::Transparent, 0x000000}, "transparent"}};

std::string_view modeWord(PictureMode mode);
// The word of a named background (by its kind), else "#rrggbb" in lower case.
std::string backgroundWord(const Background& background);
// A background's word or #rrggbb, in either case; nothing for anything else.
std::optional<Background> backgroundNamed(std::string_view text);

struct PicturePlan {
    PictureScene scene;
    PictureSettings settings;
    PictureMethod method = PictureMethod::Auto; // for renderPictureBy
    friend bool operator==(const PicturePlan&, const PicturePlan&) = default;
};

// The maps of the triangles in `points` (three points each) on a `scale` times larger surface. The
// points and the surface grow together, so only the translations change: every pixel of the window's
// picture becomes a scale × scale block.
std::vector<AffineMap> scaledMaps(std::span<const Point> points, int scale);

// The settings `request` stands for: the size from the scale; the batches given, else from the quality
// (always for density and colour, whose default quality is kDefaultQuality), else kDefaultBatches for
// dots, at most kMaxBatches; the seed given or one from the clock; every core when threads is 0.
// The tone is taken as it is.
PictureSettings pictureSettings(const PictureRequest& request);

// The scene and settings for the triangles in `points` with `weights` (empty: every map equally likely;
// else one per triangle, already checked by the caller).
PicturePlan planPicture(std::span<const Point> points, std::span<const double> weights,
                        const PictureRequest& request);

} // namespace qm
