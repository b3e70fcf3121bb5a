/*
 * Supplies the frame clock from timeGetTime, which wraps after about 49.7 days.
 */
#include "frame_clock.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#include <mmsystem.h>

namespace pelk::detail {

std::uint32_t PlatformMilliseconds() { return timeGetTime(); }

} // namespace pelk::detail
