#pragma once

#include <cstdint>

namespace pelk::detail {

// The one mixing rule of the engine: each channel becomes
// old * factor + value * (1 - factor), in double precision from the float
// factor, truncated toward zero, low 8 bits kept; the high byte is 0.
class BlendFactor {
public:
    explicit BlendFactor(float factor) : keep(factor), take(1.0 - static_cast<double>(factor)) {}

    std::uint32_t Mix(std::uint32_t old, std::uint32_t value) const
    {
        return MixChannel(old >> 16, value >> 16) << 16 | MixChannel(old >> 8, value >> 8) << 8 |
               MixChannel(old, value);
    }

private:
    std::uint32_t MixChannel(std::uint32_t old, std::uint32_t value) const
    {
        const double mixed = static_cast<double>(old & 0xFF) * keep + static_cast<double>(value & 0xFF) * take;
        return LowByteOfTruncation(mixed);
    }

    // Factors in [0, 1] keep mixed in [0, 255]. Wild factors must not reach an
    // undefined float-to-integer conversion: beyond 2^62 every double is a
    // multiple of 256, so its low byte is 0, and NaN counts as 0 too.
    static std::uint32_t LowByteOfTruncation(double mixed)
    {
        constexpr double limit = 4611686018427387904.0; // 2^62
        if (!(mixed > -limit && mixed < limit)) {
            return 0;
        }
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(mixed)) & 0xFFu;
    }

    double keep;
    double take;
};

} // namespace pelk::detail
