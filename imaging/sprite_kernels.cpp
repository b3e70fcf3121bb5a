/*
 * Maps a pixel path to its table of SIMD functions, Ssse3 sharing the SSE2 one; without
 * PELK_X86_SIMD each path gives nullptr.
 */
#include "sprite_kernels.h"

namespace pelk::detail {

#if PELK_X86_SIMD
extern const SpriteKernels SSE2_SPRITE_KERNELS;
extern const SpriteKernels AVX2_SPRITE_KERNELS;
#endif

const SpriteKernels* SpriteKernelsFor(PixelPath path)
{
    switch (path) {
#if PELK_X86_SIMD
    case PixelPath::Sse2:
    case PixelPath::Ssse3: return &SSE2_SPRITE_KERNELS;
    case PixelPath::Avx2: return &AVX2_SPRITE_KERNELS;
#endif
    default: return nullptr;
    }
}

} // namespace pelk::detail
