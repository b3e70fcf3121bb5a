#pragma once

#include <cstdint>

// The engine's clocks: what each platform provides, and the one place where
// the engine reads them, which tests point at clocks of their own. All
// counts are unsigned 32-bit milliseconds that wrap around, so only
// differences of readings mean anything.
namespace pelk::detail {

// The platform's monotonic clock; paces the frames.
std::uint32_t PlatformMilliseconds();
// Gives up the processor until shortly before PlatformMilliseconds reads
// `deadline` (never past it, as far as the system allows), or returns at once
// when that is near already; a busy wait then releases the frame.
void PlatformSleepUntil(std::uint32_t deadline);
// Asks the platform for its finest sleep while the sleeping pacing is on.
void PlatformFineSleep(bool on);
// The platform's wall clock: seconds since 1970 (UTC) x 1000 + milliseconds.
std::uint32_t PlatformWallClockMilliseconds();

struct Clocks {
    std::uint32_t (*frameMilliseconds)();
    void (*sleepUntil)(std::uint32_t deadline);
    std::uint32_t (*wallClockMilliseconds)();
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

// What the stopwatch and the text box's blinking read.
inline std::uint32_t WallClockMilliseconds()
{
    return CurrentClocks().wallClockMilliseconds();
}

} // namespace pelk::detail
