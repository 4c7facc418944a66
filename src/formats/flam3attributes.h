#pragma once
// Names that flame files use, shared by the flame reader and writer.

#include "flame/flame.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qm {

// filter_shape values, in the order of flame::SpatialFilterShape.
inline constexpr std::array<std::string_view, 14> kFilterShapeNames = {
    "gaussian", "hermite", "box",     "triangle", "bell",     "bspline",  "mitchell",
    "blackman", "catrom",  "hanning", "hamming",  "lanczos3", "lanczos2", "quadratic"};

// Attributes of an xform that are neither variations nor parameters and do not change the picture
// Quillmere draws: animation, editors' own settings (Apophysis, Fractorium, JWildfire), names.
inline bool isIgnoredXformAttribute(std::string_view name) {
    static constexpr std::string_view kNames[] = {"name",
                                                  "animate",
                                                  "motion_frequency",
                                                  "motion_function",
                                                  "var_color",
                                                  "color_type",
                                                  "material",
                                                  "material_speed",
                                                  "mod_gamma",
                                                  "mod_gamma_speed",
                                                  "mod_contrast",
                                                  "mod_contrast_speed",
                                                  "mod_saturation",
                                                  "mod_saturation_speed",
                                                  "mod_hue",
                                                  "mod_hue_speed",
                                                  "mirror_pre_post_translations",
                                                  "draw_mode"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames) ||
           name.ends_with("_fx_priority");
}

// JWildfire's motion curves of a value `stem` are attributes `stem_point_count`, `stem_x0`,
// `stem_y0`, `stem_enabled`, ...: whether `name` is one of the curve's, for the stem of `pointCount`.
inline bool isCurveAttribute(std::string_view name, std::string_view pointCountName) {
    constexpr std::string_view kCount = "_point_count";
    if (!pointCountName.ends_with(kCount)) return false;
    const std::string_view stem = pointCountName.substr(0, pointCountName.size() - kCount.size());
    if (name.size() <= stem.size() + 1 || !name.starts_with(stem) || name[stem.size()] != '_') return false;
    const std::string_view rest = name.substr(stem.size() + 1);
    static constexpr std::string_view kSuffixes[] = {"point_count", "enabled",      "interpolation",
                                                     "locked",      "selected_idx", "view_xmin",
                                                     "view_xmax",   "view_ymin",    "view_ymax"};
    if (std::find(std::begin(kSuffixes), std::end(kSuffixes), rest) != std::end(kSuffixes)) return true;
    return rest.size() >= 2 && (rest[0] == 'x' || rest[0] == 'y') &&
           rest.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace qm
