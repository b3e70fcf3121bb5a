// The rules a filtered or wrapped texture is read by, one by one: wrapping,
// nearest and bilinear texels, the level of detail, trilinear mixing and the
// mip levels' box filter.
#include "scene/render_look.h"
#include "scene/render_mip_levels.h"
#include "scene/render_sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace pelk::detail;

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// One row of four texels, each its own column index.
const std::uint32_t ROW[4] = {0, 1, 2, 3};
const MipLevel ROW_LEVEL{ROW, 4, 1};

struct NearestCase {
    int wrap;
    float u;
    std::uint32_t texel;
};

TEST(RenderSamplingTest, NearestWrapsEveryCoordinateIntoTheImage)
{
    // clang-format off
    const NearestCase cases[] = {
        // Clamp keeps the renderer's rule: (4 - 1) * u truncated.
        {WRAP_CLAMP_RULE, 0.0f, 0}, {WRAP_CLAMP_RULE, 0.5f, 1}, {WRAP_CLAMP_RULE, 0.99f, 2},
        {WRAP_CLAMP_RULE, 1.0f, 3}, {WRAP_CLAMP_RULE, 7.5f, 3}, {WRAP_CLAMP_RULE, -3.0f, 0},
        {WRAP_CLAMP_RULE, 1e30f, 3}, {WRAP_CLAMP_RULE, -1e30f, 0}, {WRAP_CLAMP_RULE, NOT_A_NUMBER, 0},
        // Repeat: floor(4 * (u - floor(u))).
        {WRAP_REPEAT_RULE, 0.0f, 0}, {WRAP_REPEAT_RULE, 0.3f, 1}, {WRAP_REPEAT_RULE, 0.99f, 3},
        {WRAP_REPEAT_RULE, 1.0f, 0}, {WRAP_REPEAT_RULE, 1.6f, 2}, {WRAP_REPEAT_RULE, -0.1f, 3},
        {WRAP_REPEAT_RULE, -1e-10f, 3}, {WRAP_REPEAT_RULE, 1e30f, 0}, {WRAP_REPEAT_RULE, -1e30f, 0},
        {WRAP_REPEAT_RULE, INFINITE, 0}, {WRAP_REPEAT_RULE, NOT_A_NUMBER, 0},
        // Mirrored: [1, 2] runs back from the last texel to the first.
        {WRAP_MIRROR_RULE, 0.3f, 1}, {WRAP_MIRROR_RULE, 1.1f, 3}, {WRAP_MIRROR_RULE, 1.6f, 1},
        {WRAP_MIRROR_RULE, 2.3f, 1}, {WRAP_MIRROR_RULE, -0.1f, 0}, {WRAP_MIRROR_RULE, -0.9f, 3},
        {WRAP_MIRROR_RULE, 1e30f, 0}, {WRAP_MIRROR_RULE, -INFINITE, 0}, {WRAP_MIRROR_RULE, NOT_A_NUMBER, 0},
    };
    // clang-format on
    for (const NearestCase& c : cases) {
        EXPECT_EQ(SampleNearest(ROW_LEVEL, c.wrap, c.u, 0.5f), c.texel) << "wrap " << c.wrap << " u " << c.u;
    }
}

TEST(RenderSamplingTest, MixRoundsEachChannelAlone)
{
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t a = random(), b = random(), f = random() % 257;
        std::uint32_t expected = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            expected |= (((a >> shift & 0xFF) * (256 - f) + (b >> shift & 0xFF) * f + 128) >> 8) << shift;
        }
        ASSERT_EQ(Mix(a, b, f), expected) << std::hex << a << " " << b << " " << f;
    }
}

struct BilinearCase {
    int wrap;
    float u;
    std::uint32_t first;
    std::uint32_t second;
    std::uint32_t weight; // of the second, in 256ths
};

