/*
 * Holds the pointer to the hook table that Hooks() returns, which starts at the platform's
 * functions and is switched by SetHooks().
 */
#include "window_hooks.h"

namespace pelk::detail {

namespace {

constexpr HookOperations PLATFORM_HOOKS{InstallKeyboardHook, InstallMouseHook, RemoveHook, CallNextHook};
const HookOperations* currentHooks = &PLATFORM_HOOKS;

} // namespace

const HookOperations& Hooks()
{
    return *currentHooks;
}

void SetHooks(const HookOperations* hooks)
{
    currentHooks = hooks != nullptr ? hooks : &PLATFORM_HOOKS;
}

} // namespace pelk::detail
