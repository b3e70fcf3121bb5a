#include "display/frame_clock.h"

#include <time.h>

#include <cstdint>

namespace pelk::detail {

namespace {

std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// How long before the deadline's millisecond begins the sleep ends: more than
// the usual wake-up delay, little enough to spin.
constexpr std::int64_t WAKE_EARLY_NANOSECONDS = 1000000;

} // namespace

std::uint32_t PlatformMilliseconds()
{
    // Keep the low 32 bits: the count wraps like the Windows multimedia clock.
    return static_cast<std::uint32_t>(MonotonicNanoseconds() / 1000000);
}

// The frame clock counts whole milliseconds of CLOCK_MONOTONIC, so the
// instant it reaches the deadline is known to the nanosecond.
void PlatformSleepUntil(std::uint32_t deadline)
{
    const std::int64_t now = MonotonicNanoseconds();
    const std::int64_t nowMilliseconds = now / 1000000;
    const auto left = static_cast<std::int32_t>(deadline - static_cast<std::uint32_t>(nowMilliseconds));
    const std::int64_t wake = (nowMilliseconds + left) * 1000000 - WAKE_EARLY_NANOSECONDS;
    if (left <= 0 || wake <= now) {
        return;
    }
    const timespec until{static_cast<time_t>(wake / 1000000000), static_cast<long>(wake % 1000000000)};
    // An interrupted sleep just ends early: the busy wait keeps the deadline.
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
}

void PlatformFineSleep(bool) {}

} // namespace pelk::detail
