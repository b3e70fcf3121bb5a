#pragma once

// AVX-512's 512-bit lanes, sixteen pixels, with per-pixel masks: loads and
// stores that read or write only the pixels a mask selects and touch nothing
// else. Only what the keyed stores and the renderer's pixel loop use.
// Included only inside the AVX-512 translation units' target region.

#include <immintrin.h>

#include <cstdint>

#include "lanes_avx2.h"

namespace pelk::detail {
namespace {

struct Avx512Lanes {
    using Vector = __m512i;
    // One bit per pixel.
    using PixelMask = __mmask16;
    static constexpr int PIXELS = 16;

    static Vector Load(const void* from) { return _mm512_loadu_si512(from); }
    static void Store(void* to, Vector v) { _mm512_storeu_si512(to, v); }
    static Vector Splat32(std::uint32_t word) { return _mm512_set1_epi32(static_cast<int>(word)); }
    static PixelMask NotEqual32(Vector a, Vector b) { return _mm512_cmpneq_epi32_mask(a, b); }
    static Vector GatherWhere(PixelMask mask, const std::uint32_t* base, Vector index)
    {
        return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), mask, index, base, 4);
    }
    static void StoreWhere(void* to, PixelMask mask, Vector v) { _mm512_mask_storeu_epi32(to, mask, v); }
    // The first count pixels, 0 <= count <= PIXELS.
    static PixelMask FirstPixels(int count) { return static_cast<PixelMask>((1u << count) - 1u); }
    static std::uint32_t MaskBits(PixelMask mask) { return mask; }
    static Vector And(Vector a, Vector b) { return _mm512_and_si512(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm512_or_si512(a, b); }
    template <int BITS>
    static Vector ShiftLeft32(Vector v)
    {
        return _mm512_slli_epi32(v, BITS);
    }
    template <int BITS>
    static Vector ShiftRight32(Vector v)
    {
        return _mm512_srli_epi32(v, BITS);
    }
    static Vector MultiplyLow32(Vector a, Vector b) { return _mm512_mullo_epi32(a, b); }
    static Vector Add32(Vector a, Vector b) { return _mm512_add_epi32(a, b); }
    // Single-precision lanes, as the narrower lanes have them.
    using Floats = __m512;
    static Floats LoadFloats(const float* from) { return _mm512_loadu_ps(from); }
    // The selected pixels, 0 elsewhere.
    static Floats LoadFloatsWhere(const float* from, PixelMask mask) { return _mm512_maskz_loadu_ps(mask, from); }
    static void StoreFloatsWhere(float* to, PixelMask mask, Floats v) { _mm512_mask_storeu_ps(to, mask, v); }
    static Floats SplatFloat(float value) { return _mm512_set1_ps(value); }
    static Floats AddFloats(Floats a, Floats b) { return _mm512_add_ps(a, b); }
    static Floats MultiplyFloats(Floats a, Floats b) { return _mm512_mul_ps(a, b); }
    static Floats DivideFloats(Floats a, Floats b) { return _mm512_div_ps(a, b); }
    // The second operand where either is NaN, as maxps and minps do.
    static Floats MaxFloats(Floats a, Floats b) { return _mm512_max_ps(a, b); }
    static Floats MinFloats(Floats a, Floats b) { return _mm512_min_ps(a, b); }
    // The pixels of mask where a > b (false for NaN).
    static PixelMask GreaterFloatsWhere(PixelMask mask, Floats a, Floats b)
    {
        return _mm512_mask_cmp_ps_mask(mask, a, b, _CMP_GT_OQ);
    }
    static Vector TruncateFloats(Floats v) { return _mm512_cvttps_epi32(v); }
    static Floats ToFloats(Vector v) { return _mm512_cvtepi32_ps(v); }
};

// AVX2's 256-bit lanes, eight pixels, with AVX-512 VL's per-pixel masks on
// them: the masked loads and stores of Avx512Lanes at full speed on CPUs
// that split 512-bit operations in two.
struct Avx512VlLanes : Avx2Lanes {
    using PixelMask = __mmask8;

    static PixelMask FirstPixels(int count) { return static_cast<PixelMask>((1u << count) - 1u); }
    static std::uint32_t MaskBits(PixelMask mask) { return mask; }
    static void StoreWhere(void* to, PixelMask mask, Vector v) { _mm256_mask_storeu_epi32(to, mask, v); }
    // The words at base[index] of the selected pixels, 0 elsewhere.
    static Vector GatherWhere(PixelMask mask, const std::uint32_t* base, Vector index)
    {
        return _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), mask, index, base, 4);
    }
    static Floats LoadFloatsWhere(const float* from, PixelMask mask) { return _mm256_maskz_loadu_ps(mask, from); }
    static void StoreFloatsWhere(float* to, PixelMask mask, Floats v) { _mm256_mask_storeu_ps(to, mask, v); }
    static PixelMask GreaterFloatsWhere(PixelMask mask, Floats a, Floats b)
    {
        return _mm256_mask_cmp_ps_mask(mask, a, b, _CMP_GT_OQ);
    }
};

} // namespace
} // namespace pelk::detail
