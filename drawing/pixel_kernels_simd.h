#pragma once

// The blit and fill functions, written once over a lanes type (Sse2Lanes,
// Avx2Lanes) and instantiated by each path's translation unit. Each row is
// drawn in whole vectors and its last few pixels one by one, by the same
// rule.

#include "pixel_kernels.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {
// Unnamed: the AVX2 and AVX-512 paths instantiate the same kernels, each
// under its own target (../simd/target_avx2_begin.h).
namespace {

// Fills a prefix of the words; stores start at a vector boundary, because
// stores across cache lines halve the rate.
template <class L>
std::size_t FillWords(std::uint32_t* destination, std::size_t count, std::uint32_t value)
{
    const typename L::Vector word = L::Splat32(value);
    constexpr std::size_t UNROLLED = 4 * L::PIXELS;
    constexpr std::size_t VECTOR_BYTES = sizeof(typename L::Vector);
    std::size_t done = 0;
    for (; done < count && reinterpret_cast<std::uintptr_t>(destination + done) % VECTOR_BYTES != 0; ++done) {
        destination[done] = value;
    }
    for (; done + UNROLLED <= count; done += UNROLLED) {
        L::Store(destination + done, word);
        L::Store(destination + done + L::PIXELS, word);
        L::Store(destination + done + 2 * L::PIXELS, word);
        L::Store(destination + done + 3 * L::PIXELS, word);
    }
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        L::Store(destination + done, word);
    }
    return done;
}

#if PELK_X86_SIMD
// FillWords, with the fills too large for the caches by the string store,
// which writes whole lines without reading them first, as memset does: a
// quarter faster there, and slower than vector stores below.
template <class L>
std::size_t FillWordsOrStore(std::uint32_t* destination, std::size_t count, std::uint32_t value)
{
    if (count < STRING_FILL_WORDS) {
        return FillWords<L>(destination, count, value);
    }
    std::size_t left = count;
    asm volatile("rep stosl" : "+D"(destination), "+c"(left) : "a"(value) : "memory");
    return count;
}
#endif

template <class L>
void FillRows(const Rows& rows, const RowArguments& arguments)
{
    const auto columns = static_cast<std::size_t>(rows.columns);
    for (int row = 0; row < rows.rows; ++row) {
        std::uint32_t* destination = rows.destination + row * rows.destinationStride;
        for (std::size_t column = FillWords<L>(destination, columns, arguments.color); column < columns; ++column) {
            destination[column] = arguments.color;
        }
    }
}

// Sprite rows are short: copied inline, they save a library call each.
template <class L>
void CopyRows(const Rows& rows, const RowArguments&)
{
    for (int row = 0; row < rows.rows; ++row) {
        const std::uint32_t* source = rows.source + row * rows.sourceStride;
        std::uint32_t* destination = rows.destination + row * rows.destinationStride;
        int column = 0;
        for (; column + 2 * L::PIXELS <= rows.columns; column += 2 * L::PIXELS) {
            const typename L::Vector first = L::Load(source + column);
            const typename L::Vector second = L::Load(source + column + L::PIXELS);
            L::Store(destination + column, first);
            L::Store(destination + column + L::PIXELS, second);
        }
        for (; column + L::PIXELS <= rows.columns; column += L::PIXELS) {
            L::Store(destination + column, L::Load(source + column));
        }
        for (; column < rows.columns; ++column) {
            destination[column] = source[column];
        }
    }
}

// Columns [column, end) of a keyed row, one pixel at a time.
template <bool FIXED_COLOR>
void DrawKeyedPixels(const std::uint32_t* source, std::uint32_t* destination, int column, int end,
                     const RowArguments& arguments)
{
    for (; column < end; ++column) {
        if (source[column] != arguments.key) {
            destination[column] = FIXED_COLOR ? arguments.color : source[column];
        }
    }
}

