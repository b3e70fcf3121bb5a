#include "../port.h"

#include "system_windows.h"
#include <mmsystem.h>

namespace pelk::detail {

std::uint32_t PlatformMilliseconds()
{
    return timeGetTime();
}

// With a 1 ms timer period, Sleep ends within a tick or two of its time, so
// it stops 2 ms before the deadline.
void PlatformSleepUntil(std::uint32_t deadline)
{
    const std::uint32_t left = deadline - timeGetTime();
    if (left > 2 && left < 0x80000000u) {
        Sleep(left - 2);
    }
}

// Without it, Sleep rounds up to the default timer period of about 15.6 ms.
void PlatformFineSleep(bool on)
{
    if (on) {
        timeBeginPeriod(1);
    } else {
        timeEndPeriod(1);
    }
}

} // namespace pelk::detail
