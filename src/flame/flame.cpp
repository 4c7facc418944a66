/*
 * Tells whether any xaos weight differs from 1, and whether the flame reduces to plain affine
 * maps.
 */
#include "flame/flame.h"

#include <algorithm>

namespace qm::flame {

bool Flame::hasXaos() const {
    return std::any_of(xforms.begin(), xforms.end(), [](const Xform& x) {
        // An empty row finds nothing here, so it counts as all 1.
        return std::any_of(x.xaos.begin(), x.xaos.end(), [](double w) { return w != 1; });
    });
}

bool Flame::isAffine() const {
    if (finalXform || hasXaos()) return false;
    return std::all_of(xforms.begin(), xforms.end(), [](const Xform& x) {
        return !x.post && x.variations.size() == 1 && x.variations[0].id == VariationId::Linear &&
               x.variations[0].stage == VariationStage::Normal;
    });
}

} // namespace qm::flame
