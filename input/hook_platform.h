#pragma once

#include <cstdint>

// The window system's hooks, as the input layer uses them. Each platform's
// hooks_*.cpp defines these; without window hooks they do nothing and the
// display device feeds the registries' recording operations itself.
namespace pelk::detail {

// Hook the calling thread's keyboard or mouse messages into
// PELKInput::KeyboardHookProc or PELKInput::MouseHookProc.
void* InstallKeyboardHook();
void* InstallMouseHook();
void RemoveHook(void* handle);
// Passes a hook call on to the next hook in the chain.
std::intptr_t CallNextHook(void* handle, int code, std::uintptr_t wParam, std::intptr_t lParam);

} // namespace pelk::detail
