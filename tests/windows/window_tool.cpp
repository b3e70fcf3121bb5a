// Finds a top-level window by its name, and runs programs, for the scripts
// that drive the Windows programs under Wine:
//   window_tool wait <name> [seconds]           exit 0 once the window exists
//   window_tool close <name> [seconds]          waits, then posts it WM_CLOSE
//   window_tool client <name> [seconds]         waits, then prints its client
//                                               area: "left top width height"
//                                               in screen coordinates
//   window_tool resize <name> <width> <height>  gives its client area that size
//   window_tool state <name> [seconds]          waits, then prints whether it
//                                               is visible and in the
//                                               foreground, its rectangle
//                                               and the foreground window's name
//   window_tool list                            prints every top-level window:
//                                               its process, class, name and
//                                               whether it is visible
//   window_tool run <program> [arguments...]    runs the program with this
//                                               one's standard handles and
//                                               ends with its exit code
// Exit status 1 when no such window appeared in time (10 s unless given),
// 2 for a wrong command line. Given first, --status <file> also writes the
// exit status to the file, in decimal: Wine may kill a process whose exit
// takes long once it has ended on the Windows side, so the status its Unix
// parent sees can be SIGKILL although the program ended well.
#include "platform/windows/system_windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

void PrintState(HWND window)
{
    RECT outer{};
    GetWindowRect(window, &outer);
    const HWND foreground = GetForegroundWindow();
    char name[256] = "";
    if (foreground) {
        GetWindowTextA(foreground, name, sizeof name);
    }
    std::printf("visible %d, foreground %d, at %ld,%ld-%ld,%ld; the foreground window: \"%s\"\n",
                IsWindowVisible(window) ? 1 : 0, foreground == window ? 1 : 0, outer.left, outer.top, outer.right,
                outer.bottom, foreground ? name : "(none)");
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM)
{
    char name[256] = "";
    char className[256] = "";
    GetWindowTextA(window, name, sizeof name);
    GetClassNameA(window, className, sizeof className);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::printf("process %04lx, class \"%s\", name \"%s\", visible %d\n", process, className, name,
                IsWindowVisible(window) ? 1 : 0);
    return TRUE;
}

// The command line of <program> [arguments...], each quoted.
std::string CommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i) {
        line += (i ? " \"" : "\"") + std::string(argv[i]) + "\"";
    }
    return line;
}

int RunProgram(int argc, char** argv)
{
    std::string line = CommandLine(argc, argv);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
        std::fprintf(stderr, "window_tool: cannot start %s (error %lu)\n", argv[0], GetLastError());
        return 1;
    }
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    return static_cast<int>(code);
}

int RunCommand(int argc, char** argv)
{
    const char* command = argc >= 3 ? argv[1] : "";
    if (std::strcmp(command, "run") == 0) {
        return RunProgram(argc - 2, argv + 2);
    }
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        return EnumWindows(PrintWindow, 0) ? 0 : 1;
    }
    const bool resize = std::strcmp(command, "resize") == 0;
    const bool known = std::strcmp(command, "wait") == 0 || std::strcmp(command, "close") == 0 ||
                       std::strcmp(command, "client") == 0 || std::strcmp(command, "state") == 0 ||
                       (resize && argc == 5);
    if (!known) {
        std::fprintf(stderr, "usage: window_tool [--status <file>] wait|close|client|state <window name> [seconds]\n"
                             "       window_tool [--status <file>] resize <window name> <width> <height>\n"
                             "       window_tool [--status <file>] list\n"
                             "       window_tool [--status <file>] run <program> [arguments...]\n");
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
    if (std::strcmp(command, "state") == 0) {
        PrintState(window);
    }
    if (resize && !ResizeClientArea(window, std::atoi(argv[3]), std::atoi(argv[4]))) {
        std::fprintf(stderr, "window_tool: cannot resize \"%s\"\n", argv[2]);
        return 1;
    }
    return 0;
}

bool WriteStatus(const char* path, int status)
{
    std::FILE* file = std::fopen(path, "w");
    if (!file) {
        return false;
    }
    const bool written = std::fprintf(file, "%d\n", status) > 0;
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    const char* statusFile = nullptr;
    if (argc >= 3 && std::strcmp(argv[1], "--status") == 0) {
        statusFile = argv[2];
        argc -= 2;
        argv += 2;
    }
    const int status = RunCommand(argc, argv);
    std::fflush(stdout);
    if (statusFile && !WriteStatus(statusFile, status)) {
        std::fprintf(stderr, "window_tool: cannot write %s\n", statusFile);
        return 1;
    }
    return status;
}
