/*
 * Turns two polled states of a pad into the transitions between them.
 */
#include "gamepad_snapshot.h"

namespace pelk::detail {

void RecordGamepadChanges(cGamepad& gamepad, int device, const GamepadSnapshot& before, const GamepadSnapshot& now)
{
    if (!now.connected) {
        if (before.connected) {
            gamepad.RecordDisconnected(device);
        }
        return;
    }
    // Comes first because buttons and axes of an unconnected device are ignored; for a connected
    // one it does nothing.
    gamepad.RecordConnected(device);
    // A newly connected pad is compared with one at rest, so a button already held is recorded as
    // a down.
    const GamepadSnapshot& from = before.connected ? before : GamepadSnapshot{};
    for (int button = 0; button < PELKGamepadButton::COUNT; ++button) {
        if (now.buttons[button] != from.buttons[button]) {
            gamepad.RecordButton(device, button, now.buttons[button]);
        }
    }
    for (int axis = 0; axis < PELKGamepadAxis::COUNT; ++axis) {
        if (now.axes[axis] != from.axes[axis]) {
            gamepad.RecordAxis(device, axis, now.axes[axis]);
        }
    }
}

} // namespace pelk::detail
