// The renderer's pixel loop eight pixels at a time with AVX2 (four in spans
// shorter than eight), taken only when the CPU reports AVX2.

#include "../simd/pixel_path.h"

#if PELK_X86_SIMD

#include <cstddef>
#include <cstdint>
#include <immintrin.h>
#include <type_traits>

#include "../simd/target_avx2_begin.h"

#include "../simd/lanes_avx2.h"
#include "../simd/lanes_sse2.h"
#include "render_span_simd.h"

#include "../simd/target_end.h"

namespace pelk::detail {

extern const SpanKernels AVX2_SPAN_KERNELS;
const SpanKernels AVX2_SPAN_KERNELS = SpanKernelsOf<Avx2Lanes, Sse2Lanes>();

} // namespace pelk::detail

#endif
