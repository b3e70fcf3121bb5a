/*
 * Passes what devices report to the current gamepad registry, which is looked up afresh on each
 * call. While there is none, the report is dropped and not kept for later.
 */
#include "../port/gamepad_recording.h"

#include "current_registries.h"
#include "gamepad_snapshot.h"

namespace pelk::detail {

void RecordPadConnected(int device)
{
    if (cGamepad* const gamepad = CurrentGamepad()) {
        gamepad->RecordConnected(device);
    }
}

void RecordPadDisconnected(int device)
{
    if (cGamepad* const gamepad = CurrentGamepad()) {
        gamepad->RecordDisconnected(device);
    }
}

void RecordPadButton(int device, int button, bool down)
{
    if (cGamepad* const gamepad = CurrentGamepad()) {
        gamepad->RecordButton(device, button, down);
    }
}

void RecordPadAxis(int device, int axis, int value)
{
    if (cGamepad* const gamepad = CurrentGamepad()) {
        gamepad->RecordAxis(device, axis, value);
    }
}

// The caller keeps both snapshots. A connection dropped for want of a registry is told again by
// the next call that finds the pad connected.
void RecordPadChanges(int device, const GamepadSnapshot& before, const GamepadSnapshot& now)
{
    if (cGamepad* const gamepad = CurrentGamepad()) {
        RecordGamepadChanges(*gamepad, device, before, now);
    }
}

} // namespace pelk::detail
