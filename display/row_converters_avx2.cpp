// The AVX2 converters, taken only when the CPU reports AVX2, and the AVX-512
// path's, which are the same but for the 16-bit formats.

#include "../simd/pixel_path.h"

#if PELK_X86_SIMD

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#include "../simd/target_avx2_begin.h"

#include "../simd/lanes_avx2.h"
#include "row_converters_24bit.h"
#include "row_converters_plain.h"
#include "row_converters_simd.h"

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

// Sixteen pixels: narrowed to 16-bit lanes first, so that the channel moves
// work on twice the pixels per instruction. The packs work per 128-bit half;
// one permute at the end puts the quarters in order.
template <class Layout>
int ConvertHalvesTo16(const std::uint32_t* source, void* destination, int count)
{
    using L = Avx2Lanes;
    auto* out = static_cast<unsigned char*>(destination);
    const L::Vector lowHalf = L::Splat32(0xFFFF);
    int done = 0;
    for (; done + 2 * L::PIXELS <= count; done += 2 * L::PIXELS) {
        const L::Vector a = L::Load(source + done);
        const L::Vector b = L::Load(source + done + L::PIXELS);
        const L::Vector low = _mm256_packus_epi32(L::And(a, lowHalf), L::And(b, lowHalf));
        // The high byte rides along above red: every channel's mask drops it.
        const L::Vector high = _mm256_packus_epi32(L::ShiftRight32<16>(a), L::ShiftRight32<16>(b));
        L::Store(out + 2 * done, _mm256_permute4x64_epi64(Layout::template ApplyToHalves<L>(low, high), 0xD8));
    }
    return done;
}

} // namespace
} // namespace pelk::detail

#include "../simd/target_end.h"

#include "../simd/target_avx512_begin.h"

namespace pelk::detail {
namespace {

// 16-bit lanes moved right when SHIFT is positive, left when negative.
template <int SHIFT>
__m256i Moved(__m256i v)
{
    if constexpr (SHIFT > 0) {
        return _mm256_srli_epi16(v, SHIFT);
    } else if constexpr (SHIFT < 0) {
        return _mm256_slli_epi16(v, -SHIFT);
    } else {
        return v;
    }
}

// Sixteen pixels in seven operations, where ConvertHalvesTo16 takes fifteen:
// one two-vector word permute each gathers the pixels' low and high halves in
// order, and two bit selects join the moved channels, so no mask is applied
// but through the selects. Green fills what neither red's nor blue's mask
// keeps: moved right, it has no bit left above its own.
template <class Layout>
int ConvertSelectedTo16(const std::uint32_t* source, void* destination, int count)
{
    constexpr std::uint32_t UNKEPT = ~(Layout::redMask | Layout::greenMask | Layout::blueMask) & 0xFFFFu;
    static_assert(Layout::greenShift > 0 && (UNKEPT & (0xFFFFu >> Layout::greenShift)) == 0,
                  "green moved right leaves no bit outside the channels");
    auto* out = static_cast<unsigned char*>(destination);
    const __m256i lowWords = _mm256_setr_epi16(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    const __m256i highWords = _mm256_setr_epi16(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    const __m256i redMask = _mm256_set1_epi16(static_cast<short>(Layout::redMask));
    const __m256i blueMask = _mm256_set1_epi16(static_cast<short>(Layout::blueMask));
    constexpr int SELECT = 0xCA; // the second where the first is set, else the third
    int done = 0;
    for (; done + 16 <= count; done += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + done));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + done + 8));
        const __m256i low = _mm256_permutex2var_epi16(a, lowWords, b);
        const __m256i high = _mm256_permutex2var_epi16(a, highWords, b);
        const __m256i red = Moved<Layout::redShift - 16>(high);
        const __m256i green = Moved<Layout::greenShift>(low);
        const __m256i blue = Moved<Layout::blueShift>(low);
        const __m256i blueOverGreen = _mm256_ternarylogic_epi32(blueMask, blue, green, SELECT);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * done),
                            _mm256_ternarylogic_epi32(redMask, red, blueOverGreen, SELECT));
    }
    return done;
}

} // namespace
} // namespace pelk::detail

#include "../simd/target_end.h"

namespace pelk::detail {

namespace {

constexpr RowConverters AVX2_CONVERTERS = {
    PlainToRGB32,
    Converter<ConvertToBgr32, PlainToBGR32, 4>,
    Converter<ConvertTo24<RGB24_ORDER>, PlainToRGB24, 3>,
    Converter<ConvertTo24<BGR24_ORDER>, PlainToBGR24, 3>,
    Converter<ConvertHalvesTo16<Rgb565Layout>, PlainToRGB565, 2>,
    Converter<ConvertHalvesTo16<Bgr565Layout>, PlainToBGR565, 2>,
    Converter<ConvertHalvesTo16<Rgb555Layout>, PlainToRGB555, 2>,
    Converter<ConvertHalvesTo16<Bgr555Layout>, PlainToBGR555, 2>,
};

// The AVX2 converters with the AVX-512 path's 16-bit ones.
constexpr RowConverters WithSelectedTo16(RowConverters converters)
{
    converters.rgb565 = Converter<ConvertSelectedTo16<Rgb565Layout>, PlainToRGB565, 2>;
    converters.bgr565 = Converter<ConvertSelectedTo16<Bgr565Layout>, PlainToBGR565, 2>;
    converters.rgb555 = Converter<ConvertSelectedTo16<Rgb555Layout>, PlainToRGB555, 2>;
    converters.bgr555 = Converter<ConvertSelectedTo16<Bgr555Layout>, PlainToBGR555, 2>;
    return converters;
}

} // namespace

extern const RowConverters AVX2_ROW_CONVERTERS;
const RowConverters AVX2_ROW_CONVERTERS = AVX2_CONVERTERS;

extern const RowConverters AVX512_ROW_CONVERTERS;
const RowConverters AVX512_ROW_CONVERTERS = WithSelectedTo16(AVX2_CONVERTERS);

} // namespace pelk::detail

#endif
