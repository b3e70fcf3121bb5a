// The renderer's pixel loop four pixels at a time with SSE2, the x86-64
// baseline: no target attribute is needed.

#include "../simd/pixel_path.h"

#if PELK_SSE2_PATH

#include "../simd/lanes_sse2.h"
#include "render_span_simd.h"

namespace pelk::detail {

extern const SpanKernels SSE2_SPAN_KERNELS;
const SpanKernels SSE2_SPAN_KERNELS = SpanKernelsOf<Sse2Lanes>();

} // namespace pelk::detail

#endif
