#pragma once
// The hot loop of density estimation: each hit cell of one histogram row adds its kernel, weighted by its
// log-scaled value, to the accumulator rows around it. Compiled once per instruction set (scalar, AVX2,
// AVX-512) from one generic body; every path computes each addition as the float product base·weight
// rounded, then the float sum rounded, so every path gives the same bits.

#include "kernels/renderpath.h"

#include <cstddef>
#include <span>

namespace qm::picture {

// One density kernel as full rows, for adding along memory: row dy (−reach..reach) holds 2·reach + 1
// cells of four equal floats (one per channel), padded with zeros to rowFloats, a multiple of
// kSplatRowGrain; spans[dy + reach] is the largest |dx| whose weight is not zero (−1 for a row that adds
// nothing), so that at the canvas's edges the disc's empty corners are skipped.
inline constexpr int kSplatRowGrain = 16; // floats: one AVX-512 vector
struct SplatKernel {
    int reach = 0;
    int rowFloats = kSplatRowGrain;
    const float* weights = nullptr; // (2·reach + 1) rows of rowFloats, row by row
    const int* spans = nullptr;     // 2·reach + 1 half-widths
};

// A hit cell of the source row: its column, its kernel and its log-scaled (r, g, b, a).
struct SplatCell {
    int x = 0;
    int kernel = 0;
    float base[4] = {0, 0, 0, 0};
};

// Accumulator rows of `width` cells (four floats each), reached through a table of row starts so that one
// type serves the whole accumulator and a ring of the rows in flight: row y is rows[y − firstRow].
struct SplatTarget {
    float* const* rows = nullptr;
    int firstRow = 0;
    int width = 0;
    float* row(int y) const { return rows[y - firstRow]; }
};

// Adds every cell's kernel, centred on (cell.x, sourceRow), to the target's rows [rowBegin, rowEnd) and
// columns [0, width): cells in their order, and for each target cell one addition per source cell.
void splatRow(std::span<const SplatCell> cells, int sourceRow, const SplatKernel* kernels,
              const SplatTarget& target, int rowBegin, int rowEnd, RenderPath path);

} // namespace qm::picture
