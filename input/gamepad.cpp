/*
 * Numbers up to four pads and turns what devices report by their own identifier into queue codes
 * and shaped axis values, which Dispatch later hands to the receivers. Buttons and connections go
 * through the ordered queue, so none is lost between polls, while an axis is just overwritten and
 * compared with what was last delivered. A device has to be recorded as connected before its
 * buttons and axes count. Pad numbers are the indices of pads and are reused once a pad goes.
 */
#include "gamepad.h"

#include <cstdint>

namespace {

using Codes = pelk::detail::GamepadCodes;

bool IsButton(int button)
{
    return button >= 0 && button < PELKGamepadButton::COUNT;
}

bool IsAxis(int axis)
{
    return axis >= 0 && axis < PELKGamepadAxis::COUNT;
}

bool IsTrigger(int axis)
{
    return axis == PELKGamepadAxis::LEFT_TRIGGER || axis == PELKGamepadAxis::RIGHT_TRIGGER;
}

// The device's value held within [-max, max] (a trigger's within [0, max]),
// 0 inside the dead zone and the travel past it spread over the whole range.
// In 64 bits, so no value of int overflows.
int Shaped(int axis, int value)
{
    // Worked through for a stick at 20000: (20000 - 8000) * 32767 / (32767 - 8000) gives 15876.
    // The ends meet exactly: 8000 gives 0, 8001 gives 1, and -32768 is first held to -32767, which
    // comes out as -32767.
    const bool trigger = IsTrigger(axis);
    const std::int64_t max = trigger ? PELKGamepadAxis::TRIGGER_MAX : PELKGamepadAxis::STICK_MAX;
    const std::int64_t deadZone = trigger ? PELKGamepadAxis::TRIGGER_DEAD_ZONE : PELKGamepadAxis::STICK_DEAD_ZONE;
    const std::int64_t low = trigger ? 0 : -max;
    const std::int64_t held = value < low ? low : value > max ? max : value;
    const std::int64_t magnitude = held < 0 ? -held : held;
    if (magnitude <= deadZone) {
        return 0;
    }
    const std::int64_t spread = (magnitude - deadZone) * max / (max - deadZone);
    return static_cast<int>(held < 0 ? -spread : spread);
}

} // namespace

// The base is initialised before events is constructed, so its constructor must not read the
// queue; Reset runs once both exist.
cGamepad::cGamepad() : TransitionRegistry(nullptr, nullptr, events)
{
    Reset();
}

cGamepad::~cGamepad()
{
    Reset();
}

void cGamepad::AddReceiver(iGamepadReceiver* receiver, const char* name)
{
    Add(receiver, name);
}

void cGamepad::RemoveReceiver(const char* name)
{
    Remove(name);
}

void cGamepad::RecordConnected(int device)
{
    if (PadOf(device) >= 0) {
        return;
    }
    for (int pad = 0; pad < PAD_COUNT; ++pad) {
        if (!pads[pad].connected) {
            pads[pad] = Pad{};
            pads[pad].connected = true;
            pads[pad].device = device;
            Record(Codes::ConnectionCode(pad), true);
            return;
        }
    }
}

// The order matters: the releases and the disconnection need the pad's number, so the Pad is
// cleared last. Clearing delivered with the axes means no axis call announces the return to 0;
// OnGamepadDisconnected has to tell a receiver that.
void cGamepad::RecordDisconnected(int device)
{
    const int pad = PadOf(device);
    if (pad < 0) {
        return;
    }
    ReleaseHeld(Codes::ButtonCode(pad, 0), Codes::ButtonCode(pad, PELKGamepadButton::COUNT));
    Record(Codes::ConnectionCode(pad), false);
    pads[pad] = Pad{};
}

void cGamepad::RecordButton(int device, int button, bool down)
{
    const int pad = PadOf(device);
    // The queue indexes its arrays by code without a check, so a button out of range must stop
    // here.
    if (pad >= 0 && IsButton(button)) {
        Record(Codes::ButtonCode(pad, button), down);
    }
}

void cGamepad::RecordAxis(int device, int axis, int value)
{
    const int pad = PadOf(device);
    if (pad >= 0 && IsAxis(axis)) {
        // Only the latest value is kept: a stick that leaves the dead zone and returns between two
        // polls is never delivered.
        pads[pad].axes[axis] = Shaped(axis, value);
    }
}

void cGamepad::ReleaseHeldButtons()
{
    for (int pad = 0; pad < PAD_COUNT; ++pad) {
        ReleaseHeld(Codes::ButtonCode(pad, 0), Codes::ButtonCode(pad, PELKGamepadButton::COUNT));
    }
}

bool cGamepad::IsConnected(int pad) const
{
    return pad >= 0 && pad < PAD_COUNT && pads[pad].connected;
}

bool cGamepad::IsDown(int pad, int button) const
{
    // The checks come first because IsHeld takes a code that must be in range.
    return IsConnected(pad) && IsButton(button) && IsHeld(Codes::ButtonCode(pad, button));
}

int cGamepad::Axis(int pad, int axis) const
{
    return IsConnected(pad) && IsAxis(axis) ? pads[pad].axes[axis] : 0;
}

void cGamepad::Dispatch()
{
    DeliverTransitions([this](int code, bool down) { DeliverTransition(code, down); });
    for (int pad = 0; pad < PAD_COUNT; ++pad) {
        for (int axis = 0; axis < PELKGamepadAxis::COUNT; ++axis) {
            const int value = pads[pad].axes[axis];
            // Connection is tested again for each axis, as a receiver may record a disconnection
            // from inside its call.
            if (pads[pad].connected && value != pads[pad].delivered[axis]) {
                // Noted before the call, so that nothing is written to a Pad the receiver may have
                // cleared meanwhile.
                pads[pad].delivered[axis] = value;
                Deliver(&iGamepadReceiver::OnGamepadAxis, pad, axis, value);
            }
        }
    }
}

void cGamepad::Reset()
{
    Clear();
    for (Pad& pad : pads) {
        pad = Pad{};
    }
}

int cGamepad::PadOf(int device) const
{
    for (int pad = 0; pad < PAD_COUNT; ++pad) {
        // A free slot's device is 0, which may also be a real identifier, so the number counts
        // only while the slot is connected.
        if (pads[pad].connected && pads[pad].device == device) {
            return pad;
        }
    }
    return -1;
}

void cGamepad::DeliverTransition(int code, bool down)
{
    const int pad = Codes::PadOf(code);
    const int button = Codes::ButtonOf(code);
    // A negative button marks the code as the pad's connection, where down means connected.
    if (button >= 0) {
        Deliver(&iGamepadReceiver::OnGamepadButton, pad, button, down);
    } else if (down) {
        Deliver(&iGamepadReceiver::OnGamepadConnected, pad);
    } else {
        Deliver(&iGamepadReceiver::OnGamepadDisconnected, pad);
    }
}
