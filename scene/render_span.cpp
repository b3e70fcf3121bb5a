// The renderer's pixel loop: the portable one, after the active path's
// vector loop where it has one.

#include "render_span.h"

#include "../math3d/texel_index.h"
#include "render_lit_texel.h"
#include "render_span_kernels.h"

#include <cstddef>

namespace pelk::detail {

extern const SpanKernels SSE2_SPAN_KERNELS;
extern const SpanKernels AVX2_SPAN_KERNELS;
extern const SpanKernels AVX512_SPAN_KERNELS;

// A null entry is a path without a vector loop, whose spans ShadePixel draws alone.
const PathTables<SpanKernels> SPAN_KERNELS{nullptr, PELK_SSE2_TABLE(SSE2_SPAN_KERNELS), nullptr,
                                           PELK_X86_TABLE(AVX2_SPAN_KERNELS), PELK_X86_TABLE(AVX512_SPAN_KERNELS)};

namespace {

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
    // Written as a negation so that a NaN q is skipped too, before anything is stored.
    if (!(q > span.depth[x])) {
        return;
    }
    span.depth[x] = q;
    // The attributes were divided by depth to be linear along the row; multiplying by 1 / q undoes
    // that: uq = 0.1 at q = 0.2 gives u = 0.5.
    const float w = 1.0f / q;
    const float u = (span.start.uq + span.step.uq * k) * w;
    const float v = (span.start.vq + span.step.vq * k) * w;
    span.pixels[x] = LitTexel(span, k, w, Texel(texture, u, v));
}

} // namespace

SpanGroups ChooseSpanGroups(const SpanTexture& texture)
{
    const SpanKernels* kernels = SPAN_KERNELS.Active();
    if (kernels == nullptr) {
        return nullptr;
    }
    // The textured loop reads pixels without a null test, so the choice holds only for this kind
    // of texture.
    return texture.pixels != nullptr ? kernels->textured : kernels->white;
}

void ShadeSpan(const ShadedSpan& span, const SpanTexture& texture, SpanGroups groups)
{
    // The vector loop returns the first pixel it left, which is begin when the span was too short
    // for it.
    int x = groups != nullptr ? groups(span, texture) : span.begin;
    for (; x < span.end; ++x) {
        ShadePixel(span, texture, x);
    }
}

} // namespace pelk::detail
