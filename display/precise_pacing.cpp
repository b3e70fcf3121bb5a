#include "precise_pacing.h"

#include "../detail/clocks.h"

#include <algorithm>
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
    wakeMargin = 0;
}

void PrecisePacing::Stop()
{
    rate = 0;
    interval = 0;
}

std::uint64_t PrecisePacing::Deadline(std::uint64_t count) const
{
    return anchor + static_cast<std::uint64_t>(std::llround(double(count) * interval));
}

// A wake past the deadline moves the next sleeps earlier by as much (up to
// MOST_WAKE_MARGIN); wakes in time let the margin shrink slowly again, so the
// spin after the sleep stays as short as the system's wake-ups allow.
void PrecisePacing::LearnWake(std::uint64_t woke, std::uint64_t due)
{
    if (woke > due) {
        wakeMargin = std::min(MOST_WAKE_MARGIN, wakeMargin + (woke - due));
    } else {
        wakeMargin -= wakeMargin / 64;
    }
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
        if (due - now > wakeMargin) {
            FrameSleepUntilMicroseconds(due - wakeMargin);
        }
        now = FrameMicroseconds();
        LearnWake(now, due);
    }
    while (now < due) {
        now = FrameMicroseconds();
    }
    ++passed;
    return now;
}

} // namespace pelk::detail
