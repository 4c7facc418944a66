#include "editor/sketchmaps.h"

#include <cassert>
#include <iterator>

namespace qm {

void SketchMaps::eraseMap(std::size_t index) {
    if (!flame_) return;
    auto& xforms = flame_->xforms;
    assert(index < xforms.size());
    xforms.erase(xforms.begin() + std::ptrdiff_t(index));
    for (flame::Xform& x : xforms)
        if (index < x.xaos.size()) x.xaos.erase(x.xaos.begin() + std::ptrdiff_t(index));
    // The final xform never takes part in the choice: its xaos row means nothing and is left alone.
}

void SketchMaps::appendLinear() {
    if (!flame_) return;
    const std::size_t before = flame_->xforms.size();
    for (flame::Xform& x : flame_->xforms)
        if (!x.xaos.empty()) {
            x.xaos.resize(before, 1.0); // a short row means 1 for the rest
            x.xaos.push_back(1.0);
        }
    flame::Xform added;
    added.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
    flame_->xforms.push_back(std::move(added));
}

void SketchMaps::appendCopyOf(std::size_t index) {
    if (!flame_) return;
    auto& xforms = flame_->xforms;
    assert(index < xforms.size());
    const std::size_t before = xforms.size();
    flame::Xform copy = xforms[index];
    for (flame::Xform& x : xforms)
        if (!x.xaos.empty()) {
            x.xaos.resize(before, 1.0);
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
