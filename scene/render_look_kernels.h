#pragma once

// The vector loops of ShadeLookSpan, one table per path; paths without one
// (the portable path among them) shade pixel by pixel.

#include "../simd/pixel_path.h"
#include "render_look.h"

namespace pelk::detail {

// The portable loop over pixels [from, to) of the span.
using LookPixelRange = void (*)(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look, int from,
                                int to);
// Shades the whole span, handing groups it does not take to the portable loop.
using LookGroups = void (*)(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look,
                            LookPixelRange portable);

struct LookKernels {
    // By SAMPLE_NEAREST, SAMPLE_BILINEAR and SAMPLE_TRILINEAR, for spans whose look TakesGroups.
    LookGroups groups[3];
};

extern const PathTables<LookKernels> LOOK_KERNELS;

// A textured look (trilinear with its levels) without exponential fog, over
// an image of sides below 2^22 and fewer than 2^31 texels: 32-bit lanes hold
// every texel index and every fixed-point coordinate.
inline bool TakesGroups(const SpanTexture& texture, const SpanLook& look)
{
    constexpr int SIDE = 1 << 22;
    return texture.pixels != nullptr && (look.sampling != SAMPLE_TRILINEAR || look.levels != nullptr) &&
           look.sampling >= SAMPLE_NEAREST && look.sampling <= SAMPLE_TRILINEAR &&
           look.fog.mode != FOG_EXPONENTIAL_RULE && texture.width < SIDE && texture.height < SIDE &&
           static_cast<long long>(texture.width) * texture.height < (1LL << 31);
}

} // namespace pelk::detail
