#pragma once
// What a sketch holds beside its triangles: for a sketch opened from a flame, each map's flame data
// (variations, post transform, weight, colour, colour speed, opacity, xaos row) with the final xform,
// the camera, the palette and the look; for a sketch of triangles alone, each map's weight, colour and
// colour speed (MapStyle) once any of them was set or read from a file, else nothing.
//
// Invariant: a flame sketch has exactly one xform per triangle, in table order. Deleting, adding and
// duplicating triangles go through here too, so that xform k always belongs to triangle k + 1 and the
// xaos rows keep one entry per xform (or none: all 1). The triangles are the pre-transforms: the
// pre-transforms kept in the xforms are those of the triangles as the flame arrived, so that a
// triangle that has not moved keeps its exact pre-transform (the triangle is rounded to whole pixels).

#include "flame/flame.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace qm {

// A map's weight in the chaos game and its colour, as a flame's xform holds them.
struct MapStyle {
    double weight = 1;       // how often the map is chosen, relative to the others (>= 0)
    double color = 0;        // palette position, 0 to 1
    double colorSpeed = 0.5; // how far a point's colour moves towards `color` at each step, 0 to 1
    friend bool operator==(const MapStyle&, const MapStyle&) = default;
};

// The style map `index` of `count` has when nothing was set: weight 1, colours spread evenly over the
// palette in table order (as an exported flame spreads them), colour speed 0.5.
MapStyle defaultStyle(std::size_t index, std::size_t count);

class SketchMaps {
  public:
    SketchMaps() = default; // triangles alone
    // A flame sketch; `flame` holds one xform per triangle.
    explicit SketchMaps(flame::Flame flame) : flame_(std::move(flame)) {}
    // A sketch of triangles alone whose maps have the weights a file gave (one a triangle; empty: all
    // equal), each with its default colour.
    static SketchMaps ofWeights(const std::vector<double>& weights);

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

    // Map `index` of a sketch of `count` triangles (index < count): a flame's xform's weight, colour
    // and speed, or the style set for a triangle, or its default.
    MapStyle style(std::size_t index, std::size_t count) const;
    // Sets what style() returns; for a sketch of triangles alone every map's style is kept from then on.
    void setStyle(std::size_t index, std::size_t count, const MapStyle& style);
    // The weights of the maps of a sketch of `count` triangles, one a map; empty when every map is
    // equally likely because none was ever given a weight.
    std::vector<double> weights(std::size_t count) const;
    // For a sketch of triangles alone with styles: `flame`'s xforms (one a triangle, as an exported
    // sketch holds them) take the maps' weights, colours and speeds. Otherwise nothing changes.
    void applyStyles(flame::Flame& flame) const;

    // True for a sketch of triangles alone whose maps have weights, colours or speeds of their own.
    bool hasStyles() const { return !styles_.empty(); }

    // The flame, to be changed in place (variations, post and final transforms); only for a flame sketch.
    flame::Flame& editableFlame() { return *flame_; }

    friend bool operator==(const SketchMaps&, const SketchMaps&) = default;

  private:
    std::optional<flame::Flame> flame_;
    std::vector<MapStyle> styles_; // a sketch of triangles alone: none, or one per triangle
};

} // namespace qm
