#pragma once

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// TGA file pixels (blue, green, red and in 32-bit files an alpha byte, which
// is dropped) to pixel values 0x00RRGGBB: count pixels from `in`, stored at
// out[0], out[step], out[2 * step], ... with step 1 or -1. 24-bit pixels take
// a byte shuffle on the SSSE3 path and above (ActivePixelPath).
void ConvertFilePixels(const unsigned char* in, std::size_t bytesPerPixel, std::uint32_t* out, int step,
                       std::size_t count);

// One file pixel's value.
inline std::uint32_t FilePixel(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16;
}

} // namespace pelk::detail
