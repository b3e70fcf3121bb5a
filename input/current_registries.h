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

// A key transition from the device, for the keyboard and text registries.
inline void RecordKeyTransition(int key, bool down)
{
    if (cKeyboard* const keyboard = CurrentKeyboard()) {
        keyboard->RecordKey(key, down);
    }
    if (cText* const text = CurrentText()) {
        text->RecordKey(key, down);
    }
}

// The pointer is at (x, y), in frame pixels, for both mouse registries.
inline void RecordPointerPosition(int x, int y)
{
    if (cMouse* const mouse = CurrentMouse()) {
        mouse->SetPosition(x, y);
    }
    if (cPointer* const pointer = CurrentPointer()) {
        pointer->SetPosition(x, y);
    }
}

// A button transition where the pointer is: buttons 0 and 1 reach the mouse
// registry too.
inline void RecordPointerButton(int button, bool down)
{
    if (cMouse* const mouse = CurrentMouse()) {
        mouse->RecordButton(button, down);
    }
    if (cPointer* const pointer = CurrentPointer()) {
        pointer->RecordButton(button, down);
    }
}

// Records the release of every key and button the current layer holds, the
// pads' included: what a device does when its window loses the focus, as the
// releases will not reach it.
inline void ReleaseHeldInput()
{
    if (cKeyboard* const keyboard = CurrentKeyboard()) {
        keyboard->ReleaseHeldKeys();
    }
    if (cMouse* const mouse = CurrentMouse()) {
        mouse->ReleaseHeldButtons();
    }
    if (cPointer* const pointer = CurrentPointer()) {
        pointer->ReleaseHeldButtons();
    }
    if (cText* const text = CurrentText()) {
        text->ReleaseHeldKeys();
    }
    if (cGamepad* const gamepad = CurrentGamepad()) {
        gamepad->ReleaseHeldButtons();
    }
}

} // namespace pelk::detail
