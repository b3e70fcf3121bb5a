// The renderer's pixel loop: the portable one, after the active path's
// vector loop where it has one.

#include "render_span.h"

#include "../math3d/texel_index.h"
#include "render_span_kernels.h"

#include <cstddef>

namespace pelk::detail {

extern const SpanKernels SSE2_SPAN_KERNELS;
extern const SpanKernels AVX2_SPAN_KERNELS;
extern const SpanKernels AVX512_SPAN_KERNELS;

const PathTables<SpanKernels> SPAN_KERNELS{nullptr, PELK_SSE2_TABLE(SSE2_SPAN_KERNELS), nullptr,
                                           PELK_X86_TABLE(AVX2_SPAN_KERNELS), PELK_X86_TABLE(AVX512_SPAN_KERNELS)};

namespace {

float Clamp01(float light)
{
    light = light > 0.0f ? light : 0.0f;
    return light < 1.0f ? light : 1.0f;
}

std::uint32_t Channel(float light, std::uint32_t texel)
{
    return static_cast<std::uint32_t>(Clamp01(light) * static_cast<float>(texel));
}

std::uint32_t Texel(const SpanTexture& texture, float u, float v)
{
    if (texture.pixels == nullptr) {
        return 0xFFFFFFu;
    }
    return texture.pixels[std::ptrdiff_t(TexelIndex(texture.height, v)) * texture.width + TexelIndex(texture.width, u)];
}

void ShadePixel(const ShadedSpan& span, const SpanTexture& texture, int x)
{
    const float k = static_cast<float>(x - span.begin);
    const float q = span.start.q + span.step.q * k;
    if (!(q > span.depth[x])) {
        return;
    }
    span.depth[x] = q;
    const float w = 1.0f / q;
    const float u = (span.start.uq + span.step.uq * k) * w;
    const float v = (span.start.vq + span.step.vq * k) * w;
    const std::uint32_t texel = Texel(texture, u, v);
    const float r = (span.start.rq + span.step.rq * k) * w;
    const float g = (span.start.gq + span.step.gq * k) * w;
    const float b = (span.start.bq + span.step.bq * k) * w;
    span.pixels[x] =
        Channel(r, texel >> 16 & 0xFF) << 16 | Channel(g, texel >> 8 & 0xFF) << 8 | Channel(b, texel & 0xFF);
}

} // namespace

SpanGroups ChooseSpanGroups(const SpanTexture& texture)
{
    const SpanKernels* kernels = SPAN_KERNELS.Active();
    if (kernels == nullptr) {
        return nullptr;
    }
    return texture.pixels != nullptr ? kernels->textured : kernels->white;
}

void ShadeSpan(const ShadedSpan& span, const SpanTexture& texture, SpanGroups groups)
{
    int x = groups != nullptr ? groups(span, texture) : span.begin;
    for (; x < span.end; ++x) {
        ShadePixel(span, texture, x);
    }
}

} // namespace pelk::detail