TEST(RenderSamplingTest, BilinearWeighsTheTwoTexelsAroundTheCoordinate)
{
    // Texels 0x00, 0x40, 0x80, 0xC0 in the blue channel, one row.
    const std::uint32_t texels[4] = {0x00, 0x40, 0x80, 0xC0};
    const MipLevel level{texels, 4, 1};
    // clang-format off
    const BilinearCase cases[] = {
        {WRAP_CLAMP_RULE, 0.125f, 0, 0, 0},           // texel 0's centre
        {WRAP_CLAMP_RULE, 0.25f, 0, 1, 128},          // half way between 0 and 1
        {WRAP_CLAMP_RULE, 0.3125f, 0, 1, 192},
        {WRAP_CLAMP_RULE, 0.0f, 0, 0, 128},           // held at the edge
        {WRAP_CLAMP_RULE, 1.0f, 3, 3, 128},
        {WRAP_CLAMP_RULE, -5.0f, 0, 0, 128},
        {WRAP_REPEAT_RULE, 0.0f, 3, 0, 128},          // across the edge
        {WRAP_REPEAT_RULE, 1.0f, 3, 0, 128},
        {WRAP_REPEAT_RULE, 2.25f, 0, 1, 128},
        {WRAP_MIRROR_RULE, 1.0f, 3, 3, 128},
        {WRAP_MIRROR_RULE, 1.75f, 0, 1, 128},         // mirrored 0.25
        {WRAP_REPEAT_RULE, NOT_A_NUMBER, 3, 0, 128},  // as 0
        {WRAP_CLAMP_RULE, NOT_A_NUMBER, 0, 0, 128},
    };
    // clang-format on
    for (const BilinearCase& c : cases) {
        const std::uint32_t expected = Mix(texels[c.first], texels[c.second], c.weight);
        EXPECT_EQ(SampleBilinear(level, c.wrap, c.u, 0.5f), expected) << "wrap " << c.wrap << " u " << c.u;
    }
}

TEST(RenderSamplingTest, BilinearMixesRowsAfterColumns)
{
    const std::uint32_t texels[4] = {0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    const MipLevel level{texels, 2, 2};
    // u and v a quarter of the way from texel 0's centre to texel 1's.
    const float u = 0.25f + 0.125f, v = 0.25f + 0.25f * 0.5f;
    const std::uint32_t top = Mix(texels[0], texels[1], 64), bottom = Mix(texels[2], texels[3], 64);
    EXPECT_EQ(SampleBilinear(level, WRAP_CLAMP_RULE, u, v), Mix(top, bottom, 64));
}

struct DetailCase {
    float rho2;
    int detail;
};

TEST(RenderSamplingTest, LevelOfDetailIsLog2OfTheLongerStep)
{
    // clang-format off
    const DetailCase cases[] = {
        {1.0f, 0}, {4.0f, 256}, {16.0f, 512}, {2.0f, 128}, {3.0f, 203}, {6.0f, 331},
        {0.5f, 0}, {0.0f, 0}, {-1.0f, 0}, {NOT_A_NUMBER, 0}, {1e-40f, 0},
        {INFINITE, 1 << 14}, {std::numeric_limits<float>::max(), (1 << 14) - 1},
    };
    // clang-format on
    for (const DetailCase& c : cases) {
        EXPECT_EQ(LevelOfDetail(c.rho2), c.detail) << "rho2 " << c.rho2;
    }
    // Within 0.01 of a level of log2(rho).
    for (float rho2 = 1.0f; rho2 < 1e30f; rho2 *= 1.001f) {
        ASSERT_NEAR(LevelOfDetail(rho2), 0.5 * std::log2(double(rho2)) * 256.0, 0.01 * 256.0) << rho2;
    }
}

TEST(RenderSamplingTest, MipLevelsHalveDownToOneTexelWithRoundedBoxAverages)
{
    // 5 x 3: 2 x 1 (the last column and row left out), then 1 x 1.
    std::vector<std::uint32_t> texels(15);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        texels[i] = 0x01010101u * std::uint32_t(i * 16 + 1);
    }
    MipLevels levels;
    levels.Build(texels.data(), 5, 3);
    ASSERT_EQ(levels.Count(), 3);
    EXPECT_EQ(levels.Level(0).texels, texels.data());
    EXPECT_EQ(levels.Level(1).width, 2);
    EXPECT_EQ(levels.Level(1).height, 1);
    // Texels 0, 1, 5, 6: (1 + 17 + 81 + 97 + 2) / 4 = 49.
    EXPECT_EQ(levels.Level(1).texels[0], 0x31313131u);
    // Texels 2, 3, 7, 8: (33 + 49 + 113 + 129 + 2) / 4 = 81 (81.5 rounds half up from 326 / 4).
    EXPECT_EQ(levels.Level(1).texels[1], 0x51515151u);
    // Of a side already one texel long, two texels: (49 + 81 + 1) / 2 = 65.
    EXPECT_EQ(levels.Level(2).texels[0], 0x41414141u);
    EXPECT_EQ(levels.Level(2).width, 1);
}

struct ChainCase {
    int width;
    int height;
    int count;
};

