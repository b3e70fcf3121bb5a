#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Stands in for the window system's hooks while a fake_hooks::Use lives.
namespace fake_hooks {

// Calls made to the platform, e.g. "install keyboard", "remove mouse".
extern std::vector<std::string> calls;

// The handles the fake hands out.
void* KeyboardHandle();
void* MouseHandle();

// What the fake CallNextHook answers, and the arguments of its calls.
constexpr std::intptr_t NEXT_HOOK_RESULT = 0x5EC0;
struct NextHookCall {
    void* handle;
    int code;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};
extern std::vector<NextHookCall> nextHookCalls;

// Puts the fake in the platform's place, with no calls recorded yet, until
// it is destroyed. Made before any input layer the test makes.
class Use {
public:
    Use();
    ~Use();

    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
};

} // namespace fake_hooks
