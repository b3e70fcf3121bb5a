#pragma once

#include "input/keyboard_receiver.h"

// A keyboard receiver that notes Escape, which ends the examples' loops.
class EscapeWatcher : public iKeyboardReceiver {
public:
    static constexpr int ESCAPE_KEY = 27;

    void OnKeyDown(int key) override
    {
        if (key == ESCAPE_KEY) {
            pressed = true;
        }
    }

    bool pressed = false;
};
