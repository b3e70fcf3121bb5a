// The renderer's pixel loop four pixels at a time with SSE2, the x86-64
// baseline. IEEE single precision gives each lane exactly the portable loop's
// result; the clamps are written so that maxps/minps pick what the portable
// comparisons pick (NaN gives the lower bound).

#include "../simd/pixel_path.h"

#if PELK_SSE2_PATH

#include "../math3d/texel_index.h"
#include "render_span_kernels.h"

#include <cstddef>
#include <cstdint>
#include <emmintrin.h>

namespace pelk::detail {

namespace {

struct Lanes {
    __m128 start;
    __m128 step;

    Lanes(float s, float d) : start(_mm_set1_ps(s)), step(_mm_set1_ps(d)) {}
    __m128 At(__m128 k) const { return _mm_add_ps(start, _mm_mul_ps(step, k)); }
};

__m128 Clamp01(__m128 light)
{
    return _mm_min_ps(_mm_max_ps(light, _mm_setzero_ps()), _mm_set1_ps(1.0f));
}

// TexelIndex for four coordinates.
__m128i TexelIndices(int extent, __m128 coordinate)
{
    const __m128 last = _mm_set1_ps(static_cast<float>(extent - 1));
    const __m128 position = _mm_mul_ps(last, coordinate);
    return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(position, _mm_setzero_ps()), last));
}

// The low 32 bits of each lane's product (SSE2 has no 32-bit multiply).
__m128i MultiplyLow(__m128i a, __m128i b)
{
    const __m128i even = _mm_mul_epu32(a, b);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

// The texels at four coordinate pairs; indices stay inside the image even in
// lanes that are not drawn. A Create'd image has fewer than 2^31 pixels.
__m128i Gather(const SpanTexture& texture, __m128 u, __m128 v)
{
    const __m128i index = _mm_add_epi32(MultiplyLow(TexelIndices(texture.height, v), _mm_set1_epi32(texture.width)),
                                        TexelIndices(texture.width, u));
    alignas(16) std::int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), index);
    return _mm_set_epi32(
        static_cast<std::int32_t>(texture.pixels[at[3]]), static_cast<std::int32_t>(texture.pixels[at[2]]),
        static_cast<std::int32_t>(texture.pixels[at[1]]), static_cast<std::int32_t>(texture.pixels[at[0]]));
}

__m128i Channels(__m128 light, __m128i texels, int shift)
{
    const __m128i channel = _mm_and_si128(_mm_srli_epi32(texels, shift), _mm_set1_epi32(0xFF));
    return _mm_slli_epi32(_mm_cvttps_epi32(_mm_mul_ps(Clamp01(light), _mm_cvtepi32_ps(channel))), shift);
}

__m128i Select(__m128i mask, __m128i chosen, __m128i other)
{
    return _mm_or_si128(_mm_and_si128(mask, chosen), _mm_andnot_si128(mask, other));
}

// Pixels [x, x + 4) of the row, of which those before the span's end are
// drawn; the others keep their values, read and written back.
// k holds the four pixels' offsets from the span's start, length the span's length.
template <bool Textured>
void ShadeFour(const ShadedSpan& span, const SpanTexture& texture, const Lanes (&a)[6], int x, __m128 k, __m128 length)
{
    const __m128 q = a[0].At(k);
    const __m128 old = _mm_loadu_ps(span.depth + x);
    const __m128 inSpan = _mm_cmplt_ps(k, length);
    const __m128 nearer = _mm_and_ps(_mm_cmpgt_ps(q, old), inSpan);
    if (_mm_movemask_ps(nearer) == 0) {
        return;
    }
    const __m128i mask = _mm_castps_si128(nearer);
    _mm_storeu_ps(span.depth + x, _mm_castsi128_ps(Select(mask, _mm_castps_si128(q), _mm_castps_si128(old))));
    const __m128 w = _mm_div_ps(_mm_set1_ps(1.0f), q);
    const __m128i texels =
        Textured ? Gather(texture, _mm_mul_ps(a[1].At(k), w), _mm_mul_ps(a[2].At(k), w)) : _mm_set1_epi32(0xFFFFFF);
    const __m128i color = _mm_or_si128(
        _mm_or_si128(Channels(_mm_mul_ps(a[3].At(k), w), texels, 16), Channels(_mm_mul_ps(a[4].At(k), w), texels, 8)),
        Channels(_mm_mul_ps(a[5].At(k), w), texels, 0));
    __m128i* pixels = reinterpret_cast<__m128i*>(span.pixels + x);
    _mm_storeu_si128(pixels, Select(mask, color, _mm_loadu_si128(pixels)));
}

template <bool Textured>
int ShadeGroupsOfFour(const ShadedSpan& span, const SpanTexture& texture)
{
    const Lanes attributes[6] = {{span.start.q, span.step.q},   {span.start.uq, span.step.uq},
                                 {span.start.vq, span.step.vq}, {span.start.rq, span.step.rq},
                                 {span.start.gq, span.step.gq}, {span.start.bq, span.step.bq}};
    // The last group may reach past the span's end while it stays in the row.
    // Offsets are whole numbers far below 2^24: adding 4 is exact.
    const __m128 length = _mm_set1_ps(static_cast<float>(span.end - span.begin));
    __m128 k = _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f);
    int x = span.begin;
    for (; x < span.end && x + 4 <= span.rowWidth; x += 4) {
        ShadeFour<Textured>(span, texture, attributes, x, k, length);
        k = _mm_add_ps(k, _mm_set1_ps(4.0f));
    }
    return x < span.end ? x : span.end;
}

} // namespace

extern const SpanKernels SSE2_SPAN_KERNELS;
const SpanKernels SSE2_SPAN_KERNELS{ShadeGroupsOfFour<true>, ShadeGroupsOfFour<false>};

} // namespace pelk::detail

#endif
