#pragma once
// Internal to the kernels: the flame orbit's entry points of each instruction set (kernels/flameorbit.h
// dispatches to them). The vector ones need what their names say; each runs V · kLanes units a group.

#include "kernels/flameorbit.h"

namespace qm::batch {

#define QM_FLAME_KERNEL(Name)                                                                                \
    void flameGroups##Name(const FlameTable& t, const FlameCells& cells, std::uint64_t first,                \
                           std::uint64_t last);                                                              \
    void evaluateVector##Name(VectorVariation kind, double weight, const double* params, const double* x,    \
                              const double* y, int n, std::uint64_t seed, double* outX, double* outY);
QM_FLAME_KERNEL(Scalar)
QM_FLAME_KERNEL(Avx2)
QM_FLAME_KERNEL(Avx512)
#undef QM_FLAME_KERNEL

inline constexpr int kFlameGroupScalar = 4, kFlameGroupAvx2 = 8, kFlameGroupAvx512 = 16;

} // namespace qm::batch
