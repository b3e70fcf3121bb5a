#pragma once

// SIMD functions of drawing by per-pixel alpha and of bilinear sampling, one
// table per instruction set, each giving exactly the plain rule's pixels
// (alpha_rule.h, bilinear_rule.h).

#include "bilinear_rule.h"
#include "pixel_kernels.h"

#include <cstdint>

namespace pelk::detail {

// What the rows of one per-pixel-alpha operation share.
struct AlphaRowArguments {
    std::uint32_t key;
    std::uint32_t color;   // a fill's colour
    std::uint32_t opacity; // OpacityOf the translucency factor
};

// Rows whose source and destination do not overlap.
using AlphaRowKernel = void (*)(const Rows& rows, const AlphaRowArguments& arguments);

// Composites the bilinear samples at (xs[i], ys[i]) over destination[i] for
// a prefix of the count, and returns its length; the caller draws the rest.
// The image is at most MAX_SAMPLED_SIDE on each side and every point lies
// within a pixel of it, so index and coordinate arithmetic fits 32 bits.
using BilinearRowKernel = int (*)(const SampledImage& image, const std::int32_t* xs, const std::int32_t* ys,
                                  std::uint32_t* destination, int count);

constexpr int MAX_SAMPLED_SIDE = (1 << 14) - 1;

struct AlphaKernels {
    AlphaRowKernel mixByAlpha[2][2]; // [the colour instead of the source][keyed]
    BilinearRowKernel bilinear;
};

// The table of a path; nullptr for the portable path, which has none.
const AlphaKernels* AlphaKernelsFor(PixelPath path);

inline const AlphaKernels* ActiveAlphaKernels()
{
    return AlphaKernelsFor(ActivePixelPath());
}

} // namespace pelk::detail
