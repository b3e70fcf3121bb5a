#pragma once

// The integer rule of drawing by per-pixel alpha (PixelAlpha in buffer.h).
// The plain loops, the SIMD functions' last pixels and the tests use these.

#include <cstdint>

namespace pelk::detail {

// (v + 127) / 255 for v in [0, 255 * 255], in the shift form the SIMD
// functions use on 16-bit lanes: no sum exceeds 2^16.
constexpr std::uint32_t DivideBy255(std::uint32_t v)
{
    const std::uint32_t t = v + 128;
    return (t + (t >> 8)) >> 8;
}

// The opacity 0..255 of a translucency factor: round(255 * (1 - alpha)),
// with 1 - alpha clamped to [0, 1] and NaN drawing nothing.
inline std::uint32_t OpacityOf(float alpha)
{
    const double opacity = 1.0 - static_cast<double>(alpha);
    if (!(opacity > 0.0)) {
        return 0;
    }
    if (opacity >= 1.0) {
        return 255;
    }
    return static_cast<std::uint32_t>(opacity * 255.0 + 0.5);
}

// The share a (0..255) with which a pixel of alpha `pixel >> 24` is drawn.
constexpr std::uint32_t DrawnShare(std::uint32_t pixel, std::uint32_t opacity)
{
    return DivideBy255((pixel >> 24) * opacity);
}

// Each channel (value * a + old * (255 - a) + 127) / 255; old's top byte stays.
constexpr std::uint32_t MixByShare(std::uint32_t old, std::uint32_t value, std::uint32_t a)
{
    std::uint32_t mixed = old & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        mixed |= DivideBy255((value >> shift & 0xFF) * a + (old >> shift & 0xFF) * (255 - a)) << shift;
    }
    return mixed;
}

} // namespace pelk::detail
