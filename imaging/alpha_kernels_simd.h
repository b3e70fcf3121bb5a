#pragma once

// The per-pixel-alpha and bilinear functions, written once over a lanes type
// and instantiated by each path's translation unit. Beside the blit lanes'
// operations the lanes type gives Xor, AndNot (b where a's bits are clear),
// Splat64, Add32, Sub32, ShiftRightSigned32By16, Greater32, BroadcastAlpha16 (each
// pixel's fourth 16-bit channel into all four), InterleaveLow16/High16,
// MultiplyAdd16, Shuffle32<imm>, Pack32To16 (per 128-bit half, as the
// widening works) and FetchQuad (the four texels of each lane's point).

#include "alpha_kernels.h"

#include <cstdint>

namespace pelk::detail {
namespace {

template <class L>
struct AlphaLanes {
    using Vector = typename L::Vector;

    // DivideBy255 on each 16-bit lane.
    static Vector DivideBy255(Vector v)
    {
        const Vector t = L::Add16(v, L::Splat16(128));
        return L::ShiftRight16By8(L::Add16(t, L::ShiftRight16By8(t)));
    }

    // Each 16-bit lane times its factor, divided by 255: both halves of a
    // pixel vector widened.
    static Vector Scaled(Vector channels, Vector factors) { return DivideBy255(L::Multiply16(channels, factors)); }

    // A value 0..255 in each 32-bit lane copied to bytes 0..2 (byte 3 zero).
    static Vector ToChannels(Vector share)
    {
        return L::Or(share, L::Or(L::template ShiftLeft32<8>(share), L::template ShiftLeft32<16>(share)));
    }

    // A value 0..255 in each 32-bit lane copied to all four bytes.
    static Vector ToBytes(Vector value) { return L::Or(ToChannels(value), L::template ShiftLeft32<24>(value)); }

