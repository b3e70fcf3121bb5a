#pragma once

#include "system_windows.h"

#include "../../port/window_hook_messages.h"

// The pointer registry's requests on the display's window: the cursor shown
// or hidden over its client area, and the pointer held in it for steering a
// camera (clipped to the client area and put back at its centre after each
// move, every move told as motion).
namespace pelk::detail {

// Carries out the requests as they are now. modeShowsCursor: whether the
// cursor shows when the program has not asked (in a window, not in full
// screen); active: the window has the focus (the pointer is held only then).
void FollowPointerRequests(HWND window, bool modeShowsCursor, bool active);

// What WM_SETCURSOR puts over the client area: as last followed, else as
// the mode has it.
bool CursorShown(bool modeShowsCursor);

// A mouse hook's screen position while the pointer is held: its distance
// from the centre recorded as motion and the pointer put back there. False,
// with nothing done, while it is not held.
bool TakeHeldMove(MouseHookPoint screen);

// Lets the pointer go and forgets the requests followed (at the closing).
void ForgetPointerRequests();

} // namespace pelk::detail
