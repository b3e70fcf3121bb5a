// The look's pixel loop for textured spans eight pixels at a time with AVX2,
// taken only when the CPU reports AVX2. Every lane computes what the portable loop
// computes for its pixel, in the same IEEE single-precision steps (no fused
// operations) and the same integer rules; a group whose pixels fall on
// different pairs of mip levels goes to the portable loop whole. Nothing
// outside the span is read or written: the last group is masked.

#include "../simd/pixel_path.h"

#if PELK_X86_SIMD

#include "render_look_kernels.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

#include "../simd/target_avx2_begin.h"

namespace pelk::detail {
namespace {

using Floats = __m256;
using Words = __m256i;

Words Splat(std::uint32_t word)
{
    return _mm256_set1_epi32(static_cast<int>(word));
}

Floats Splat(float value)
{
    return _mm256_set1_ps(value);
}

Floats Plane(float start, float step, Floats k)
{
    return _mm256_add_ps(Splat(start), _mm256_mul_ps(Splat(step), k));
}

Words Greater(Floats a, Floats b)
{
    return _mm256_castps_si256(_mm256_cmp_ps(a, b, _CMP_GT_OQ));
}

// FloorOf, lane by lane (|c| below 2^31).
Floats Floor(Floats c)
{
    const Floats whole = _mm256_cvtepi32_ps(_mm256_cvttps_epi32(c));
    return _mm256_sub_ps(whole, _mm256_and_ps(_mm256_cmp_ps(whole, c, _CMP_GT_OQ), Splat(1.0f)));
}

Floats Below2To23(Floats value, Floats c)
{
    const Floats magnitude = _mm256_and_ps(c, _mm256_castsi256_ps(Splat(0x7FFFFFFFu)));
    return _mm256_and_ps(value, _mm256_cmp_ps(magnitude, Splat(8388608.0f), _CMP_LT_OQ));
}

// WrapCoordinate.
Floats Wrap(int wrap, Floats c)
{
    if (wrap == WRAP_REPEAT_RULE) {
        c = Below2To23(_mm256_sub_ps(c, Floor(c)), c);
    } else if (wrap == WRAP_MIRROR_RULE) {
        const Floats half = _mm256_mul_ps(c, Splat(0.5f));
        c = Below2To23(_mm256_sub_ps(c, _mm256_mul_ps(Splat(2.0f), Floor(half))), half);
        c = _mm256_blendv_ps(c, _mm256_sub_ps(Splat(2.0f), c), _mm256_cmp_ps(c, Splat(1.0f), _CMP_GT_OQ));
    }
    // maxps gives its second operand for NaN (and for two zeros): the portable comparisons' picks.
    return _mm256_min_ps(_mm256_max_ps(c, Splat(0.0f)), Splat(1.0f));
}

// A weight f in [0, 256] of each lane in both of its 16-bit halves, for Mix.
Words Spread(Words f)
{
    return _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
}

struct Pair {
    Words first;
    Words second;
    Words weight; // Spread
};

// PairAround for an extent below 2^22.
Pair Around(int wrap, int extent, Floats wrapped)
{
    const Floats placed = _mm256_mul_ps(
        _mm256_sub_ps(_mm256_mul_ps(wrapped, Splat(static_cast<float>(extent))), Splat(0.5f)), Splat(256.0f));
    const Words truncated = _mm256_cvttps_epi32(placed);
    const Words below = _mm256_and_si256(Greater(_mm256_cvtepi32_ps(truncated), placed), Splat(1u));
    const Words whole = _mm256_add_epi32(_mm256_sub_epi32(truncated, below), Splat(256u));
    Words first = _mm256_sub_epi32(_mm256_srli_epi32(whole, 8), Splat(1u));
    Words second = _mm256_add_epi32(first, Splat(1u));
    const Words last = Splat(static_cast<std::uint32_t>(extent - 1));
    if (wrap == WRAP_REPEAT_RULE) {
        first = _mm256_blendv_epi8(first, last, _mm256_cmpgt_epi32(_mm256_setzero_si256(), first));
        second = _mm256_blendv_epi8(second, _mm256_setzero_si256(), _mm256_cmpgt_epi32(second, last));
    } else {
        first = _mm256_max_epi32(first, _mm256_setzero_si256());
        second = _mm256_min_epi32(second, last);
    }
    return {first, second, Spread(_mm256_and_si256(whole, Splat(255u)))};
}

// Mix, lane by lane, its two channels of each 32-bit lane in 16-bit halves:
// a 256 + (b - a) f + 128 is a (256 - f) + b f + 128, which lies in
// [0, 65408], so wrapping 16-bit arithmetic gives it exactly. f is spread to
// both halves of its lane (Spread).
Words Mix(Words a, Words b, Words f)
{
    const Words low = Splat(0x00FF00FFu), round = Splat(0x00800080u);
    const Words ar = _mm256_and_si256(a, low), br = _mm256_and_si256(b, low);
    const Words ag = _mm256_srli_epi16(a, 8), bg = _mm256_srli_epi16(b, 8);
    const Words rb = _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(ar, 8), round),
                                      _mm256_mullo_epi16(_mm256_sub_epi16(br, ar), f));
    const Words gh = _mm256_add_epi16(_mm256_add_epi16(_mm256_andnot_si256(low, a), round),
                                      _mm256_mullo_epi16(_mm256_sub_epi16(bg, ag), f));
    return _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_andnot_si256(low, gh));
}

