#pragma once

// The 32- and 16-bit row converters, written once over a lanes type and
// instantiated by each path's translation unit. A layout moves each channel
// by a shift (right when positive, left when negative) and keeps it with a
// mask, exactly as the plain converters do.

#include <cstdint>

namespace pelk::detail {
namespace {

template <int RED_SHIFT, std::uint32_t RED_MASK, int GREEN_SHIFT, std::uint32_t GREEN_MASK, int BLUE_SHIFT,
          std::uint32_t BLUE_MASK>
struct ChannelLayout {
    template <class L, int SHIFT>
    static typename L::Vector Move(typename L::Vector pixels)
    {
        if constexpr (SHIFT > 0) {
            return L::template ShiftRight32<SHIFT>(pixels);
        } else if constexpr (SHIFT < 0) {
            return L::template ShiftLeft32<-SHIFT>(pixels);
        } else {
            return pixels;
        }
    }

    template <class L>
    static typename L::Vector Apply(typename L::Vector pixels)
    {
        return L::Or(L::Or(L::And(Move<L, RED_SHIFT>(pixels), L::Splat32(RED_MASK)),
                           L::And(Move<L, GREEN_SHIFT>(pixels), L::Splat32(GREEN_MASK))),
                     L::And(Move<L, BLUE_SHIFT>(pixels), L::Splat32(BLUE_MASK)));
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
