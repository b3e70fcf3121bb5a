#pragma once

// The 256-bit lanes of AVX2 with AVX-512's per-pixel masks: stores that
// write only the pixels a mask selects, and touch nothing else. Included only
// inside the AVX-512 translation units' target region, after lanes_avx2.h.

#include <immintrin.h>

namespace pelk::detail {
namespace {

struct Avx512Lanes : Avx2Lanes {
    // One bit per pixel.
    using PixelMask = __mmask8;

    static PixelMask NotEqual32(Vector a, Vector b) { return _mm256_cmpneq_epi32_mask(a, b); }
    static void StoreWhere(void* to, PixelMask mask, Vector v) { _mm256_mask_storeu_epi32(to, mask, v); }
};

} // namespace
} // namespace pelk::detail
