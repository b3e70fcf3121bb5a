#pragma once

#include <cstdint>

namespace pelk::detail {

// The wall clock as seconds since 1970 (UTC) x 1000 + milliseconds, in 32-bit
// arithmetic: it wraps around, so only differences of readings mean anything.
std::uint32_t WallClockMilliseconds();

} // namespace pelk::detail
