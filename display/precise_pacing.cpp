/*
 * Judges a requested frame rate, then holds frames to deadlines on the microsecond clock. Start
 * fixes the anchor and interval; Wait releases a frame at each deadline and advances the count
 * from which the next is worked out.
 */
#include "precise_pacing.h"

#include "../detail/clocks.h"

#include <cmath>

namespace pelk::detail {

RateVerdict JudgePreciseRate(double asked, double* used)
{
    *used = 0;
    if (asked == 0) {
        return RateVerdict::OFF;
    }
    if (!std::isfinite(asked) || asked < 0) {
        return RateVerdict::REFUSED;
    }
    *used = std::fmin(std::fmax(asked, SLOWEST_PRECISE_RATE), FASTEST_PRECISE_RATE);
    return *used == asked ? RateVerdict::TAKEN : RateVerdict::CLAMPED;
}

void PrecisePacing::Start(double framesPerSecond, std::uint64_t now)
{
    rate = framesPerSecond;
    interval = 1e6 / framesPerSecond;
    anchor = now;
    passed = 0;
}

void PrecisePacing::Stop()
{
    rate = 0;
    interval = 0;
}

std::uint64_t PrecisePacing::Deadline(std::uint64_t count) const
{
    // At 60 frames a second, count 3 gives 50000 microseconds; adding a rounded 16667 three times
    // would give 50001.
    return anchor + static_cast<std::uint64_t>(std::llround(double(count) * interval));
}

std::uint64_t PrecisePacing::Wait(bool sleep)
{
    std::uint64_t now = FrameMicroseconds();
    const std::uint64_t due = NextDeadline();
    if (now >= Deadline(passed + 2)) {
        anchor = now;
        passed = 0;
        return now;
    }
    if (sleep && now < due) {
        FrameSleepUntilMicroseconds(due);
        now = FrameMicroseconds();
    }
    // Covers what the sleep leaves, or the whole wait without it.
    while (now < due) {
        now = FrameMicroseconds();
    }
    ++passed;
    return now;
}

} // namespace pelk::detail
