#include "display/frame_clock.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX // the C++ library may have defined it already
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>

namespace pelk::detail {

std::uint32_t PlatformMilliseconds() { return timeGetTime(); }

} // namespace pelk::detail
