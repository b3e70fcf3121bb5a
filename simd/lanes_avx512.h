#pragma once

// AVX-512's 512-bit lanes, sixteen pixels, with per-pixel masks: stores that
// write only the pixels a mask selects and touch nothing else. Only what the
// keyed stores use. Included only inside the AVX-512 translation units'
// target region.

#include <immintrin.h>

#include <cstdint>

namespace pelk::detail {
namespace {

struct Avx512Lanes {
    using Vector = __m512i;
    // One bit per pixel.
    using PixelMask = __mmask16;
    static constexpr int PIXELS = 16;

    static Vector Load(const void* from) { return _mm512_loadu_si512(from); }
    static Vector Splat32(std::uint32_t word) { return _mm512_set1_epi32(static_cast<int>(word)); }
    static PixelMask NotEqual32(Vector a, Vector b) { return _mm512_cmpneq_epi32_mask(a, b); }
    static void StoreWhere(void* to, PixelMask mask, Vector v) { _mm512_mask_storeu_epi32(to, mask, v); }
};

} // namespace
} // namespace pelk::detail
