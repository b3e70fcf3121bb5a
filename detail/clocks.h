#pragma once

#include "../port/port.h"

#include <cstdint>

// The one place where the engine reads the platform's clocks
// (port/port.h), which tests point at clocks of their own.
namespace pelk::detail {

struct Clocks {
    std::uint32_t (*frameMilliseconds)();
    void (*sleepUntil)(std::uint32_t deadline);
    std::uint32_t (*wallClockMilliseconds)();
    std::uint64_t (*frameMicroseconds)();
    void (*sleepUntilMicroseconds)(std::uint64_t deadline);
};

// The clocks the engine reads: the platform's until SetClocks.
const Clocks& CurrentClocks();
void SetClocks(const Clocks& clocks);

// What the screen's pacing reads and sleeps on.
inline std::uint32_t FrameMilliseconds()
{
    return CurrentClocks().frameMilliseconds();
}

inline void FrameSleepUntil(std::uint32_t deadline)
{
    CurrentClocks().sleepUntil(deadline);
}

// What the precise pacing and the measured frame length read and sleep on.
inline std::uint64_t FrameMicroseconds()
{
    return CurrentClocks().frameMicroseconds();
}

inline void FrameSleepUntilMicroseconds(std::uint64_t deadline)
{
    CurrentClocks().sleepUntilMicroseconds(deadline);
}

// What the stopwatch and the text box's blinking read.
inline std::uint32_t WallClockMilliseconds()
{
    return CurrentClocks().wallClockMilliseconds();
}

} // namespace pelk::detail
