#include "../../port/port.h"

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

std::uint64_t PlatformMicroseconds()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    // Whole seconds and the rest apart, so the product cannot overflow.
    const auto ticks = static_cast<std::uint64_t>(count.QuadPart);
    const auto perSecond = static_cast<std::uint64_t>(frequency.QuadPart);
    return ticks / perSecond * 1000000 + ticks % perSecond * 1000000 / perSecond;
}

// As the millisecond sleep: Sleep's whole milliseconds end within a tick or
// two, so it stops 2 ms before the deadline.
void PlatformSleepUntilMicroseconds(std::uint64_t deadline)
{
    const std::uint64_t now = PlatformMicroseconds();
    if (deadline > now + 3000) {
        Sleep(static_cast<DWORD>((deadline - now) / 1000 - 2));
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
