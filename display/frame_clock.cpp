#include "frame_clock.h"

namespace pelk::detail {

namespace {
FrameClock currentClock = PlatformMilliseconds;
}

void SetFrameClock(FrameClock clock) { currentClock = clock ? clock : PlatformMilliseconds; }

std::uint32_t FrameMilliseconds() { return currentClock(); }

} // namespace pelk::detail
