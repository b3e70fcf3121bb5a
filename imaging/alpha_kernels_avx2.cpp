// The AVX2 path of the per-pixel-alpha and bilinear functions, taken only
// when the CPU reports AVX2.

#include "alpha_kernels.h"

#if PELK_X86_SIMD

#include <cstdint>
#include <immintrin.h>

#include "simd_target_avx2_begin.h"

#include "alpha_kernels_simd.h"
#include "lanes_avx2.h"

namespace pelk::detail {
namespace {

// The interleaves and the pack work within each 128-bit half, so packing the low and high results
// puts the pixels back in their original order.
struct Avx2AlphaLanes : Avx2Lanes {
    static Vector Splat64(std::uint64_t word) { return _mm256_set1_epi64x(static_cast<long long>(word)); }
    static Vector Xor(Vector a, Vector b) { return _mm256_xor_si256(a, b); }
    static Vector AndNot(Vector a, Vector b) { return _mm256_andnot_si256(a, b); }
    static Vector Add32(Vector a, Vector b) { return _mm256_add_epi32(a, b); }
    static Vector Sub32(Vector a, Vector b) { return _mm256_sub_epi32(a, b); }
    // Keeps the sign, so the 16.16 coordinate -0x8000 gives texel -1, not 0.
    static Vector ShiftRightSigned32By16(Vector v) { return _mm256_srai_epi32(v, 16); }
    static Vector BroadcastAlpha16(Vector v) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF); }
    static Vector InterleaveLow16(Vector a, Vector b) { return _mm256_unpacklo_epi16(a, b); }
    static Vector InterleaveHigh16(Vector a, Vector b) { return _mm256_unpackhi_epi16(a, b); }
    // Words count as signed; the vertical sums fit, at most 255 * 128 = 32640.
    static Vector MultiplyAdd16(Vector a, Vector b) { return _mm256_madd_epi16(a, b); }
    template <int IMM>
    static Vector Shuffle32(Vector v)
    {
        return _mm256_shuffle_epi32(v, IMM);
    }
    // Signed saturation never alters a bilinear sum, which is at most (255 * 128 * 128 + 8192) >>
    // 14 = 255.
    static Vector Pack32To16(Vector a, Vector b) { return _mm256_packs_epi32(a, b); }

    // Masked gathers: lanes outside the source read nothing and hold 0.
    static void FetchQuad(const SampledImage& image, Vector x0, Vector y0, Vector texels[4], Vector valid[4])
    {
        const Vector one = _mm256_set1_epi32(1);
        const Vector before = _mm256_set1_epi32(-1);
        const Vector width = _mm256_set1_epi32(image.width);
        const Vector height = _mm256_set1_epi32(image.height);
        const Vector x1 = _mm256_add_epi32(x0, one);
        const Vector y1 = _mm256_add_epi32(y0, one);
        const Vector column[2] = {_mm256_and_si256(_mm256_cmpgt_epi32(x0, before), _mm256_cmpgt_epi32(width, x0)),
                                  _mm256_and_si256(_mm256_cmpgt_epi32(x1, before), _mm256_cmpgt_epi32(width, x1))};
        const Vector row[2] = {_mm256_and_si256(_mm256_cmpgt_epi32(y0, before), _mm256_cmpgt_epi32(height, y0)),
                               _mm256_and_si256(_mm256_cmpgt_epi32(y1, before), _mm256_cmpgt_epi32(height, y1))};
        // Negative when the point lies left of or above the image. With width 10 and point (-1, 0)
        // it is -1: corners 0 and 2 are masked off, while corners 1 and 3 read indices 0 and 10.
        const Vector first = _mm256_add_epi32(_mm256_mullo_epi32(y0, width), x0);
        const int* base = reinterpret_cast<const int*>(image.pixels);
        // Bit 0 of the corner steps right and bit 1 steps down; BilinearRow relies on this order
        // when it blends 0 with 2 and 1 with 3.
        for (int corner = 0; corner < 4; ++corner) {
            const int dx = corner & 1;
            const int dy = corner >> 1;
            const Vector index = _mm256_add_epi32(first, _mm256_set1_epi32(dy * image.width + dx));
            valid[corner] = _mm256_and_si256(column[dx], row[dy]);
            texels[corner] = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, index, valid[corner], 4);
        }
    }
};

} // namespace

// A namespace-scope const has internal linkage by default; declaring it extern first lets
// AlphaKernelsFor link to the table.
extern const AlphaKernels AVX2_ALPHA_KERNELS;
const AlphaKernels AVX2_ALPHA_KERNELS = AlphaKernelsOf<Avx2AlphaLanes>();

} // namespace pelk::detail

#include "simd_target_end.h"

#endif
