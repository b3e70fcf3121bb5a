#pragma once

#include "screen.h"

#include <cstdlib>

namespace pelk::detail {

// Whether the display opens windowed: PELKScreen::SetWindowed, or the
// environment variable PELK_WINDOWED=1, which runs any program windowed.
inline bool WindowedAsked()
{
    const char* value = std::getenv("PELK_WINDOWED");
    return PELKScreen::windowed || (value && value[0] == '1' && !value[1]);
}

} // namespace pelk::detail
