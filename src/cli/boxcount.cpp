#include "cli/boxcount.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace qm::cli {

std::vector<BoxCount> boxCounts(const Surface& surface, Rgb ink) {
    // Level 0 marks the pixels of the colour; each next level ORs 2 × 2 cells of the one before, so a
    // cell of level k is a box of 2^k pixels aligned on the grid from the top-left corner.
    int w = surface.width();
    int h = surface.height();
    std::vector<std::uint8_t> cells(std::size_t(w) * std::size_t(h));
    const Rgb* pixels = surface.bits();
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = pixels[i] == ink;
        count += cells[i];
    }
    std::vector<BoxCount> counts{{1, count}};
    for (int size = 2; size / 2 < std::max(surface.width(), surface.height()); size *= 2) {
        const int nw = (w + 1) / 2;
        const int nh = (h + 1) / 2;
        std::vector<std::uint8_t> next(std::size_t(nw) * std::size_t(nh));
        count = 0;
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                std::uint8_t any = 0;
                for (int dy = 0; dy < 2 && 2 * y + dy < h; ++dy)
                    for (int dx = 0; dx < 2 && 2 * x + dx < w; ++dx)
                        any |= cells[std::size_t(2 * y + dy) * std::size_t(w) + std::size_t(2 * x + dx)];
                next[std::size_t(y) * std::size_t(nw) + std::size_t(x)] = any;
                count += any;
            }
        }
        counts.push_back({size, count});
        cells = std::move(next);
        w = nw;
        h = nh;
    }
    return counts;
}

double fitDimension(const std::vector<BoxCount>& counts) {
    assert(counts.size() >= 2);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const BoxCount& c : counts) {
        assert(c.boxes > 0);
        const double x = -std::log2(double(c.size));
        const double y = std::log2(double(c.boxes));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double n = double(counts.size());
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

DimensionEstimate boxCountingDimension(const Surface& surface, Rgb ink) {
    DimensionEstimate estimate;
    const int largest = std::min(surface.width(), surface.height()) / kLargestBoxDivisor;
    for (const BoxCount& c : boxCounts(surface, ink))
        if (c.size >= kSmallestBox && c.size <= largest) estimate.fitted.push_back(c);
    const bool blank = !estimate.fitted.empty() && estimate.fitted.front().boxes == 0;
    if (estimate.fitted.size() < 3 || blank) return estimate;
    estimate.valid = true;
    estimate.dimension = fitDimension(estimate.fitted);
    return estimate;
}

} // namespace qm::cli
