#pragma once

#include "gamepad.h"
#include "keyboard.h"
#include "mouse.h"
#include "pointer.h"
#include "text.h"

#include <cstdint>

// The input layer: owns the keyboard and mouse registries, hooks the calling
// thread's key and mouse messages into them, and delivers what was recorded
// on Poll. There is one current layer; a second one made while it exists is
// refused with the message "Capa de entrada ya inicializada" and is inert:
// its keyboard and mouse are null, it installs no hooks, its Poll delivers
// nothing, and destroying it leaves the current layer untouched.
class PELKInput {
public:
    PELKInput();
    virtual ~PELKInput();

    PELKInput(const PELKInput&) = delete;
    PELKInput& operator=(const PELKInput&) = delete;

    // Delivers the keyboard events recorded since the last poll, then the
    // mouse events, then the pointer's, then the text's, then the pads'.
    void Poll();

    // Hook procedures with the window system's signature (an int code, WPARAM,
    // LPARAM; LRESULT returned), called by the window hooks. Devices without
    // them feed the registries' recording operations directly.
    // Keyboard: wParam's low byte is the key; bit 31 of lParam set means up.
    static std::intptr_t KeyboardHookProc(int code, std::uintptr_t wParam, std::intptr_t lParam);
    // Mouse: wParam is the message identifier; lParam points to data that
    // starts with the pointer position as two 32-bit ints, x then y.
    static std::intptr_t MouseHookProc(int code, std::uintptr_t wParam, std::intptr_t lParam);

    cKeyboard* keyboard;
    cMouse* mouse;
    // The whole mouse, for receivers of iPointerReceiver; null in an inert layer.
    cPointer* pointer;
    // Typed text and keys, for receivers of iTextReceiver; null in an inert layer.
    cText* text;
    // The pads, for receivers of iGamepadReceiver; null in an inert layer.
    cGamepad* gamepad;

    static PELKInput* instance;
    static void* keyboardHook;
    static void* mouseHook;
};
