#include "pixel_kernels.h"

#include <algorithm>
#include <cstring>

namespace pelk::detail {

#if PELK_X86_SIMD
extern const PixelKernels SSE2_PIXEL_KERNELS;
extern const PixelKernels AVX2_PIXEL_KERNELS;
#endif

const PixelKernels* PixelKernelsFor(PixelPath path)
{
    switch (path) {
#if PELK_X86_SIMD
    case PixelPath::Sse2:
    case PixelPath::Ssse3: return &SSE2_PIXEL_KERNELS;
    case PixelPath::Avx2: return &AVX2_PIXEL_KERNELS;
#endif
    default: return nullptr;
    }
}

void FillPixels(std::uint32_t* pixels, std::size_t count, std::uint32_t value)
{
    if (count == 0) {
        return; // an empty buffer has no array, and memset wants one
    }
    // A word of four equal bytes is a byte fill, which the C library does best.
    if (value == (value & 0xFFu) * 0x01010101u) {
        std::memset(pixels, static_cast<int>(value & 0xFFu), count * sizeof *pixels);
        return;
    }
    std::size_t done = 0;
    if (const PixelKernels* kernels = ActivePixelKernels()) {
        done = kernels->fill(pixels, count, value);
    }
    std::fill_n(pixels + done, count - done, value);
}

} // namespace pelk::detail
