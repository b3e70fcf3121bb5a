#include "pixel_kernels.h"

#include <algorithm>
#include <cstring>

namespace pelk::detail {

extern const PixelKernels SSE2_PIXEL_KERNELS;
extern const PixelKernels AVX2_PIXEL_KERNELS;
extern const PixelKernels AVX512_PIXEL_KERNELS;

// SSSE3 adds nothing the blits use.
const PathTables<PixelKernels> PIXEL_KERNELS{nullptr, PELK_SSE2_TABLE(SSE2_PIXEL_KERNELS), nullptr,
                                             PELK_X86_TABLE(AVX2_PIXEL_KERNELS), PELK_X86_TABLE(AVX512_PIXEL_KERNELS)};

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
