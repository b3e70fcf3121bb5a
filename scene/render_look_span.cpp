// The pixel loop of spans with a look (render_look.h).

#include "render_look.h"

#include "../imaging/alpha_rule.h"
#include "render_lit_texel.h"
#include "render_sampling.h"

namespace pelk::detail {

namespace {

// The level of detail where the coordinates are (u, v) and 1 / q is w.
int DetailAt(const ShadedSpan& span, const MipLevel& base, float u, float v, float w)
{
    const float width = static_cast<float>(base.width), height = static_cast<float>(base.height);
    const float ux = (span.step.uq - u * span.step.q) * w * width;
    const float vx = (span.step.vq - v * span.step.q) * w * height;
    const float uy = (span.stepY.uq - u * span.stepY.q) * w * width;
    const float vy = (span.stepY.vq - v * span.stepY.q) * w * height;
    const float across = ux * ux + vx * vx, down = uy * uy + vy * vy;
    return LevelOfDetail(across > down ? across : down);
}

std::uint32_t TexelAt(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look, float u, float v,
                      float w)
{
    const MipLevel base{texture.pixels, texture.width, texture.height};
    if (look.sampling == SAMPLE_TRILINEAR && look.levels != nullptr) {
        return SampleTrilinear(*look.levels, look.wrap, u, v, DetailAt(span, base, u, v, w));
    }
    if (look.sampling == SAMPLE_BILINEAR || look.sampling == SAMPLE_TRILINEAR) {
        return SampleBilinear(base, look.wrap, u, v);
    }
    return SampleNearest(base, look.wrap, u, v);
}

void ShadeLookPixel(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look, int x)
{
    const float k = static_cast<float>(x - span.begin);
    const float q = span.start.q + span.step.q * k;
    if (!(q > span.depth[x])) {
        return;
    }
    if (!look.translucent) {
        span.depth[x] = q;
    }
    const float w = 1.0f / q;
    const float u = (span.start.uq + span.step.uq * k) * w;
    const float v = (span.start.vq + span.step.vq * k) * w;
    const std::uint32_t texel = texture.pixels != nullptr ? TexelAt(span, texture, look, u, v, w) : 0xFFFFFFFFu;
    std::uint32_t color = LitTexel(span, k, w, texel);
    if (look.fog.mode != FOG_OFF) {
        color = look.fog.Apply(color, w);
    }
    if (look.translucent) {
        const std::uint32_t alpha = look.texelAlpha ? texel : 0xFF000000u;
        color = MixByShare(span.pixels[x], color, DrawnShare(alpha, look.opacity));
    }
    span.pixels[x] = color;
}

} // namespace

void ShadeLookSpan(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look)
{
    for (int x = span.begin; x < span.end; ++x) {
        ShadeLookPixel(span, texture, look, x);
    }
}

} // namespace pelk::detail
