#include "tga_pixels.h"

#include "pixel_path.h"

#include <cstring>

#if PELK_X86_SIMD
#include <immintrin.h>
#endif

namespace pelk::detail {

namespace {

// The same from one 32-bit load, which needs a fourth readable byte; on a
// little-endian host that is the whole conversion, a load and a mask.
std::uint32_t PixelFromWord(const unsigned char* bytes)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word & 0x00FFFFFFu;
#else
    return FilePixel(bytes);
#endif
}

template <std::size_t BYTES, int STEP>
void ConvertPortable(const unsigned char* in, std::uint32_t* out, std::size_t count)
{
    // In 24-bit data the last pixel has no fourth byte to load.
    const std::size_t wordLoads = BYTES == 4 ? count : count - (count > 0 ? 1 : 0);
    for (std::size_t i = 0; i < wordLoads; ++i) {
        out[std::ptrdiff_t(i) * STEP] = PixelFromWord(in + i * BYTES);
    }
    if (wordLoads < count) {
        out[std::ptrdiff_t(wordLoads) * STEP] = FilePixel(in + wordLoads * BYTES);
    }
}

#if PELK_X86_SIMD
// 24-bit pixels four at a time: one 16-byte load (of which 12 bytes are
// used) and one byte shuffle that also clears the high bytes.
template <int STEP>
__attribute__((target("ssse3"))) void Convert24Ssse3(const unsigned char* in, std::uint32_t* out, std::size_t count)
{
    const __m128i order = STEP > 0 ? _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1)
                                   : _mm_setr_epi8(9, 10, 11, -1, 6, 7, 8, -1, 3, 4, 5, -1, 0, 1, 2, -1);
    std::size_t i = 0;
    // The load reads 16 bytes: 4 more than the four pixels, so up to six pixels.
    for (; i + 6 <= count; i += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * i));
        std::uint32_t* const first = STEP > 0 ? out + i : out - std::ptrdiff_t(i) - 3;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm_shuffle_epi8(bytes, order));
    }
    ConvertPortable<3, STEP>(in + 3 * i, out + std::ptrdiff_t(i) * STEP, count - i);
}
#endif

} // namespace

void ConvertFilePixels(const unsigned char* in, std::size_t bytesPerPixel, std::uint32_t* out, int step,
                       std::size_t count)
{
#if PELK_X86_SIMD
    if (bytesPerPixel == 3 && ActivePixelPath() >= PixelPath::Ssse3) {
        step > 0 ? Convert24Ssse3<1>(in, out, count) : Convert24Ssse3<-1>(in, out, count);
        return;
    }
#endif
    if (bytesPerPixel == 4) {
        step > 0 ? ConvertPortable<4, 1>(in, out, count) : ConvertPortable<4, -1>(in, out, count);
    } else {
        step > 0 ? ConvertPortable<3, 1>(in, out, count) : ConvertPortable<3, -1>(in, out, count);
    }
}

} // namespace pelk::detail
