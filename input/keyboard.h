#pragma once

#include "keyboard_receiver.h"
#include "../detail/receiver_list.h"

#include <cstdint>

// The keyboard registry: collects which keys went down and up since the last
// delivery and hands them to every receiver in one batch per poll.
class cKeyboard : public pelk::detail::ReceiverList {
public:
    cKeyboard();
    virtual ~cKeyboard();

    void AddReceiver(iKeyboardReceiver* receiver, const char* name);
    void RemoveReceiver(const char* name);

    // Key codes outside 0 to 255 are ignored.
    void RecordKeyDown(int key);
    void RecordKeyUp(int key);

    // For each key in ascending order: its down, then its up, to every
    // receiver in registration order; then Reset.
    void Dispatch();
    void Reset();

    static constexpr int KEY_COUNT = 256;


    // One pair of tables for the whole program, shared by every registry.
    static std::uint8_t keyDown[KEY_COUNT];
    static std::uint8_t keyUp[KEY_COUNT];
};
