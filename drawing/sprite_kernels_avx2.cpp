// The AVX2 path of the per-pixel-alpha and bilinear functions, taken only
// when the CPU reports AVX2.

#include "sprite_kernels.h"

#if PELK_X86_SIMD

#include <cstdint>
#include <immintrin.h>

#include "../simd/target_avx2_begin.h"

#include "../simd/lanes_avx2.h"
#include "sprite_kernels_simd.h"

namespace pelk::detail {
namespace {

struct Avx2SpriteLanes : Avx2Lanes {
    // Columns i and i + 4 share a vector, so that the packed sums come out
    // in the widened halves' order.
    static void MixedColumns(const std::uint16_t* mixed, const std::int32_t* offsets, const std::uint32_t* weights,
                             Vector& low, Vector& high)
    {
        const auto load = [mixed](std::int32_t offset) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + 4 * offset));
        };
        Vector sums[4];
        for (int i = 0; i < 4; ++i) {
            const Vector pair = _mm256_set_m128i(load(offsets[i + 4]), load(offsets[i]));
            const Vector interleaved = InterleaveLow16(pair, _mm256_srli_si256(pair, 8));
            const Vector weight = _mm256_set_m128i(_mm_set1_epi32(static_cast<int>(weights[i + 4])),
                                                   _mm_set1_epi32(static_cast<int>(weights[i])));
            const Vector sum = MultiplyAdd16(interleaved, weight);
            sums[i] = ShiftRight32<14>(Add32(sum, Splat32(8192)));
        }
        low = Pack32To16(sums[0], sums[1]);
        high = Pack32To16(sums[2], sums[3]);
    }
    // Texels no more than 16 apart are picked from whole vectors of the row,
    // as enlarged and mildly shrunk rows have them; others pair by pair.
    static void LoadPairs(const std::uint32_t* row, int width, const std::int32_t* xs, Vector& lefts, Vector& rights)
    {
        const int start = xs[0];
        if (xs[PIXELS - 1] + 2 - start <= 2 * PIXELS && start + 2 * PIXELS <= width) {
            const Vector index = _mm256_sub_epi32(Load(xs), _mm256_set1_epi32(start));
            const Vector next = Add32(index, Splat32(1));
            const Vector low = Load(row + start);
            const Vector high = Load(row + start + PIXELS);
            const Vector seven = _mm256_set1_epi32(PIXELS - 1);
            lefts = Select(_mm256_cmpgt_epi32(index, seven), _mm256_permutevar8x32_epi32(high, index),
                           _mm256_permutevar8x32_epi32(low, index));
            rights = Select(_mm256_cmpgt_epi32(next, seven), _mm256_permutevar8x32_epi32(high, next),
                            _mm256_permutevar8x32_epi32(low, next));
            return;
        }
        const auto pairs = [row, xs](int a, int b) {
            return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xs[a])),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xs[b])));
        };
        const __m256 first = _mm256_castsi256_ps(_mm256_set_m128i(pairs(4, 5), pairs(0, 1)));
        const __m256 second = _mm256_castsi256_ps(_mm256_set_m128i(pairs(6, 7), pairs(2, 3)));
        lefts = _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0x88));
        rights = _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0xDD));
    }
    // left * (127 - wx) + right * wx by byte pairs, plus left: every weight
    // fits a signed byte and no pair sum passes 255 * 127.
    static void FilterPairs(Vector left, Vector right, Vector pairs, Vector& low, Vector& high)
    {
        low = Add16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(left, right), _mm256_unpacklo_epi32(pairs, pairs)),
                    WidenLow8(left));
        high = Add16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(left, right), _mm256_unpackhi_epi32(pairs, pairs)),
                     WidenHigh8(left));
    }

    // Masked gathers: lanes outside the source read nothing and hold 0.
    static void FetchQuad(const SampledImage& image, Vector x0, Vector y0, Vector texels[4], Vector valid[4])
    {
        const Vector one = _mm256_set1_epi32(1);
        const Vector before = _mm256_set1_epi32(-1);
        const Vector width = _mm256_set1_epi32(image.width);
        const Vector height = _mm256_set1_epi32(image.height);
        const Vector x1 = Add32(x0, one);
        const Vector y1 = Add32(y0, one);
        const Vector column[2] = {And(_mm256_cmpgt_epi32(x0, before), _mm256_cmpgt_epi32(width, x0)),
                                  And(_mm256_cmpgt_epi32(x1, before), _mm256_cmpgt_epi32(width, x1))};
        const Vector row[2] = {And(_mm256_cmpgt_epi32(y0, before), _mm256_cmpgt_epi32(height, y0)),
                               And(_mm256_cmpgt_epi32(y1, before), _mm256_cmpgt_epi32(height, y1))};
        const Vector first = Add32(MultiplyLow32(y0, width), x0);
        const int* base = reinterpret_cast<const int*>(image.pixels);
        for (int corner = 0; corner < 4; ++corner) {
            const int dx = corner & 1;
            const int dy = corner >> 1;
            const Vector index = Add32(first, _mm256_set1_epi32(dy * image.width + dx));
            valid[corner] = And(column[dx], row[dy]);
            texels[corner] = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, index, valid[corner], 4);
        }
    }
};

// Nearest texels within 16 columns of their group's first, as rows shrunk at
// most by half have them, are picked from two vectors of the row; the others
// one by one, which the gather is slower than.
int PickTexels(const std::uint32_t* row, int width, const std::int32_t* xs, std::uint32_t* texels, int count)
{
    using L = Avx2Lanes;
    int done = 0;
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        const std::int32_t* group = xs + done;
        const int start = group[0];
        if (group[L::PIXELS - 1] - start >= 2 * L::PIXELS || start + 2 * L::PIXELS > width) {
            for (int i = 0; i < L::PIXELS; ++i) {
                texels[done + i] = row[group[i]];
            }
            continue;
        }
        const L::Vector offset = _mm256_sub_epi32(L::Load(group), _mm256_set1_epi32(start));
        L::Store(texels + done, L::Select(_mm256_cmpgt_epi32(offset, _mm256_set1_epi32(L::PIXELS - 1)),
                                          _mm256_permutevar8x32_epi32(L::Load(row + start + L::PIXELS), offset),
                                          _mm256_permutevar8x32_epi32(L::Load(row + start), offset)));
    }
    return done;
}

constexpr SpriteKernels Avx2SpriteKernels()
{
    SpriteKernels kernels = SpriteKernelsOf<Avx2SpriteLanes>();
    kernels.pickTexels = PickTexels;
    return kernels;
}

} // namespace
} // namespace pelk::detail

#include "../simd/target_end.h"

namespace pelk::detail {

extern const SpriteKernels AVX2_SPRITE_KERNELS;
const SpriteKernels AVX2_SPRITE_KERNELS = Avx2SpriteKernels();

} // namespace pelk::detail

#endif
