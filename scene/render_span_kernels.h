#pragma once

// The vector loops of ShadeSpan, one table per path; the portable path has
// none and shades pixel by pixel.

#include "../simd/pixel_path.h"
#include "render_span.h"

namespace pelk::detail {

// Shades a prefix of the span in whole groups of pixels (a last group may
// reach past the span's end while it stays in the row, leaving the pixels
// after the end as they were); returns where the prefix ends.
using SpanGroups = int (*)(const ShadedSpan& span, const SpanTexture& texture);

struct SpanKernels {
    SpanGroups textured;
    SpanGroups white; // no texture: every texel white
};

extern const PathTables<SpanKernels> SPAN_KERNELS;

} // namespace pelk::detail
