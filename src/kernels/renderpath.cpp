/*
 * Names the render paths, lists them slowest first, and checks at run time which ones this
 * processor can execute; fastestPath picks the last supported entry of that list.
 */
#include "kernels/renderpath.h"

namespace qm {
namespace {

constexpr RenderPath kAll[] = {RenderPath::Scalar, RenderPath::ScalarFma, RenderPath::Avx2,
                               RenderPath::Avx512};

} // namespace

std::string_view pathName(RenderPath path) {
    switch (path) {
    case RenderPath::Scalar:
        return "scalar";
    case RenderPath::ScalarFma:
        return "scalar+fma";
    case RenderPath::Avx2:
        return "avx2";
    case RenderPath::Avx512:
        return "avx512";
    }
    return "?";
}

std::span<const RenderPath> allPaths() {
    return kAll;
}

bool pathSupported(RenderPath path) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    switch (path) {
    case RenderPath::Scalar:
        return true;
    case RenderPath::ScalarFma:
        return __builtin_cpu_supports("fma");
    case RenderPath::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case RenderPath::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("fma");
    }
    return false;
#else
    // Without x86-64 GCC or Clang the processor is not queried, and only the scalar path reports
    // support.
    return path == RenderPath::Scalar;
#endif
}

RenderPath fastestPath() {
    // Computed once, on the first call; since kAll runs slowest first, the last supported
    // candidate is the fastest, and Scalar remains if nothing else is.
    static const RenderPath best = [] {
        RenderPath p = RenderPath::Scalar;
        for (RenderPath candidate : kAll)
            if (pathSupported(candidate)) p = candidate;
        return p;
    }();
    return best;
}

} // namespace qm
