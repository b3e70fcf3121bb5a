// The window hooks of the template port: none, as on most systems; the
// display device records input into the registries itself. Where the window
// system has hooks, each key or mouse message of the calling thread goes to
// PELKInput::KeyboardHookProc or PELKInput::MouseHookProc
// (port/window_hook_messages.h says what they decode).
#include "../../port/port.h"

#include <cstdint>

namespace pelk::detail {

// Install the hook; nullptr when there is none.
void* InstallKeyboardHook()
{
    return nullptr;
}

void* InstallMouseHook()
{
    return nullptr;
}

void RemoveHook(void*) {}

// Pass a hook call on to the next hook in the chain.
std::intptr_t CallNextHook(void*, int, std::uintptr_t, std::intptr_t)
{
    return 0;
}

} // namespace pelk::detail
