// The SSSE3 file-pixel loops: 24-bit pixels by byte shuffle, 32-bit ones as on
// the SSE2 path. Taken only when the CPU reports SSSE3.

#include "../simd/pixel_path.h"

#if PELK_X86_SIMD

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#include "../simd/target_ssse3_begin.h"

#include "../simd/lanes_sse2.h"
#include "tga_pixels_simd.h"

namespace pelk::detail {
namespace {

// 24-bit pixels four at a time: one 16-byte load (of which 12 bytes are
// used) and one byte shuffle that also clears the high bytes.
template <int STEP>
void Convert24(const unsigned char* in, std::uint32_t* out, std::size_t count)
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

} // namespace
} // namespace pelk::detail

#include "../simd/target_end.h"

namespace pelk::detail {

extern const FilePixelKernels SSSE3_FILE_PIXELS;
const FilePixelKernels SSSE3_FILE_PIXELS{
    {{Convert24<1>, Convert24<-1>}, {Convert32<Sse2Lanes, 1>, Convert32<Sse2Lanes, -1>}}};

} // namespace pelk::detail

#endif
