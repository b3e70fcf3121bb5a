#include "sprite_kernels.h"

namespace pelk::detail {

extern const SpriteKernels SSE2_SPRITE_KERNELS;
extern const SpriteKernels AVX2_SPRITE_KERNELS;

// SSSE3 and AVX-512 add nothing these loops use.
const PathTables<SpriteKernels> SPRITE_KERNELS{nullptr, PELK_X86_TABLE(SSE2_SPRITE_KERNELS), nullptr,
                                               PELK_X86_TABLE(AVX2_SPRITE_KERNELS)};

} // namespace pelk::detail
