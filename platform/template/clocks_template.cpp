// The clocks of the template port: a null clock that each reading moves on by
// a microsecond and each sleep to its deadline, so that pacing never waits
// (and a busy wait ends too). A real port reads the system's monotonic and
// wall clocks here.
#include "../../port/port.h"

#include <cstdint>

namespace pelk::detail {

namespace {

// Microseconds since the program started, moved by the readings and sleeps.
std::uint64_t& Now()
{
    static std::uint64_t microseconds = 0;
    return microseconds;
}

std::uint64_t Read()
{
    return ++Now();
}

} // namespace

// A monotonic count of milliseconds in 32 bits that wraps around; paces the
// frames.
std::uint32_t PlatformMilliseconds()
{
    return static_cast<std::uint32_t>(Read() / 1000);
}

// Give up the processor until shortly before PlatformMilliseconds reads
// deadline, never past it; return at once when that is near already (the
// engine's busy wait then releases the frame). Here the clock jumps to it.
void PlatformSleepUntil(std::uint32_t deadline)
{
    const auto left = static_cast<std::int32_t>(deadline - PlatformMilliseconds());
    if (left > 0) {
        Now() += std::uint64_t(left) * 1000;
    }
}

// Ask for the finest sleep the system has while on is true (a timer
// resolution); nothing where sleeps are fine already.
void PlatformFineSleep(bool) {}

// A monotonic count of microseconds in 64 bits that does not wrap; paces the
// precise frame rates and measures the frames' lengths.
std::uint64_t PlatformMicroseconds()
{
    return Read();
}

// The same sleep on the microsecond clock.
void PlatformSleepUntilMicroseconds(std::uint64_t deadline)
{
    if (deadline > Now()) {
        Now() = deadline;
    }
}

// Seconds since 1970 (UTC) x 1000 + milliseconds, wrapping in 32 bits: what
// the stopwatch and the text box's blinking read. Here the time since the
// start.
std::uint32_t PlatformWallClockMilliseconds()
{
    return PlatformMilliseconds();
}

} // namespace pelk::detail
