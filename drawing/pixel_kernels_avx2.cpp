// The AVX2 path, taken only when the CPU reports AVX2.

#include "pixel_kernels.h"

#if PELK_X86_SIMD

#include <cstddef>
#include <cstdint>
#include <immintrin.h>

#include "../simd/target_avx2_begin.h"

#include "../simd/lanes_avx2.h"
#include "pixel_kernels_simd.h"

#include "../simd/target_end.h"

namespace pelk::detail {

extern const PixelKernels AVX2_PIXEL_KERNELS;
const PixelKernels AVX2_PIXEL_KERNELS = WithStringFill<Avx2Lanes>(KernelsOf<Avx2Lanes>());

} // namespace pelk::detail

#endif
