#pragma once

// The renderer's pixel loop a vector of pixels at a time, written once over
// a lanes type and instantiated by each path's translation unit. IEEE single
// precision gives each lane exactly the portable loop's result (no fused
// operations: the targets have none); the clamps are written so that maxps
// and minps pick what the portable comparisons pick (NaN gives the lower
// bound). Nothing outside [begin, end) is read or written: spans of other
// tiles may be drawn by other threads at the same time. Lanes with per-pixel
// masks (a PixelMask type) draw a span's last pixels in one masked group;
// the others draw only whole groups inside the span, the last one ending at
// the span's end and overlapping the one before: shading a pixel again
// changes nothing, since its depth value now equals its q, and a pixel is
// drawn only where q is greater.

#include "render_span_kernels.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace pelk::detail {
// Unnamed: the SSE2 path and the AVX2 one's short spans instantiate the same
// loops, each under its own target (../simd/target_avx2_begin.h).
namespace {

template <class L, class = void>
struct MasksPixels : std::false_type {
};
template <class L>
struct MasksPixels<L, std::void_t<typename L::PixelMask>> : std::true_type {
};

// Which of the first count pixels have q greater than their depth value;
// count is below PIXELS only for lanes with per-pixel masks, which read no
// depth value past it.
template <class L>
auto NearerPixels(const float* depth, typename L::Floats q, int count)
{
    if constexpr (MasksPixels<L>::value) {
        const typename L::PixelMask inside = L::FirstPixels(count);
        return L::GreaterFloatsWhere(inside, q, L::LoadFloatsWhere(depth, inside));
    } else {
        return L::GreaterFloats(q, L::LoadFloats(depth));
    }
}

// Write the selected pixels of v and leave the others as they are.
template <class L, class Mask>
void StoreFloatsWhere(float* to, Mask nearer, typename L::Floats v)
{
    if constexpr (MasksPixels<L>::value) {
        L::StoreFloatsWhere(to, nearer, v);
    } else {
        L::StoreFloats(to, L::AsFloats(L::Select(nearer, L::AsWords(v), L::AsWords(L::LoadFloats(to)))));
    }
}

template <class L, class Mask>
void StoreWhere(std::uint32_t* to, Mask nearer, typename L::Vector v)
{
    if constexpr (MasksPixels<L>::value) {
        L::StoreWhere(to, nearer, v);
    } else {
        L::Store(to, L::Select(nearer, v, L::Load(to)));
    }
}

template <class L>
struct Attribute {
    typename L::Floats start;
    typename L::Floats step;

