/*
 * Counts boxes by halving the grid again and again: marks become 0 or 1, and each level ORs 2 × 2
 * blocks into a grid half as wide and high, rounded up, so odd edges form boxes that stick out.
 * fitDimension then fits a line to the logs of those counts.
 */
#include "geometry/boxcount.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace qm {

std::vector<BoxCount> boxCounts(std::vector<std::uint8_t> cells, int w, int h, int largestSize) {
    assert(w >= 0 && h >= 0 && cells.size() == std::size_t(w) * std::size_t(h));
    // Level 0 is the cells themselves; each next level ORs 2 × 2 cells of the one before, so a cell of
    // level k is a box of 2^k cells.
    for (std::uint8_t& c : cells)
        c = c != 0;
    std::vector<BoxCount> counts{{1, std::uint64_t(std::count(cells.begin(), cells.end(), 1))}};
    // A largestSize of 5 gives sizes 1, 2 and 4; anything below 2 leaves only the size-1 count.
    for (int size = 2; size <= largestSize; size *= 2) {
        const int nw = (w + 1) / 2;
        const int nh = (h + 1) / 2;
        std::vector<std::uint8_t> next(std::size_t(nw) * std::size_t(nh));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                next[std::size_t(y / 2) * std::size_t(nw) + std::size_t(x / 2)] |=
                    cells[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        counts.push_back({size, std::uint64_t(std::count(next.begin(), next.end(), 1))});
        cells = std::move(next);
        w = nw;
        h = nh;
    }
    return counts;
}

double fitDimension(std::span<const BoxCount> counts) {
    assert(counts.size() >= 2);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const BoxCount& c : counts) {
        assert(c.boxes > 0);
        // Sizes 1, 2 and 4 give x of 0, −1 and −2, so the slope is D itself.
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

} // namespace qm
