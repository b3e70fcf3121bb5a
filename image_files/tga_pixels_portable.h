#pragma once

// The portable file-pixel loops: the reference for every path, and the tail
// of each path's runs. Included by the translation units of the paths.

#include "tga_pixels.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pelk::detail {
// Unnamed: the portable loops and each path's region compile their own copy
// (../simd/target_avx2_begin.h).
namespace {

// FilePixel from one 32-bit load, which needs a fourth readable byte; on a
// little-endian host that is the whole conversion, a load and a mask.
inline std::uint32_t PixelFromWord(const unsigned char* bytes)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word & 0x00FFFFFFu;
#else
    return FilePixel(bytes);
#endif
}

template <std::size_t BYTES, int STEP>
void ConvertPortable(const unsigned char* in, std::uint32_t* out, std::size_t count)
{
    // In 24-bit data the last pixel has no fourth byte to load.
    const std::size_t wordLoads = BYTES == 4 ? count : count - (count > 0 ? 1 : 0);
    for (std::size_t i = 0; i < wordLoads; ++i) {
        out[std::ptrdiff_t(i) * STEP] = PixelFromWord(in + i * BYTES);
    }
    if (wordLoads < count) {
        out[std::ptrdiff_t(wordLoads) * STEP] = FilePixel(in + wordLoads * BYTES);
    }
}

} // namespace
} // namespace pelk::detail
