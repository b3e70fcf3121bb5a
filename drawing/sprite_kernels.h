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

// The separable form of bilinear sampling, for rows that share their source
// rows (BlitScaled). FilterRow fills 4 * count 16-bit sums, one source row
// filtered at every column; BlendRows mixes two such rows by a vertical
// weight and composites them over count destination pixels. The sums are
// laid out as the table's own FilterRow writes them.
struct ColumnSamples {
    const std::int32_t* left;  // x0 of each column
    const std::int32_t* right; // x0 + 1, or x0 where that is past the source
    // wx as the byte pairs (127 - wx, wx) of both 16-bit halves, the form
    // the vector arithmetic takes it in: (127 - wx | wx << 8) * 0x10001.
    const std::uint32_t* weight;
};
using FilterRowKernel = void (*)(const SampledImage& image, const std::uint32_t* row, const ColumnSamples& columns,
                                 std::uint16_t* filtered, int count);
using BlendRowsKernel = void (*)(const std::uint16_t* top, const std::uint16_t* bottom, std::uint32_t weight,
                                 std::uint32_t opacity, std::uint32_t* destination, int count);

// The same sums regrouped for shrinking, where rows are not shared:
// MixSourceRows mixes two source rows by wy over count columns (4 16-bit sums
// each, in order); FilterMixed takes each destination pixel's pair of mixed
// columns offsets[i], offsets[i] + 1 (the buffer holds one past the last) by
// the weights (128 - wx) | wx << 16 and composites it.
using MixSourceRowsKernel = void (*)(const SampledImage& image, const std::uint32_t* top, const std::uint32_t* bottom,
                                     std::uint32_t weight, std::uint16_t* mixed, int count);
using FilterMixedKernel = void (*)(const std::uint16_t* mixed, const std::int32_t* offsets,
                                   const std::uint32_t* weights, std::uint32_t opacity, std::uint32_t* destination,
                                   int count);

// Nearest sampling: texels[i] = row[xs[i]] for a prefix of the count, whose
// length it returns; the caller picks the rest. The xs do not decrease and lie
// in [0, width). Only the AVX2 path has one (nullptr on the others): without a
// lane permute, vectors pick no faster than the plain loop.
using PickTexelsKernel = int (*)(const std::uint32_t* row, int width, const std::int32_t* xs, std::uint32_t* texels,
                                 int count);

struct SpriteKernels {
    AlphaRowKernel mixByAlpha[2][2]; // [the colour instead of the source][keyed]
    PickTexelsKernel pickTexels;
    BilinearRowKernel bilinear;
    FilterRowKernel filterRow;
    BlendRowsKernel blendRows;
    MixSourceRowsKernel mixSourceRows;
    FilterMixedKernel filterMixed;
};

// One table per path; nullptr for the portable path, which has none.
extern const PathTables<SpriteKernels> SPRITE_KERNELS;

inline const SpriteKernels* ActiveSpriteKernels()
{
    return SPRITE_KERNELS.Active();
}

} // namespace pelk::detail
