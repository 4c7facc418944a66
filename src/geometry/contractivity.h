#pragma once
// How much a map stretches the plane: whether repeating it keeps points bounded.

#include "geometry/affinemap.h"

namespace qm {

// The factor by which the map stretches its most stretched direction: the largest singular value of
// its linear part. Below 1 the map is a contraction, and any set of such maps has a bounded attractor.
double largestStretch(const AffineMap& map);

// The largest absolute eigenvalue of the map's linear part. Below 1, repeating the map alone draws
// every point to its fixed point, though a single step may still stretch some direction.
double spectralRadius(const AffineMap& map);

} // namespace qm
