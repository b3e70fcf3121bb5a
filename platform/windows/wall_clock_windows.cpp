/*
 * Folds the C runtime's UTC seconds and milliseconds into one wrapping 32-bit count.
 */
#include "../../port/port.h"

#include <sys/timeb.h>

namespace pelk::detail {

std::uint32_t PlatformWallClockMilliseconds()
{
    _timeb now{};
    _ftime(&now);
    return static_cast<std::uint32_t>(now.time) * 1000u + now.millitm;
}

} // namespace pelk::detail
