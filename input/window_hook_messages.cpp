// The window system's hook procedures: the one place that reads WPARAM and
// LPARAM. Devices without window hooks call the registries' recording
// operations instead.
#include "../port/window_hook_messages.h"
#include "../port/input_recording.h"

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

struct ButtonMessage {
    std::uintptr_t message;
    int button;
    bool down;
};

// clang-format off
constexpr ButtonMessage BUTTON_MESSAGES[] = {
    {pelk::detail::LEFT_BUTTON_DOWN_MESSAGE, 0, true},   {pelk::detail::LEFT_BUTTON_UP_MESSAGE, 0, false},
    {pelk::detail::RIGHT_BUTTON_DOWN_MESSAGE, 1, true},  {pelk::detail::RIGHT_BUTTON_UP_MESSAGE, 1, false},
    {pelk::detail::MIDDLE_BUTTON_DOWN_MESSAGE, 2, true}, {pelk::detail::MIDDLE_BUTTON_UP_MESSAGE, 2, false},
};
// clang-format on

void RecordPointerButton(cPointer& pointer, std::uintptr_t message)
{
    for (const ButtonMessage& button : BUTTON_MESSAGES) {
        if (button.message == message) {
            pointer.RecordButton(button.button, button.down);
        }
    }
}

} // namespace

void pelk::detail::SetPointerToFrame(PointerToFrame mapping)
{
    pointerToFrame = mapping;
}

void pelk::detail::RecordMouseHookData(std::uintptr_t message, std::uint32_t mouseData)
{
    cPointer* const pointer = CurrentPointer();
    if (!pointer) {
        return;
    }
    const int word = static_cast<std::int16_t>(mouseData >> 16);
    switch (message) {
    case EXTRA_BUTTON_DOWN_MESSAGE:
    case EXTRA_BUTTON_UP_MESSAGE:
        if (word == 1 || word == 2) { // back, forward; others are no button
            pointer->RecordButton(2 + word, message == EXTRA_BUTTON_DOWN_MESSAGE);
        }
        break;
    case WHEEL_MESSAGE: pointer->RecordWheel(0, word); break;
    case HORIZONTAL_WHEEL_MESSAGE: pointer->RecordWheel(word, 0); break;
    default: break;
    }
}

// Without a current layer (a hook called after the layer is gone)
// there is nowhere to record; the call is still answered as a hook would.
std::intptr_t PELKInput::KeyboardHookProc(int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (pelk::detail::CurrentKeyboard()) {
        const bool goingUp = (static_cast<std::uint32_t>(lParam) & pelk::detail::KEY_GOING_UP) != 0;
        pelk::detail::RecordKeyTransition(static_cast<int>(wParam & 0xFF), !goingUp);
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
        if (cPointer* const pointer = CurrentPointer()) {
            pointer->SetPosition(point.x, point.y);
            RecordPointerButton(*pointer, wParam);
        }
    }
    return HookResult(mouseHook, code, wParam, lParam);
}
