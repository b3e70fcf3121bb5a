#pragma once

// Prints what the pointer registry delivers, one flushed line each:
// "pointer down 2 at 230 170", "pointer up 2 at 230 170",
// "wheel 0 120 notches 0 1" (units x y, notches x y), "motion 3 -4".
#include <pelk/pelk.h>

#include <cstdio>

class PointerEcho : public iPointerReceiver {
public:
    void OnPointerButton(int button, bool down, int x, int y) override
    {
        std::printf("pointer %s %d at %d %d\n", down ? "down" : "up", button, x, y);
        std::fflush(stdout);
    }
    void OnWheel(const PELKWheel& wheel) override
    {
        std::printf("wheel %d %d notches %d %d\n", wheel.unitsX, wheel.unitsY, wheel.notchesX, wheel.notchesY);
        std::fflush(stdout);
    }
    void OnPointerMotion(int dx, int dy) override
    {
        std::printf("motion %d %d\n", dx, dy);
        std::fflush(stdout);
    }
};
