#pragma once

// SDL scancodes are the USB HID usages that the shared key table
// (pelk::detail::VirtualKeyFromUsage) is keyed by.
#include "../../input/hid_keymap.h"

#include <SDL_scancode.h>

namespace pelk::detail {

constexpr bool SameKey(SDL_Scancode scancode, HidUsage usage)
{
    return static_cast<int>(scancode) == usage;
}
static_assert(SameKey(SDL_SCANCODE_A, HID_A) && SameKey(SDL_SCANCODE_RETURN, HID_RETURN) &&
                  SameKey(SDL_SCANCODE_NONUSBACKSLASH, HID_NON_US_BACKSLASH) &&
                  SameKey(SDL_SCANCODE_RGUI, HID_RIGHT_GUI),
              "SDL scancodes are USB HID usages");

} // namespace pelk::detail
