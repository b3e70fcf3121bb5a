#pragma once

// The integer rule of bilinear sampling (FILTER_BILINEAR in buffer.h). A
// sample point is in 16.16 fixed point with the half-pixel offset already
// taken off, so texel (x, y) is the point (x << 16, y << 16).
//   1. The texels (x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1),
//      x0 = sx >> 16, with the 7-bit fractions wx = (sx >> 9) & 127, wy.
//   2. Each texel premultiplied: alpha A (0 for the colour key and outside
//      the source, the top byte with the pixel-alpha flag, 255 without),
//      channels (c * A + 127) / 255.
//   3. Every channel, alpha included: left = top-left * (128 - wy) +
//      bottom-left * wy, right likewise; (left * (128 - wx) + right * wx +
//      8192) >> 14.
//   4. Over the destination at opacity O: each of the four becomes
//      (p * O + 127) / 255, then channel = p + (old * (255 - A) + 127) / 255,
//      and old's top byte stays. No channel exceeds 255: premultiplied
//      channels never exceed their alpha, and every step keeps that.

#include "alpha_rule.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// A source as bilinear sampling sees it.
struct SampledImage {
    const std::uint32_t* pixels;
    int width;
    int height;
    std::uint32_t key;
    bool keyed;
    bool pixelAlpha;
    std::uint32_t opacity; // OpacityOf the translucency factor
};

constexpr std::uint32_t Premultiplied(std::uint32_t pixel, const SampledImage& image)
{
    if (image.keyed && pixel == image.key) {
        return 0;
    }
    if (!image.pixelAlpha) {
        return pixel | 0xFF000000u;
    }
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t premultiplied = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        premultiplied |= DivideBy255((pixel >> shift & 0xFF) * alpha) << shift;
    }
    return premultiplied;
}

// The premultiplied texel (x, y); 0 outside the source.
inline std::uint32_t TexelAt(const SampledImage& image, std::int64_t x, std::int64_t y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return 0;
    }
    return Premultiplied(image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)], image);
}

// The premultiplied sample at (sx, sy): steps 1 to 3.
inline std::uint32_t BilinearSample(const SampledImage& image, std::int64_t sx, std::int64_t sy)
{
    const std::int64_t x0 = sx >> 16;
    const std::int64_t y0 = sy >> 16;
    const std::uint32_t wx = static_cast<std::uint32_t>(sx >> 9) & 127;
    const std::uint32_t wy = static_cast<std::uint32_t>(sy >> 9) & 127;
    const std::uint32_t topLeft = TexelAt(image, x0, y0);
    const std::uint32_t topRight = TexelAt(image, x0 + 1, y0);
    const std::uint32_t bottomLeft = TexelAt(image, x0, y0 + 1);
    const std::uint32_t bottomRight = TexelAt(image, x0 + 1, y0 + 1);
    std::uint32_t sample = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t left = (topLeft >> shift & 0xFF) * (128 - wy) + (bottomLeft >> shift & 0xFF) * wy;
        const std::uint32_t right = (topRight >> shift & 0xFF) * (128 - wy) + (bottomRight >> shift & 0xFF) * wy;
        sample |= ((left * (128 - wx) + right * wx + 8192) >> 14) << shift;
    }
    return sample;
}

// Step 3 regrouped, rows first: per channel h = left * (128 - wx) +
// right * wx (at most 32640), then (top * (128 - wy) + bottom * wy + 8192)
// >> 14. Integer sums regroup exactly, so this gives BilinearSample's bits.
inline void FilterTexels(std::uint32_t left, std::uint32_t right, std::uint32_t wx, std::uint16_t* filtered)
{
    for (int channel = 0; channel < 4; ++channel) {
        const int shift = 8 * channel;
        filtered[channel] =
            static_cast<std::uint16_t>((left >> shift & 0xFF) * (128 - wx) + (right >> shift & 0xFF) * wx);
    }
}

inline std::uint32_t BlendFiltered(const std::uint16_t* top, const std::uint16_t* bottom, std::uint32_t wy)
{
    std::uint32_t sample = 0;
    for (int channel = 0; channel < 4; ++channel) {
        sample |= ((std::uint32_t(top[channel]) * (128 - wy) + std::uint32_t(bottom[channel]) * wy + 8192) >> 14)
                  << (8 * channel);
    }
    return sample;
}

// Step 4.
constexpr std::uint32_t CompositeOver(std::uint32_t old, std::uint32_t sample, std::uint32_t opacity)
{
    const std::uint32_t alpha = DivideBy255((sample >> 24) * opacity);
    std::uint32_t drawn = old & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel = DivideBy255((sample >> shift & 0xFF) * opacity);
        drawn |= (channel + DivideBy255((old >> shift & 0xFF) * (255 - alpha))) << shift;
    }
    return drawn;
}

} // namespace pelk::detail
