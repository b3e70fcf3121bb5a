#pragma once

#include "mouse_receiver.h"
#include "../detail/receiver_list.h"

#include <cstdint>

// The mouse registry: keeps the last pointer position, collects which buttons
// went down and up since the last delivery and hands it all to every receiver
// in one batch per poll.
class cMouse : public pelk::detail::ReceiverList {
public:
    cMouse();
    virtual ~cMouse();

    void AddReceiver(iMouseReceiver* receiver, const char* name);
    void RemoveReceiver(const char* name);

    void SetPosition(int x, int y);
    // Buttons other than 0 and 1 are ignored.
    void RecordButtonDown(int button);
    void RecordButtonUp(int button);

    // Button 0's down and up, then button 1's, then the position, to every
    // receiver in registration order; then Reset.
    void Dispatch();
    // Clears the button tables; the position stays.
    void Reset();

    static constexpr int BUTTON_COUNT = 2;

    int x;
    int y;

    // One pair of tables for the whole program, shared by every registry.
    static std::uint8_t buttonDown[BUTTON_COUNT];
    static std::uint8_t buttonUp[BUTTON_COUNT];
};
