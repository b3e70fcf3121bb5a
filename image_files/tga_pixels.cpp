/*
 * Converts runs of TGA file pixels by handing each to the active path's table, whose four loops
 * are chosen by pixel size and direction.
 */
#include "tga_pixels.h"

#include "tga_pixels_portable.h"

namespace pelk::detail {

namespace {

constexpr FilePixelKernels PORTABLE_FILE_PIXELS{
    {{ConvertPortable<3, 1>, ConvertPortable<3, -1>}, {ConvertPortable<4, 1>, ConvertPortable<4, -1>}}};

} // namespace

extern const FilePixelKernels SSE2_FILE_PIXELS;
extern const FilePixelKernels SSSE3_FILE_PIXELS;

const PathTables<FilePixelKernels> FILE_PIXEL_KERNELS{&PORTABLE_FILE_PIXELS, PELK_SSE2_TABLE(SSE2_FILE_PIXELS),
                                                      PELK_X86_TABLE(SSSE3_FILE_PIXELS), nullptr};

void ConvertFilePixels(const unsigned char* in, std::size_t bytesPerPixel, std::uint32_t* out, int step,
                       std::size_t count)
{
    // Sizes other than 4 take the 24-bit loop; of step, only the sign counts.
    FILE_PIXEL_KERNELS.Active()->runs[bytesPerPixel == 4][step < 0](in, out, count);
}

} // namespace pelk::detail
