#include "dpi_awareness_windows.h"

#include "system_windows.h"

namespace pelk::detail {

namespace {

// The catch-all function type converts to any other.
template <typename Function>
Function Lookup(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

// Per monitor, following moves between displays of other densities: the
// context form (Windows 10), then the shell's (Windows 8.1).
bool DeclarePerMonitor()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const HANDLE perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
    if (const auto set = Lookup<SetContext>(GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext")) {
        if (set(perMonitorV2)) {
            return true;
        }
    }
    using SetAwareness = HRESULT(WINAPI*)(int);
    constexpr int PER_MONITOR = 2;
    const HMODULE shell = LoadLibraryA("shcore.dll");
    const auto set = Lookup<SetAwareness>(shell, "SetProcessDpiAwareness");
    const bool declared = set && SUCCEEDED(set(PER_MONITOR));
    if (shell) {
        FreeLibrary(shell); // the declaration stays with the process
    }
    return declared;
}

} // namespace

void DeclareDpiAware()
{
    if (DeclarePerMonitor()) {
        return;
    }
    // The whole system's density (Windows Vista); also harmless when a
    // manifest or an earlier call declared it already.
    using SetAware = BOOL(WINAPI*)();
    if (const auto set = Lookup<SetAware>(GetModuleHandleA("user32.dll"), "SetProcessDPIAware")) {
        set();
    }
}

} // namespace pelk::detail
