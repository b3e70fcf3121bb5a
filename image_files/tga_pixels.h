#pragma once

#include "../simd/pixel_path.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// TGA file pixels (blue, green, red and in 32-bit files an alpha byte, which
// is dropped) to pixel values 0x00RRGGBB: count pixels from `in`, stored at
// out[0], out[step], out[2 * step], ... with step 1 or -1, on the active path.
void ConvertFilePixels(const unsigned char* in, std::size_t bytesPerPixel, std::uint32_t* out, int step,
                       std::size_t count);

// One file pixel's value.
inline std::uint32_t FilePixel(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16;
}

// The run converters of one path: [depth is 32 bits][right to left].
using FilePixelRun = void (*)(const unsigned char* in, std::uint32_t* out, std::size_t count);
struct FilePixelKernels {
    FilePixelRun runs[2][2];
};

extern const PathTables<FilePixelKernels> FILE_PIXEL_KERNELS;

} // namespace pelk::detail
