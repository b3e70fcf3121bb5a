#pragma once

#include "input/hid_keymap.h"

#include <SDL_scancode.h>

namespace pelk::detail {

// SDL scancodes are the USB HID usages: the shared table maps them.
constexpr bool SameKey(SDL_Scancode scancode, HidUsage usage) { return static_cast<int>(scancode) == usage; }
static_assert(SameKey(SDL_SCANCODE_A, HID_A) && SameKey(SDL_SCANCODE_KP_PERIOD, HID_KP_PERIOD) &&
                  SameKey(SDL_SCANCODE_RGUI, HID_RIGHT_GUI),
              "SDL scancodes follow the USB HID keyboard usages");

// The Windows virtual-key code of a physical key (see VirtualKeyFromHidUsage).
inline int VirtualKeyFromScancode(SDL_Scancode scancode, bool numLock)
{
    return VirtualKeyFromHidUsage(static_cast<int>(scancode), numLock);
}

} // namespace pelk::detail
