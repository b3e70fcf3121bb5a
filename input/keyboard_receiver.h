#pragma once

// Implemented by every object that wants keys. Keys are virtual-key codes
// 0 to 255. Registries never destroy receivers, so the destructor is neither
// virtual nor public.
class iKeyboardReceiver {
public:
    // The key went down (or repeated) at least once since the last delivery.
    virtual void OnKeyDown(int key) = 0;
    // The key went up at least once since the last delivery.
    virtual void OnKeyUp(int /*key*/) {}

protected:
    ~iKeyboardReceiver() = default;
};
