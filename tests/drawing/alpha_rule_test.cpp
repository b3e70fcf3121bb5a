#include "drawing/alpha_rule.h"
#include "drawing/bilinear_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using namespace pelk::detail;

TEST(AlphaRuleTest, DivideBy255IsTheRoundedQuotientOverTheWholeRange)
{
    for (std::uint32_t v = 0; v <= 255 * 255; ++v) {
        ASSERT_EQ(DivideBy255(v), (v + 127) / 255) << v;
    }
}

TEST(AlphaRuleTest, OpacityRoundsTheShareTakenAndClampsItToTheByte)
{
    struct Case {
        float alpha;
        std::uint32_t opacity;
    };
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // clang-format off
    const Case cases[] = {
        {0.0f, 255}, {-0.0f, 255}, {1e-45f, 255}, {0.25f, 191}, {0.5f, 128}, {0.75f, 64}, {1.0f, 0},
        {-1.0f, 255}, {2.0f, 0}, {infinity, 0}, {-infinity, 255}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(OpacityOf(c.alpha), c.opacity) << c.alpha;
    }
}

TEST(AlphaRuleTest, MixByShareRoundsEachChannelAndKeepsTheOldTopByte)
{
    struct Case {
        std::uint32_t old;
        std::uint32_t value;
        std::uint32_t share;
        std::uint32_t mixed;
    };
    // clang-format off
    const Case cases[] = {
        {0xAB405060u, 0xFF102030u, 255, 0xAB102030u},
        {0xAB405060u, 0x00102030u, 0, 0xAB405060u},
        // 255 * 128 / 255 = 128; 255 * 127 / 255 = 127.
        {0x000000FFu, 0x80FF0000u, 128, 0x0080007Fu},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(MixByShare(c.old, c.value, c.share), c.mixed) << std::hex << c.old << " " << c.value;
    }
    EXPECT_EQ(DrawnShare(0x80FF0000u, 255), 128u);
    EXPECT_EQ(DrawnShare(0xFF000000u, 128), 128u);
    EXPECT_EQ(DrawnShare(0x80000000u, 128), 64u);
}

TEST(AlphaRuleTest, BilinearSamplesPremultiplyWeighAndCompositeOver)
{
    // Black and white side by side, no flag: the top row of a 2 x 2 image.
    const std::uint32_t opaque[] = {0x000000u, 0xFFFFFFu, 0x000000u, 0xFFFFFFu};
    const SampledImage image{opaque, 2, 2, 0, false, false, 255};
    EXPECT_EQ(BilinearSample(image, 0, 0), 0xFF000000u);
    // A quarter of the way: 255 * 32 / 128, rounded, in every channel.
    EXPECT_EQ(BilinearSample(image, 16384, 0), 0xFF404040u);
    // Half past the last column: half of it is outside, so transparent.
    EXPECT_EQ(BilinearSample(image, 65536 + 32768, 0), 0x80808080u);
    EXPECT_EQ(BilinearSample(image, -65536, 0), 0u);

    // The key is transparent; the flag premultiplies by the top byte.
    const std::uint32_t keyed[] = {0x00FF00FFu, 0x80FF0000u};
    const SampledImage flagged{keyed, 2, 1, 0x00FF00FFu, true, true, 255};
    EXPECT_EQ(BilinearSample(flagged, 65536, 0), 0x80800000u);
    EXPECT_EQ(BilinearSample(flagged, 0, 0), 0u);

    // Over 0x..0000FF with the top byte kept; half opacity halves all four.
    EXPECT_EQ(CompositeOver(0x120000FFu, 0x80800000u, 255), 0x1280007Fu);
    EXPECT_EQ(CompositeOver(0x120000FFu, 0xFF404040u, 128), 0x1220209Fu);
    EXPECT_EQ(CompositeOver(0x12345678u, 0u, 255), 0x12345678u);
}

} // namespace
