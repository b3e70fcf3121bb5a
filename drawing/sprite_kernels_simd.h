#pragma once

// The per-pixel-alpha and bilinear functions, written once over a lanes type
// and instantiated by each path's translation unit. Beside the operations of
// simd/'s lanes the lanes type gives:
//   FetchQuad: the four texels around each lane's point, 0 outside;
//   LoadPairs: the texels at x and x + 1 of each lane's growing x, all inside
//     the row;
//   FilterPairs: left * (128 - wx) + right * wx per channel, as the widened
//     halves of the pixels, from the weights' byte pairs;
//   MixedColumns: FilterMixed's sums of a block, as the widened halves.

#include "sprite_kernels.h"

#include <cstdint>
#include <type_traits>

// Vectors cross function calls through memory; the compiler does not always
// see that these helpers are worth inlining. GCC and Clang only, as every
// SIMD path is.
#define PELK_VECTOR_INLINE inline __attribute__((always_inline))

namespace pelk::detail {
// Unnamed: each path's translation unit compiles its own copy of the
// helpers, under its own target (../simd/target_avx2_begin.h).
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

// Destination rows are fetched this many rows ahead: sprites land all over a
// frame larger than the caches, and the hardware does not foresee the jump
// from one short row to the next.
constexpr int PREFETCH_ROWS = 4;

inline void Prefetch(const std::uint32_t* row, int columns)
{
    constexpr int LINE_PIXELS = 16;
    for (int column = 0; column < columns; column += LINE_PIXELS) {
        __builtin_prefetch(row + column, 1);
    }
    __builtin_prefetch(row + columns - 1, 1);
}

template <class L, bool FIXED_COLOR, bool KEYED, bool SCALED>
void MixByAlphaRowsAt(const Rows& rows, const AlphaRowArguments& arguments, std::integral_constant<bool, SCALED>)
{
    using A = AlphaLanes<L>;
    using Vector = typename L::Vector;
    const Vector opacity = L::Splat32(arguments.opacity);
    const Vector key = L::Splat32(arguments.key);
    const Vector color = L::Splat32(arguments.color);
    const Vector whole = L::Splat32(255);
    const Vector top = L::Splat32(0xFF000000u);
    const int columns = rows.columns;
    for (int row = 0; row < rows.rows; ++row) {
        const std::uint32_t* source = rows.source + row * rows.sourceStride;
        std::uint32_t* destination = rows.destination + row * rows.destinationStride;
        if (row + PREFETCH_ROWS < rows.rows) {
            Prefetch(destination + PREFETCH_ROWS * rows.destinationStride, columns);
        }
        int column = 0;
        for (; column + L::PIXELS <= columns; column += L::PIXELS) {
            const Vector drawn = L::Load(source + column);
            Vector share = L::template ShiftRight32<24>(drawn);
            if (SCALED) {
                // The 16-bit arithmetic leaves each lane's high half 0.
                share = A::DivideBy255(L::Multiply16(share, opacity));
            }
            if (KEYED) {
                share = L::AndNot(L::Equal32(drawn, key), share);
            }
            // Sprites are mostly wholly transparent or wholly opaque.
            if (L::AllZero(share)) {
                continue;
            }
            const Vector old = L::Load(destination + column);
            const Vector value = FIXED_COLOR ? color : drawn;
            if (L::MaskBits(L::Equal32(share, whole)) == L::ALL_SET) {
                L::Store(destination + column, L::Select(top, old, value));
                continue;
            }
            L::Store(destination + column, A::MixByShares(old, value, A::ToChannels(share)));
        }
        for (; column < columns; ++column) {
            const std::uint32_t pixel = source[column];
            if (!KEYED || pixel != arguments.key) {
                destination[column] = MixByShare(destination[column], FIXED_COLOR ? arguments.color : pixel,
                                                 DrawnShare(pixel, arguments.opacity));
            }
        }
    }
}

// The opacity is decided once, outside the loops.
template <class L, bool FIXED_COLOR, bool KEYED>
void MixByAlphaRows(const Rows& rows, const AlphaRowArguments& arguments)
{
    if (arguments.opacity == 255) {
        MixByAlphaRowsAt<L, FIXED_COLOR, KEYED>(rows, arguments, std::false_type{});
    } else {
        MixByAlphaRowsAt<L, FIXED_COLOR, KEYED>(rows, arguments, std::true_type{});
    }
}

// Premultiplied texels (bilinear_rule.h, step 2); invalid lanes are 0.
template <class L>
PELK_VECTOR_INLINE typename L::Vector PremultipliedTexels(typename L::Vector texels, typename L::Vector valid,
                                                          const SampledImage& image)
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

// Step 4 on the widened halves of samples: the pixels to store.
template <class L>
PELK_VECTOR_INLINE typename L::Vector CompositeSamples(typename L::Vector low, typename L::Vector high,
                                                       typename L::Vector old, std::uint32_t opacity)
{
    using A = AlphaLanes<L>;
    using Vector = typename L::Vector;
    const Vector top = L::Splat32(0xFF000000u);
    if (opacity == 255) {
        // Opaque samples, as inside most pictures, cover the destination.
        const Vector packed = L::Narrow16(low, high);
        if (L::MaskBits(L::Equal32(L::And(packed, top), top)) == L::ALL_SET) {
            return L::Select(top, old, packed);
        }
    } else {
        const Vector factor = L::Splat16(static_cast<std::uint16_t>(opacity));
        low = A::Scaled(low, factor);
        high = A::Scaled(high, factor);
    }
    const Vector full = L::Splat16(255);
    low = L::Add16(low, A::Scaled(L::WidenLow8(old), L::Xor(L::BroadcastAlpha16(low), full)));
    high = L::Add16(high, A::Scaled(L::WidenHigh8(old), L::Xor(L::BroadcastAlpha16(high), full)));
    return L::Select(top, old, L::Narrow16(low, high));
}

template <class L>
int BilinearRow(const SampledImage& source, const std::int32_t* xs, const std::int32_t* ys, std::uint32_t* destination,
                int count)
{
    const SampledImage image = source; // as in FilterRow
    using A = AlphaLanes<L>;
    using Vector = typename L::Vector;
    const Vector fraction = L::Splat32(127);
    const Vector whole = L::Splat32(128);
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
        L::Store(destination + done, CompositeSamples<L>(low, high, L::Load(destination + done), image.opacity));
    }
    return done;
}

