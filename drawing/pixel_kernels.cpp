/*
 * Gathers the kernel tables by path and fixes, when a WordFill is built, which loop its later
 * calls run.
 */
#include "pixel_kernels.h"

namespace pelk::detail {

extern const PixelKernels SSE2_PIXEL_KERNELS;
extern const PixelKernels AVX2_PIXEL_KERNELS;
extern const PixelKernels AVX512_PIXEL_KERNELS;

// SSSE3 adds nothing the blits use.
const PathTables<PixelKernels> PIXEL_KERNELS{nullptr, PELK_SSE2_TABLE(SSE2_PIXEL_KERNELS), nullptr,
                                             PELK_X86_TABLE(AVX2_PIXEL_KERNELS), PELK_X86_TABLE(AVX512_PIXEL_KERNELS)};

namespace {

FillKernel ActiveFillKernel()
{
    // With no table, a null kernel leaves the whole fill to std::fill_n.
    const PixelKernels* kernels = ActivePixelKernels();
    return kernels != nullptr ? kernels->fill : nullptr;
}

} // namespace

// 0x20202020 passes the byte test; 0x00202020 does not.
WordFill::WordFill(std::uint32_t word)
    : value(word), byteFill(word == (word & 0xFFu) * 0x01010101u), kernel(ActiveFillKernel())
{
}

} // namespace pelk::detail