TEST(RenderSamplingTest, MipChainsOfOddShapes)
{
    // clang-format off
    const ChainCase cases[] = {{1, 1, 1}, {2, 1, 2}, {1, 7, 3}, {16384, 1, 15}, {3, 3, 2}, {64, 4, 7}};
    // clang-format on
    for (const ChainCase& c : cases) {
        std::vector<std::uint32_t> texels(std::size_t(c.width) * std::size_t(c.height), 0x80402010u);
        MipLevels levels;
        levels.Build(texels.data(), c.width, c.height);
        ASSERT_EQ(levels.Count(), c.count) << c.width << "x" << c.height;
        const MipLevel& last = levels.Level(levels.Count() - 1);
        EXPECT_EQ(last.width, 1);
        EXPECT_EQ(last.height, 1);
        EXPECT_EQ(last.texels[0], 0x80402010u); // a flat image stays flat
    }
}

TEST(RenderSamplingTest, TrilinearMixesTheTwoLevelsAroundTheDetail)
{
    // 2 x 2 of black and white: level 1 is their average.
    const std::uint32_t texels[4] = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000};
    MipLevels levels;
    levels.Build(texels, 2, 2);
    ASSERT_EQ(levels.Count(), 2);
    const std::uint32_t grey = levels.Level(1).texels[0];
    EXPECT_EQ(grey, 0x808080u);
    const float u = 0.25f, v = 0.25f; // texel 0's centre
    EXPECT_EQ(SampleTrilinear(levels, WRAP_CLAMP_RULE, u, v, 0), 0x000000u);
    EXPECT_EQ(SampleTrilinear(levels, WRAP_CLAMP_RULE, u, v, 64), Mix(0x000000, grey, 64));
    EXPECT_EQ(SampleTrilinear(levels, WRAP_CLAMP_RULE, u, v, 256), grey);
    EXPECT_EQ(SampleTrilinear(levels, WRAP_CLAMP_RULE, u, v, 1 << 14), grey);
}

struct FogCase {
    FogRule fog;
    float distance;
    std::uint32_t visible;
};

FogRule Linear(float start, float end)
{
    FogRule fog;
    fog.mode = FOG_LINEAR_RULE;
    fog.start = start;
    fog.end = end;
    return fog;
}

FogRule Exponential(float density)
{
    FogRule fog;
    fog.mode = FOG_EXPONENTIAL_RULE;
    fog.density = density;
    return fog;
}

TEST(RenderSamplingTest, FogKeepsTheShareOfColourItsRuleGives)
{
    // clang-format off
    const FogCase cases[] = {
        {FogRule{}, 1e30f, 256},
        {Linear(1, 3), 0.5f, 256}, {Linear(1, 3), 1, 256}, {Linear(1, 3), 2, 128}, {Linear(1, 3), 2.5f, 64},
        {Linear(1, 3), 3, 0}, {Linear(1, 3), 1e30f, 0}, {Linear(1, 3), NOT_A_NUMBER, 0},
        // Distances of 0 and below: a step at end.
        {Linear(0, 0), 0.1f, 0}, {Linear(0, 0), 0.0f, 0}, {Linear(2, 2), 1.0f, 256}, {Linear(5, 2), 3.0f, 0},
        {Linear(-5, -1), 0.1f, 0}, {Linear(-5, 1), 0.5f, 21},
        {Exponential(0), 100, 256}, {Exponential(-1), 100, 256}, {Exponential(NOT_A_NUMBER), 100, 256},
        {Exponential(1), 0.693147181f, 128}, {Exponential(1), 0, 256}, {Exponential(1), 1e30f, 0},
        {Exponential(INFINITE), 1, 0}, {Exponential(1), NOT_A_NUMBER, 0},
    };
    // clang-format on
    for (const FogCase& c : cases) {
        EXPECT_EQ(c.fog.Visible(c.distance), c.visible)
            << "mode " << c.fog.mode << " start " << c.fog.start << " end " << c.fog.end << " density " << c.fog.density
            << " distance " << c.distance;
    }
    FogRule fog = Linear(1, 3);
    fog.color = 0x00FF8000u;
    EXPECT_EQ(fog.Apply(0xAA0000FFu, 2), 0xAA804080u);
}

TEST(RenderSamplingTest, ExpNegativeIsCloseToExp)
{
    for (float x = 0.0f; x < 120.0f; x += 0.0137f) {
        ASSERT_NEAR(ExpNegative(x), std::exp(-double(x)), 2e-5) << x;
    }
    EXPECT_EQ(ExpNegative(-3.0f), 1.0f);
    EXPECT_EQ(ExpNegative(INFINITE), 0.0f);
    EXPECT_TRUE(std::isnan(ExpNegative(NOT_A_NUMBER)));
}

} // namespace
