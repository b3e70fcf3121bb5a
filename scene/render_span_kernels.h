#pragma once

// The vector loops of ShadeSpan, one table per path; the portable path has
// none and shades pixel by pixel.

#include "../simd/pixel_path.h"
#include "render_span.h"

namespace pelk::detail {

// Each SpanGroups shades a prefix of the span in whole groups of pixels,
// touching no pixel or depth value outside the span, and returns where the
// prefix ends.

struct SpanKernels {
    SpanGroups textured;
    SpanGroups white; // no texture: every texel white
};

extern const PathTables<SpanKernels> SPAN_KERNELS;

} // namespace pelk::detail
