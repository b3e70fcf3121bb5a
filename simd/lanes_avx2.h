#pragma once

// 256-bit lanes for the kernel templates: eight pixels per vector. Included
// only inside the AVX2 translation units' target region.

#include <immintrin.h>

#include <cstdint>

namespace pelk::detail {
// Unnamed: the AVX2 and AVX-512 regions each compile their own copy
// (target_avx2_begin.h).
namespace {

struct Avx2Lanes {
    using Vector = __m256i;
    static constexpr int PIXELS = 8;

    static Vector Load(const void* from) { return _mm256_loadu_si256(static_cast<const __m256i*>(from)); }
    static void Store(void* to, Vector v) { _mm256_storeu_si256(static_cast<__m256i*>(to), v); }
    static Vector Splat32(std::uint32_t word) { return _mm256_set1_epi32(static_cast<int>(word)); }
    static Vector Splat16(std::uint16_t half) { return _mm256_set1_epi16(static_cast<short>(half)); }
    static Vector Splat64(std::uint64_t word) { return _mm256_set1_epi64x(static_cast<long long>(word)); }
    static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector Xor(Vector a, Vector b) { return _mm256_xor_si256(a, b); }
    // b where a's bits are clear.
    static Vector AndNot(Vector a, Vector b) { return _mm256_andnot_si256(a, b); }
    // The same pattern in each 128-bit half.
    template <int IMM>
    static Vector Shuffle32(Vector v)
    {
        return _mm256_shuffle_epi32(v, IMM);
    }
    static Vector Equal32(Vector a, Vector b) { return _mm256_cmpeq_epi32(a, b); }
    // One bit per byte of a comparison's result; ALL_SET when every lane is set.
    static std::uint32_t MaskBits(Vector v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
    static constexpr std::uint32_t ALL_SET = 0xFFFFFFFFu;
    static bool AllZero(Vector v) { return _mm256_testz_si256(v, v) != 0; }
    // ifSet where the mask's bytes are set, ifClear elsewhere.
    static Vector Select(Vector mask, Vector ifSet, Vector ifClear) { return _mm256_blendv_epi8(ifClear, ifSet, mask); }
    template <int BITS>
    static Vector ShiftLeft32(Vector v)
    {
        return _mm256_slli_epi32(v, BITS);
    }
    template <int BITS>
    static Vector ShiftRight32(Vector v)
    {
        return _mm256_srli_epi32(v, BITS);
    }
    static Vector ShiftRightSigned32By16(Vector v) { return _mm256_srai_epi32(v, 16); }
    // Widening and narrowing work within each 128-bit half, so a narrow
    // after a widen puts every pixel back in its place.
    static Vector WidenLow8(Vector v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static Vector WidenHigh8(Vector v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    static Vector Add8(Vector a, Vector b) { return _mm256_add_epi8(a, b); }
    static Vector Add16(Vector a, Vector b) { return _mm256_add_epi16(a, b); }
    static Vector Sub16(Vector a, Vector b) { return _mm256_sub_epi16(a, b); }
    template <int BITS>
    static Vector ShiftLeft16(Vector v)
    {
        return _mm256_slli_epi16(v, BITS);
    }
    template <int BITS>
    static Vector ShiftRight16(Vector v)
    {
        return _mm256_srli_epi16(v, BITS);
    }
    static Vector Multiply16(Vector a, Vector b) { return _mm256_mullo_epi16(a, b); }
    static Vector ShiftRight16By8(Vector v) { return _mm256_srli_epi16(v, 8); }
    // a0 * b0 + a1 * b1 of each pair of 16-bit lanes, as 32-bit lanes.
    static Vector MultiplyAdd16(Vector a, Vector b) { return _mm256_madd_epi16(a, b); }
    static Vector InterleaveLow16(Vector a, Vector b) { return _mm256_unpacklo_epi16(a, b); }
    static Vector InterleaveHigh16(Vector a, Vector b) { return _mm256_unpackhi_epi16(a, b); }
    // Each pixel's fourth 16-bit channel into all four.
    static Vector BroadcastAlpha16(Vector v) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF); }
    static Vector Narrow16(Vector low, Vector high) { return _mm256_packus_epi16(low, high); }
    // The pixels arranged so that widening keeps their order: pixels 0-1
    // and 4-5 would come first otherwise.
    static Vector InOrder(Vector v) { return _mm256_permute4x64_epi64(v, 0xD8); }
    // Signed-saturated, in the order the widening gives.
    static Vector Pack32To16(Vector a, Vector b) { return _mm256_packs_epi32(a, b); }
    // The low halves of a's words, then of b's, in order: the pack works per
    // 128-bit half, and the permute puts the quarters back in order.
    static Vector Narrow32To16(Vector a, Vector b)
    {
        const Vector packed = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_slli_epi32(a, 16), 16),
                                                 _mm256_srai_epi32(_mm256_slli_epi32(b, 16), 16));
        return _mm256_permute4x64_epi64(packed, 0xD8);
    }
    // Single-precision lanes, one per pixel, and the conversions between
    // them and the integer lanes; each operation rounds as the scalar one does.
    using Floats = __m256;
    static Floats LoadFloats(const float* from) { return _mm256_loadu_ps(from); }
    static void StoreFloats(float* to, Floats v) { _mm256_storeu_ps(to, v); }
    static Floats SplatFloat(float value) { return _mm256_set1_ps(value); }
    static Floats AddFloats(Floats a, Floats b) { return _mm256_add_ps(a, b); }
    static Floats MultiplyFloats(Floats a, Floats b) { return _mm256_mul_ps(a, b); }
    static Floats DivideFloats(Floats a, Floats b) { return _mm256_div_ps(a, b); }
    // The second operand where either is NaN, as maxps and minps do.
    static Floats MaxFloats(Floats a, Floats b) { return _mm256_max_ps(a, b); }
    static Floats MinFloats(Floats a, Floats b) { return _mm256_min_ps(a, b); }
    // All bits set in the lanes where a > b (false for NaN).
    static Vector GreaterFloats(Floats a, Floats b) { return _mm256_castps_si256(_mm256_cmp_ps(a, b, _CMP_GT_OQ)); }
    static Vector TruncateFloats(Floats v) { return _mm256_cvttps_epi32(v); }
    static Floats ToFloats(Vector v) { return _mm256_cvtepi32_ps(v); }
    static Floats AsFloats(Vector v) { return _mm256_castsi256_ps(v); }
    static Vector AsWords(Floats v) { return _mm256_castps_si256(v); }
    static Vector MultiplyLow32(Vector a, Vector b) { return _mm256_mullo_epi32(a, b); }
    static Vector Add32(Vector a, Vector b) { return _mm256_add_epi32(a, b); }
    static Vector Sub32(Vector a, Vector b) { return _mm256_sub_epi32(a, b); }
};

} // namespace
} // namespace pelk::detail
