#pragma once

#include <cstdint>

namespace pelk::detail {

// How a mixed channel becomes its low 8 bits: truncation toward zero.
//
// Any factor: wild factors must not reach an undefined float-to-integer
// conversion. Beyond 2^62 every double is a multiple of 256, so its low byte
// is 0, and NaN counts as 0 too.
struct AnyFactorTruncation {
    static std::uint32_t LowByte(double mixed)
    {
        constexpr double limit = 4611686018427387904.0; // 2^62
        if (!(mixed > -limit && mixed < limit)) {
            return 0;
        }
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(mixed)) & 0xFFu;
    }
};

// A factor in [0, 1]: both products are >= 0 and, with channels <= 255 and
// factor + (1 - factor) rounding to at most 1 + 2^-53, their sum stays below
// 256. Plain truncation then gives the same bits without the guard, which
// lets the row loops vectorise.
struct UnitFactorTruncation {
    static std::uint32_t LowByte(double mixed) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(mixed)); }
};

// The one mixing rule of the engine: each channel becomes
// old * factor + value * (1 - factor), in double precision from the float
// factor, truncated toward zero, low 8 bits kept; the high byte is 0.
class BlendFactor {
public:
    explicit BlendFactor(float factor)
        : keep(factor), take(1.0 - static_cast<double>(factor)), unit(factor >= 0.0f && factor <= 1.0f)
    {
    }

    // False for NaN.
    bool InUnitRange() const { return unit; }

    // UnitFactorTruncation only when InUnitRange().
    template <class Truncation = AnyFactorTruncation>
    std::uint32_t Mix(std::uint32_t old, std::uint32_t value) const
    {
        return MixChannel<Truncation>(old >> 16, value >> 16) << 16 |
               MixChannel<Truncation>(old >> 8, value >> 8) << 8 | MixChannel<Truncation>(old, value);
    }

private:
    template <class Truncation>
    std::uint32_t MixChannel(std::uint32_t old, std::uint32_t value) const
    {
        const double mixed = static_cast<double>(old & 0xFF) * keep + static_cast<double>(value & 0xFF) * take;
        return Truncation::LowByte(mixed);
    }

    double keep;
    double take;
    bool unit;
};

} // namespace pelk::detail
