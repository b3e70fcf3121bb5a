#include "adler32.h"

#include "../simd/pixel_path.h"

#include <algorithm>

#if PELK_SSE2_PATH
#include <emmintrin.h>
#endif

namespace pelk::detail {

namespace {

constexpr std::uint32_t MODULUS = 65521;
// The most bytes whose sums cannot overflow 32 bits before they are reduced.
constexpr std::size_t MOST_UNREDUCED = 5552;

#if PELK_SSE2_PATH
constexpr std::size_t BLOCK = 16;

std::uint64_t LaneSum(__m128i v)
{
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    return std::uint64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
}

// Whole blocks of 16 bytes, at most MOST_UNREDUCED of them in all, into
// sums a and b already reduced: a takes each block's sum; b takes 16 times
// the a before each block and the block's bytes weighted 16 down to 1.
void AddBlocks(std::uint32_t& a, std::uint32_t& b, const unsigned char* data, std::size_t blocks)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i highWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lowWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i sums = zero;     // of the bytes so far
    __m128i earlier = zero;  // of `sums` before each block
    __m128i weighted = zero; // of the bytes by their weights
    for (std::size_t i = 0; i < blocks; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i * BLOCK));
        earlier = _mm_add_epi32(earlier, sums);
        sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), highWeights));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), lowWeights));
    }
    const std::uint64_t newB = b + BLOCK * blocks * std::uint64_t(a) + BLOCK * LaneSum(earlier) + LaneSum(weighted);
    b = std::uint32_t(newB % MODULUS);
    a = std::uint32_t((a + LaneSum(sums)) % MODULUS);
}
#endif

} // namespace

std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size)
{
    std::uint32_t a = adler & 0xFFFFu;
    std::uint32_t b = adler >> 16;
#if PELK_SSE2_PATH
    while (size >= BLOCK) {
        const std::size_t blocks = std::min(size, MOST_UNREDUCED) / BLOCK;
        AddBlocks(a, b, data, blocks);
        data += blocks * BLOCK;
        size -= blocks * BLOCK;
    }
#endif
    while (size > 0) {
        const std::size_t count = size < MOST_UNREDUCED ? size : MOST_UNREDUCED;
        for (std::size_t i = 0; i < count; ++i) {
            a += data[i];
            b += a;
        }
        a %= MODULUS;
        b %= MODULUS;
        data += count;
        size -= count;
    }
    return b << 16 | a;
}

} // namespace pelk::detail
