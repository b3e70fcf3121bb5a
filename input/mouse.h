#pragma once

#include "../detail/event_queue.h"
#include "../detail/receiver_list.h"
#include "mouse_receiver.h"

#include <cstdint>

// The mouse registry: keeps the last pointer position, collects the button
// transitions since the last delivery in the order they happened, and hands
// it all to every receiver in one batch per poll.
class cMouse : public pelk::detail::ReceiverList {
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
    // repeats the button's last one in this poll.
    void RecordButtonDown(int button);
    void RecordButtonUp(int button);

    // Every recorded button transition in the order it happened, then the
    // position, each to every receiver in registration order; then Reset.
    void Dispatch();
    // Clears the button tables; the position stays.
    void Reset();

    static constexpr int BUTTON_COUNT = 2;
    // Button transitions delivered per poll; later ones in the same poll are
    // dropped (the tables below still note them).
    static constexpr int EVENTS_PER_POLL = 256;

    int x;
    int y;

    // One pair of tables for the whole program, shared by every registry:
    // which buttons went down, and which went up, since the last delivery.
    static std::uint8_t buttonDown[BUTTON_COUNT];
    static std::uint8_t buttonUp[BUTTON_COUNT];

private:
    // Shared like the tables.
    static pelk::detail::EventQueue<BUTTON_COUNT, EVENTS_PER_POLL> events;
};
