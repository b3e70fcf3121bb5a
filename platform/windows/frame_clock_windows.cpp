#include "display/frame_clock.h"

#include "system_windows.h"
#include <mmsystem.h>

namespace pelk::detail {

std::uint32_t PlatformMilliseconds() { return timeGetTime(); }

} // namespace pelk::detail
