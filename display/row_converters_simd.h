#pragma once

// The 32- and 16-bit row converters, written once over a lanes type and
// instantiated by each path's translation unit. A layout moves each channel
// of a pixel word by a shift (right when positive, left when negative) and
// keeps it with a mask, exactly as the plain converters do.

#include <cstdint>

namespace pelk::detail {
// Unnamed: the SSE2 and SSSE3 paths instantiate the same converters, each
// under its own target (../simd/target_avx2_begin.h).
namespace {

// One channel moved into place in lanes of BITS bits (left shifts drop what
// leaves the lane) and kept by its mask.
template <class L, int BITS, int SHIFT, std::uint32_t MASK>
typename L::Vector Channel(typename L::Vector from)
{
    static_assert(BITS == 32 || BITS == 16, "lanes of 32 or 16 bits");
    typename L::Vector moved = from;
    if constexpr (SHIFT > 0 && BITS == 32) {
        moved = L::template ShiftRight32<SHIFT>(from);
    } else if constexpr (SHIFT > 0) {
        moved = L::template ShiftRight16<SHIFT>(from);
    } else if constexpr (SHIFT < 0 && BITS == 32) {
        moved = L::template ShiftLeft32<-SHIFT>(from);
    } else if constexpr (SHIFT < 0) {
        moved = L::template ShiftLeft16<-SHIFT>(from);
    }
    return L::And(moved, BITS == 32 ? L::Splat32(MASK) : L::Splat16(static_cast<std::uint16_t>(MASK)));
}

template <int RED_SHIFT, std::uint32_t RED_MASK, int GREEN_SHIFT, std::uint32_t GREEN_MASK, int BLUE_SHIFT,
          std::uint32_t BLUE_MASK>
struct ChannelLayout {
    static constexpr int redShift = RED_SHIFT;
    static constexpr std::uint32_t redMask = RED_MASK;
    static constexpr int greenShift = GREEN_SHIFT;
    static constexpr std::uint32_t greenMask = GREEN_MASK;
    static constexpr int blueShift = BLUE_SHIFT;
    static constexpr std::uint32_t blueMask = BLUE_MASK;

    // Each pixel in a 32-bit lane.
    template <class L>
    static typename L::Vector Apply(typename L::Vector pixels)
    {
        return L::Or(
            L::Or(Channel<L, 32, RED_SHIFT, RED_MASK>(pixels), Channel<L, 32, GREEN_SHIFT, GREEN_MASK>(pixels)),
            Channel<L, 32, BLUE_SHIFT, BLUE_MASK>(pixels));
    }

    // A 16-bit format from each pixel's halves in 16-bit lanes: green and
    // blue from the low half (green << 8 | blue), red from the high one (red
    // in its low byte), so red moves 16 bits less.
    template <class L>
    static typename L::Vector ApplyToHalves(typename L::Vector low, typename L::Vector high)
    {
        static_assert((RED_MASK | GREEN_MASK | BLUE_MASK) <= 0xFFFF, "a 16-bit format");
        return L::Or(
            L::Or(Channel<L, 16, RED_SHIFT - 16, RED_MASK>(high), Channel<L, 16, GREEN_SHIFT, GREEN_MASK>(low)),
            Channel<L, 16, BLUE_SHIFT, BLUE_MASK>(low));
    }
};

using Bgr32Layout = ChannelLayout<16, 0x0000FF, 0, 0x00FF00, -16, 0xFF0000>;
using Rgb565Layout = ChannelLayout<8, 0xF800, 5, 0x07E0, 3, 0x001F>;
using Bgr565Layout = ChannelLayout<19, 0x001F, 5, 0x07E0, -8, 0xF800>;
using Rgb555Layout = ChannelLayout<9, 0x7C00, 6, 0x03E0, 3, 0x001F>;
using Bgr555Layout = ChannelLayout<19, 0x001F, 6, 0x03E0, -7, 0x7C00>;

template <class L, class Layout>
int ConvertTo32(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    int done = 0;
    for (; done + L::PIXELS <= count; done += L::PIXELS) {
        L::Store(out + 4 * done, Layout::template Apply<L>(L::Load(source + done)));
    }
    return done;
}

template <class L, class Layout>
int ConvertTo16(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    int done = 0;
    for (; done + 2 * L::PIXELS <= count; done += 2 * L::PIXELS) {
        L::Store(out + 2 * done, L::Narrow32To16(Layout::template Apply<L>(L::Load(source + done)),
                                                 Layout::template Apply<L>(L::Load(source + done + L::PIXELS))));
    }
    return done;
}

} // namespace
} // namespace pelk::detail