// The horizontal half of the separable form (bilinear_rule.h) over one
// source row, a block of L::PIXELS columns at a time (their x0 grow with the
// column). Blocks are stored in the widened halves' order, which BlendRows
// reads back; the last columns in order.
template <class L>
void FilterRow(const SampledImage& source, const std::uint32_t* row, const ColumnSamples& columns,
               std::uint16_t* filtered, int count)
{
    // A copy: the vector stores may alias anything, and would make every
    // block read the attributes again.
    const SampledImage image = source;
    using Vector = typename L::Vector;
    const Vector all = L::Splat32(0xFFFFFFFFu);
    int done = 0;
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        Vector lefts;
        Vector rights;
        // Columns only grow, so the block's last one tells whether every
        // right texel follows its left one inside the row.
        if (columns.left[done + L::PIXELS - 1] + 1 < image.width) {
            L::LoadPairs(row, image.width, columns.left + done, lefts, rights);
        } else {
            alignas(32) std::uint32_t leftTexels[L::PIXELS];
            alignas(32) std::uint32_t rightTexels[L::PIXELS];
            for (int i = 0; i < L::PIXELS; ++i) {
                leftTexels[i] = row[columns.left[done + i]];
                rightTexels[i] = row[columns.right[done + i]];
            }
            lefts = L::Load(leftTexels);
            rights = L::Load(rightTexels);
        }
        Vector low;
        Vector high;
        L::FilterPairs(PremultipliedTexels<L>(lefts, all, image), PremultipliedTexels<L>(rights, all, image),
                       L::Load(columns.weight + done), low, high);
        L::Store(filtered + 4 * done, low);
        L::Store(filtered + 4 * done + 2 * L::PIXELS, high);
    }
    for (; done < count; ++done) {
        FilterTexels(Premultiplied(row[columns.left[done]], image), Premultiplied(row[columns.right[done]], image),
                     columns.weight[done] >> 8 & 0x7F, filtered + 4 * done);
    }
}

