// The window system's hook procedures: the one place that reads WPARAM and
// LPARAM. Devices without window hooks call the registries' recording
// operations instead.
#include "window_hook_messages.h"

#include "current_registries.h"
#include "window_hooks.h"

#include <cstring>

namespace {

pelk::detail::PointerToFrame pointerToFrame = nullptr;

// A negative code asks a hook to pass the call on untouched; otherwise 0
// lets the message go on to the window.
std::intptr_t HookResult(void* hook, int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    return code < 0 ? pelk::detail::Hooks().callNextHook(hook, code, wParam, lParam) : 0;
}

} // namespace

void pelk::detail::SetPointerToFrame(PointerToFrame mapping)
{
    pointerToFrame = mapping;
}

// Without a current layer (a hook called after the layer is gone)
// there is nowhere to record; the call is still answered as a hook would.
std::intptr_t PELKInput::KeyboardHookProc(int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (cKeyboard* const keyboard = pelk::detail::CurrentKeyboard()) {
        const bool goingUp = (static_cast<std::uint32_t>(lParam) & pelk::detail::KEY_GOING_UP) != 0;
        keyboard->RecordKey(static_cast<int>(wParam & 0xFF), !goingUp);
    }
    return HookResult(keyboardHook, code, wParam, lParam);
}

std::intptr_t PELKInput::MouseHookProc(int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    using namespace pelk::detail;
    if (cMouse* const registry = CurrentMouse()) {
        MouseHookPoint point;
        std::memcpy(&point, reinterpret_cast<const void*>(lParam), sizeof point);
        if (pointerToFrame) {
            point = pointerToFrame(point);
        }
        registry->SetPosition(point.x, point.y);
        switch (wParam) {
        case LEFT_BUTTON_DOWN_MESSAGE:
        case LEFT_BUTTON_UP_MESSAGE: registry->RecordButton(0, wParam == LEFT_BUTTON_DOWN_MESSAGE); break;
        case RIGHT_BUTTON_DOWN_MESSAGE:
        case RIGHT_BUTTON_UP_MESSAGE: registry->RecordButton(1, wParam == RIGHT_BUTTON_DOWN_MESSAGE); break;
        default: break; // other messages only move the pointer
        }
    }
    return HookResult(mouseHook, code, wParam, lParam);
}
