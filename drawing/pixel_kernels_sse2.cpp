// The SSE2 path: the x86-64 baseline, so no target attribute is needed.

#include "../simd/pixel_path.h"

#if PELK_SSE2_PATH

#include "../simd/lanes_sse2.h"
#include "pixel_kernels_simd.h"

namespace pelk::detail {

extern const PixelKernels SSE2_PIXEL_KERNELS;
const PixelKernels SSE2_PIXEL_KERNELS = KernelsOf<Sse2Lanes>();

} // namespace pelk::detail

#endif
