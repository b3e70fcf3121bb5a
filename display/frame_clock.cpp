/*
 * Routes the frame pacing's clock and sleep through two replaceable function pointers; null puts
 * the platform's function back, so neither pointer is ever null when called.
 */
#include "frame_clock.h"

namespace pelk::detail {

namespace {
FrameClock currentClock = PlatformMilliseconds;
FrameSleep currentSleep = PlatformSleepUntil;
} // namespace

void SetFrameClock(FrameClock clock) { currentClock = clock ? clock : PlatformMilliseconds; }

std::uint32_t FrameMilliseconds() { return currentClock(); }

void SetFrameSleep(FrameSleep sleep) { currentSleep = sleep ? sleep : PlatformSleepUntil; }

void FrameSleepUntil(std::uint32_t deadline) { currentSleep(deadline); }

} // namespace pelk::detail
