#pragma once

#include <cstdint>

// The window system's hooks, as the input layer uses them. Each platform's
// hooks_*.cpp defines the four functions; without window hooks they do
// nothing and the display device feeds the registries' recording operations
// itself.
namespace pelk::detail {

// Hook the calling thread's keyboard or mouse messages into
// PELKInput::KeyboardHookProc or PELKInput::MouseHookProc.
void* InstallKeyboardHook();
void* InstallMouseHook();
void RemoveHook(void* handle);
// Passes a hook call on to the next hook in the chain.
std::intptr_t CallNextHook(void* handle, int code, std::uintptr_t wParam, std::intptr_t lParam);

// The hooks the input layer calls: the platform's functions above unless a
// test has put others in their place.
struct HookOperations {
    void* (*installKeyboardHook)();
    void* (*installMouseHook)();
    void (*removeHook)(void* handle);
    std::intptr_t (*callNextHook)(void* handle, int code, std::uintptr_t wParam, std::intptr_t lParam);
};
const HookOperations& Hooks();
// Replaces the hooks until the next call; nullptr restores the platform's.
// The table must outlive its use.
void SetHooks(const HookOperations* hooks);

} // namespace pelk::detail
