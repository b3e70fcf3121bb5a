#pragma once

// The one way into <windows.h>: without the rarely used parts, and without
// the min and max macros that break std::min, std::max and numeric_limits.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX // the C++ library may have defined it already
#define NOMINMAX
#endif
#include <windows.h>
