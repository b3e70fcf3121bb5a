#pragma once

namespace pelk::detail {

struct GamepadSnapshot;

// What a device records of its gamepads, into the current input layer's pad
// registry (nothing while there is no layer), device being the system's
// identifier of the pad; buttons and axes in the standard layout
// (PELKGamepadButton, PELKGamepadAxis), axis values in the registry's device
// range.
void RecordPadConnected(int device);
// Records the release of every button the pad holds, then its disconnection.
void RecordPadDisconnected(int device);
void RecordPadButton(int device, int button, bool down);
void RecordPadAxis(int device, int axis, int value);

// For devices that poll whole states (input/gamepad_snapshot.h): records
// what changed for the pad from before to now, its connection first.
void RecordPadChanges(int device, const GamepadSnapshot& before, const GamepadSnapshot& now);

} // namespace pelk::detail
