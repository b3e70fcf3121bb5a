#pragma once

#include "system_windows.h"

#include "../../display/viewport.h"

#include <cstdint>

// The Windows device's windowed form: a plain resizable window whose client
// area shows the frame through GDI at the largest whole factor that fits,
// centred between black bars. The display mode is left as it is.
namespace pelk::detail {

// A shown overlapped window of the registered class className, named so
// too: its client area holds the width x height frame at the largest whole
// factor whose window fits the desktop's work area, and it is centred there.
// Null when the window system refuses it.
HWND CreateFrameWindow(const char* className, int width, int height);

// Draws the frame into the client area as it is now, bars included; false
// when no line of it reached the window.
bool DrawFrameInWindow(HWND window, const std::uint32_t* frame, int width, int height);

// A screen position as the frame pixel shown there (on the bars: the nearest
// edge), with the window's layout as it is now.
FramePoint ScreenToFrame(HWND window, int width, int height, int x, int y);

// WM_SETCURSOR: the arrow (or, not shown, none) over the client area, the
// window system's own cursors (the resizing ones) elsewhere.
LRESULT SetWindowCursor(HWND window, WPARAM wParam, LPARAM lParam, bool shown);

// Full screen at run time: the window loses its frame and its client area
// covers the monitor it is on, the placement it had kept in *windowed; given
// that placement back, it is the framed window it was, at the same size and
// place (maximised if it was).
void EnterWindowFullScreen(HWND window, WINDOWPLACEMENT* windowed);
void LeaveWindowFullScreen(HWND window, const WINDOWPLACEMENT& windowed);

} // namespace pelk::detail
