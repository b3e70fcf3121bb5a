// The AVX2 converters, taken only when the CPU reports AVX2.

#include "../simd/pixel_path.h"

#if PELK_X86_SIMD

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#include "../simd/target_avx2_begin.h"

#include "row_converters_24bit.h"
#include "row_converters_plain.h"

namespace pelk::detail {
namespace {

// Bytes red, green, blue, 0 of each word, by one byte shuffle.
int ConvertToBgr32(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    const __m256i order = _mm256_setr_epi8(2, 1, 0, -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128, 2, 1, 0,
                                           -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128);
    int done = 0;
    for (; done + 8 <= count; done += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + done));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * done), _mm256_shuffle_epi8(pixels, order));
    }
    return done;
}

__m256i Shuffled(const std::uint32_t* pixels, __m256i order)
{
    return _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels)), order);
}

// Thirty-two pixels to 96 bytes in three whole stores. Each vector of eight
// is shuffled within its 128-bit halves to 12 bytes each (dwords 0-2 and
// 4-6); permutes gather those dwords across vectors, and blends join them.
template <const char (&ORDER)[16]>
int ConvertTo24(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    const __m256i order = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ORDER)));
    const __m256i first = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 0);
    const __m256i firstTail = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0, 1);
    const __m256i second = _mm256_setr_epi32(2, 4, 5, 6, 0, 0, 0, 0);
    const __m256i secondTail = _mm256_setr_epi32(0, 0, 0, 0, 0, 1, 2, 4);
    const __m256i third = _mm256_setr_epi32(5, 6, 0, 0, 0, 0, 0, 0);
    const __m256i thirdTail = _mm256_setr_epi32(0, 0, 0, 1, 2, 4, 5, 6);
    int done = 0;
    for (; done + 32 <= count; done += 32) {
        const __m256i a = Shuffled(source + done, order);
        const __m256i b = Shuffled(source + done + 8, order);
        const __m256i c = Shuffled(source + done + 16, order);
        const __m256i d = Shuffled(source + done + 24, order);
        __m256i* to = reinterpret_cast<__m256i*>(out + 3 * done);
        _mm256_storeu_si256(to, _mm256_blend_epi32(_mm256_permutevar8x32_epi32(a, first),
                                                   _mm256_permutevar8x32_epi32(b, firstTail), 0xC0));
        _mm256_storeu_si256(to + 1, _mm256_blend_epi32(_mm256_permutevar8x32_epi32(b, second),
                                                       _mm256_permutevar8x32_epi32(c, secondTail), 0xF0));
        _mm256_storeu_si256(to + 2, _mm256_blend_epi32(_mm256_permutevar8x32_epi32(c, third),
                                                       _mm256_permutevar8x32_epi32(d, thirdTail), 0xFC));
    }
    return done;
}

// A 16-bit format as three terms over 16-bit lanes: each takes the pixel's
// low half (green << 8 | blue) or its high half (red in the low byte), shifts it (right when
// positive, left when negative; left shifts drop what leaves the lane) and
// masks it.
template <bool FROM_RED, int SHIFT, std::uint16_t MASK>
struct Term {
    static __m256i Apply(__m256i low, __m256i red)
    {
        const __m256i from = FROM_RED ? red : low;
        __m256i moved = from;
        if constexpr (SHIFT > 0) {
            moved = _mm256_srli_epi16(from, SHIFT);
        } else if constexpr (SHIFT < 0) {
            moved = _mm256_slli_epi16(from, -SHIFT);
        }
        return _mm256_and_si256(moved, _mm256_set1_epi16(static_cast<short>(MASK)));
    }
};

template <class RED, class GREEN, class BLUE>
struct Layout16 {
    static __m256i Apply(__m256i low, __m256i red)
    {
        return _mm256_or_si256(_mm256_or_si256(RED::Apply(low, red), GREEN::Apply(low, red)), BLUE::Apply(low, red));
    }
};

using Rgb565 = Layout16<Term<true, -8, 0xF800>, Term<false, 5, 0x07E0>, Term<false, 3, 0x001F>>;
using Bgr565 = Layout16<Term<true, 3, 0x001F>, Term<false, 5, 0x07E0>, Term<false, -8, 0xF800>>;
using Rgb555 = Layout16<Term<true, -7, 0x7C00>, Term<false, 6, 0x03E0>, Term<false, 3, 0x001F>>;
using Bgr555 = Layout16<Term<true, 3, 0x001F>, Term<false, 6, 0x03E0>, Term<false, -7, 0x7C00>>;

// Sixteen pixels: narrowed to 16-bit lanes first, so that the channel moves
// work on twice the pixels per instruction. The packs work per 128-bit half;
// one permute at the end puts the quarters in order.
template <class Layout>
int ConvertTo16(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    const __m256i lowHalf = _mm256_set1_epi32(0xFFFF);
    int done = 0;
    for (; done + 16 <= count; done += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + done));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + done + 8));
        const __m256i low = _mm256_packus_epi32(_mm256_and_si256(a, lowHalf), _mm256_and_si256(b, lowHalf));
        // The high byte rides along above red: every term masks it away.
        const __m256i red = _mm256_packus_epi32(_mm256_srli_epi32(a, 16), _mm256_srli_epi32(b, 16));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * done),
                            _mm256_permute4x64_epi64(Layout::Apply(low, red), 0xD8));
    }
    return done;
}

} // namespace

extern const RowConverters AVX2_ROW_CONVERTERS;
const RowConverters AVX2_ROW_CONVERTERS = {
    PlainToRGB32,
    Converter<ConvertToBgr32, PlainToBGR32, 4>,
    Converter<ConvertTo24<RGB24_ORDER>, PlainToRGB24, 3>,
    Converter<ConvertTo24<BGR24_ORDER>, PlainToBGR24, 3>,
    Converter<ConvertTo16<Rgb565>, PlainToRGB565, 2>,
    Converter<ConvertTo16<Bgr565>, PlainToBGR565, 2>,
    Converter<ConvertTo16<Rgb555>, PlainToRGB555, 2>,
    Converter<ConvertTo16<Bgr555>, PlainToBGR555, 2>,
};

} // namespace pelk::detail

#include "../simd/target_end.h"

#endif