Words Gather(const std::uint32_t* texels, Words index, Words lanes)
{
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(texels), index, lanes, 4);
}

// The texels at index and index + 1 of the lanes, into left and right: one
// 64-bit load a pair instead of two gathers of single texels. A lane outside
// reads the pair at 0, inside the level: its pairs lie side by side, so it is
// at least 2 texels wide. Pixels 0, 1, 4, 5 fill one vector and 2, 3, 6, 7
// the other, so that one shuffle puts each half of the pairs in pixel order.
void LoadPairs(const std::uint32_t* texels, Words index, Words lanes, Words& left, Words& right)
{
    alignas(32) std::int32_t at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm256_and_si256(index, lanes));
    std::int64_t pair[8];
    for (int i = 0; i < 8; ++i) {
        std::memcpy(&pair[i], texels + at[i], sizeof pair[i]);
    }
    const Words low = _mm256_setr_epi64x(pair[0], pair[1], pair[4], pair[5]);
    const Words high = _mm256_setr_epi64x(pair[2], pair[3], pair[6], pair[7]);
    left = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), 0x88));
    right = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), 0xDD));
}

// The two texels of each lane's row pair along u, mixed.
Words MixedRow(const std::uint32_t* texels, Words row, const Pair& x, bool adjacent, Words lanes)
{
    Words left, right;
    if (adjacent) {
        LoadPairs(texels, _mm256_add_epi32(row, x.first), lanes, left, right);
    } else {
        left = Gather(texels, _mm256_add_epi32(row, x.first), lanes);
        right = Gather(texels, _mm256_add_epi32(row, x.second), lanes);
    }
    return Mix(left, right, x.weight);
}

// SampleBilinearWrapped on one level for every lane.
Words Bilinear(const MipLevel& level, int wrap, Floats u, Floats v, Words lanes)
{
    const Pair x = Around(wrap, level.width, u), y = Around(wrap, level.height, v);
    const Words width = Splat(static_cast<std::uint32_t>(level.width));
    // Away from the edges (where a pair wraps round or holds one texel twice)
    // every lane's two texels along u lie side by side.
    const Words side = _mm256_cmpeq_epi32(x.second, _mm256_add_epi32(x.first, Splat(1u)));
    const bool adjacent =
        _mm256_movemask_epi8(_mm256_or_si256(side, _mm256_cmpeq_epi32(lanes, _mm256_setzero_si256()))) == -1;
    const Words upper = MixedRow(level.texels, _mm256_mullo_epi32(y.first, width), x, adjacent, lanes);
    const Words lower = MixedRow(level.texels, _mm256_mullo_epi32(y.second, width), x, adjacent, lanes);
    return Mix(upper, lower, y.weight);
}

// NearestIndex, lane by lane.
Words NearestIndices(int wrap, int extent, Floats c)
{
    if (wrap != WRAP_REPEAT_RULE && wrap != WRAP_MIRROR_RULE) {
        const Floats last = Splat(static_cast<float>(extent - 1));
        return _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(last, c), Splat(0.0f)), last));
    }
    const Words index = _mm256_cvttps_epi32(_mm256_mul_ps(Wrap(wrap, c), Splat(static_cast<float>(extent))));
    return _mm256_min_epi32(index, Splat(static_cast<std::uint32_t>(extent - 1)));
}

// SampleNearest on one level for every lane.
Words Nearest(const MipLevel& level, int wrap, Floats u, Floats v, Words lanes)
{
    const Words row =
        _mm256_mullo_epi32(NearestIndices(wrap, level.height, v), Splat(static_cast<std::uint32_t>(level.width)));
    return Gather(level.texels, _mm256_add_epi32(row, NearestIndices(wrap, level.width, u)), lanes);
}

