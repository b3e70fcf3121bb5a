// The SSSE3 converters: the 24-bit formats by byte shuffle; the others are
// SSE2's. Taken only when the CPU reports SSSE3.

#include "row_converter_kernels.h"

#if PELK_X86_SIMD

#include <cstdint>
#include <immintrin.h>

#include "../imaging/simd_target_ssse3_begin.h"

#include "row_converters_24bit.h"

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

extern const RowConverterKernels SSSE3_ROW_CONVERTERS;
const RowConverterKernels SSSE3_ROW_CONVERTERS = {
    nullptr, ConvertTo24<RGB24_ORDER>, ConvertTo24<BGR24_ORDER>, nullptr, nullptr, nullptr, nullptr,
};

} // namespace pelk::detail

#include "../imaging/simd_target_end.h"

#endif
