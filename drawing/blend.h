#pragma once

#include <cstdint>

namespace pelk::detail {

inline bool IsUnitFactor(float factor)
{
    return factor >= 0.0f && factor <= 1.0f;
}

// The factor the mixing rule uses: one in [0, 1] as it is, one below 0 as 0
// (the colour), one above 1 as 1 (the pixel's channels); NaN fails both
// comparisons and counts as 1, drawing nothing. A factor outside [0, 1]
// would otherwise wrap the channels into unrelated colours.
inline float UnitFactor(float factor)
{
    if (IsUnitFactor(factor)) {
        return factor;
    }
    return factor < 0.0f ? 0.0f : 1.0f;
}

// The one mixing rule of the engine: each channel becomes
// old * factor + value * (1 - factor), in double precision from the float
// factor (held in [0, 1] by UnitFactor), truncated toward zero; the high
// byte is 0. With channels <= 255 and factor + (1 - factor) rounding to at
// most 1 + 2^-53, both products are >= 0 and their sum stays below 256, so
// the truncation needs no guard and the row loops vectorise.
class BlendFactor {
public:
    explicit BlendFactor(float factor) : used(UnitFactor(factor)), keep(used), take(1.0 - keep) {}

    // The factor after clamping, the one an integer form must match.
    float Used() const { return used; }

    std::uint32_t Mix(std::uint32_t old, std::uint32_t value) const
    {
        return MixChannel(old >> 16, value >> 16) << 16 | MixChannel(old >> 8, value >> 8) << 8 |
               MixChannel(old, value);
    }

private:
    std::uint32_t MixChannel(std::uint32_t old, std::uint32_t value) const
    {
        const double mixed = static_cast<double>(old & 0xFF) * keep + static_cast<double>(value & 0xFF) * take;
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(mixed));
    }

    float used;
    double keep;
    double take;
};

} // namespace pelk::detail
