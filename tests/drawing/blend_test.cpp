#include "drawing/buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

struct BlendCase {
    std::uint32_t old;
    float factor;
    std::uint32_t color;
    std::uint32_t expected;
};

std::ostream& operator<<(std::ostream& out, const BlendCase& c)
{
    return out << std::hex << c.color << " over " << c.old << " at " << std::defaultfloat << c.factor;
}

class BlendPixelTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendPixelTest, MixesEachChannelWithTruncation)
{
    const BlendCase& c = GetParam();
    PELKBuffer buffer(3, 2);
    buffer.PutPixel(2, 1, c.old);
    buffer.BlendPixel(2, 1, c.factor, c.color);
    EXPECT_EQ(buffer.GetPixel(2, 1), c.expected);
    EXPECT_EQ(buffer.GetPixel(1, 1), 0u) << "only the named pixel changes";
}

INSTANTIATE_TEST_SUITE_P(Factors, BlendPixelTest,
                         testing::Values(
                             // Factor 0 writes the colour, with a zero high byte.
                             BlendCase{0x00123456, 0.0f, 0xFFABCDEF, 0x00ABCDEF},
                             // 127.5 truncates to 127 in red and blue.
                             BlendCase{0x000000FF, 0.5f, 0x00FF0000, 0x007F007F},
                             // Factor 1 keeps the channels and clears the high byte.
                             BlendCase{0xAB123456, 1.0f, 0x00FFFFFF, 0x00123456},
                             // 255 * 0.75 = 191.25 and 255 * 0.25 = 63.75.
                             BlendCase{0x00000000, 0.25f, 0x00FFFFFF, 0x00BFBFBF},
                             BlendCase{0x00FFFFFF, 0.25f, 0x00000000, 0x003F3F3F},
                             // 0.1f is 0.100000001490116...: 200 * it + 100 * (1 - it) is just above 110.
                             BlendCase{0x00C8C8C8, 0.1f, 0x00646464, 0x006E6E6E},
                             // 0.3f is 0.300000011920929...: 10 * (1 - it) is just below 7.
                             BlendCase{0x00000000, 0.3f, 0x000A0A0A, 0x00060606},
                             // Factors outside [0, 1] count as the nearer end, NaN as 1: the
                             // pixel's channels stay, the high byte still clears.
                             BlendCase{0x00000000, 2.0f, 0x00010101, 0x00000000},
                             BlendCase{0x00000000, -1.0f, 0x00808080, 0x00808080},
                             BlendCase{0xFF102030, 1e30f, 0x00405060, 0x00102030},
                             BlendCase{0x00102030, std::numeric_limits<float>::infinity(), 0x00405060, 0x00102030},
                             BlendCase{0x00102030, std::numeric_limits<float>::quiet_NaN(), 0x00405060, 0x00102030}));

} // namespace
