#pragma once
// The box-counting dimension of the pixels of one colour: cover the picture with a grid of s × s boxes,
// count the boxes N(s) holding at least one such pixel, and fit log N(s) = D · log(1/s) + c over box
// sizes s = 2, 4, 8, ... The slope D estimates the dimension of the set the pixels sample.

#include "geometry/boxcount.h"
#include "platform/surface.h"

#include <cstdint>
#include <vector>

namespace qm::cli {

using qm::BoxCount;     // a box's side in pixels, and the boxes holding a pixel of the colour
using qm::fitDimension; // the least-squares slope of log2 boxes against log2 (1 / size)

struct DimensionEstimate {
    bool valid = false;           // false when the picture has no pixel of the colour or is too small to fit
    double dimension = 0;         // the slope of the fit
    std::vector<BoxCount> fitted; // the box sizes the fit used, smallest first
};

// Box sizes run from kSmallestBox up to a sixteenth of the picture's shorter side: single pixels mostly
// say how densely the game has filled the set, and the few boxes that cover a large picture count its
// outline more than its detail. At least three sizes are needed, so the shorter side must be 128 pixels
// or more.
inline constexpr int kSmallestBox = 2;
inline constexpr int kLargestBoxDivisor = 16;

// Every box count from size 1 up to the picture's longer side, for pixels of colour `ink`.
std::vector<BoxCount> boxCounts(const Surface& surface, Rgb ink);

// The estimate over the box sizes described above.
DimensionEstimate boxCountingDimension(const Surface& surface, Rgb ink);

} // namespace qm::cli
