// For platforms without window hooks: nothing is installed, and the display
// device records input into the registries itself.
#include "../../port/port.h"

namespace pelk::detail {

void* InstallKeyboardHook()
{
    return nullptr;
}

void* InstallMouseHook()
{
    return nullptr;
}

void RemoveHook(void*) {}

std::intptr_t CallNextHook(void*, int, std::uintptr_t, std::intptr_t)
{
    return 0;
}

} // namespace pelk::detail
