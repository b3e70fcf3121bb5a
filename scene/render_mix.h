#pragma once

#include <cstdint>

namespace pelk::detail {

// Each channel of 0xAARRGGBB (a * (256 - f) + b * f + 128) >> 8, f in [0, 256].
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t f)
{
    const std::uint32_t keep = 256 - f;
    // Each 16-bit lane's sum stays below 2^16: nothing carries into the next.
    const std::uint32_t rb = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8 & 0x00FF00FFu;
    const std::uint32_t ag = ((a >> 8 & 0x00FF00FFu) * keep + (b >> 8 & 0x00FF00FFu) * f + 0x00800080u) & 0xFF00FF00u;
    return ag | rb;
}

} // namespace pelk::detail
