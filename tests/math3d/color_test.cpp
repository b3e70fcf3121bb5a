/*
 * Checks a colour of four floats and its packed forms: a 32-bit word with alpha on top, then red,
 * green and blue, and two 16-bit words without alpha. Unpacking divides each byte by 255, while
 * packing multiplies and truncates. Plain packing lets values out of range spill into neighbouring
 * fields; the clamping forms first limit the colour object itself, which the tests see in its
 * components afterwards.
 */
#include "math3d/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// If byte / 255 * 255 came out just below the byte, truncation would lose one, so all 256 values
// are tried in each position.
TEST(ColorTest, EveryByteSurvivesTheRoundTripInEveryChannel)
{
    for (int shift = 0; shift < 32; shift += 8) {
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            const std::uint32_t pixel = byte << shift;
            EXPECT_EQ(PELKColor(pixel).ToPixel(), pixel) << std::hex << pixel;
        }
    }
    // The fixed seed repeats the same words on each run; they exercise the four channels together.
    std::mt19937 random(7);
    for (int i = 0; i < 10000; ++i) {
        const std::uint32_t pixel = random();
        ASSERT_EQ(PELKColor(pixel).ToPixel(), pixel) << std::hex << pixel;
    }
}

TEST(ColorTest, BytesBecomeComponentsDividedBy255)
{
    const PELKColor c(0x00FF8000u);
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_EQ(c.b, 0.0f);

    PELKColor top;
    top.SetFromPixel(0xFF000000u);
    EXPECT_EQ(top.a, 1.0f);
}

TEST(ColorTest, ToPixelTruncatesAndDoesNotMask)
{
    struct Case {
        PELKColor color;
        std::uint32_t pixel;
    };
    // The components are given as a, r, g, b. 0.999 * 255 = 254.7 gives 0xFE, and 1.5 * 255 =
    // 382.5 gives 382 = 0x17E, whose top bit lands in alpha.
    const Case cases[] = {
        {PELKColor(0.0f, 0.999f, 0.0f, 0.0f), 0x00FE0000u},
        {PELKColor(0.0f, 1.5f, 0.0f, 0.0f), 382u << 16},   // red byte 0x7E plus bit 24
        {PELKColor(0.0f, -0.5f, 0.0f, 0.0f), 0xFF810000u}, // -127 sets the high bits
        {PELKColor(1.0f, 0.0f, 0.0f, 1.0f), 0xFF0000FFu},
        {PELKColor(0.0f, 0.0f, 0.0f, 2.0f), 510u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.ToPixel(), c.pixel) << std::hex << c.pixel;
    }
}

TEST(ColorTest, ComponentsFarOutOfRangeStillPackToAWord)
{
    // No value may make the conversion undefined (the sanitizers check this).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    EXPECT_EQ(PELKColor(nan, nan, nan, nan).ToPixel(), 0u);
    // Beyond the int range the product saturates (the largest float below 2^31).
    EXPECT_EQ(PELKColor(0.0f, 0.0f, 0.0f, huge).ToPixel(), 0x7FFFFF80u);
    EXPECT_EQ(PELKColor(0.0f, 0.0f, 0.0f, -huge).ToPixel(), 0x80000000u);
    // The 16-bit form keeps the low half of the saturated 0x7FFFFF80.
    EXPECT_EQ(PELKColor(0.0f, 0.0f, 0.0f, huge).To565(), 0xFF80u);
}

TEST(ColorTest, ClampedFormsClampTheColorItself)
{
    PELKColor c(0.0f, 1.5f, 0.0f, 0.0f);
    EXPECT_EQ(c.ToPixelClamped(), 0x00FF0000u);
    EXPECT_EQ(c.r, 1.0f);

    PELKColor wide(0.0f, 2.0f, -1.0f, 0.5f);
    // Red 2 becomes 1 and gives 16, green -1 becomes 0, and blue 0.5 gives 8.
    EXPECT_EQ(wide.To565Clamped(), (16u << 11) | 8u);
    EXPECT_EQ(wide.g, 0.0f);

    PELKColor over(0.0f, 1.0f, 1.0f, 3.0f);
    EXPECT_EQ(over.To555Clamped(), (16u << 10) | (16u << 5) | 16u);
    EXPECT_EQ(over.b, 1.0f);
}

TEST(ColorTest, ClampLimitsEachComponentAndLeavesNaN)
{
    PELKColor c(-0.5f, 2.0f, 0.25f, 1.0f);
    c.Clamp();
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.25f);
    EXPECT_EQ(c.b, 1.0f);

    PELKColor n(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f);
    n.Clamp();
    // NaN is neither below 0 nor above 1, so no limit applies to it.
    EXPECT_TRUE(std::isnan(n.a));
}

TEST(ColorTest, SixteenBitFormsUseMultipliers16And32)
{
    const PELKColor c(0.0f, 1.0f, 0.5f, 0.0f);
    // Red gives 16 << 11 = 0x8000 and green 0.5 * 32 = 16, shifted by 5, gives 0x0200. In the next
    // form green uses 16 instead: 8 << 5 = 0x0100.
    EXPECT_EQ(c.To565(), 0x8200u);
    EXPECT_EQ(c.To555(), 0x4100u);

    const PELKColor withAlpha(1.0f, 1.0f, 0.5f, 0.0f);
    EXPECT_EQ(withAlpha.To565(), 0x8200u);
    EXPECT_EQ(withAlpha.To555(), 0x4100u);

    // A full blue gives 16, which spills into the green field.
    const PELKColor blue(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(blue.To565(), 16u);
    EXPECT_EQ(blue.To555(), 16u);
    // A full red shifted past bit 15 is masked off.
    EXPECT_EQ(PELKColor(0.0f, 2.0f, 0.0f, 0.0f).To565(), 0u);
}

TEST(ColorTest, ArithmeticWorksComponentByComponent)
{
    // Halving a float is exact, so 0.6f * 0.5f equals 0.3f to the last bit. Adding and subtracting
    // 0.1 rounds, hence the looser comparison further down.
    PELKColor c(0.8f, 0.6f, 0.4f, 0.2f);
    c *= PELKColor(1.0f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(c.a, 0.8f);
    EXPECT_EQ(c.r, 0.3f);
    EXPECT_EQ(c.g, 0.2f);
    EXPECT_EQ(c.b, 0.1f);

    c += PELKColor(0.1f, 0.1f, 0.1f, 0.1f);
    c -= PELKColor(0.1f, 0.1f, 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(c.r, 0.3f);

    PELKColor d(1.0f, 2.0f, 4.0f, 8.0f);
    d /= PELKColor(1.0f, 2.0f, 2.0f, 0.0f);
    EXPECT_EQ(d.r, 1.0f);
    EXPECT_EQ(d.g, 2.0f);
    EXPECT_TRUE(std::isinf(d.b));
}

TEST(ColorTest, ArithmeticWithARealAppliesToAllFour)
{
    const float two = 2.0f;
    const float zero = 0.0f;
    // Green, for example, goes 3, 6, 8, 6, 3 through the four steps before the division by zero.
    PELKColor c(1.0f, 2.0f, 3.0f, 4.0f);
    c *= two;
    EXPECT_EQ(c.a, 2.0f);
    EXPECT_EQ(c.b, 8.0f);
    c += two;
    EXPECT_EQ(c.a, 4.0f);
    c -= two;
    EXPECT_EQ(c.g, 6.0f);
    c /= two;
    EXPECT_EQ(c.r, 2.0f);
    c /= zero;
    EXPECT_TRUE(std::isinf(c.r));
}

} // namespace
