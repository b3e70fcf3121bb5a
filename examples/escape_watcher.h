#pragma once

#include <pelk/pelk.h>

// A keyboard receiver that notes Escape, which ends the examples' loops.
class EscapeWatcher : public iKeyboardReceiver {
public:
    void OnKeyDown(int key) override
    {
        if (key == PELKKey::ESCAPE) {
            pressed = true;
        }
    }

    bool pressed = false;
};
