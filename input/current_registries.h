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

inline cPointer* CurrentPointer()
{
    return PELKInput::instance != nullptr ? PELKInput::instance->pointer : nullptr;
}

inline cText* CurrentText()
{
    return PELKInput::instance != nullptr ? PELKInput::instance->text : nullptr;
}

inline cGamepad* CurrentGamepad()
{
    return PELKInput::instance != nullptr ? PELKInput::instance->gamepad : nullptr;
}

} // namespace pelk::detail
