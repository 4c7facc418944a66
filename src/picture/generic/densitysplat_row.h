// The generic body of splatRow, included once per instruction set inside that set's namespace, after
// its primitive addWeighted(dst, weights, count, base): dst[i] += base[i mod 4]·weights[i] for i < count
// (a multiple of 4). No include guard: each inclusion is another instruction set's copy.
//
// A kernel whose padded rows lie within the target's width adds, on each row, the whole vectors of the
// padded row that hold the disc's part of it (the padding and the disc's corners add zeros, which leave a
// sum unchanged). A kernel at the left or right edge adds only the part of each row on the canvas.

QM_SPLAT void splatRowHere(std::span<const SplatCell> cells, int sourceRow, const SplatKernel* kernels,
                           const SplatTarget& target, int rowBegin, int rowEnd) {
    const int width = target.width;
    for (const SplatCell& cell : cells) {
        const SplatKernel& kernel = kernels[cell.kernel];
        const int reach = kernel.reach;
        const int dyFirst = std::max(-reach, rowBegin - sourceRow);
        const int dyLast = std::min(reach, rowEnd - 1 - sourceRow);
        const int left = cell.x - reach; // the cell of the kernel's first column
        const std::size_t rowFloats = std::size_t(kernel.rowFloats);
        if (left >= 0 && std::size_t(left) * 4 + rowFloats <= std::size_t(width) * 4) {
            for (int dy = dyFirst; dy <= dyLast; ++dy) {
                // The row's whole vectors that hold its disc's part (the corners beyond add only zeros).
                const int span = kernel.spans[dy + reach];
                if (span < 0) continue;
                const std::size_t from = std::size_t(reach - span) * 4 / kSplatRowGrain * kSplatRowGrain;
                const std::size_t to =
                    std::min(rowFloats, (std::size_t(reach + span + 1) * 4 + kSplatRowGrain - 1) /
                                            kSplatRowGrain * kSplatRowGrain);
                addWeighted(target.row(sourceRow + dy) + std::size_t(left) * 4 + from,
                            kernel.weights + std::size_t(dy + reach) * rowFloats + from, int(to - from),
                            cell.base);
            }
            continue;
        }
        for (int dy = dyFirst; dy <= dyLast; ++dy) {
            const int span = kernel.spans[dy + reach];
            const int x0 = std::max(cell.x - span, 0);
            const int x1 = std::min(cell.x + span, width - 1);
            if (span < 0 || x0 > x1) continue;
            const float* weights =
                kernel.weights + std::size_t(dy + reach) * rowFloats + std::size_t(x0 - left) * 4;
            addWeighted(target.row(sourceRow + dy) + std::size_t(x0) * 4, weights, (x1 - x0 + 1) * 4,
                        cell.base);
        }
    }
}
