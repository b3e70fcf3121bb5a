#include "pointer_requests_windows.h"

#include "../../port/input_recording.h"
#include "../../port/input_requests.h"

namespace pelk::detail {

namespace {

struct Followed {
    int cursorShown = -1; // 1 shown, 0 hidden, -1 not followed yet
    bool held = false;
    POINT centre{0, 0}; // the client area's centre on the screen while held
};

Followed followed;

// The client area on the screen, where a held pointer is kept.
RECT ClientOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT topLeft{0, 0};
    POINT bottomRight{client.right, client.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

bool PointerOverClient(HWND window)
{
    POINT at{};
    return GetCursorPos(&at) && WindowFromPoint(at) == window &&
           SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTCLIENT;
}

// The window system lets go of a clip when another window is activated,
// and the window may have moved: both are set again on every frame.
void Hold(HWND window)
{
    const RECT clip = ClientOnScreen(window);
    ClipCursor(&clip);
    const POINT centre{(clip.left + clip.right) / 2, (clip.top + clip.bottom) / 2};
    if (!followed.held || centre.x != followed.centre.x || centre.y != followed.centre.y) {
        followed.centre = centre;
        SetCursorPos(centre.x, centre.y);
    }
    followed.held = true;
}

void LetGo()
{
    if (followed.held) {
        ClipCursor(nullptr);
    }
    followed.held = false;
}

} // namespace

void FollowPointerRequests(HWND window, bool modeShowsCursor, bool active)
{
    const bool held = PointerHoldRequested() && active;
    if (held) {
        Hold(window);
    } else {
        LetGo();
    }
    const int shown = CursorToShow(modeShowsCursor) && !held;
    if (shown != followed.cursorShown) {
        followed.cursorShown = shown;
        // The system asks for the cursor only when the pointer moves.
        if (PointerOverClient(window)) {
            SetCursor(shown ? LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)) : nullptr);
        }
    }
}

bool CursorShown(bool modeShowsCursor)
{
    return followed.cursorShown < 0 ? modeShowsCursor : followed.cursorShown != 0;
}

bool TakeHeldMove(MouseHookPoint screen)
{
    if (!followed.held) {
        return false;
    }
    const int dx = screen.x - followed.centre.x;
    const int dy = screen.y - followed.centre.y;
    if (dx != 0 || dy != 0) {
        RecordMotion(dx, dy);
        SetCursorPos(followed.centre.x, followed.centre.y);
    }
    return true;
}

void ForgetPointerRequests()
{
    LetGo();
    followed = Followed{};
}

} // namespace pelk::detail
