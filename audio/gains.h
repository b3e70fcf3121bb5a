#pragma once

#include <cstdint>

namespace pelk::detail {

// Gains are 16.16 fixed point: UNITY_GAIN is 1.
constexpr std::int32_t UNITY_GAIN = 1 << 16;

// A volume in [0, 1] as a gain, rounded; below 0 and NaN give 0, above 1 gives 1.
std::int32_t VolumeGain(float volume);
// A pan in [-1, 1] (left to right), as a gain of 1 or less per side: the far
// side is scaled by 1 - |pan|, the near side keeps 1. NaN is the centre.
void PanGains(float pan, std::int32_t& left, std::int32_t& right);

} // namespace pelk::detail
