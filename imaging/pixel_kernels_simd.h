/*
 * Fills, copies and mixes rows of 32-bit pixels a whole vector at a time, leaving any remainder
 * shorter than a vector to the caller. Each row function spreads its key, colour or mix weights
 * over vectors once, then loads, combines and stores until no full vector fits, and returns the
 * pixels done. Template flags choose between source and fixed colour and between keyed and
 * unkeyed, and KernelsOf gathers the instantiations into one table. The unnamed namespace gives
 * each including translation unit its own copies, so code built for one instruction set is not
 * merged with another's.
 */
#pragma once

// The blit and fill row functions, written once over a lanes type
// (Sse2Lanes, Avx2Lanes) and instantiated by each path's translation unit.

#include "pixel_kernels.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {
namespace {

// Four vectors are stored a turn, then single ones. With 4 pixels a vector and a count of 23, the
// first loop does 16, the second 4, and 20 is returned, leaving 3.
template <class L>
std::size_t FillWords(std::uint32_t* destination, std::size_t count, std::uint32_t value)
{
    const typename L::Vector word = L::Splat32(value);
    constexpr std::size_t UNROLLED = 4 * L::PIXELS;
    std::size_t done = 0;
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

// The source is left unnamed because it is not read; the parameter is there to match RowKernel. A
// negative count would become a huge size_t, so count must be at least 0.
template <class L>
int FillRow(const std::uint32_t*, std::uint32_t* destination, int count, const RowArguments& arguments)
{
    return static_cast<int>(FillWords<L>(destination, static_cast<std::size_t>(count), arguments.colour));
}

// Key pixels keep the destination; the others take the source or the colour.
template <class L, bool FIXED_COLOUR>
int DrawKeyedRow(const std::uint32_t* source, std::uint32_t* destination, int count, const RowArguments& arguments)
{
    const typename L::Vector key = L::Splat32(arguments.key);
    const typename L::Vector colour = L::Splat32(arguments.colour);
    int done = 0;
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        const typename L::Vector drawn = L::Load(source + done);
        const typename L::Vector old = L::Load(destination + done);
        // Whole words are compared, so a pixel that differs from the key only in its high byte is
        // still drawn.
        L::Store(destination + done, L::Select(L::Equal32(drawn, key), old, FIXED_COLOUR ? colour : drawn));
    }
    return done;
}

// (old * keep + value * take + bias) >> 8 per channel; the high byte is 0.
template <class L>
struct LaneMix {
    explicit LaneMix(const IntegerMix& mix)
        : keep(L::Splat16(mix.keep)), take(L::Splat16(mix.take)), bias(L::Splat16(mix.bias)),
          channels(L::Splat32(0x00FFFFFFu))
    {
    }

    // Works in 16-bit lanes, so the sum before the shift must stay below 65536. With keep and take
    // 128 and bias 0, old 200 and value 100 give 38400, and the shift makes 150.
    typename L::Vector Half(typename L::Vector old, typename L::Vector value) const
    {
        return L::ShiftRight16By8(L::Add16(L::Add16(L::Multiply16(old, keep), L::Multiply16(value, take)), bias));
    }

    typename L::Vector operator()(typename L::Vector old, typename L::Vector value) const
    {
        // Bytes are widened to 16 bits to make room for the products, which takes two halves;
        // Narrow16 must put them back in the order the widening split them.
        const typename L::Vector low = Half(L::WidenLow8(old), L::WidenLow8(value));
        const typename L::Vector high = Half(L::WidenHigh8(old), L::WidenHigh8(value));
        return L::And(L::Narrow16(low, high), channels);
    }

    typename L::Vector keep;
    typename L::Vector take;
    typename L::Vector bias;
    typename L::Vector channels;
};

template <class L, bool FIXED_COLOUR, bool KEYED>
int MixRow(const std::uint32_t* source, std::uint32_t* destination, int count, const RowArguments& arguments)
{
    const LaneMix<L> mix(arguments.mix);
    const typename L::Vector key = L::Splat32(arguments.key);
    const typename L::Vector colour = L::Splat32(arguments.colour);
    int done = 0;
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        const typename L::Vector drawn = L::Load(source + done);
        const typename L::Vector old = L::Load(destination + done);
        typename L::Vector mixed = mix(old, FIXED_COLOUR ? colour : drawn);
        if (KEYED) {
            // Selected after the mix, so key pixels keep the old word whole, including the high
            // byte that the mix clears.
            mixed = L::Select(L::Equal32(drawn, key), old, mixed);
        }
        L::Store(destination + done, mixed);
    }
    return done;
}

template <class L>
constexpr PixelKernels KernelsOf()
{
    // The order must follow the fields of PixelKernels: the row functions share one type, so the
    // compiler would accept two of them swapped.
    return PixelKernels{
        FillWords<L>,
        FillRow<L>,
        DrawKeyedRow<L, false>,
        DrawKeyedRow<L, true>,
        {{MixRow<L, false, false>, MixRow<L, false, true>}, {MixRow<L, true, false>, MixRow<L, true, true>}},
    };
}

} // namespace
} // namespace pelk::detail
