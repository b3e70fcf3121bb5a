#pragma once

// Implemented by every object that wants the mouse. Buttons are 0 (left) and
// 1 (right); positions are in screen pixels. Registries never destroy
// receivers, so the destructor is neither virtual nor public.
class iMouseReceiver {
public:
    // The button went down at least once since the last delivery.
    virtual void OnButtonDown(int button) = 0;
    // The button went up at least once since the last delivery.
    virtual void OnButtonUp(int button) = 0;
    // The last known pointer position, delivered at every poll.
    virtual void OnMouseMove(int x, int y) = 0;

protected:
    ~iMouseReceiver() = default;
};
