#pragma once

// Prints what the gamepad registry delivers, one flushed line each:
// "connected 0", "pad 0 down 3", "pad 0 up 3", "pad 0 axis 5 32767",
// "disconnected 0".
#include <pelk/pelk.h>

#include <cstdio>

class GamepadEcho : public iGamepadReceiver {
public:
    void OnGamepadButton(int pad, int button, bool down) override
    {
        std::printf("pad %d %s %d\n", pad, down ? "down" : "up", button);
        std::fflush(stdout);
    }
    void OnGamepadConnected(int pad) override
    {
        std::printf("connected %d\n", pad);
        std::fflush(stdout);
    }
    void OnGamepadDisconnected(int pad) override
    {
        std::printf("disconnected %d\n", pad);
        std::fflush(stdout);
    }
    void OnGamepadAxis(int pad, int axis, int value) override
    {
        std::printf("pad %d axis %d %d\n", pad, axis, value);
        std::fflush(stdout);
    }
};
