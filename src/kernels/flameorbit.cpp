#include "kernels/flameorbit.h"

#include "kernels/flamekernels.h"
#include "kernels/renderpath.h"

namespace qm::batch {

int flameGroupUnits(int pathIndex) {
    switch (RenderPath(pathIndex)) {
    case RenderPath::Avx2:
        return kFlameGroupAvx2;
    case RenderPath::Avx512:
        return kFlameGroupAvx512;
    default:
        return kFlameGroupScalar;
    }
}

void runFlameGroups(int pathIndex, const FlameTable& table, const FlameCells& cells, std::uint64_t first,
                    std::uint64_t last) {
    switch (RenderPath(pathIndex)) {
    case RenderPath::Avx2:
        return flameGroupsAvx2(table, cells, first, last);
    case RenderPath::Avx512:
        return flameGroupsAvx512(table, cells, first, last);
    default:
        return flameGroupsScalar(table, cells, first, last);
    }
}

void evaluateVectorVariation(int pathIndex, VectorVariation kind, double weight, const double* params,
                             const double* x, const double* y, int n, std::uint64_t seed, double* outX,
                             double* outY) {
    switch (RenderPath(pathIndex)) {
    case RenderPath::Avx2:
        return evaluateVectorAvx2(kind, weight, params, x, y, n, seed, outX, outY);
    case RenderPath::Avx512:
        return evaluateVectorAvx512(kind, weight, params, x, y, n, seed, outX, outY);
    default:
        return evaluateVectorScalar(kind, weight, params, x, y, n, seed, outX, outY);
    }
}

} // namespace qm::batch