// Key pixels keep the destination; the others take the source or the colour.
template <class L, bool FIXED_COLOR>
void DrawKeyedRows(const Rows& rows, const RowArguments& arguments)
{
    const typename L::Vector key = L::Splat32(arguments.key);
    const typename L::Vector color = L::Splat32(arguments.color);
    for (int row = 0; row < rows.rows; ++row) {
        const std::uint32_t* source = rows.source + row * rows.sourceStride;
        std::uint32_t* destination = rows.destination + row * rows.destinationStride;
        int column = 0;
        // Two vectors of key pixels are neither read nor written: sprites have
        // long runs of them, and large keyed blits are bound by memory. Finer
        // tests cost more in mispredicted branches than they save.
        for (; column + 2 * L::PIXELS <= rows.columns; column += 2 * L::PIXELS) {
            const typename L::Vector first = L::Load(source + column);
            const typename L::Vector second = L::Load(source + column + L::PIXELS);
            const typename L::Vector firstKey = L::Equal32(first, key);
            const typename L::Vector secondKey = L::Equal32(second, key);
            if (L::MaskBits(L::And(firstKey, secondKey)) == L::ALL_SET) {
                continue;
            }
            L::Store(destination + column,
                     L::Select(firstKey, L::Load(destination + column), FIXED_COLOR ? color : first));
            L::Store(destination + column + L::PIXELS,
                     L::Select(secondKey, L::Load(destination + column + L::PIXELS), FIXED_COLOR ? color : second));
        }
        for (; column + L::PIXELS <= rows.columns; column += L::PIXELS) {
            const typename L::Vector drawn = L::Load(source + column);
            const typename L::Vector old = L::Load(destination + column);
            L::Store(destination + column, L::Select(L::Equal32(drawn, key), old, FIXED_COLOR ? color : drawn));
        }
        DrawKeyedPixels<FIXED_COLOR>(source, destination, column, rows.columns, arguments);
    }
}

// The same with masked stores: key pixels are never written, so no
// destination pixel is read, and 64 key pixels (a sprite's border, mostly)
// cost one test.
template <class L, bool FIXED_COLOR>
void StoreKeyedRows(const Rows& rows, const RowArguments& arguments)
{
    constexpr int GROUP = 64 / L::PIXELS;
    const typename L::Vector key = L::Splat32(arguments.key);
    const typename L::Vector color = L::Splat32(arguments.color);
    for (int row = 0; row < rows.rows; ++row) {
        const std::uint32_t* source = rows.source + row * rows.sourceStride;
        std::uint32_t* destination = rows.destination + row * rows.destinationStride;
        int column = 0;
        for (; column + GROUP * L::PIXELS <= rows.columns; column += GROUP * L::PIXELS) {
            typename L::Vector drawn[std::size_t(GROUP)];
            typename L::PixelMask stored[std::size_t(GROUP)];
            typename L::PixelMask any = 0;
            for (int i = 0; i < GROUP; ++i) {
                drawn[i] = L::Load(source + column + i * L::PIXELS);
                stored[i] = L::NotEqual32(drawn[i], key);
                any |= stored[i];
            }
            if (any == 0) {
                continue;
            }
            for (int i = 0; i < GROUP; ++i) {
                L::StoreWhere(destination + column + i * L::PIXELS, stored[i], FIXED_COLOR ? color : drawn[i]);
            }
        }
        for (; column + L::PIXELS <= rows.columns; column += L::PIXELS) {
            const typename L::Vector drawn = L::Load(source + column);
            L::StoreWhere(destination + column, L::NotEqual32(drawn, key), FIXED_COLOR ? color : drawn);
        }
        DrawKeyedPixels<FIXED_COLOR>(source, destination, column, rows.columns, arguments);
    }
}

// The integer mix per channel; the high byte is 0.
std::uint32_t MixWord(std::uint32_t old, std::uint32_t value, const IntegerMix& mix)
{
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        mixed |= mix.Channel(old >> shift & 0xFF, value >> shift & 0xFF) << shift;
    }
    return mixed;
}

// The integer mix of whole vectors, in one of three forms of the same
// arithmetic: any weights (two products per channel); weights that sum to
// 256, where old * keep + value * take = (value << 8) + (old - value) * keep
// (one product; the 16-bit lanes wrap in between, but the sum itself is below
// 2^16, so its bits come out right); and keep = take = 128 without bias, the
// truncated average (a & b) + ((a ^ b) >> 1) of the bytes, with no widening.
enum class MixForm { Any, Complement, Halves };

inline MixForm FormOf(const IntegerMix& mix)
{
    if (mix.keep == 128 && mix.take == 128 && mix.bias == 0) {
        return MixForm::Halves;
    }
    return mix.keep + mix.take == 256 ? MixForm::Complement : MixForm::Any;
}

template <class L, MixForm FORM>
struct LaneMix {
    explicit LaneMix(const IntegerMix& mix)
        : keep(L::Splat16(mix.keep)),
          take(L::Splat16(mix.take)),
          bias(L::Splat16(mix.bias)),
          channels(L::Splat32(0x00FFFFFFu)),
          lowSevenBits(L::Splat32(0x7F7F7F7Fu))
    {
    }

    typename L::Vector Half(typename L::Vector old, typename L::Vector value) const
    {
        typename L::Vector weighted;
        if constexpr (FORM == MixForm::Complement) {
            weighted = L::Add16(L::template ShiftLeft16<8>(value), L::Multiply16(L::Sub16(old, value), keep));
        } else {
            weighted = L::Add16(L::Multiply16(old, keep), L::Multiply16(value, take));
        }
        return L::ShiftRight16By8(L::Add16(weighted, bias));
    }

