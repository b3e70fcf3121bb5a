/*
 * Enters the demo through WinMain and returns RunDemo's status unchanged.
 */
#include "base.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunDemo(); }
