#pragma once

#include <cstdint>

namespace pelk::detail {

// One row span of a shaded triangle: pixels [begin, end) of row y. Each
// attribute a of pixel begin + k is start.a + step.a * k (one product and one
// sum, never a running total), so every path gives the same floats.
struct SpanAttributes {
    float q;
    float uq;
    float vq;
    float rq;
    float gq;
    float bq;
};

struct ShadedSpan {
    std::uint32_t* pixels; // the row
    float* depth;          // the row's depth values
    int begin;
    int end;
    int rowWidth; // the row's pixels and depth values are [0, rowWidth)
    SpanAttributes start;
    SpanAttributes step;
    SpanAttributes stepY; // down a row: read only where a texture's level of detail is
};

// The texture as the renderer reads it; none (null pixels) for white.
struct SpanTexture {
    const std::uint32_t* pixels;
    int width;
    int height;
};

// The active path's vector loop for spans of that texture, or nullptr where
// the path has none: chosen once for a triangle's rows.
using SpanGroups = int (*)(const ShadedSpan& span, const SpanTexture& texture);
SpanGroups ChooseSpanGroups(const SpanTexture& texture);

// For each pixel nearer than its depth value (q greater): stores q and the
// colour, per channel min(max(light, 0), 1) * texel truncated, the texel
// picked as PELKTexture::Sample picks it at (uq / q, vq / q). The loop
// ChooseSpanGroups gave for that texture takes what it can, pixel by pixel
// the rest.
void ShadeSpan(const ShadedSpan& span, const SpanTexture& texture, SpanGroups groups);

} // namespace pelk::detail