    typename L::Vector operator()(typename L::Vector old, typename L::Vector value) const
    {
        if constexpr (FORM == MixForm::Halves) {
            const typename L::Vector half = L::And(L::template ShiftRight32<1>(L::Xor(old, value)), lowSevenBits);
            return L::And(L::Add8(L::And(old, value), half), channels);
        } else {
            const typename L::Vector low = Half(L::WidenLow8(old), L::WidenLow8(value));
            const typename L::Vector high = Half(L::WidenHigh8(old), L::WidenHigh8(value));
            return L::And(L::Narrow16(low, high), channels);
        }
    }

    typename L::Vector keep;
    typename L::Vector take;
    typename L::Vector bias;
    typename L::Vector channels;
    typename L::Vector lowSevenBits;
};

template <class L, bool FIXED_COLOR, bool KEYED, MixForm FORM>
void MixRowsIn(const Rows& rows, const RowArguments& arguments)
{
    const LaneMix<L, FORM> mix(arguments.mix);
    const typename L::Vector key = L::Splat32(arguments.key);
    const typename L::Vector color = L::Splat32(arguments.color);
    for (int row = 0; row < rows.rows; ++row) {
        const std::uint32_t* source = rows.source + row * rows.sourceStride;
        std::uint32_t* destination = rows.destination + row * rows.destinationStride;
        // The pixels of one vector from `column` on, as they are to be written.
        const auto mixedAt = [&](int column) {
            const typename L::Vector old = L::Load(destination + column);
            if constexpr (FIXED_COLOR && !KEYED) {
                return mix(old, color);
            } else {
                const typename L::Vector drawn = L::Load(source + column);
                const typename L::Vector mixed = mix(old, FIXED_COLOR ? color : drawn);
                return KEYED ? L::Select(L::Equal32(drawn, key), old, mixed) : mixed;
            }
        };
        // A row's last few pixels go as the vector that ends the row, mixed
        // before the loop changes any of them: a pixel's mix depends on its
        // own pixels alone, so those the loop also writes get the same bits.
        const int last = rows.columns - L::PIXELS;
        const bool endsInVector = last > 0 && last % L::PIXELS != 0;
        const typename L::Vector ending = endsInVector ? mixedAt(last) : L::Splat32(0);
        int column = 0;
        for (; column + L::PIXELS <= rows.columns; column += L::PIXELS) {
            L::Store(destination + column, mixedAt(column));
        }
        if (endsInVector) {
            L::Store(destination + last, ending);
            continue;
        }
        for (; column < rows.columns; ++column) {
            if (!KEYED || source[column] != arguments.key) {
                destination[column] =
                    MixWord(destination[column], FIXED_COLOR ? arguments.color : source[column], arguments.mix);
            }
        }
    }
}

// The form is chosen once per call, outside the loops.
template <class L, bool FIXED_COLOR, bool KEYED>
void MixRows(const Rows& rows, const RowArguments& arguments)
{
    switch (FormOf(arguments.mix)) {
    case MixForm::Halves: MixRowsIn<L, FIXED_COLOR, KEYED, MixForm::Halves>(rows, arguments); return;
    case MixForm::Complement: MixRowsIn<L, FIXED_COLOR, KEYED, MixForm::Complement>(rows, arguments); return;
    case MixForm::Any: MixRowsIn<L, FIXED_COLOR, KEYED, MixForm::Any>(rows, arguments); return;
    }
}

template <class L>
constexpr PixelKernels KernelsOf()
{
    return PixelKernels{
        FillWords<L>,
        CopyRows<L>,
        FillRows<L>,
        DrawKeyedRows<L, false>,
        DrawKeyedRows<L, true>,
        {{MixRows<L, false, false>, MixRows<L, false, true>}, {MixRows<L, true, false>, MixRows<L, true, true>}},
    };
}

// KernelsOf, with the keyed copies and fills by the masked stores of MASKED.
template <class L, class MASKED>
constexpr PixelKernels MaskedStoreKernelsOf()
{
    PixelKernels kernels = KernelsOf<L>();
    kernels.copyKeyed = StoreKeyedRows<MASKED, false>;
    kernels.fillKeyed = StoreKeyedRows<MASKED, true>;
    return kernels;
}

#if PELK_X86_SIMD
// The kernels, with the large fills by the string store (every CPU with AVX2
// has the fast one).
template <class L>
constexpr PixelKernels WithStringFill(PixelKernels kernels)
{
    kernels.fill = FillWordsOrStore<L>;
    return kernels;
}
#endif

} // namespace
} // namespace pelk::detail
