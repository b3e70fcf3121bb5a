// Finds a top-level window by its name, for the scripts that drive the
// Windows programs under Wine:
//   window_tool wait <name> [seconds]           exit 0 once the window exists
//   window_tool close <name> [seconds]          waits, then posts it WM_CLOSE
//   window_tool client <name> [seconds]         waits, then prints its client
//                                               area: "left top width height"
//                                               in screen coordinates
//   window_tool resize <name> <width> <height>  gives its client area that size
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

void PrintClientArea(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
}

bool ResizeClientArea(HWND window, int width, int height)
{
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE, 0);
    return SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

} // namespace

int main(int argc, char** argv)
{
    const char* command = argc >= 3 ? argv[1] : "";
    const bool resize = std::strcmp(command, "resize") == 0;
    const bool known = std::strcmp(command, "wait") == 0 || std::strcmp(command, "close") == 0 ||
                       std::strcmp(command, "client") == 0 || (resize && argc == 5);
    if (!known) {
        std::fprintf(stderr, "usage: window_tool wait|close|client <window name> [seconds]\n"
                             "       window_tool resize <window name> <width> <height>\n");
        return 2;
    }
    const int seconds = argc > 3 && !resize ? std::atoi(argv[3]) : 10;
    const HWND window = WaitForWindow(argv[2], seconds);
    if (!window) {
        std::fprintf(stderr, "window_tool: no window named \"%s\"\n", argv[2]);
        return 1;
    }
    if (std::strcmp(command, "close") == 0 && !PostMessageA(window, WM_CLOSE, 0, 0)) {
        std::fprintf(stderr, "window_tool: cannot post to \"%s\"\n", argv[2]);
        return 1;
    }
    if (std::strcmp(command, "client") == 0) {
        PrintClientArea(window);
    }
    if (resize && !ResizeClientArea(window, std::atoi(argv[3]), std::atoi(argv[4]))) {
        std::fprintf(stderr, "window_tool: cannot resize \"%s\"\n", argv[2]);
        return 1;
    }
    return 0;
}
