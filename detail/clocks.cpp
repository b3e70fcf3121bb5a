#include "clocks.h"

namespace pelk::detail {

namespace {

// Constant-initialized, so clocks read during static initialization work.
Clocks current{PlatformMilliseconds, PlatformSleepUntil, PlatformWallClockMilliseconds, PlatformMicroseconds,
               PlatformSleepUntilMicroseconds};

} // namespace

const Clocks& CurrentClocks()
{
    return current;
}

void SetClocks(const Clocks& clocks)
{
    current = clocks;
}

} // namespace pelk::detail
