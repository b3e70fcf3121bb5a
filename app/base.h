#pragma once

#include "../drawing/buffer.h"
#include "../input/keyboard_receiver.h"

// The demo: a sprite bouncing over a white background until Escape.
class PELKBase : public iKeyboardReceiver {
public:
    PELKBase();
    virtual ~PELKBase();

    PELKBase(const PELKBase&) = delete;
    PELKBase& operator=(const PELKBase&) = delete;

    void Init();
    void Run();
    void Frame();
    void Shutdown();

    void OnKeyDown(int key) override;

    PELKBuffer* frame;
    PELKBuffer sprite;
    int x;
    int amplitude;
    float phase;
    int dx;
    int running;
};

// The demo's steps as its entry point runs them; returns the process status.
int RunDemo();
