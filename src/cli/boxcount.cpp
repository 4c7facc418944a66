/*
 * Marks every pixel that equals the ink colour in a byte mask and hands the mask to the geometry
 * layer's box counter. The counter takes a largest size rounded up to a power of two. The
 * dimension estimate keeps only sizes from kSmallestBox to a sixteenth of the shorter side, and
 * fits a slope only when at least three sizes remain and the smallest size counts some ink.
 */
#include "cli/boxcount.h"

#include <algorithm>

namespace qm::cli {

std::vector<BoxCount> boxCounts(const Surface& surface, Rgb ink) {
    const int w = surface.width();
    const int h = surface.height();
    std::vector<std::uint8_t> cells(std::size_t(w) * std::size_t(h));
    const Rgb* pixels = surface.bits();
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = pixels[i] == ink;
    // Up to the first size that covers the whole picture with one box.
    int largest = 1;
    // For a 300 × 200 picture the doubling stops at 512, because 256 is still below 300.
    while (largest < std::max(w, h))
        largest *= 2;
    return qm::boxCounts(std::move(cells), w, h, largest);
}

DimensionEstimate boxCountingDimension(const Surface& surface, Rgb ink) {
    DimensionEstimate estimate;
    // For 640 × 480 this is 480 / 16 = 30, so sizes 2, 4, 8 and 16 are fitted.
    const int largest = std::min(surface.width(), surface.height()) / kLargestBoxDivisor;
    for (const BoxCount& c : boxCounts(surface, ink))
        if (c.size >= kSmallestBox && c.size <= largest) estimate.fitted.push_back(c);
    // No box of the smallest fitted size holding ink means the picture has no ink pixel, and log 0
    // cannot be fitted.
    const bool blank = !estimate.fitted.empty() && estimate.fitted.front().boxes == 0;
    if (estimate.fitted.size() < 3 || blank) return estimate;
    estimate.valid = true;
    estimate.dimension = fitDimension(estimate.fitted);
    return estimate;
}

} // namespace qm::cli
