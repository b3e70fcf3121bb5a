#pragma once

#include "../port/port.h"

#include <cstdint>

// The window system's hooks (port/port.h), as the input layer uses them.
namespace pelk::detail {

// The hooks the input layer calls: the platform's functions unless a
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
