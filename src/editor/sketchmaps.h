#pragma once
// What a sketch holds beside its triangles: for a sketch opened from a flame, each map's flame data
// (variations, post transform, weight, colour, colour speed, opacity, xaos row) with the final xform,
// the camera, the palette and the look; for a sketch of triangles alone, nothing.
//
// Invariant: a flame sketch has exactly one xform per triangle, in table order. Deleting, adding and
// duplicating triangles go through here too, so that xform k always belongs to triangle k + 1 and the
// xaos rows keep one entry per xform (or none: all 1). The triangles are the pre-transforms: the
// pre-transforms kept in the xforms are those of the triangles as the flame arrived, so that a
// triangle that has not moved keeps its exact pre-transform (the triangle is rounded to whole pixels).

#include "flame/flame.h"

#include <cstddef>
#include <optional>

namespace qm {

class SketchMaps {
  public:
    SketchMaps() = default; // triangles alone
    // A flame sketch; `flame` holds one xform per triangle.
    explicit SketchMaps(flame::Flame flame) : flame_(std::move(flame)) {}

    bool isFlame() const { return flame_.has_value(); }
    // The flame, its pre-transforms as they arrived; nothing for a sketch of triangles alone.
    const std::optional<flame::Flame>& flame() const { return flame_; }
    std::size_t mapCount() const { return flame_ ? flame_->xforms.size() : 0; }

    // True when the sketch holds more than triangles can say: any variation but one linear term, a
    // post transform, a final xform or xaos. A parameter file would lose it.
    bool hasVariations() const { return flame_ && !flame_->isAffine(); }

    // Triangle `index` (0-based) was deleted: its xform goes, and its entry in every xaos row.
    void eraseMap(std::size_t index);
    // A triangle was appended: a linear xform of weight 1, colour 0, reached from every map with xaos 1.
    void appendLinear();
    // A copy of triangle `index` was appended: a copy of its xform, which every map reaches as often as
    // it reaches the original.
    void appendCopyOf(std::size_t index);

    friend bool operator==(const SketchMaps&, const SketchMaps&) = default;

  private:
    std::optional<flame::Flame> flame_;
};

} // namespace qm
