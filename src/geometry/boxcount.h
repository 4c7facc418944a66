#pragma once
// Box counting on a grid of marked cells: cover the grid with boxes of s × s cells aligned on its
// top-left corner, count the boxes N(s) that hold a marked cell, and fit log N(s) = D · log(1/s) + c.
// The slope D estimates the dimension of the set the cells sample. The one box count of the program:
// random sketches judge their attractors by it and quillmere-render reports it.

#include <cstdint>
#include <span>
#include <vector>

namespace qm {

struct BoxCount {
    int size = 0;            // cells along a box's side, a power of two
    std::uint64_t boxes = 0; // boxes holding at least one marked cell
    friend bool operator==(const BoxCount&, const BoxCount&) = default;
};

// The counts for box sizes 1, 2, 4, ... up to `largestSize`, smallest first, for a w × h grid whose
// cells are marked where `cells` (row-major, w · h entries) is not zero. Boxes at the right and bottom
// edges may stick out of the grid and count like any other.
std::vector<BoxCount> boxCounts(std::vector<std::uint8_t> cells, int w, int h, int largestSize);

// The least-squares slope of log2 boxes against log2 (1 / size). Needs at least two counts, none zero.
double fitDimension(std::span<const BoxCount> counts);

} // namespace qm
