/*
 * Picks the kernel table for a pixel path: Ssse3 shares the SSE2 one, and without PELK_X86_SIMD
 * every path gives nullptr.
 */
#include "alpha_kernels.h"

namespace pelk::detail {

#if PELK_X86_SIMD
extern const AlphaKernels SSE2_ALPHA_KERNELS;
extern const AlphaKernels AVX2_ALPHA_KERNELS;
#endif

const AlphaKernels* AlphaKernelsFor(PixelPath path)
{
    switch (path) {
#if PELK_X86_SIMD
    case PixelPath::Sse2:
    case PixelPath::Ssse3: return &SSE2_ALPHA_KERNELS;
    case PixelPath::Avx2: return &AVX2_ALPHA_KERNELS;
#endif
    default: return nullptr;
    }
}

} // namespace pelk::detail
