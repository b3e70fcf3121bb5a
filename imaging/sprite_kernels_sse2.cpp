// The SSE2 path of the per-pixel-alpha and bilinear functions: the x86-64
// baseline, so no target attribute is needed.

#include "pixel_path.h"

#if PELK_X86_SIMD

#include "lanes_sse2.h"
#include "sprite_kernels_simd.h"

namespace pelk::detail {
namespace {

// Four pixels per vector. With a single 128-bit lane, widening and packing keep the pixel order,
// so low is pixels 0-1 and high pixels 2-3 throughout.
struct Sse2SpriteLanes : Sse2Lanes {
    static Vector Splat64(std::uint64_t word) { return _mm_set1_epi64x(static_cast<long long>(word)); }
    // Compares with zero and collects one bit per byte; 0xFFFF means that all 16 bytes belong to
    // zero lanes.
    static bool AllZero(Vector v) { return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF; }
    static Vector InOrder(Vector v) { return v; }
    static void MixedColumns(const std::uint16_t* mixed, const std::int32_t* offsets, const std::uint32_t* weights,
                             Vector& low, Vector& high)
    {
        Vector sums[PIXELS];
        for (int i = 0; i < PIXELS; ++i) {
            // Reads the columns offsets[i] and offsets[i] + 1 at once, four 16-bit sums each.
            const Vector pair = Load(mixed + 4 * offsets[i]);
            const Vector interleaved = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
            const Vector sum = _mm_madd_epi16(interleaved, _mm_set1_epi32(static_cast<int>(weights[i])));
            sums[i] = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(8192)), 14);
        }
        low = _mm_packs_epi32(sums[0], sums[1]);
        high = _mm_packs_epi32(sums[2], sums[3]);
    }
    static Vector Xor(Vector a, Vector b) { return _mm_xor_si128(a, b); }
    static Vector AndNot(Vector a, Vector b) { return _mm_andnot_si128(a, b); }
    // The width is not needed: each load reads just the texels x and x + 1, and FilterRow calls
    // this only when the block's last pair lies inside the row.
    static void LoadPairs(const std::uint32_t* row, int, const std::int32_t* xs, Vector& lefts, Vector& rights)
    {
        const auto pair = [row](std::int32_t x) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)); };
        const __m128 first = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(xs[0]), pair(xs[1])));
        const __m128 second = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(xs[2]), pair(xs[3])));
        // 0x88 takes elements 0 and 2 of both inputs, the texels at x; 0xDD takes 1 and 3, those
        // at x + 1.
        lefts = _mm_castps_si128(_mm_shuffle_ps(first, second, 0x88));
        rights = _mm_castps_si128(_mm_shuffle_ps(first, second, 0xDD));
    }
    // left * 128 + (right - left) * wx: its 16-bit wrap-around gives the
    // exact sum, which is at most 32640.
    static void FilterPairs(Vector left, Vector right, Vector pairs, Vector& low, Vector& high)
    {
        // Drops the 127 - wx bytes and spreads wx over all four bytes, one per channel, ready for
        // widening. For wx = 32 the pairs 0x205F205F become 0x00200020, then 0x20202020.
        const Vector bytes = _mm_and_si128(_mm_srli_epi32(pairs, 8), _mm_set1_epi32(0x00FF00FF));
        const Vector weights = _mm_or_si128(bytes, _mm_slli_epi32(bytes, 8));
        const auto half = [](Vector l, Vector r, Vector w) {
            // For left 200, right 100, wx 32: 25600 - 100 * 32 = 22400, the sum that 200 * 96 +
            // 100 * 32 gives.
            return _mm_add_epi16(_mm_slli_epi16(l, 7), _mm_mullo_epi16(_mm_sub_epi16(r, l), w));
        };
        low = half(WidenLow8(left), WidenLow8(right), WidenLow8(weights));
        high = half(WidenHigh8(left), WidenHigh8(right), WidenHigh8(weights));
    }
    static Vector Add32(Vector a, Vector b) { return _mm_add_epi32(a, b); }
    static Vector Sub32(Vector a, Vector b) { return _mm_sub_epi32(a, b); }
    static Vector ShiftRightSigned32By16(Vector v) { return _mm_srai_epi32(v, 16); }
    static Vector BroadcastAlpha16(Vector v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
    static Vector InterleaveLow16(Vector a, Vector b) { return _mm_unpacklo_epi16(a, b); }
    static Vector InterleaveHigh16(Vector a, Vector b) { return _mm_unpackhi_epi16(a, b); }
    static Vector MultiplyAdd16(Vector a, Vector b) { return _mm_madd_epi16(a, b); }
    template <int IMM>
    static Vector Shuffle32(Vector v)
    {
        return _mm_shuffle_epi32(v, IMM);
    }
    static Vector Pack32To16(Vector a, Vector b) { return _mm_packs_epi32(a, b); }

    // SSE2 has neither a gather nor a 32-bit multiply: one texel at a time.
    static void FetchQuad(const SampledImage& image, Vector x0, Vector y0, Vector texels[4], Vector valid[4])
    {
        // The aligned stores below need 16-byte alignment.
        alignas(16) std::int32_t xs[PIXELS];
        alignas(16) std::int32_t ys[PIXELS];
        alignas(16) std::uint32_t fetched[4][PIXELS];
        alignas(16) std::uint32_t inside[4][PIXELS];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), x0);
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), y0);
        for (int lane = 0; lane < PIXELS; ++lane) {
            for (int corner = 0; corner < 4; ++corner) {
                const std::int32_t x = xs[lane] + (corner & 1);
                const std::int32_t y = ys[lane] + (corner >> 1);
                // Decided for each corner by itself, so a point on an edge keeps its inside
                // texels; the pixel is read only when this holds.
                const bool in = x >= 0 && y >= 0 && x < image.width && y < image.height;
                fetched[corner][lane] = in ? image.pixels[y * image.width + x] : 0;
                // The zero texel alone would not do: without pixelAlpha, PremultipliedTexels sets
                // the alpha of every texel to 255, and only this mask makes outside ones
                // transparent again.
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

// Gives the const table external linkage, which SpriteKernelsFor needs to refer to it.
extern const SpriteKernels SSE2_SPRITE_KERNELS;
const SpriteKernels SSE2_SPRITE_KERNELS = SpriteKernelsOf<Sse2SpriteLanes>();

} // namespace pelk::detail

#endif
