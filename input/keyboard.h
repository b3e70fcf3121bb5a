#pragma once

#include "../detail/event_queue.h"
#include "../detail/receiver_list.h"
#include "keyboard_receiver.h"

#include <cstdint>

// The keyboard registry: collects the key transitions since the last
// delivery, in the order they happened, and hands them to every receiver in
// one batch per poll.
class cKeyboard : public pelk::detail::ReceiverList {
public:
    cKeyboard();
    virtual ~cKeyboard();

    void AddReceiver(iKeyboardReceiver* receiver, const char* name);
    void RemoveReceiver(const char* name);
    // Removes every registration of receiver, whatever its name, silently:
    // what a receiver does when it ends.
    void ForgetReceiver(iKeyboardReceiver* receiver) { Forget(receiver); }

    // Key codes outside 0 to 255 are ignored. A down that follows a down of
    // the same key in this poll, with no up between, is an auto-repeat and
    // is not delivered again.
    void RecordKeyDown(int key);
    void RecordKeyUp(int key);

    // Every recorded transition in the order it happened, each to every
    // receiver in registration order; then Reset.
    void Dispatch();
    void Reset();

    static constexpr int KEY_COUNT = 256;
    // Transitions delivered per poll; later ones in the same poll are dropped
    // (the tables below still note them).
    static constexpr int EVENTS_PER_POLL = 256;

    // One pair of tables for the whole program, shared by every registry:
    // which keys went down, and which went up, since the last delivery.
    static std::uint8_t keyDown[KEY_COUNT];
    static std::uint8_t keyUp[KEY_COUNT];

private:
    // Shared like the tables.
    static pelk::detail::EventQueue<KEY_COUNT, EVENTS_PER_POLL> events;
};
