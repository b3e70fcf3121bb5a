// The renderer's pixel loop with AVX-512: sixteen pixels at a time in spans
// of sixteen or more, else eight at a time on 256-bit lanes (which CPUs that
// split 512-bit operations run at full speed), a span's last pixels in one
// masked group. Taken only when the CPU reports AVX-512 F, BW and VL.

#include "../simd/pixel_path.h"

#if PELK_X86_SIMD

// GCC before 13 warns inside its own AVX-512 header, where intrinsics start
// from a deliberately undefined vector.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <cstddef>
#include <cstdint>
#include <immintrin.h>
#include <type_traits>

#include "../simd/target_avx512_begin.h"

#include "../simd/lanes_avx512.h"
#include "render_span_simd.h"

#include "../simd/target_end.h"

namespace pelk::detail {

extern const SpanKernels AVX512_SPAN_KERNELS;
const SpanKernels AVX512_SPAN_KERNELS = SpanKernelsOf<Avx512Lanes, Avx512VlLanes>();

} // namespace pelk::detail

#endif
