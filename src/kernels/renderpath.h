#pragma once
// The ways the chaos game's batches can be computed on this processor. Every path computes the same
// arithmetic and so draws the same pixels for the same seed; they differ only in speed.

#include <span>
#include <string_view>

namespace qm {

enum class RenderPath {
    Scalar,    // any x86-64 (or other) processor: four interleaved chains, fused multiply-add in software
    ScalarFma, // the same chains with the processor's fused multiply-add
    Avx2,      // AVX2 and FMA: four lanes a vector, two vectors interleaved
    Avx512,    // AVX-512 F/DQ/VL: eight lanes a vector, two vectors interleaved
};

std::string_view pathName(RenderPath path);
// Every path, slowest first.
std::span<const RenderPath> allPaths();
// Whether this processor can run `path`. Decided once, at run time.
bool pathSupported(RenderPath path);
// The fastest path this processor supports.
RenderPath fastestPath();

} // namespace qm
