// Link seam: defining every function of the hook platform here keeps the
// library's own hooks_posix.o out of this test program.
#include "fake_hook_platform.h"

#include "input/hook_platform.h"

namespace fake_hooks {

std::vector<std::string> calls;
std::vector<NextHookCall> nextHookCalls;

namespace {
int keyboardHook;
int mouseHook;
} // namespace

void* KeyboardHandle()
{
    return &keyboardHook;
}

void* MouseHandle()
{
    return &mouseHook;
}

} // namespace fake_hooks

namespace pelk::detail {

void* InstallKeyboardHook()
{
    fake_hooks::calls.push_back("install keyboard");
    return fake_hooks::KeyboardHandle();
}

void* InstallMouseHook()
{
    fake_hooks::calls.push_back("install mouse");
    return fake_hooks::MouseHandle();
}

void RemoveHook(void* handle)
{
    if (handle == fake_hooks::KeyboardHandle())
        fake_hooks::calls.push_back("remove keyboard");
    else if (handle == fake_hooks::MouseHandle())
        fake_hooks::calls.push_back("remove mouse");
    else
        fake_hooks::calls.push_back("remove unknown");
}

std::intptr_t CallNextHook(void* handle, int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    fake_hooks::nextHookCalls.push_back({handle, code, wParam, lParam});
    return fake_hooks::NEXT_HOOK_RESULT;
}

} // namespace pelk::detail
