#include "../../port/port.h"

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

// Long sleeps wake up late more often than short ones (the processor idles
// deeper), so the sleep is split: a long one that ends a few milliseconds
// before the deadline's millisecond begins, then a short one that ends just
// before it, leaving a little spinning to the busy wait.
constexpr std::int64_t WAKE_EARLY_NANOSECONDS[] = {4000000, 1000000};
// The precise pacing's sleep ends this much before its deadline.
constexpr std::int64_t WAKE_EARLY_PRECISE_NANOSECONDS = 150000;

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
    const std::int64_t start = MonotonicNanoseconds();
    const std::int64_t startMilliseconds = start / 1000000;
    const auto left = static_cast<std::int32_t>(deadline - static_cast<std::uint32_t>(startMilliseconds));
    if (left <= 0) {
        return;
    }
    const std::int64_t deadlineNanoseconds = (startMilliseconds + left) * 1000000;
    for (const std::int64_t early : WAKE_EARLY_NANOSECONDS) {
        const std::int64_t wake = deadlineNanoseconds - early;
        if (wake > MonotonicNanoseconds()) {
            const timespec until{static_cast<time_t>(wake / 1000000000), static_cast<long>(wake % 1000000000)};
            // An interrupted sleep just ends early: the busy wait keeps the deadline.
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
        }
    }
}

void PlatformFineSleep(bool) {}

std::uint64_t PlatformMicroseconds()
{
    return static_cast<std::uint64_t>(MonotonicNanoseconds() / 1000);
}

// One absolute sleep to a little before the deadline: an idle system wakes
// the thread well within that margin, and the busy wait spins the rest.
void PlatformSleepUntilMicroseconds(std::uint64_t deadline)
{
    const std::int64_t wake = std::int64_t(deadline) * 1000 - WAKE_EARLY_PRECISE_NANOSECONDS;
    if (wake > MonotonicNanoseconds()) {
        const timespec until{static_cast<time_t>(wake / 1000000000), static_cast<long>(wake % 1000000000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    }
}

} // namespace pelk::detail
