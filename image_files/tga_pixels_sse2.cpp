// The SSE2 file-pixel loops: 32-bit pixels by mask. The x86-64 baseline, so
// no target attribute is needed.

#include "../simd/pixel_path.h"

#if PELK_SSE2_PATH

#include "../simd/lanes_sse2.h"
#include "tga_pixels_simd.h"

namespace pelk::detail {

extern const FilePixelKernels SSE2_FILE_PIXELS;
const FilePixelKernels SSE2_FILE_PIXELS{
    {{ConvertPortable<3, 1>, ConvertPortable<3, -1>}, {Convert32<Sse2Lanes, 1>, Convert32<Sse2Lanes, -1>}}};

} // namespace pelk::detail

#endif
