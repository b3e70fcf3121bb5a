#pragma once

#include "gamepad_layout.h"

// Implemented by every object that wants the pads. Pads are numbered 0 to
// cGamepad::PAD_COUNT - 1 in the order they connected, each taking the
// lowest number free; buttons and axes are PELKGamepadButton's and
// PELKGamepadAxis's. Registries never destroy receivers, so the destructor
// is neither virtual nor public.
class iGamepadReceiver {
public:
    // The button went down or up. Calls come in the order things happened,
    // connections included: a pad's connection comes before its buttons,
    // and the release of every button it held before its disconnection.
    virtual void OnGamepadButton(int pad, int button, bool down) = 0;
    virtual void OnGamepadConnected(int /*pad*/) {}
    virtual void OnGamepadDisconnected(int /*pad*/) {}
    // The axis of a connected pad reads value since the last poll, where that
    // differs from what was delivered before; delivered after the buttons.
    virtual void OnGamepadAxis(int /*pad*/, int /*axis*/, int /*value*/) {}

protected:
    ~iGamepadReceiver() = default;
};
