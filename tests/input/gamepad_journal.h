#pragma once

#include "input/gamepad_receiver.h"

#include <string>
#include <vector>

// A gamepad receiver that writes every call it gets into a journal:
// "connected 0", "pad 0 down 3", "pad 1 up 14", "pad 0 axis 4 32767",
// "disconnected 0".
class GamepadJournal : public iGamepadReceiver {
public:
    void OnGamepadButton(int pad, int button, bool down) override
    {
        lines.push_back("pad " + std::to_string(pad) + (down ? " down " : " up ") + std::to_string(button));
    }
    void OnGamepadConnected(int pad) override { lines.push_back("connected " + std::to_string(pad)); }
    void OnGamepadDisconnected(int pad) override { lines.push_back("disconnected " + std::to_string(pad)); }
    void OnGamepadAxis(int pad, int axis, int value) override
    {
        lines.push_back("pad " + std::to_string(pad) + " axis " + std::to_string(axis) + " " + std::to_string(value));
    }

    std::vector<std::string> lines;
};
