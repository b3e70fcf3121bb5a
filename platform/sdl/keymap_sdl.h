#pragma once

#include <SDL_scancode.h>

namespace pelk::detail {

// The Windows virtual-key code of a physical key (an SDL scancode), as Windows
// reports it with the Spanish (Spain) layout, whatever layout X has loaded:
// the text box's character table expects exactly these codes. Both Shifts
// give 16, both Ctrls 17, Alt and AltGr 18. The keypad's digits and point are
// digits with Num Lock on and navigation keys with it off. 0: no such key.
int VirtualKeyFromScancode(SDL_Scancode scancode, bool numLock);

} // namespace pelk::detail
