/*
 * Keeps each map's style or flame xform in step with the triangles. A flame sketch reads and
 * writes its xforms and their xaos rows directly; a sketch of triangles alone keeps `styles_`,
 * which stays empty, meaning all maps take their defaults, until setStyle or ofWeights fills it
 * with one style per triangle.
 */
#include "editor/sketchmaps.h"

#include <cassert>
#include <iterator>

namespace qm {

MapStyle defaultStyle(std::size_t index, std::size_t count) {
    MapStyle style;
    // A single map gets colour 0; otherwise colours run from 0 to 1, e.g. index 2 of 5 gives 0.5.
    style.color = count > 1 ? double(index) / double(count - 1) : 0;
    return style;
}

SketchMaps SketchMaps::ofWeights(const std::vector<double>& weights) {
    SketchMaps maps;
    // Empty weights leave `styles_` empty, so every map stays equally likely.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        maps.styles_.push_back(defaultStyle(i, weights.size()));
        maps.styles_.back().weight = weights[i];
    }
    return maps;
}

MapStyle SketchMaps::style(std::size_t index, std::size_t count) const {
    if (flame_) {
        // at() throws for an index past the last xform.
        const flame::Xform& x = flame_->xforms.at(index);
        return {x.weight, x.color, x.colorSpeed};
    }
    return index < styles_.size() ? styles_[index] : defaultStyle(index, count);
}

void SketchMaps::setStyle(std::size_t index, std::size_t count, const MapStyle& style) {
    if (flame_) {
        flame::Xform& x = flame_->xforms.at(index);
        x.weight = style.weight;
        x.color = style.color;
        x.colorSpeed = style.colorSpeed;
        return;
    }
    assert(index < count);
    // The defaults are fixed the moment one map is set: colours spread over `count` maps stay where
    // they are when triangles are added later.
    for (std::size_t i = styles_.size(); i < count; ++i)
        styles_.push_back(defaultStyle(i, count));
    styles_[index] = style;
}

std::vector<double> SketchMaps::weights(std::size_t count) const {
    std::vector<double> out;
    if (flame_) {
        for (const flame::Xform& x : flame_->xforms)
            out.push_back(x.weight);
    } else if (!styles_.empty()) {
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(style(i, count).weight);
    }
    return out;
}

void SketchMaps::applyStyles(flame::Flame& flame) const {
    // A flame sketch's xforms already hold their own styles.
    if (flame_ || styles_.empty()) return;
    for (std::size_t i = 0; i < flame.xforms.size(); ++i) {
        const MapStyle s = style(i, flame.xforms.size());
        flame.xforms[i].weight = s.weight;
        flame.xforms[i].color = s.color;
        flame.xforms[i].colorSpeed = s.colorSpeed;
    }
}

void SketchMaps::eraseMap(std::size_t index) {
    if (!flame_) {
        // An index past the kept styles leaves them unchanged.
        if (index < styles_.size()) styles_.erase(styles_.begin() + std::ptrdiff_t(index));
        return;
    }
    auto& xforms = flame_->xforms;
    assert(index < xforms.size());
    xforms.erase(xforms.begin() + std::ptrdiff_t(index));
    for (flame::Xform& x : xforms)
        if (index < x.xaos.size()) x.xaos.erase(x.xaos.begin() + std::ptrdiff_t(index));
    // The final xform never takes part in the choice: its xaos row means nothing and is left alone.
}

void SketchMaps::appendLinear() {
    if (!flame_) {
        // Grows the styles only when they are kept, so they stay one per triangle.
        if (!styles_.empty()) styles_.push_back(MapStyle{});
        return;
    }
    const std::size_t before = flame_->xforms.size();
    for (flame::Xform& x : flame_->xforms)
        if (!x.xaos.empty()) {
            // Padding first puts the new entry at position `before`, which is the new xform's.
            x.xaos.resize(before, 1.0); // a short row means 1 for the rest
            x.xaos.push_back(1.0);
        }
    flame::Xform added;
    added.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
    flame_->xforms.push_back(std::move(added));
}

void SketchMaps::appendCopyOf(std::size_t index) {
    if (!flame_) {
        if (index < styles_.size()) styles_.push_back(styles_[index]);
        return;
    }
    auto& xforms = flame_->xforms;
    assert(index < xforms.size());
    const std::size_t before = xforms.size();
    // Copied before the rows grow, so the copy's own row is padded and extended separately below.
    flame::Xform copy = xforms[index];
    for (flame::Xform& x : xforms)
        if (!x.xaos.empty()) {
            x.xaos.resize(before, 1.0);
            // A map that reaches the original with xaos 0.3 reaches the copy with 0.3 too.
            const double toOriginal = x.xaos[index];
            x.xaos.push_back(toOriginal);
        }
    if (!copy.xaos.empty()) {
        copy.xaos.resize(before, 1.0);
        const double toOriginal = copy.xaos[index];
        copy.xaos.push_back(toOriginal); // the copy follows itself as the original follows itself
    }
    xforms.push_back(std::move(copy));
}

} // namespace qm
