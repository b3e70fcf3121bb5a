#pragma once

#include "input/pointer_receiver.h"

#include <string>
#include <vector>

// A pointer receiver that writes every call it gets into a journal:
// "down 2 at 10 20", "up 0 at 1 2", "wheel 120 -240 notches 1 -2", "motion 3 -4".
class PointerJournal : public iPointerReceiver {
public:
    void OnPointerButton(int button, bool down, int x, int y) override
    {
        lines.push_back(std::string(down ? "down " : "up ") + std::to_string(button) + " at " + std::to_string(x) +
                        " " + std::to_string(y));
    }
    void OnWheel(const PELKWheel& wheel) override
    {
        lines.push_back("wheel " + std::to_string(wheel.unitsX) + " " + std::to_string(wheel.unitsY) + " notches " +
                        std::to_string(wheel.notchesX) + " " + std::to_string(wheel.notchesY));
    }
    void OnPointerMotion(int dx, int dy) override
    {
        lines.push_back("motion " + std::to_string(dx) + " " + std::to_string(dy));
    }

    std::vector<std::string> lines;
};
