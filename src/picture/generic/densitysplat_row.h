// The generic body of splatRow, included once per instruction set inside that set's namespace, after
// its primitive addWeighted(dst, weights, count, base): dst[i] += base[i mod 4]·weights[i] for i < count
// (a multiple of 4). No include guard: each inclusion is another instruction set's copy.
//
// Cells k, k + kSplatPhases, k + 2·kSplatPhases, ... go first, then k + 1, ...: consecutive cells of a
// row cover nearly the same memory a few bytes apart, and a load of what the previous cell has just stored
// at another offset waits for the store to reach the cache; cells kSplatPhases apart are independent.
// The order depends only on the row's cells, so it is the same for every strip and thread.

QM_SPLAT void splatRowHere(std::span<const SplatCell> cells, int sourceRow, const SplatKernel* kernels,
                           const SplatTarget& target, int rowBegin, int rowEnd) {
    const int width = target.width;
    for (std::size_t phase = 0; phase < kSplatPhases; ++phase) {
        for (std::size_t index = phase; index < cells.size(); index += kSplatPhases) {
            const SplatCell& cell = cells[index];
            const SplatKernel& kernel = kernels[cell.kernel];
            const int reach = kernel.reach;
            const std::size_t side = std::size_t(2 * reach + 1);
            const int dyFirst = std::max(-reach, rowBegin - sourceRow);
            const int dyLast = std::min(reach, rowEnd - 1 - sourceRow);
            for (int dy = dyFirst; dy <= dyLast; ++dy) {
                const int span = kernel.spans[dy + reach];
                const int x0 = std::max(cell.x - span, 0);
                const int x1 = std::min(cell.x + span, width - 1);
                if (span < 0 || x0 > x1) continue;
                const float* weights =
                    kernel.weights +
                    (std::size_t(dy + reach) * side + std::size_t(x0 - (cell.x - reach))) * 4;
                addWeighted(target.row(sourceRow + dy) + std::size_t(x0) * 4, weights, (x1 - x0 + 1) * 4,
                            cell.base);
            }
        }
    }
}
