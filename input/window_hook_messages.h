#pragma once

#include <cstdint>

// What the window system's keyboard and mouse hooks are given, as
// PELKInput::KeyboardHookProc and PELKInput::MouseHookProc decode it.
namespace pelk::detail {

// The start of the data a mouse hook's lParam points to: the pointer
// position, laid out as the window system's POINT.
struct MouseHookPoint {
    std::int32_t x;
    std::int32_t y;
};

// Mouse message identifiers that carry a button; any other only moves the
// pointer.
constexpr std::uintptr_t LEFT_BUTTON_DOWN_MESSAGE = 0x201;
constexpr std::uintptr_t LEFT_BUTTON_UP_MESSAGE = 0x202;
constexpr std::uintptr_t RIGHT_BUTTON_DOWN_MESSAGE = 0x204;
constexpr std::uintptr_t RIGHT_BUTTON_UP_MESSAGE = 0x205;

// A key message's lParam: bit 31 set while the key goes up.
constexpr std::uint32_t KEY_GOING_UP = 0x80000000u;

// Turns a mouse hook's position (screen coordinates) into frame pixels. A
// full-screen display's screen is the frame, so by default the position is
// recorded as it is; a device that shows the frame in a window sets its own
// mapping while open. nullptr puts the default back.
using PointerToFrame = MouseHookPoint (*)(MouseHookPoint screen);
void SetPointerToFrame(PointerToFrame mapping);

} // namespace pelk::detail
