#include "picture/densitysplat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#if defined(__x86_64__) && defined(__GNUC__)
// GCC 12 reports its own "undefined" register placeholders in these headers as maybe uninitialised
// (GCC bug 105593); the warning is about the header, not this code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#define QM_SPLAT_X86 1
#endif

// Every path adds base·weight with one rounding, a fused multiply-add (in software on a processor
// without one, where only the scalar path runs), so that the paths agree to the bit.

namespace qm::picture {

namespace scalar {
#define QM_SPLAT inline
QM_SPLAT void addWeighted(float* dst, const float* weights, int count, const float* base) {
    for (int i = 0; i < count; i += 4)
        for (int c = 0; c < 4; ++c)
            dst[i + c] = std::fma(base[c], weights[i + c], dst[i + c]);
}
#include "picture/generic/densitysplat_row.h"
#undef QM_SPLAT
} // namespace scalar

#ifdef QM_SPLAT_X86
namespace avx2 {
#define QM_SPLAT inline __attribute__((target("avx2,fma")))
QM_SPLAT void addWeighted(float* dst, const float* weights, int count, const float* base) {
    const __m128 base4 = _mm_loadu_ps(base);
    const __m256 base8 = _mm256_set_m128(base4, base4);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_ps(dst + i,
                         _mm256_fmadd_ps(base8, _mm256_loadu_ps(weights + i), _mm256_loadu_ps(dst + i)));
    if (i < count)
        _mm_storeu_ps(dst + i, _mm_fmadd_ps(base4, _mm_loadu_ps(weights + i), _mm_loadu_ps(dst + i)));
}
#include "picture/generic/densitysplat_row.h"
#undef QM_SPLAT
} // namespace avx2

namespace avx512 {
#define QM_SPLAT inline __attribute__((target("avx512f,avx2,fma")))
QM_SPLAT void addWeighted(float* dst, const float* weights, int count, const float* base) {
    const __m512 base16 = _mm512_broadcast_f32x4(_mm_loadu_ps(base));
    int i = 0;
    for (; i + 16 <= count; i += 16)
        _mm512_storeu_ps(dst + i,
                         _mm512_fmadd_ps(base16, _mm512_loadu_ps(weights + i), _mm512_loadu_ps(dst + i)));
    if (i < count) {
        const __mmask16 lanes = __mmask16((1u << (count - i)) - 1);
        const __m512 sum = _mm512_fmadd_ps(base16, _mm512_maskz_loadu_ps(lanes, weights + i),
                                           _mm512_maskz_loadu_ps(lanes, dst + i));
        _mm512_mask_storeu_ps(dst + i, lanes, sum);
    }
}
#include "picture/generic/densitysplat_row.h"
#undef QM_SPLAT
} // namespace avx512
#endif

void splatRow(std::span<const SplatCell> cells, int sourceRow, const SplatKernel* kernels,
              const SplatTarget& target, int rowBegin, int rowEnd, RenderPath path) {
#ifdef QM_SPLAT_X86
    if (path == RenderPath::Avx512)
        return avx512::splatRowHere(cells, sourceRow, kernels, target, rowBegin, rowEnd);
    if (path == RenderPath::Avx2)
        return avx2::splatRowHere(cells, sourceRow, kernels, target, rowBegin, rowEnd);
#endif
    (void)path;
    scalar::splatRowHere(cells, sourceRow, kernels, target, rowBegin, rowEnd);
}

} // namespace qm::picture
