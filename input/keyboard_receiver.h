#pragma once

// Implemented by every object that wants keys. Keys are virtual-key codes
// 0 to 255. Registries never destroy receivers, so the destructor is neither
// virtual nor public.
class iKeyboardReceiver {
public:
    // The key went down; a key held down gives at most one per delivery
    // while it repeats. Calls come in the order the keys went down and up.
    virtual void OnKeyDown(int key) = 0;
    // The key went up.
    virtual void OnKeyUp(int /*key*/) {}

protected:
    ~iKeyboardReceiver() = default;
};
