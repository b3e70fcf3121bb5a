// The SSSE3 converters: the 24-bit formats by byte shuffle; the others as on
// the SSE2 path. Taken only when the CPU reports SSSE3.

#include "../simd/pixel_path.h"

#if PELK_X86_SIMD

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#include "../simd/target_ssse3_begin.h"

#include "../simd/lanes_sse2.h"
#include "row_converters_24bit.h"
#include "row_converters_plain.h"
#include "row_converters_simd.h"

namespace pelk::detail {
namespace {

// Each store writes 16 bytes, of which this step's 12 come first; the next
// step overwrites the other 4. So the loop stops while 16 bytes still fit
// into the row, and nothing beyond 3 x count bytes is written.
template <const char (&ORDER)[16]>
int ConvertTo24(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    const __m128i order = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ORDER));
    int done = 0;
    for (; 3 * (count - done) >= 16; done += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * done), _mm_shuffle_epi8(pixels, order));
    }
    return done;
}

} // namespace
} // namespace pelk::detail

#include "../simd/target_end.h"

namespace pelk::detail {

extern const RowConverters SSSE3_ROW_CONVERTERS;
const RowConverters SSSE3_ROW_CONVERTERS = {
    PlainToRGB32,
    Converter<ConvertTo32<Sse2Lanes, Bgr32Layout>, PlainToBGR32, 4>,
    Converter<ConvertTo24<RGB24_ORDER>, PlainToRGB24, 3>,
    Converter<ConvertTo24<BGR24_ORDER>, PlainToBGR24, 3>,
    Converter<ConvertTo16<Sse2Lanes, Rgb565Layout>, PlainToRGB565, 2>,
    Converter<ConvertTo16<Sse2Lanes, Bgr565Layout>, PlainToBGR565, 2>,
    Converter<ConvertTo16<Sse2Lanes, Rgb555Layout>, PlainToRGB555, 2>,
    Converter<ConvertTo16<Sse2Lanes, Bgr555Layout>, PlainToBGR555, 2>,
};

} // namespace pelk::detail

#endif
