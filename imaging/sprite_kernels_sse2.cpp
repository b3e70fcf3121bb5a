// The SSE2 path of the per-pixel-alpha and bilinear functions: the x86-64
// baseline, so no target attribute is needed.

#include "../simd/pixel_path.h"

#if PELK_X86_SIMD

#include "../simd/lanes_sse2.h"
#include "sprite_kernels_simd.h"

namespace pelk::detail {
namespace {

struct Sse2SpriteLanes : Sse2Lanes {
    static void MixedColumns(const std::uint16_t* mixed, const std::int32_t* offsets, const std::uint32_t* weights,
                             Vector& low, Vector& high)
    {
        // Each load takes the four 16-bit channels of one pixel and of its right neighbour, so
        // that neighbour must be readable too. Interleaving puts equal channels side by side, and
        // the multiply-add then weights left by the low half of weights[i] and right by the high
        // half. Adding 8192, half of 1 << 14, rounds: 100 and 103 at 8192 each give 102.
        Vector sums[PIXELS];
        for (int i = 0; i < PIXELS; ++i) {
            const Vector pair = Load(mixed + 4 * offsets[i]);
            const Vector interleaved = InterleaveLow16(pair, _mm_srli_si128(pair, 8));
            const Vector sum = MultiplyAdd16(interleaved, Splat32(weights[i]));
            sums[i] = ShiftRight32<14>(Add32(sum, Splat32(8192)));
        }
        low = Pack32To16(sums[0], sums[1]);
        high = Pack32To16(sums[2], sums[3]);
    }
    static void LoadPairs(const std::uint32_t* row, int, const std::int32_t* xs, Vector& lefts, Vector& rights)
    {
        const auto pair = [row](std::int32_t x) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)); };
        const __m128 first = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(xs[0]), pair(xs[1])));
        const __m128 second = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(xs[2]), pair(xs[3])));
        // first holds left, right, left, right for xs[0] and xs[1]; 0x88 picks the even elements
        // and 0xDD the odd ones, keeping pixel order.
        lefts = _mm_castps_si128(_mm_shuffle_ps(first, second, 0x88));
        rights = _mm_castps_si128(_mm_shuffle_ps(first, second, 0xDD));
    }
    // left * 128 + (right - left) * wx: its 16-bit wrap-around gives the
    // exact sum, which is at most 32640.
    static void FilterPairs(Vector left, Vector right, Vector pairs, Vector& low, Vector& high)
    {
        // The weight sits in the upper byte of each 16-bit half and is copied to both bytes, so
        // 0x4000 becomes 0x4040. With weight 64, left 200 and right 100 give 25600 - 6400 = 19200,
        // which is 150 * 128.
        const Vector bytes = And(ShiftRight32<8>(pairs), Splat32(0x00FF00FF));
        const Vector weights = Or(bytes, ShiftLeft32<8>(bytes));
        const auto half = [](Vector l, Vector r, Vector w) {
            return Add16(ShiftLeft16<7>(l), Multiply16(Sub16(r, l), w));
        };
        low = half(WidenLow8(left), WidenLow8(right), WidenLow8(weights));
        high = half(WidenHigh8(left), WidenHigh8(right), WidenHigh8(weights));
    }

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
                // Bit 0 of corner steps right and bit 1 steps down, so corner 2 is (x0, y0 + 1).
                const std::int32_t x = xs[lane] + (corner & 1);
                const std::int32_t y = ys[lane] + (corner >> 1);
                // Tested per corner, so a quad across an edge keeps its inner texels: at x0 = -1
                // corners 1 and 3 can still be inside. The mask tells an outside texel from a
                // stored zero.
                const bool in = x >= 0 && y >= 0 && x < image.width && y < image.height;
                fetched[corner][lane] = in ? image.pixels[y * image.width + x] : 0;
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

// A namespace-scope const is local to its file by default; this declaration gives the table
// external linkage.
extern const SpriteKernels SSE2_SPRITE_KERNELS;
const SpriteKernels SSE2_SPRITE_KERNELS = SpriteKernelsOf<Sse2SpriteLanes>();

} // namespace pelk::detail

#endif
