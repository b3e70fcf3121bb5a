#include "gains.h"

#include <cmath>

namespace pelk::detail {

namespace {

// x in [0, 1] scaled by 2^16 is exact in double; the half then rounds alike everywhere.
std::int32_t Fixed(double x)
{
    return static_cast<std::int32_t>(std::floor(x * UNITY_GAIN + 0.5));
}

} // namespace

std::int32_t VolumeGain(float volume)
{
    if (!(volume > 0.0f)) {
        return 0;
    }
    return volume >= 1.0f ? UNITY_GAIN : Fixed(volume);
}

void PanGains(float pan, std::int32_t& left, std::int32_t& right)
{
    const double clamped = !(pan == pan) ? 0.0 : pan < -1.0f ? -1.0 : pan > 1.0f ? 1.0 : double(pan);
    left = clamped > 0 ? Fixed(1.0 - clamped) : UNITY_GAIN;
    right = clamped < 0 ? Fixed(1.0 + clamped) : UNITY_GAIN;
}

} // namespace pelk::detail
