#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Stands in for the window system's hooks (see fake_hook_platform.cpp).
namespace fake_hooks {

// Calls made to the platform, e.g. "install keyboard", "remove mouse".
extern std::vector<std::string> calls;

// The handles the fake hands out.
void* KeyboardHandle();
void* MouseHandle();

// What the fake CallNextHook answers, and the arguments of its last call.
constexpr std::intptr_t NEXT_HOOK_RESULT = 0x5EC0;
struct NextHookCall {
    void* handle;
    int code;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};
extern std::vector<NextHookCall> nextHookCalls;

} // namespace fake_hooks
