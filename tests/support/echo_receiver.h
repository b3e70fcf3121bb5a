#pragma once

// Prints what the input layer delivers, one flushed line each: "key down 65",
// "key up 65", "button down 0", "button up 1", "move 130 120" (only when the
// position changed). Window tests drive the echo programs and read these lines.
#include <pelk/pelk.h>

#include <cstdio>

class EchoReceiver : public iKeyboardReceiver, public iMouseReceiver {
public:
    void OnKeyDown(int key) override
    {
        Print("key down", key);
        if (key == stopKey) {
            running = false;
        }
    }
    void OnKeyUp(int key) override { Print("key up", key); }
    void OnButtonDown(int button) override { Print("button down", button); }
    void OnButtonUp(int button) override { Print("button up", button); }
    void OnMouseMove(int x, int y) override
    {
        if (x == lastX && y == lastY) {
            return;
        }
        lastX = x;
        lastY = y;
        std::printf("move %d %d\n", x, y);
        std::fflush(stdout);
    }

    // A key-down of stopKey clears running; -1: no key stops.
    int stopKey = -1;
    bool running = true;

private:
    static void Print(const char* event, int value)
    {
        std::printf("%s %d\n", event, value);
        std::fflush(stdout);
    }

    int lastX = -1;
    int lastY = -1;
};
