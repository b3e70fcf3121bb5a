#pragma once

// 128-bit lanes for the kernel templates: four pixels per vector. Included
// only by the translation units of the SIMD paths.

#include <emmintrin.h>

#include <cstdint>

namespace pelk::detail {
// Unnamed: the SSE2 translation units and the target regions of the paths
// above it each compile their own copy (target_avx2_begin.h).
namespace {

struct Sse2Lanes {
    using Vector = __m128i;
    static constexpr int PIXELS = 4;

    static Vector Load(const void* from) { return _mm_loadu_si128(static_cast<const __m128i*>(from)); }
    static void Store(void* to, Vector v) { _mm_storeu_si128(static_cast<__m128i*>(to), v); }
    static Vector Splat32(std::uint32_t word) { return _mm_set1_epi32(static_cast<int>(word)); }
    static Vector Splat16(std::uint16_t half) { return _mm_set1_epi16(static_cast<short>(half)); }
    static Vector Splat64(std::uint64_t word) { return _mm_set1_epi64x(static_cast<long long>(word)); }
    static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
    static Vector Xor(Vector a, Vector b) { return _mm_xor_si128(a, b); }
    // b where a's bits are clear.
    static Vector AndNot(Vector a, Vector b) { return _mm_andnot_si128(a, b); }
    // The pixels in the opposite order.
    static Vector Reverse32(Vector v) { return _mm_shuffle_epi32(v, 0x1B); }
    template <int IMM>
    static Vector Shuffle32(Vector v)
    {
        return _mm_shuffle_epi32(v, IMM);
    }
    static Vector Equal32(Vector a, Vector b) { return _mm_cmpeq_epi32(a, b); }
    // One bit per byte of a comparison's result; ALL_SET when every lane is set.
    static std::uint32_t MaskBits(Vector v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
    static constexpr std::uint32_t ALL_SET = 0xFFFFu;
    static bool AllZero(Vector v) { return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF; }
    // ifSet where the mask's bits are set, ifClear elsewhere.
    static Vector Select(Vector mask, Vector ifSet, Vector ifClear)
    {
        return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
    }
    template <int BITS>
    static Vector ShiftLeft32(Vector v)
    {
        return _mm_slli_epi32(v, BITS);
    }
    template <int BITS>
    static Vector ShiftRight32(Vector v)
    {
        return _mm_srli_epi32(v, BITS);
    }
    static Vector ShiftRightSigned32By16(Vector v) { return _mm_srai_epi32(v, 16); }
    static Vector WidenLow8(Vector v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static Vector WidenHigh8(Vector v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    static Vector Add8(Vector a, Vector b) { return _mm_add_epi8(a, b); }
    static Vector Add16(Vector a, Vector b) { return _mm_add_epi16(a, b); }
    static Vector Sub16(Vector a, Vector b) { return _mm_sub_epi16(a, b); }
    template <int BITS>
    static Vector ShiftLeft16(Vector v)
    {
        return _mm_slli_epi16(v, BITS);
    }
    template <int BITS>
    static Vector ShiftRight16(Vector v)
    {
        return _mm_srli_epi16(v, BITS);
    }
    static Vector Multiply16(Vector a, Vector b) { return _mm_mullo_epi16(a, b); }
    static Vector ShiftRight16By8(Vector v) { return _mm_srli_epi16(v, 8); }
    // a0 * b0 + a1 * b1 of each pair of 16-bit lanes, as 32-bit lanes.
    static Vector MultiplyAdd16(Vector a, Vector b) { return _mm_madd_epi16(a, b); }
    static Vector InterleaveLow16(Vector a, Vector b) { return _mm_unpacklo_epi16(a, b); }
    static Vector InterleaveHigh16(Vector a, Vector b) { return _mm_unpackhi_epi16(a, b); }
    // Each pixel's fourth 16-bit channel into all four.
    static Vector BroadcastAlpha16(Vector v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
    // Undoes WidenLow8/WidenHigh8 for values below 256.
    static Vector Narrow16(Vector low, Vector high) { return _mm_packus_epi16(low, high); }
    // The pixels arranged so that widening keeps their order: as they are.
    static Vector InOrder(Vector v) { return v; }
    // Signed-saturated, in the order the widening gives.
    static Vector Pack32To16(Vector a, Vector b) { return _mm_packs_epi32(a, b); }
    // The low halves of a's words, then of b's, in order. Sign-extending
    // first keeps the saturating pack from clamping them.
    static Vector Narrow32To16(Vector a, Vector b)
    {
        return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16), _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
    }
    // Single-precision lanes, one per pixel, and the conversions between
    // them and the integer lanes; each operation rounds as the scalar one does.
    using Floats = __m128;
    static Floats LoadFloats(const float* from) { return _mm_loadu_ps(from); }
    static void StoreFloats(float* to, Floats v) { _mm_storeu_ps(to, v); }
    static Floats SplatFloat(float value) { return _mm_set1_ps(value); }
    static Floats AddFloats(Floats a, Floats b) { return _mm_add_ps(a, b); }
    static Floats MultiplyFloats(Floats a, Floats b) { return _mm_mul_ps(a, b); }
    static Floats DivideFloats(Floats a, Floats b) { return _mm_div_ps(a, b); }
    // The second operand where either is NaN, as maxps and minps do.
    static Floats MaxFloats(Floats a, Floats b) { return _mm_max_ps(a, b); }
    static Floats MinFloats(Floats a, Floats b) { return _mm_min_ps(a, b); }
    // All bits set in the lanes where a > b (false for NaN).
    static Vector GreaterFloats(Floats a, Floats b) { return _mm_castps_si128(_mm_cmpgt_ps(a, b)); }
    static Vector TruncateFloats(Floats v) { return _mm_cvttps_epi32(v); }
    static Floats ToFloats(Vector v) { return _mm_cvtepi32_ps(v); }
    static Floats AsFloats(Vector v) { return _mm_castsi128_ps(v); }
    static Vector AsWords(Floats v) { return _mm_castps_si128(v); }
    // The low 32 bits of each lane's product (SSE2 has no 32-bit multiply).
    static Vector MultiplyLow32(Vector a, Vector b)
    {
        const __m128i even = _mm_mul_epu32(a, b);
        const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
        return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                                  _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
    }
    static Vector Add32(Vector a, Vector b) { return _mm_add_epi32(a, b); }
    static Vector Sub32(Vector a, Vector b) { return _mm_sub_epi32(a, b); }
};

} // namespace
} // namespace pelk::detail