    // The channels of value mixed over old by the shares in bytes 0..2;
    // old's top byte stays.
    static Vector MixByShares(Vector old, Vector value, Vector shares)
    {
        const Vector rest = L::Xor(shares, L::Splat32(0x00FFFFFFu));
        const Vector low = DivideBy255(L::Add16(L::Multiply16(L::WidenLow8(value), L::WidenLow8(shares)),
                                                L::Multiply16(L::WidenLow8(old), L::WidenLow8(rest))));
        const Vector high = DivideBy255(L::Add16(L::Multiply16(L::WidenHigh8(value), L::WidenHigh8(shares)),
                                                 L::Multiply16(L::WidenHigh8(old), L::WidenHigh8(rest))));
        return L::Or(L::Narrow16(low, high), L::And(old, L::Splat32(0xFF000000u)));
    }
};

template <class L, bool FIXED_COLOR, bool KEYED>
void MixByAlphaRows(const Rows& rows, const AlphaRowArguments& arguments)
{
    using A = AlphaLanes<L>;
    using Vector = typename L::Vector;
    const bool scaled = arguments.opacity != 255;
    const Vector opacity = L::Splat32(arguments.opacity);
    const Vector key = L::Splat32(arguments.key);
    const Vector color = L::Splat32(arguments.color);
    const Vector none = L::Splat32(0);
    const Vector whole = L::Splat32(255);
    const Vector channels = L::Splat32(0x00FFFFFFu);
    const Vector top = L::Splat32(0xFF000000u);
    for (int row = 0; row < rows.rows; ++row) {
        const std::uint32_t* source = rows.source + row * rows.sourceStride;
        std::uint32_t* destination = rows.destination + row * rows.destinationStride;
        int column = 0;
        for (; column + L::PIXELS <= rows.columns; column += L::PIXELS) {
            const Vector drawn = L::Load(source + column);
            Vector share = L::template ShiftRight32<24>(drawn);
            if (scaled) {
                // The 16-bit arithmetic leaves each lane's high half 0.
                share = A::DivideBy255(L::Multiply16(share, opacity));
            }
            if (KEYED) {
                share = L::AndNot(L::Equal32(drawn, key), share);
            }
            // Sprites are mostly wholly transparent or wholly opaque.
            if (L::MaskBits(L::Equal32(share, none)) == L::ALL_SET) {
                continue;
            }
            const Vector old = L::Load(destination + column);
            const Vector value = FIXED_COLOR ? color : drawn;
            if (L::MaskBits(L::Equal32(share, whole)) == L::ALL_SET) {
                L::Store(destination + column, L::Or(L::And(value, channels), L::And(old, top)));
                continue;
            }
            L::Store(destination + column, A::MixByShares(old, value, A::ToChannels(share)));
        }
        for (; column < rows.columns; ++column) {
            const std::uint32_t pixel = source[column];
            if (!KEYED || pixel != arguments.key) {
                destination[column] = MixByShare(destination[column], FIXED_COLOR ? arguments.color : pixel,
                                                 DrawnShare(pixel, arguments.opacity));
            }
        }
    }
}

// Premultiplied texels (bilinear_rule.h, step 2); invalid lanes are 0.
template <class L>
typename L::Vector PremultipliedTexels(typename L::Vector texels, typename L::Vector valid, const SampledImage& image)
{
    using A = AlphaLanes<L>;
    using Vector = typename L::Vector;
    Vector premultiplied = texels;
    if (image.pixelAlpha) {
        // Factors (A, A, A, 255): the alpha lane stays A.
        const Vector alphaLane = L::Splat64(0xFFFF000000000000u);
        const Vector alphaFactor = L::Splat64(0x00FF000000000000u);
        const Vector lowFactors = L::Or(L::AndNot(alphaLane, L::BroadcastAlpha16(L::WidenLow8(texels))), alphaFactor);
        const Vector highFactors = L::Or(L::AndNot(alphaLane, L::BroadcastAlpha16(L::WidenHigh8(texels))), alphaFactor);
        premultiplied =
            L::Narrow16(A::Scaled(L::WidenLow8(texels), lowFactors), A::Scaled(L::WidenHigh8(texels), highFactors));
    } else {
        premultiplied = L::Or(texels, L::Splat32(0xFF000000u));
    }
    if (image.keyed) {
        valid = L::AndNot(L::Equal32(texels, L::Splat32(image.key)), valid);
    }
    return L::And(premultiplied, valid);
}

// Step 3 for one widened half: `left` and `right` per channel, the
// horizontal weight words (128 - wx | wx << 16) of its pixels.
template <class L, int FIRST, int SECOND>
typename L::Vector Horizontal(typename L::Vector left, typename L::Vector right, typename L::Vector weights)
{
    using Vector = typename L::Vector;
    const Vector rounding = L::Splat32(8192);
    const Vector first =
        L::Add32(L::MultiplyAdd16(L::InterleaveLow16(left, right), L::template Shuffle32<FIRST>(weights)), rounding);
    const Vector second =
        L::Add32(L::MultiplyAdd16(L::InterleaveHigh16(left, right), L::template Shuffle32<SECOND>(weights)), rounding);
    return L::Pack32To16(L::template ShiftRight32<14>(first), L::template ShiftRight32<14>(second));
}

template <class L>
int BilinearRow(const SampledImage& image, const std::int32_t* xs, const std::int32_t* ys, std::uint32_t* destination,
                int count)
{
    using A = AlphaLanes<L>;
    using Vector = typename L::Vector;
    const Vector fraction = L::Splat32(127);
    const Vector whole = L::Splat32(128);
    const Vector opacity = L::Splat16(static_cast<std::uint16_t>(image.opacity));
    const Vector full = L::Splat16(255);
    int done = 0;
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        const Vector sx = L::Load(xs + done);
        const Vector sy = L::Load(ys + done);
        Vector texels[4];
        Vector valid[4];
        L::FetchQuad(image, L::ShiftRightSigned32By16(sx), L::ShiftRightSigned32By16(sy), texels, valid);
        for (int i = 0; i < 4; ++i) {
            texels[i] = PremultipliedTexels<L>(texels[i], valid[i], image);
        }
        const Vector wx = L::And(L::template ShiftRight32<9>(sx), fraction);
        const Vector wy = L::And(L::template ShiftRight32<9>(sy), fraction);
        const Vector down = A::ToBytes(wy);
        const Vector up = A::ToBytes(L::Sub32(whole, wy));
        const auto vertical = [&](Vector top, Vector bottom, bool high) {
            const auto widen = [high](Vector v) { return high ? L::WidenHigh8(v) : L::WidenLow8(v); };
            return L::Add16(L::Multiply16(widen(top), widen(up)), L::Multiply16(widen(bottom), widen(down)));
        };
        const Vector weights = L::Or(L::Sub32(whole, wx), L::template ShiftLeft32<16>(wx));
        Vector low = Horizontal<L, 0x00, 0x55>(vertical(texels[0], texels[2], false),
                                               vertical(texels[1], texels[3], false), weights);
        Vector high = Horizontal<L, 0xAA, 0xFF>(vertical(texels[0], texels[2], true),
                                                vertical(texels[1], texels[3], true), weights);
        if (image.opacity != 255) {
            low = A::Scaled(low, opacity);
            high = A::Scaled(high, opacity);
        }
        const Vector old = L::Load(destination + done);
        low = L::Add16(low, A::Scaled(L::WidenLow8(old), L::Xor(L::BroadcastAlpha16(low), full)));
        high = L::Add16(high, A::Scaled(L::WidenHigh8(old), L::Xor(L::BroadcastAlpha16(high), full)));
        L::Store(destination + done, L::Select(L::Splat32(0xFF000000u), old, L::Narrow16(low, high)));
    }
    return done;
}

template <class L>
constexpr AlphaKernels AlphaKernelsOf()
{
    return AlphaKernels{
        {{MixByAlphaRows<L, false, false>, MixByAlphaRows<L, false, true>},
         {MixByAlphaRows<L, true, false>, MixByAlphaRows<L, true, true>}},
        BilinearRow<L>,
    };
}

} // namespace
} // namespace pelk::detail
