#pragma once
// The length of a batch of the chaos game, the one place these numbers are written: a batch takes
// kBatchSteps steps from a fresh random start; the first kWarmupSteps bring the point onto the
// attractor and are not plotted, the other kBatchPlots are.

namespace qm {

inline constexpr int kBatchSteps = 1001;
inline constexpr int kWarmupSteps = 51;
inline constexpr int kBatchPlots = kBatchSteps - kWarmupSteps;

} // namespace qm