// LevelOfDetail, lane by lane.
Words Detail(Floats rho2)
{
    const Words bits = _mm256_castps_si256(rho2);
    const Words e = _mm256_sub_epi32(_mm256_srli_epi32(bits, 23), Splat(127u));
    const Words m = _mm256_and_si256(_mm256_srli_epi32(bits, 7), Splat(0xFFFFu));
    // m (65536 - m) is below 2^32: the low half of the product is all of it.
    const Words bend = _mm256_srli_epi32(
        _mm256_mullo_epi32(_mm256_srli_epi32(_mm256_mullo_epi32(m, _mm256_sub_epi32(Splat(65536u), m)), 16),
                           Splat(355u)),
        10);
    const Words detail = _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(_mm256_slli_epi32(e, 16), m), bend), 9);
    return _mm256_and_si256(detail, Greater(rho2, Splat(1.0f)));
}

// LitTexel's channels, lane by lane.
template <int SHIFT>
Words Channel(float start, float step, Floats k, Floats w, Words texels)
{
    const Floats light =
        _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(Plane(start, step, k), w), Splat(0.0f)), Splat(1.0f));
    const Floats value = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(texels, SHIFT), Splat(255u)));
    return _mm256_slli_epi32(_mm256_cvttps_epi32(_mm256_mul_ps(light, value)), SHIFT);
}

// FogRule::Visible for linear fog, lane by lane.
Words LinearVisible(const FogRule& fog, Floats distance)
{
    Floats share;
    if (fog.end > fog.start) {
        share = _mm256_div_ps(_mm256_sub_ps(Splat(fog.end), distance), Splat(fog.end - fog.start));
    } else {
        share = _mm256_and_ps(_mm256_cmp_ps(distance, Splat(fog.end), _CMP_LT_OQ), Splat(1.0f));
    }
    Words visible = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(share, Splat(256.0f)), Splat(0.5f)));
    visible =
        _mm256_blendv_epi8(visible, Splat(256u), _mm256_castps_si256(_mm256_cmp_ps(share, Splat(1.0f), _CMP_GE_OQ)));
    return _mm256_and_si256(visible, Greater(share, Splat(0.0f)));
}

Words DivideBy255(Words v)
{
    const Words t = _mm256_add_epi32(v, Splat(128u));
    return _mm256_srli_epi32(_mm256_add_epi32(t, _mm256_srli_epi32(t, 8)), 8);
}

// MixByShare, lane by lane.
Words MixOver(Words old, Words value, Words share)
{
    const Words rest = _mm256_sub_epi32(Splat(255u), share);
    Words mixed = _mm256_and_si256(old, Splat(0xFF000000u));
    const Words byte = Splat(255u);
    for (int shift = 0; shift < 24; shift += 8) {
        const __m128i count = _mm_cvtsi32_si128(shift);
        const Words v = _mm256_and_si256(_mm256_srl_epi32(value, count), byte);
        const Words o = _mm256_and_si256(_mm256_srl_epi32(old, count), byte);
        const Words sum = _mm256_add_epi32(_mm256_mullo_epi32(v, share), _mm256_mullo_epi32(o, rest));
        mixed = _mm256_or_si256(mixed, _mm256_sll_epi32(DivideBy255(sum), count));
    }
    return mixed;
}

// The trilinear texels of the nearer lanes, or false when they fall on
// different pairs of levels.
bool TrilinearTexels(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look, Floats u, Floats v,
                     Floats w, Words nearer, Words& texels)
{
    const Floats width = Splat(static_cast<float>(texture.width)), height = Splat(static_cast<float>(texture.height));
    const auto derivative = [&](float along, float stepQ, Floats c, Floats extent) {
        return _mm256_mul_ps(_mm256_mul_ps(_mm256_sub_ps(Splat(along), _mm256_mul_ps(c, Splat(stepQ))), w), extent);
    };
    const Floats ux = derivative(span.step.uq, span.step.q, u, width);
    const Floats vx = derivative(span.step.vq, span.step.q, v, height);
    const Floats uy = derivative(span.stepY.uq, span.stepY.q, u, width);
    const Floats vy = derivative(span.stepY.vq, span.stepY.q, v, height);
    const Floats across = _mm256_add_ps(_mm256_mul_ps(ux, ux), _mm256_mul_ps(vx, vx));
    const Floats down = _mm256_add_ps(_mm256_mul_ps(uy, uy), _mm256_mul_ps(vy, vy));
    const Words detail = Detail(_mm256_blendv_ps(down, across, _mm256_cmp_ps(across, down, _CMP_GT_OQ)));
    const int last = look.levels->Count() - 1;
    const Words levels = _mm256_min_epi32(_mm256_srli_epi32(detail, 8), Splat(static_cast<std::uint32_t>(last)));
    // The level of the first nearer lane (there is one: ShadeGroup returns
    // before), and every nearer lane on it.
    const int first = __builtin_ctz(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(nearer))));
    const Words chosen = _mm256_permutevar8x32_epi32(levels, Splat(static_cast<std::uint32_t>(first)));
    const Words apart = _mm256_andnot_si256(_mm256_cmpeq_epi32(levels, chosen), nearer);
    if (!_mm256_testz_si256(apart, apart)) {
        return false;
    }
    const int level = _mm256_cvtsi256_si32(chosen);
    const Floats cu = Wrap(look.wrap, u), cv = Wrap(look.wrap, v);
    texels = Bilinear(look.levels->Level(level), look.wrap, cu, cv, nearer);
    // Mixed by a fraction of 0 the next level changes nothing (magnified, it is never read).
    const Words fraction = _mm256_and_si256(_mm256_and_si256(detail, Splat(255u)), nearer);
    if (level < last && !_mm256_testz_si256(fraction, fraction)) {
        const Words further = Bilinear(look.levels->Level(level + 1), look.wrap, cu, cv, nearer);
        texels = Mix(texels, further, Spread(fraction));
    }
    return true;
}

