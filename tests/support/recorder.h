#pragma once

#include "input/gamepad_receiver.h"
#include "input/keyboard_receiver.h"
#include "input/mouse_receiver.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A keyboard, mouse and gamepad receiver that writes every call it gets, as
// "<name> <event>", into a journal shared with other recorders.
class Recorder : public iKeyboardReceiver, public iMouseReceiver, public iGamepadReceiver {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}

    void OnKeyDown(int key) override { Note("down " + std::to_string(key)); }
    void OnKeyUp(int key) override { Note("up " + std::to_string(key)); }
    void OnButtonDown(int button) override { Note("button down " + std::to_string(button)); }
    void OnButtonUp(int button) override { Note("button up " + std::to_string(button)); }
    void OnMouseMove(int x, int y) override { Note("move " + std::to_string(x) + " " + std::to_string(y)); }
    void OnGamepadButton(int pad, int button, bool down) override
    {
        Note("pad " + std::to_string(pad) + (down ? " down " : " up ") + std::to_string(button));
    }

    // Runs once, right after the next call is written down.
    std::function<void()> reaction;

private:
    void Note(const std::string& event)
    {
        journal.push_back(name + " " + event);
        if (reaction) {
            const std::function<void()> once = std::move(reaction);
            reaction = nullptr;
            once();
        }
    }

    std::vector<std::string>& journal;
    std::string name;
};
