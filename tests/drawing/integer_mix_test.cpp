#include "drawing/integer_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using pelk::detail::FindIntegerMix;
using pelk::detail::IntegerMix;
using pelk::detail::MatchesDoubleRule;

// Multiples of 1/256 in [0, 1] mix exactly in integers, and so do factors so
// near 0 or 1 that the small share never moves a truncation by more than the
// nearest weights do; others round in ways no form of 8 fraction bits
// follows, and outside [0, 1] the rule wraps. Every form found was checked
// against all 65,536 pairs.
TEST(IntegerMixTest, FindsAFormExactlyForTheFactorsItCanMatch)
{
    // clang-format off
    const struct {
        float factor;
        bool found;
    } cases[] = {
        {0.5f, true},   {0.25f, true},  {0.75f, true},  {0.0f, true},       {1.0f, true},
        {1.0f / 256.0f, true},          {255.0f / 256.0f, true},            {0.3f, false},
        {0.1f, false},  {0.99999994f, true},            {1e-45f, true},     {1.5f, false},
        {-0.25f, false}, {std::numeric_limits<float>::quiet_NaN(), false},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto mix = FindIntegerMix(c.factor);
        EXPECT_EQ(mix.has_value(), c.found) << c.factor;
        if (mix) {
            EXPECT_TRUE(MatchesDoubleRule(*mix, c.factor)) << c.factor;
        }
    }
}

TEST(IntegerMixTest, HalfMixesAsTheTruncatedAverage)
{
    const auto mix = FindIntegerMix(0.5f);
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->keep, 128);
    EXPECT_EQ(mix->take, 128);
    EXPECT_EQ(mix->bias, 0);
}

TEST(IntegerMixTest, RejectsFormsThatDifferFromTheDoubleRule)
{
    const struct {
        IntegerMix mix;
        float factor;
    } cases[] = {
        {{128, 128, 128}, 0.5f}, // rounds odd sums up
        {{127, 129, 0}, 0.5f},   // off by one weight
        {{128, 128, 0}, 0.25f},  // another factor's form
        {{200, 200, 0}, 0.5f},   // weights that overflow 16 bits
        {{0, 256, 0}, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(MatchesDoubleRule(c.mix, c.factor)) << c.mix.keep << " " << c.mix.take << " " << c.mix.bias;
    }
}

TEST(IntegerMixTest, CachedFormFollowsTheFactor)
{
    EXPECT_NE(pelk::detail::CachedIntegerMix(0.5f), nullptr);
    EXPECT_EQ(pelk::detail::CachedIntegerMix(0.3f), nullptr);
    const IntegerMix* quarter = pelk::detail::CachedIntegerMix(0.25f);
    ASSERT_NE(quarter, nullptr);
    EXPECT_EQ(quarter->keep, 64);
    EXPECT_EQ(quarter->take, 192);
}

} // namespace
