// The demo's entry point on Windows, a GUI program without a console.
#include "base.h"

#include "../platform/windows/system_windows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return RunDemo();
}
