#pragma once

#include "mouse_receiver.h"
#include "transition_registry.h"

#include <cstdint>

class PELKInput;

// The mouse registry: keeps the last pointer position, collects the button
// transitions since the last delivery in the order they happened, and hands
// it all to every receiver in batches, one per poll.
class cMouse : public pelk::detail::TransitionRegistry<2, 4096> {
public:
    cMouse();
    virtual ~cMouse();

    void AddReceiver(iMouseReceiver* receiver, const char* name);
    void RemoveReceiver(const char* name);
    // Removes every registration of receiver, whatever its name, silently:
    // what a receiver does when it ends.
    void ForgetReceiver(iMouseReceiver* receiver) { Forget(receiver); }

    void SetPosition(int x, int y);
    // Buttons other than 0 and 1 are ignored, and so is a transition that
    // repeats the button's last one still waiting for delivery.
    void RecordButton(int button, bool down) { Record(button, down); }
    void RecordButtonDown(int button) { RecordButton(button, true); }
    void RecordButtonUp(int button) { RecordButton(button, false); }
    // Records an up for every button held, left first: what a window that
    // loses the pointer does, as it will not see the releases.
    void ReleaseHeldButtons() { ReleaseHeld(0, BUTTON_COUNT); }
    // Whether the button's latest recorded transition was a down (false for
    // buttons other than 0 and 1).
    bool IsDown(int button) const { return IsHeld(button); }

    // Every button transition recorded since the last poll, in the order it
    // happened; then the tables' flags that no recorded transition set, left
    // button first (a program may write the tables); then the position; each
    // to every receiver in registration order. Then the tables are cleared.
    void Dispatch();
    // Clears the button tables and forgets the waiting transitions and held
    // buttons; the position stays.
    void Reset() { Clear(); }

    static constexpr int BUTTON_COUNT = 2;
    // Transitions that wait in the order they happened. Past them each
    // button keeps its first down and up, either way round, then its latest
    // state: a flood loses no click and no release, and every button ends in
    // its true state. They come after the ordered ones, left button first,
    // in the same poll.
    static constexpr int EVENTS_WAITING = 4096;
    static_assert(Queue::CODES == BUTTON_COUNT && Queue::CAPACITY == EVENTS_WAITING, "the registry's own sizes");

    int x;
    int y;

    // One pair of tables for the whole program, shared by every registry:
    // which buttons went down, and which went up, since the last delivery.
    static std::uint8_t buttonDown[BUTTON_COUNT];
    static std::uint8_t buttonUp[BUTTON_COUNT];

private:
    // Shared like the tables.
    static Queue events;
};
