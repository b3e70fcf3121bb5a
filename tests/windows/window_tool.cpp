// Finds a top-level window by its name, for the scripts that drive the
// Windows programs under Wine:
//   window_tool wait <name> [seconds]    exit 0 once the window exists
//   window_tool close <name> [seconds]   waits, then posts it WM_CLOSE
// Exit status 1 when no such window appeared in time (10 s unless given),
// 2 for a wrong command line.
#include "platform/windows/system_windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND WaitForWindow(const char* name, int seconds)
{
    constexpr int POLL_MS = 50;
    for (int waited = 0; waited <= seconds * 1000; waited += POLL_MS) {
        if (HWND window = FindWindowA(nullptr, name)) {
            return window;
        }
        Sleep(POLL_MS);
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const bool wait = argc >= 3 && std::strcmp(argv[1], "wait") == 0;
    const bool close = argc >= 3 && std::strcmp(argv[1], "close") == 0;
    if (!wait && !close) {
        std::fprintf(stderr, "usage: window_tool wait|close <window name> [seconds]\n");
        return 2;
    }
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 10;
    const HWND window = WaitForWindow(argv[2], seconds);
    if (!window) {
        std::fprintf(stderr, "window_tool: no window named \"%s\"\n", argv[2]);
        return 1;
    }
    if (close && !PostMessageA(window, WM_CLOSE, 0, 0)) {
        std::fprintf(stderr, "window_tool: cannot post to \"%s\"\n", argv[2]);
        return 1;
    }
    return 0;
}