// Pixels [x, x + count) of the span, count 1 to 8.
template <int SAMPLING>
void ShadeGroup(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look, LookPixelRange portable,
                int x, int count)
{
    const Words inside =
        _mm256_cmpgt_epi32(Splat(static_cast<std::uint32_t>(count)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    // Offsets are whole numbers far below 2^24: every sum is exact.
    const Floats k = _mm256_add_ps(Splat(static_cast<float>(x - span.begin)),
                                   _mm256_setr_ps(0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f));
    const Floats q = Plane(span.start.q, span.step.q, k);
    const Floats depth = _mm256_maskload_ps(span.depth + x, inside);
    const Words nearer = _mm256_and_si256(Greater(q, depth), inside);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(nearer)) == 0) {
        return;
    }
    const Floats w = _mm256_div_ps(Splat(1.0f), q);
    const Floats u = _mm256_mul_ps(Plane(span.start.uq, span.step.uq, k), w);
    const Floats v = _mm256_mul_ps(Plane(span.start.vq, span.step.vq, k), w);
    const MipLevel image{texture.pixels, texture.width, texture.height};
    Words texels;
    if constexpr (SAMPLING == SAMPLE_TRILINEAR) {
        if (!TrilinearTexels(span, texture, look, u, v, w, nearer, texels)) {
            portable(span, texture, look, x, x + count);
            return;
        }
    } else if constexpr (SAMPLING == SAMPLE_BILINEAR) {
        texels = Bilinear(image, look.wrap, Wrap(look.wrap, u), Wrap(look.wrap, v), nearer);
    } else {
        texels = Nearest(image, look.wrap, u, v, nearer);
    }
    if (!look.translucent) {
        _mm256_maskstore_ps(span.depth + x, nearer, q);
    }
    Words color = _mm256_or_si256(_mm256_or_si256(Channel<16>(span.start.rq, span.step.rq, k, w, texels),
                                                  Channel<8>(span.start.gq, span.step.gq, k, w, texels)),
                                  Channel<0>(span.start.bq, span.step.bq, k, w, texels));
    if (look.fog.mode == FOG_LINEAR_RULE) {
        color = Mix(Splat(look.fog.color & 0x00FFFFFFu), color, Spread(LinearVisible(look.fog, w)));
    }
    if (look.translucent) {
        const Words alpha = look.texelAlpha ? _mm256_srli_epi32(texels, 24) : Splat(255u);
        const Words share = DivideBy255(_mm256_mullo_epi32(alpha, Splat(look.opacity)));
        const Words old = _mm256_maskload_epi32(reinterpret_cast<const int*>(span.pixels + x), nearer);
        color = MixOver(old, color, share);
    }
    _mm256_maskstore_epi32(reinterpret_cast<int*>(span.pixels + x), nearer, color);
}

template <int SAMPLING>
void ShadeGroups(const ShadedSpan& span, const SpanTexture& texture, const SpanLook& look, LookPixelRange portable)
{
    for (int x = span.begin; x < span.end; x += 8) {
        ShadeGroup<SAMPLING>(span, texture, look, portable, x, span.end - x < 8 ? span.end - x : 8);
    }
}

} // namespace
} // namespace pelk::detail

#include "../simd/target_end.h"

namespace pelk::detail {

extern const LookKernels AVX2_LOOK_KERNELS;
const LookKernels AVX2_LOOK_KERNELS{
    {ShadeGroups<SAMPLE_NEAREST>, ShadeGroups<SAMPLE_BILINEAR>, ShadeGroups<SAMPLE_TRILINEAR>}};

} // namespace pelk::detail

#endif
