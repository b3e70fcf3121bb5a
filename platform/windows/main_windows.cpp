/*
 * Enters the program as a Windows application through RunDemo, whose result becomes the exit code.
 */
#include "../../app/base.h"

#include "system_windows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return RunDemo();
}
