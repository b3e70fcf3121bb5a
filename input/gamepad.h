#pragma once

#include "gamepad_receiver.h"
#include "pad_fold.h"
#include "transition_registry.h"

namespace pelk::detail {
// The registry's codes, and what its queue keeps past what waits in order.
using GamepadCodes = PadFold<4, PELKGamepadButton::COUNT>;
} // namespace pelk::detail

// The gamepad registry: up to PAD_COUNT pads in the standard layout.
// Collects their connections and button transitions since the last delivery
// in the order they happened, keeps every axis's latest value, and hands it
// all to every receiver at each poll.
//
// Devices name a pad by an identifier of their own; the registry numbers a
// pad that connects with the lowest number free. A pad that connects while
// PAD_COUNT are connected is ignored, with everything it does, and the rest
// keep working.
class cGamepad
    : public pelk::detail::TransitionRegistry<pelk::detail::GamepadCodes::CODES, 4096, pelk::detail::GamepadCodes> {
public:
    cGamepad();
    virtual ~cGamepad();

    void AddReceiver(iGamepadReceiver* receiver, const char* name);
    void RemoveReceiver(const char* name);
    // Removes every registration of receiver, whatever its name, silently.
    void ForgetReceiver(iGamepadReceiver* receiver) { Forget(receiver); }

    // What devices record, by their identifier for the pad. A connection of
    // a connected pad, and anything from a pad not connected, is ignored.
    void RecordConnected(int device);
    // Records the release of every button the pad holds, then its
    // disconnection; its axes read 0.
    void RecordDisconnected(int device);
    // Buttons outside the layout are ignored, and so is a transition that
    // repeats the button's last one still waiting for delivery.
    void RecordButton(int device, int button, bool down);
    // value in the device's range, -32768 to 32767 for a stick and 0 to
    // 32767 for a trigger; any value is held within it. The dead zone is
    // applied here.
    void RecordAxis(int device, int axis, int value);
    // Records an up for every button held, pad by pad: what a window that
    // loses the focus does, as it may not see the releases.
    void ReleaseHeldButtons();

    // The latest recorded state, by pad number (false or 0 outside the
    // pads, buttons and axes there are).
    bool IsConnected(int pad) const;
    bool IsDown(int pad, int button) const;
    int Axis(int pad, int axis) const;

    // Every connection and button transition recorded since the last poll,
    // in the order it happened; then the axes that changed, pad by pad, in
    // axis order; each to every receiver in registration order.
    void Dispatch();
    // Forgets every pad and what waits.
    void Reset();

    static constexpr int PAD_COUNT = 4;
    // Transitions that wait in the order they happened. Past them, in the
    // same poll and pad by pad: each button's first two transitions, either
    // way round, then its latest state, up to the pad's disconnection; the
    // disconnection; the reconnection; the same for the buttons after it
    // (later visits merged into that one); the final disconnection. So a
    // held button's release still comes before its pad goes, and a press
    // made once the pad is back comes after its reconnection.
    static constexpr int EVENTS_WAITING = 4096;
    static_assert(Queue::CODES == PAD_COUNT * (1 + PELKGamepadButton::COUNT) && Queue::CAPACITY == EVENTS_WAITING,
                  "the registry's own sizes");

private:
    struct Pad {
        bool connected = false;
        int device = 0;
        int axes[PELKGamepadAxis::COUNT] = {};
        int delivered[PELKGamepadAxis::COUNT] = {};
    };

    // The pad the device's identifier names, or -1.
    int PadOf(int device) const;
    void DeliverTransition(int code, bool down);

    Queue events;
    Pad pads[PAD_COUNT];
};
