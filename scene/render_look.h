#pragma once

// What a textured or lit pixel does beyond the nearest texel drawn opaque:
// wrapped and filtered sampling, translucency and fog. A triangle without any
// of it takes the plain span loop (render_span.h), unchanged.

#include "render_fog.h"
#include "render_mip_levels.h"
#include "render_span.h"

#include <cstdint>

namespace pelk::detail {

// Texture coordinates outside [0, 1]: held at the edge, repeated, or repeated
// with every second copy mirrored.
constexpr int WRAP_CLAMP_RULE = 0;
constexpr int WRAP_REPEAT_RULE = 1;
constexpr int WRAP_MIRROR_RULE = 2;

// The texel read: the nearest one of the image, the four around the point
// weighted, or that on the two mip levels the pixel's footprint falls between.
constexpr int SAMPLE_NEAREST = 0;
constexpr int SAMPLE_BILINEAR = 1;
constexpr int SAMPLE_TRILINEAR = 2;

struct SpanLook {
    const MipLevels* levels = nullptr; // the texture's levels (level 0 is the image itself)
    int sampling = SAMPLE_NEAREST;
    int wrap = WRAP_CLAMP_RULE;
    // Drawn over what is behind, without writing depth, by the share
    // DrawnShare(texel alpha, opacity); the texel's alpha is its top byte when
    // texelAlpha, else 255.
    bool translucent = false;
    bool texelAlpha = false;
    std::uint32_t opacity = 255;
    FogRule fog;
};

// The span as ShadeSpan draws it, through the look: the same pixels on every
// path (trilinear spans have vector loops, render_look_kernels.h; the rest
// are drawn pixel by pixel). Per pixel, where q is above the
// depth value: the depth value becomes q unless translucent; the texel is
// read at (uq / q, vq / q) by the look's sampling and wrap (render_sampling.h),
// trilinear at the level of detail of that pixel's own derivatives, taken from
// the planes' steps along the row (step) and down a row (stepY), perspective-
// correct; the colour is ShadeSpan's from that texel, then fogged at 1 / q,
// then stored, or mixed over the pixel by MixByShare when translucent.
void ShadeLookSpan(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look);

} // namespace pelk::detail
