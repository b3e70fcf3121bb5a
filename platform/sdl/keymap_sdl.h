#pragma once

namespace pelk::detail {

// The Windows virtual-key code of a physical key, as Windows reports it with
// the Spanish (Spain) layout, whatever layout the window system has loaded:
// the text box's character table expects exactly these codes. The key is
// named by its USB HID usage (keyboard page), which is what SDL scancodes
// are, so any device that knows where a key sits can use this table. Both
// Shifts give 16, both Ctrls 17, Alt and AltGr 18. The keypad's digits and
// point are digits with Num Lock on and navigation keys with it off.
// 0: no such key.
int VirtualKeyFromUsage(int usage, bool numLock);

} // namespace pelk::detail
