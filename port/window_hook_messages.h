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

// Mouse message identifiers that carry a button or the wheel; any other only
// moves the pointer. The mouse registry takes the left and right buttons,
// the pointer registry all of them.
constexpr std::uintptr_t LEFT_BUTTON_DOWN_MESSAGE = 0x201;
constexpr std::uintptr_t LEFT_BUTTON_UP_MESSAGE = 0x202;
constexpr std::uintptr_t RIGHT_BUTTON_DOWN_MESSAGE = 0x204;
constexpr std::uintptr_t RIGHT_BUTTON_UP_MESSAGE = 0x205;
constexpr std::uintptr_t MIDDLE_BUTTON_DOWN_MESSAGE = 0x207;
constexpr std::uintptr_t MIDDLE_BUTTON_UP_MESSAGE = 0x208;
constexpr std::uintptr_t WHEEL_MESSAGE = 0x20A;
constexpr std::uintptr_t EXTRA_BUTTON_DOWN_MESSAGE = 0x20B; // mouseData: 1 back, 2 forward
constexpr std::uintptr_t EXTRA_BUTTON_UP_MESSAGE = 0x20C;
constexpr std::uintptr_t HORIZONTAL_WHEEL_MESSAGE = 0x20E;

// The wheel's and the extra buttons' messages carry more than the position:
// the window system's hook hands it, as mouseData, to this after
// PELKInput::MouseHookProc has recorded the position. Its high word is the
// wheel's turn (120 a notch) or which extra button (1 back, 2 forward).
void RecordMouseHookData(std::uintptr_t message, std::uint32_t mouseData);

// A key message's lParam: bit 31 set while the key goes up.
constexpr std::uint32_t KEY_GOING_UP = 0x80000000u;

// Turns a mouse hook's position (screen coordinates) into frame pixels. A
// full-screen display's screen is the frame, so by default the position is
// recorded as it is; a device that shows the frame in a window sets its own
// mapping while open. nullptr puts the default back.
using PointerToFrame = MouseHookPoint (*)(MouseHookPoint screen);
void SetPointerToFrame(PointerToFrame mapping);

} // namespace pelk::detail
