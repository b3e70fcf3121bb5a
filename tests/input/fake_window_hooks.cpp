/*
 * Stands in for the window system's hook operations with functions that record their calls and
 * answer with fixed values. A Use object empties the records and then hands the table of these
 * functions to SetHooks, for as long as it lives.
 */
#include "fake_window_hooks.h"

#include "input/window_hooks.h"

namespace fake_hooks {

std::vector<std::string> calls;
std::vector<NextHookCall> nextHookCalls;

namespace {

// Only the addresses matter: two distinct, non-null handles that Remove can tell apart.
int keyboardHook;
int mouseHook;

void* InstallKeyboard()
{
    calls.push_back("install keyboard");
    return KeyboardHandle();
}

void* InstallMouse()
{
    calls.push_back("install mouse");
    return MouseHandle();
}

void Remove(void* handle)
{
    if (handle == KeyboardHandle()) {
        calls.push_back("remove keyboard");
    } else if (handle == MouseHandle()) {
        calls.push_back("remove mouse");
    } else {
        calls.push_back("remove unknown");
    }
}

std::intptr_t CallNext(void* handle, int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    nextHookCalls.push_back({handle, code, wParam, lParam});
    return NEXT_HOOK_RESULT;
}

constexpr pelk::detail::HookOperations FAKE_HOOKS{InstallKeyboard, InstallMouse, Remove, CallNext};

} // namespace

void* KeyboardHandle()
{
    return &keyboardHook;
}

void* MouseHandle()
{
    return &mouseHook;
}

Use::Use()
{
    calls.clear();
    nextHookCalls.clear();
    pelk::detail::SetHooks(&FAKE_HOOKS);
}

Use::~Use()
{
    // Null brings the platform's own operations back, as HookSeamTest checks.
    pelk::detail::SetHooks(nullptr);
}

} // namespace fake_hooks
