// Thread-local window hooks: the system calls them on the hooked thread from
// inside its message retrieval, once for every key or mouse message.
#include "system_windows.h"

#include "../../input/input_layer.h"
#include "../../port/port.h"
#include "../../port/window_hook_messages.h"

#include <cstddef>

// Equal sizes let the wrappers below pass wParam, lParam and the result straight through, with
// nothing cut off in a 64-bit build.
static_assert(sizeof(WPARAM) == sizeof(std::uintptr_t) && sizeof(LPARAM) == sizeof(std::intptr_t) &&
                  sizeof(LRESULT) == sizeof(std::intptr_t),
              "the hook procedures take the window system's parameter types");
// MouseHookProc knows lParam only as an address; with pt at offset 0 and x and y placed alike, a
// MouseHookPoint can be read there.
static_assert(offsetof(MOUSEHOOKSTRUCT, pt) == 0 && sizeof(POINT) == sizeof(pelk::detail::MouseHookPoint) &&
                  offsetof(POINT, x) == offsetof(pelk::detail::MouseHookPoint, x) &&
                  offsetof(POINT, y) == offsetof(pelk::detail::MouseHookPoint, y),
              "the mouse hook data starts with the pointer position");

namespace pelk::detail {

namespace {

LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    return PELKInput::KeyboardHookProc(code, wParam, lParam);
}

// CarriesMouseData compares a raw WPARAM with the port's own constants, so a differing value would
// make it miss a message.
static_assert(WHEEL_MESSAGE == WM_MOUSEWHEEL && HORIZONTAL_WHEEL_MESSAGE == WM_MOUSEHWHEEL &&
                  EXTRA_BUTTON_DOWN_MESSAGE == WM_XBUTTONDOWN && EXTRA_BUTTON_UP_MESSAGE == WM_XBUTTONUP,
              "the window system's message identifiers");

// With these messages the system hands the extended data, MOUSEHOOKSTRUCTEX.
bool CarriesMouseData(WPARAM message)
{
    return message == WHEEL_MESSAGE || message == HORIZONTAL_WHEEL_MESSAGE || message == EXTRA_BUTTON_DOWN_MESSAGE ||
           message == EXTRA_BUTTON_UP_MESSAGE;
}

LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Runs first, so the position is recorded before the wheel turn or extra button that happened
    // there.
    const LRESULT result = PELKInput::MouseHookProc(code, wParam, lParam);
    if (CarriesMouseData(wParam)) {
        // Passed whole, sign included in the high word: one notch forward is 0x00780000 (120), one
        // back 0xFF880000 (-120).
        RecordMouseHookData(wParam, reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(lParam)->mouseData);
    }
    return result;
}

} // namespace

void* InstallKeyboardHook()
{
    // No module is named because the procedure lies in this process. The hook covers the calling
    // thread alone, so install it from the thread that retrieves the window's messages.
    return SetWindowsHookExA(WH_KEYBOARD, KeyboardHook, nullptr, GetCurrentThreadId());
}

void* InstallMouseHook()
{
    return SetWindowsHookExA(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId());
}

void RemoveHook(void* handle)
{
    // Null is what a refused installation returned, so there is nothing to remove.
    if (handle != nullptr) {
        UnhookWindowsHookEx(static_cast<HHOOK>(handle));
    }
}

std::intptr_t CallNextHook(void* handle, int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    return CallNextHookEx(static_cast<HHOOK>(handle), code, wParam, lParam);
}

} // namespace pelk::detail
