// The SSE2 path of the per-pixel-alpha and bilinear functions: the x86-64
// baseline, so no target attribute is needed.

#include "pixel_path.h"

#if PELK_X86_SIMD

#include "alpha_kernels_simd.h"
#include "lanes_sse2.h"

namespace pelk::detail {
namespace {

// Supplies the 128-bit operations with which AlphaKernelsOf is instantiated to make this path's
// kernel table. The arithmetic and shuffles map straight to intrinsics, while FetchQuad spills
// coordinates to the stack, reads texels with scalar code and reloads them as vectors.
struct Sse2AlphaLanes : Sse2Lanes {
    static Vector Splat64(std::uint64_t word) { return _mm_set1_epi64x(static_cast<long long>(word)); }
    static Vector Xor(Vector a, Vector b) { return _mm_xor_si128(a, b); }
    static Vector AndNot(Vector a, Vector b) { return _mm_andnot_si128(a, b); }
    static Vector Add32(Vector a, Vector b) { return _mm_add_epi32(a, b); }
    static Vector Sub32(Vector a, Vector b) { return _mm_sub_epi32(a, b); }
    // The arithmetic shift rounds down, so a 16.16 coordinate of -32768 gives texel -1, not 0.
    static Vector ShiftRightSigned32By16(Vector v) { return _mm_srai_epi32(v, 16); }
    // Selector 0xFF repeats word 3 of each half, which is alpha once a pixel's bytes are widened
    // to words.
    static Vector BroadcastAlpha16(Vector v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
    static Vector InterleaveLow16(Vector a, Vector b) { return _mm_unpacklo_epi16(a, b); }
    static Vector InterleaveHigh16(Vector a, Vector b) { return _mm_unpackhi_epi16(a, b); }
    static Vector MultiplyAdd16(Vector a, Vector b) { return _mm_madd_epi16(a, b); }
    template <int IMM>
    static Vector Shuffle32(Vector v)
    {
        return _mm_shuffle_epi32(v, IMM);
    }
    // Signed saturation: 40000 would become 32767, but filtered channels reach at most 32640.
    static Vector Pack32To16(Vector a, Vector b) { return _mm_packs_epi32(a, b); }

    // SSE2 has neither a gather nor a 32-bit multiply: one texel at a time.
    static void FetchQuad(const SampledImage& image, Vector x0, Vector y0, Vector texels[4], Vector valid[4])
    {
        alignas(16) std::int32_t xs[PIXELS];
        alignas(16) std::int32_t ys[PIXELS];
        alignas(16) std::uint32_t fetched[4][PIXELS];
        alignas(16) std::uint32_t inside[4][PIXELS];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), x0);
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), y0);
        for (int lane = 0; lane < PIXELS; ++lane) {
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 steps right and bit 1 steps down, so corner 2 is (x0, y0 + 1).
                const std::int32_t x = xs[lane] + (corner & 1);
                const std::int32_t y = ys[lane] + (corner >> 1);
                const bool in = x >= 0 && y >= 0 && x < image.width && y < image.height;
                fetched[corner][lane] = in ? image.pixels[y * image.width + x] : 0;
                // The mask tells a texel outside the image from a stored 0, which counts as opaque
                // black without key or pixel alpha.
                inside[corner][lane] = in ? 0xFFFFFFFFu : 0;
            }
        }
        for (int corner = 0; corner < 4; ++corner) {
            texels[corner] = Load(fetched[corner]);
            valid[corner] = Load(inside[corner]);
        }
    }
};

} // namespace

// A namespace-scope const has internal linkage by default; this prior extern declaration lets
// other translation units link to the table.
extern const AlphaKernels SSE2_ALPHA_KERNELS;
const AlphaKernels SSE2_ALPHA_KERNELS = AlphaKernelsOf<Sse2AlphaLanes>();

} // namespace pelk::detail

#endif
