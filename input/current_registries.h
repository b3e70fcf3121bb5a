#pragma once

#include "input_layer.h"

namespace pelk::detail {

// The current input layer's registries, or null while there is no layer:
// receivers register, and devices and hooks record, only into a live one.
inline cKeyboard* CurrentKeyboard()
{
    return PELKInput::instance != nullptr ? PELKInput::instance->keyboard : nullptr;
}

inline cMouse* CurrentMouse()
{
    return PELKInput::instance != nullptr ? PELKInput::instance->mouse : nullptr;
}

// Records the release of every key and button the current layer holds: what
// a device does when its window loses the focus, as the releases will not
// reach it.
inline void ReleaseHeldInput()
{
    if (cKeyboard* const keyboard = CurrentKeyboard()) {
        keyboard->ReleaseHeldKeys();
    }
    if (cMouse* const mouse = CurrentMouse()) {
        mouse->ReleaseHeldButtons();
    }
}

} // namespace pelk::detail
