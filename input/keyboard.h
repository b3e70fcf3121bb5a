#pragma once

#include "keyboard_receiver.h"
#include "transition_registry.h"

#include <cstdint>

class PELKInput;

// The keyboard registry: collects the key transitions since the last
// delivery, in the order they happened, and hands them to every receiver in
// batches, one per poll.
class cKeyboard : public pelk::detail::TransitionRegistry<256, 4096> {
public:
    cKeyboard();
    virtual ~cKeyboard();

    void AddReceiver(iKeyboardReceiver* receiver, const char* name);
    void RemoveReceiver(const char* name);
    // Removes every registration of receiver, whatever its name, silently:
    // what a receiver does when it ends.
    void ForgetReceiver(iKeyboardReceiver* receiver) { Forget(receiver); }

    // Key codes outside 0 to 255 are ignored. A down that follows a down of
    // the same key still waiting for delivery, with no up between, is an
    // auto-repeat and is not delivered again.
    void RecordKey(int key, bool down) { Record(key, down); }
    void RecordKeyDown(int key) { RecordKey(key, true); }
    void RecordKeyUp(int key) { RecordKey(key, false); }
    // Records an up for every key held, in ascending code order: what a
    // window that loses the keyboard does, as it will not see the releases.
    void ReleaseHeldKeys() { ReleaseHeld(0, KEY_COUNT); }
    // Whether the key's latest recorded transition was a down (0 outside
    // 0 to 255).
    bool IsDown(int key) const { return IsHeld(key); }

    // Every transition recorded since the last poll, in the order it
    // happened, each to every receiver in registration order; then the
    // tables' flags that no recorded transition set, in ascending key order
    // (a program may write the tables); then the tables are cleared.
    void Dispatch();
    // Clears the tables and forgets the waiting transitions and held keys.
    void Reset() { Clear(); }

    static constexpr int KEY_COUNT = 256;
    // Transitions that wait in the order they happened. Past them each key
    // keeps its first down and up, either way round, then its latest state:
    // a flood loses no press and no release, and every key ends in its true
    // state. They come after the ordered ones, by key, in the same poll.
    static constexpr int EVENTS_WAITING = 4096;
    static_assert(Queue::CODES == KEY_COUNT && Queue::CAPACITY == EVENTS_WAITING, "the registry's own sizes");

    // One pair of tables for the whole program, shared by every registry:
    // which keys went down, and which went up, since the last delivery.
    static std::uint8_t keyDown[KEY_COUNT];
    static std::uint8_t keyUp[KEY_COUNT];

private:
    // Shared like the tables.
    static Queue events;
};
