#pragma once

// Implemented by every object that wants the mouse. Buttons are 0 (left) and
// 1 (right); positions are in screen pixels. Registries never destroy
// receivers, so the destructor is neither virtual nor public.
class iMouseReceiver {
public:
    // The button went down; calls come in the order the buttons went down
    // and up.
    virtual void OnButtonDown(int button) = 0;
    // The button went up.
    virtual void OnButtonUp(int button) = 0;
    // The last known pointer position, delivered at every poll after the
    // buttons.
    virtual void OnMouseMove(int x, int y) = 0;

protected:
    ~iMouseReceiver() = default;
};
