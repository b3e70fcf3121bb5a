#pragma once

// 32-bit file pixels a vector at a time, written once over a lanes type and
// instantiated by the translation units of the paths: each file pixel is a
// little-endian word whose alpha byte the mask drops.

#include "tga_pixels_portable.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {
// Unnamed: the SSE2 and SSSE3 paths instantiate the same loops, each under
// its own target (../simd/target_avx2_begin.h).
namespace {

template <class L, int STEP>
void Convert32(const unsigned char* in, std::uint32_t* out, std::size_t count)
{
    const typename L::Vector colour = L::Splat32(0x00FFFFFFu);
    constexpr std::size_t PIXELS = L::PIXELS;
    std::size_t i = 0;
    for (; i + PIXELS <= count; i += PIXELS) {
        const typename L::Vector pixels = L::And(L::Load(in + 4 * i), colour);
        if constexpr (STEP > 0) {
            L::Store(out + i, pixels);
        } else {
            L::Store(out - std::ptrdiff_t(i + PIXELS - 1), L::Reverse32(pixels));
        }
    }
    ConvertPortable<4, STEP>(in + 4 * i, out + std::ptrdiff_t(i) * STEP, count - i);
}

} // namespace
} // namespace pelk::detail
