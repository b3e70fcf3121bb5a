#include "clocks.h"

namespace pelk::detail {

namespace {

// Both constant-initialized, so clocks read during static initialization work.
constexpr Clocks PLATFORM_CLOCKS{PlatformMilliseconds, PlatformSleepUntil, PlatformWallClockMilliseconds};
Clocks current = PLATFORM_CLOCKS;

} // namespace

Clocks PlatformClocks()
{
    return PLATFORM_CLOCKS;
}

const Clocks& CurrentClocks()
{
    return current;
}

void SetClocks(const Clocks& clocks)
{
    current = clocks;
}

} // namespace pelk::detail
