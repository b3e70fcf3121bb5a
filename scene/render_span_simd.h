#pragma once

// The renderer's pixel loop a vector of pixels at a time, written once over
// a lanes type and instantiated by each path's translation unit. IEEE single
// precision gives each lane exactly the portable loop's result (no fused
// operations: the targets have none); the clamps are written so that maxps
// and minps pick what the portable comparisons pick (NaN gives the lower
// bound). Only whole groups inside the span are drawn, so nothing outside
// [begin, end) is read or written: spans of other tiles may be drawn by other
// threads at the same time. A span's last pixels are drawn by one more group
// that ends at the span's end and overlaps the one before: shading a pixel
// again changes nothing, since its depth value now equals its q, and a pixel
// is drawn only where q is greater.

#include "render_span_kernels.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {
namespace {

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

// The texels at a vector of coordinate pairs; indices stay inside the image.
// A Create'd image has fewer than 2^31 pixels.
template <class L>
typename L::Vector Gather(const SpanTexture& texture, typename L::Floats u, typename L::Floats v)
{
    const typename L::Vector index = L::Add32(
        L::MultiplyLow32(TexelIndices<L>(texture.height, v), L::Splat32(static_cast<std::uint32_t>(texture.width))),
        TexelIndices<L>(texture.width, u));
    std::int32_t at[L::PIXELS];
    std::uint32_t texels[L::PIXELS];
    L::Store(at, index);
    for (int i = 0; i < L::PIXELS; ++i) {
        texels[i] = texture.pixels[at[i]];
    }
    return L::Load(texels);
}

template <class L, int SHIFT>
typename L::Vector Channels(typename L::Floats light, typename L::Vector texels)
{
    const typename L::Vector channel = L::And(L::template ShiftRight32<SHIFT>(texels), L::Splat32(0xFF));
    const typename L::Floats scaled = L::MultiplyFloats(Clamp<L>(light, L::SplatFloat(1.0f)), L::ToFloats(channel));
    return L::template ShiftLeft32<SHIFT>(L::TruncateFloats(scaled));
}

// Pixels [x, x + PIXELS) of the span; k holds their offsets from its start.
template <class L, bool TEXTURED>
void ShadeGroup(const ShadedSpan& span, const SpanTexture& texture, const Attribute<L> (&a)[6], int x,
                typename L::Floats k)
{
    const typename L::Floats q = a[0].At(k);
    const typename L::Floats old = L::LoadFloats(span.depth + x);
    const typename L::Vector nearer = L::GreaterFloats(q, old);
    if (L::MaskBits(nearer) == 0) {
        return;
    }
    L::StoreFloats(span.depth + x, L::AsFloats(L::Select(nearer, L::AsWords(q), L::AsWords(old))));
    const typename L::Floats w = L::DivideFloats(L::SplatFloat(1.0f), q);
    const typename L::Vector texels =
        TEXTURED ? Gather<L>(texture, L::MultiplyFloats(a[1].At(k), w), L::MultiplyFloats(a[2].At(k), w))
                 : L::Splat32(0xFFFFFF);
    const typename L::Vector color = L::Or(L::Or(Channels<L, 16>(L::MultiplyFloats(a[3].At(k), w), texels),
                                                 Channels<L, 8>(L::MultiplyFloats(a[4].At(k), w), texels)),
                                           Channels<L, 0>(L::MultiplyFloats(a[5].At(k), w), texels));
    L::Store(span.pixels + x, L::Select(nearer, color, L::Load(span.pixels + x)));
}

// The whole span, if it holds at least one group; else nothing (returns begin).
template <class L, bool TEXTURED>
int ShadeGroups(const ShadedSpan& span, const SpanTexture& texture)
{
    if (span.end - span.begin < L::PIXELS) {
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
    const auto group = [&](int x) {
        const typename L::Floats k = L::AddFloats(L::SplatFloat(static_cast<float>(x - span.begin)), lanes);
        ShadeGroup<L, TEXTURED>(span, texture, attributes, x, k);
    };
    int x = span.begin;
    for (; x + L::PIXELS <= span.end; x += L::PIXELS) {
        group(x);
    }
    if (x < span.end) {
        group(span.end - L::PIXELS);
    }
    return span.end;
}

// Wide groups where the span holds one, else narrow ones.
template <class WIDE, class NARROW, bool TEXTURED>
int ShadeWideOrNarrowGroups(const ShadedSpan& span, const SpanTexture& texture)
{
    const int done = ShadeGroups<WIDE, TEXTURED>(span, texture);
    return done == span.begin ? ShadeGroups<NARROW, TEXTURED>(span, texture) : done;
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
