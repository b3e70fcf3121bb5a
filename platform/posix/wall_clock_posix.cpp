/*
 * Gives CLOCK_REALTIME in milliseconds modulo 2^32: the unsigned arithmetic wraps about every 49.7
 * days.
 */
#include "../../port/port.h"

#include <time.h>

namespace pelk::detail {

std::uint32_t PlatformWallClockMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint32_t>(now.tv_sec) * 1000u + static_cast<std::uint32_t>(now.tv_nsec / 1000000);
}

} // namespace pelk::detail