// Per 16-bit lane (a * (128 - wy) + b * wy + 8192) >> 14, the weights as
// (128 - wy) | wy << 16 in each 32-bit lane.
template <class L>
PELK_VECTOR_INLINE typename L::Vector MixedRows(typename L::Vector a, typename L::Vector b, typename L::Vector weights)
{
    const typename L::Vector rounding = L::Splat32(8192);
    const typename L::Vector first = L::Add32(L::MultiplyAdd16(L::InterleaveLow16(a, b), weights), rounding);
    const typename L::Vector second = L::Add32(L::MultiplyAdd16(L::InterleaveHigh16(a, b), weights), rounding);
    return L::Pack32To16(L::template ShiftRight32<14>(first), L::template ShiftRight32<14>(second));
}

// The vertical half: two filtered rows mixed by wy and composited over the
// destination.
template <class L>
void BlendRows(const std::uint16_t* top, const std::uint16_t* bottom, std::uint32_t weight, std::uint32_t opacity,
               std::uint32_t* destination, int count)
{
    using Vector = typename L::Vector;
    const Vector weights = L::Splat32((128 - weight) | weight << 16);
    int done = 0;
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        const std::uint16_t* a = top + 4 * done;
        const std::uint16_t* b = bottom + 4 * done;
        const Vector low = MixedRows<L>(L::Load(a), L::Load(b), weights);
        const Vector high = MixedRows<L>(L::Load(a + 2 * L::PIXELS), L::Load(b + 2 * L::PIXELS), weights);
        L::Store(destination + done, CompositeSamples<L>(low, high, L::Load(destination + done), opacity));
    }
    for (; done < count; ++done) {
        destination[done] =
            CompositeOver(destination[done], BlendFiltered(top + 4 * done, bottom + 4 * done, weight), opacity);
    }
}

// Vertical first, for shrinking: two source rows mixed by wy over a span of
// columns, 4 16-bit sums per column in order.
template <class L>
void MixSourceRows(const SampledImage& source, const std::uint32_t* top, const std::uint32_t* bottom,
                   std::uint32_t weight, std::uint16_t* mixed, int count)
{
    const SampledImage image = source; // as in FilterRow
    using Vector = typename L::Vector;
    const Vector all = L::Splat32(0xFFFFFFFFu);
    const Vector up = L::Splat16(static_cast<std::uint16_t>(128 - weight));
    const Vector down = L::Splat16(static_cast<std::uint16_t>(weight));
    int done = 0;
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        const Vector a = L::InOrder(PremultipliedTexels<L>(L::Load(top + done), all, image));
        const Vector b = L::InOrder(PremultipliedTexels<L>(L::Load(bottom + done), all, image));
        L::Store(mixed + 4 * done, L::Add16(L::Multiply16(L::WidenLow8(a), up), L::Multiply16(L::WidenLow8(b), down)));
        L::Store(mixed + 4 * done + 2 * L::PIXELS,
                 L::Add16(L::Multiply16(L::WidenHigh8(a), up), L::Multiply16(L::WidenHigh8(b), down)));
    }
    for (; done < count; ++done) {
        FilterTexels(Premultiplied(top[done], image), Premultiplied(bottom[done], image), weight, mixed + 4 * done);
    }
}

// Then across: the mixed columns offsets[i] and offsets[i] + 1, weighted by
// (128 - wx) | wx << 16, composited over destination[i].
template <class L>
void FilterMixed(const std::uint16_t* mixed, const std::int32_t* offsets, const std::uint32_t* weights,
                 std::uint32_t opacity, std::uint32_t* destination, int count)
{
    using Vector = typename L::Vector;
    int done = 0;
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        Vector low;
        Vector high;
        L::MixedColumns(mixed, offsets + done, weights + done, low, high);
        L::Store(destination + done, CompositeSamples<L>(low, high, L::Load(destination + done), opacity));
    }
    for (; done < count; ++done) {
        const std::uint16_t* pair = mixed + 4 * offsets[done];
        destination[done] =
            CompositeOver(destination[done], BlendFiltered(pair, pair + 4, weights[done] >> 16), opacity);
    }
}

template <class L>
constexpr SpriteKernels SpriteKernelsOf()
{
    return SpriteKernels{
        {{MixByAlphaRows<L, false, false>, MixByAlphaRows<L, false, true>},
         {MixByAlphaRows<L, true, false>, MixByAlphaRows<L, true, true>}},
        nullptr, // pickTexels: the AVX2 path's own
        BilinearRow<L>,
        FilterRow<L>,
        BlendRows<L>,
        MixSourceRows<L>,
        FilterMixed<L>,
    };
}

} // namespace
} // namespace pelk::detail

#undef PELK_VECTOR_INLINE
