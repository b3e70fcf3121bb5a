// The window system's hook procedures: the one place that reads WPARAM and
// LPARAM and knows mouse message numbers. Devices without window hooks call
// the registries' recording operations instead.
#include "hook_platform.h"
#include "input_layer.h"
#include "mouse_hook_point.h"

#include <cstring>

namespace {

// Mouse message identifiers that carry a button.
constexpr std::uintptr_t LEFT_BUTTON_DOWN = 0x201;
constexpr std::uintptr_t LEFT_BUTTON_UP = 0x202;
constexpr std::uintptr_t RIGHT_BUTTON_DOWN = 0x204;
constexpr std::uintptr_t RIGHT_BUTTON_UP = 0x205;

// A negative code asks a hook to pass the call on untouched; otherwise 0
// lets the message go on to the window.
std::intptr_t HookResult(void* hook, int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    return code < 0 ? pelk::detail::CallNextHook(hook, code, wParam, lParam) : 0;
}

} // namespace

// Without a current layer (a hook called after the layer is gone)
// there is nowhere to record; the call is still answered as a hook would.
std::intptr_t PELKInput::KeyboardHookProc(int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (instance != nullptr) {
        const int key = static_cast<int>(wParam & 0xFF);
        const bool goingUp = (static_cast<std::uint32_t>(lParam) & 0x80000000u) != 0;
        if (goingUp)
            instance->keyboard->RecordKeyUp(key);
        else
            instance->keyboard->RecordKeyDown(key);
    }
    return HookResult(keyboardHook, code, wParam, lParam);
}

std::intptr_t PELKInput::MouseHookProc(int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (instance != nullptr) {
        cMouse* const registry = instance->mouse;
        pelk::detail::MouseHookPoint point;
        std::memcpy(&point, reinterpret_cast<const void*>(lParam), sizeof point);
        registry->SetPosition(point.x, point.y);
        switch (wParam) {
        case LEFT_BUTTON_DOWN: registry->RecordButtonDown(0); break;
        case LEFT_BUTTON_UP: registry->RecordButtonUp(0); break;
        case RIGHT_BUTTON_DOWN: registry->RecordButtonDown(1); break;
        case RIGHT_BUTTON_UP: registry->RecordButtonUp(1); break;
        default: break; // other messages only move the pointer
        }
    }
    return HookResult(mouseHook, code, wParam, lParam);
}
