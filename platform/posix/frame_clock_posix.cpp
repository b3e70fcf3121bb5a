#include "display/frame_clock.h"

#include <time.h>

namespace pelk::detail {

std::uint32_t PlatformMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Keep the low 32 bits: the count wraps like the Windows multimedia clock.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

} // namespace pelk::detail
