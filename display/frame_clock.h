#pragma once

#include <cstdint>

namespace pelk::detail {

// Unsigned 32-bit millisecond count that wraps around; paces the frames.
using FrameClock = std::uint32_t (*)();

// The platform's millisecond clock.
std::uint32_t PlatformMilliseconds();

// The clock the screen reads; tests replace it to pace without waiting.
// Passing nullptr restores the platform clock.
void SetFrameClock(FrameClock clock);
std::uint32_t FrameMilliseconds();

} // namespace pelk::detail
