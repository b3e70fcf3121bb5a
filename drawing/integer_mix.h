#pragma once

#include <cstdint>
#include <optional>

namespace pelk::detail {

// An integer form of the mix: each channel becomes
// (old * keep + value * take + bias) >> 8, in 16-bit arithmetic
// (keep + take <= 256 and bias < 256 keep every sum below 2^16).
struct IntegerMix {
    std::uint16_t keep;
    std::uint16_t take;
    std::uint16_t bias;

    // One channel (0..255 each) mixed by the form.
    std::uint32_t Channel(std::uint32_t old, std::uint32_t value) const
    {
        return (old * keep + value * take + bias) >> 8;
    }
};

// Whether the form gives the double rule's channel for all 65,536
// (old, value) channel pairs at this factor.
bool MatchesDoubleRule(const IntegerMix& mix, float factor);

// An integer form equal to the double rule at this factor, if there is one
// (for instance when the factor is a multiple of 1/256); none outside
// [0, 1], where the rule first clamps the factor (BlendFactor::Used).
std::optional<IntegerMix> FindIntegerMix(float factor);

// FindIntegerMix, remembered for the last factor asked about, since a buffer
// is usually drawn many times with one factor. nullptr when there is none.
const IntegerMix* CachedIntegerMix(float factor);

} // namespace pelk::detail
