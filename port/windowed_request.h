#pragma once

namespace pelk::detail {

// Whether the display opens windowed: PELKScreen::SetWindowed, or the
// environment variable PELK_WINDOWED=1, which runs any program windowed.
bool WindowedAsked();

} // namespace pelk::detail
