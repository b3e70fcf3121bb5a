#pragma once

#include "gamepad.h"

namespace pelk::detail {

// A pad's whole state as devices that poll read it (the page's Gamepad API,
// XInput), in the standard layout; axes in the registry's device range.
struct GamepadSnapshot {
    bool connected = false;
    bool buttons[PELKGamepadButton::COUNT] = {};
    int axes[PELKGamepadAxis::COUNT] = {};
};

// Records into gamepad what changed for the device's pad from before to now:
// its connection, then the buttons and axes that differ, in layout order. A
// pad connected in both is told again, so a registry made after it
// connected has it too.
void RecordGamepadChanges(cGamepad& gamepad, int device, const GamepadSnapshot& before, const GamepadSnapshot& now);

} // namespace pelk::detail