    Attribute(float s, float d) : start(L::SplatFloat(s)), step(L::SplatFloat(d)) {}
    typename L::Floats At(typename L::Floats k) const { return L::AddFloats(start, L::MultiplyFloats(step, k)); }
};

template <class L>
typename L::Floats Clamp(typename L::Floats value, typename L::Floats last)
{
    return L::MinFloats(L::MaxFloats(value, L::SplatFloat(0.0f)), last);
}

// TexelIndex for a vector of coordinates.
template <class L>
typename L::Vector TexelIndices(int extent, typename L::Floats coordinate)
{
    const typename L::Floats last = L::SplatFloat(static_cast<float>(extent - 1));
    return L::TruncateFloats(Clamp<L>(L::MultiplyFloats(last, coordinate), last));
}

// The texels at a vector of coordinate pairs (lanes with masks read only the
// nearer pixels'); indices stay inside the image. A Create'd image has fewer
// than 2^31 pixels.
template <class L, class Mask>
typename L::Vector Gather(const SpanTexture& texture, Mask nearer, typename L::Floats u, typename L::Floats v)
{
    const typename L::Vector index = L::Add32(
        L::MultiplyLow32(TexelIndices<L>(texture.height, v), L::Splat32(static_cast<std::uint32_t>(texture.width))),
        TexelIndices<L>(texture.width, u));
    if constexpr (MasksPixels<L>::value) {
        return L::GatherWhere(nearer, texture.pixels, index);
    } else {
        std::int32_t at[L::PIXELS];
        std::uint32_t texels[L::PIXELS];
        L::Store(at, index);
        for (int i = 0; i < L::PIXELS; ++i) {
            texels[i] = texture.pixels[at[i]];
        }
        return L::Load(texels);
    }
}

template <class L, int SHIFT>
typename L::Vector Channels(typename L::Floats light, typename L::Vector texels)
{
    const typename L::Vector channel = L::And(L::template ShiftRight32<SHIFT>(texels), L::Splat32(0xFF));
    const typename L::Floats scaled = L::MultiplyFloats(Clamp<L>(light, L::SplatFloat(1.0f)), L::ToFloats(channel));
    return L::template ShiftLeft32<SHIFT>(L::TruncateFloats(scaled));
}

// Pixels [x, x + count) of the span; k holds their offsets from its start.
template <class L, bool TEXTURED>
void ShadeGroup(const ShadedSpan& span, const SpanTexture& texture, const Attribute<L> (&a)[6], int x,
                typename L::Floats k, int count)
{
    const typename L::Floats q = a[0].At(k);
    const auto nearer = NearerPixels<L>(span.depth + x, q, count);
    if (L::MaskBits(nearer) == 0) {
        return;
    }
    StoreFloatsWhere<L>(span.depth + x, nearer, q);
    const typename L::Floats w = L::DivideFloats(L::SplatFloat(1.0f), q);
    const typename L::Vector texels =
        TEXTURED ? Gather<L>(texture, nearer, L::MultiplyFloats(a[1].At(k), w), L::MultiplyFloats(a[2].At(k), w))
                 : L::Splat32(0xFFFFFF);
    const typename L::Vector color = L::Or(L::Or(Channels<L, 16>(L::MultiplyFloats(a[3].At(k), w), texels),
                                                 Channels<L, 8>(L::MultiplyFloats(a[4].At(k), w), texels)),
                                           Channels<L, 0>(L::MultiplyFloats(a[5].At(k), w), texels));
    StoreWhere<L>(span.pixels + x, nearer, color);
}

// The whole span, if the lanes mask pixels or it holds at least one group;
// else nothing (returns begin).
template <class L, bool TEXTURED>
int ShadeGroups(const ShadedSpan& span, const SpanTexture& texture)
{
    if (!MasksPixels<L>::value && span.end - span.begin < L::PIXELS) {
        return span.begin;
    }
    const Attribute<L> attributes[6] = {{span.start.q, span.step.q},   {span.start.uq, span.step.uq},
                                        {span.start.vq, span.step.vq}, {span.start.rq, span.step.rq},
                                        {span.start.gq, span.step.gq}, {span.start.bq, span.step.bq}};
    float offsets[L::PIXELS];
    for (int i = 0; i < L::PIXELS; ++i) {
        offsets[i] = static_cast<float>(i);
    }
    const typename L::Floats lanes = L::LoadFloats(offsets);
    // Offsets are whole numbers far below 2^24: every sum is exact.
    const auto group = [&](int x, int count) {
        const typename L::Floats k = L::AddFloats(L::SplatFloat(static_cast<float>(x - span.begin)), lanes);
        ShadeGroup<L, TEXTURED>(span, texture, attributes, x, k, count);
    };
    int x = span.begin;
    for (; x + L::PIXELS <= span.end; x += L::PIXELS) {
        group(x, L::PIXELS);
    }
    if (x < span.end) {
        if (MasksPixels<L>::value) {
            group(x, span.end - x);
        } else {
            group(span.end - L::PIXELS, L::PIXELS);
        }
    }
    return span.end;
}

// Wide groups where the span holds one, else narrow ones.
template <class WIDE, class NARROW, bool TEXTURED>
int ShadeWideOrNarrowGroups(const ShadedSpan& span, const SpanTexture& texture)
{
    return span.end - span.begin >= WIDE::PIXELS ? ShadeGroups<WIDE, TEXTURED>(span, texture)
                                                 : ShadeGroups<NARROW, TEXTURED>(span, texture);
}

template <class L>
constexpr SpanKernels SpanKernelsOf()
{
    return SpanKernels{ShadeGroups<L, true>, ShadeGroups<L, false>};
}

template <class WIDE, class NARROW>
constexpr SpanKernels SpanKernelsOf()
{
    return SpanKernels{ShadeWideOrNarrowGroups<WIDE, NARROW, true>, ShadeWideOrNarrowGroups<WIDE, NARROW, false>};
}

} // namespace
} // namespace pelk::detail
