/*
 * Combines PELKScreen's windowed flag with PELK_WINDOWED, where only exactly "1" counts.
 */
#include "../port/windowed_request.h"

#include "screen.h"

#include <cstdlib>

bool pelk::detail::WindowedAsked()
{
    const char* value = std::getenv("PELK_WINDOWED");
    return PELKScreen::windowed || (value && value[0] == '1' && !value[1]);
}
