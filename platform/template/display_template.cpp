// The display device of the template port: a null device that shows nothing.
// A new device keeps these four operations and fills them in; the comments say
// what each one owes the engine.
#include "../../port/display_size.h"
#include "../../port/port.h"

#include <cstdint>

namespace {

// What a device keeps between the calls: the frame's size, and whether it is
// open. A real device keeps its window, surface or context here too.
struct Display {
    bool open = false;
    int width = 0;
    int height = 0;
};

Display& State()
{
    static Display display;
    return display;
}

} // namespace

// Make the window or take the screen for width x height frames titled title.
// Return 0 when no frame can be shown; whatever was made before the failure
// stays for CloseDisplay. Once open, tell the size of what the frame is shown
// in (here the frame itself; a window's drawable in device pixels).
int OpenDisplay(const char*, int width, int height)
{
    State() = Display{true, width, height};
    pelk::detail::NoteDisplaySize(width, height);
    return 1;
}

// First process the window system's pending events: record input through
// port/input_recording.h and the pads through port/gamepad_recording.h as it
// happened, ask pelk::detail::CloseRequestAccepted() on a close request and
// end the process only when it says so, call pelk::detail::ReleaseHeldInput()
// when the window loses the focus and NoteDisplaySize on every resize; then
// follow the cursor, hold and text input the program asks for
// (port/input_requests.h) where they changed. Then, while open and active, convert the
// frame's 0x00RRGGBB rows to the display's format (display/row_converters.h)
// and show them; return 0 when the display's buffer could not be written.
// Not open, inactive or no frame: sleep 1 ms and return 1. A null device has
// no events and nowhere to show a frame, and its clock does not run by
// itself, so it just returns.
int ShowFrame(const std::uint32_t*)
{
    return 1;
}

// Give everything back; harmless when nothing is open.
void CloseDisplay()
{
    State() = Display{};
}

// Switch an open display to full screen or to a window, the window back at
// the size and place it had; return 0 when none is open or the device has
// one mode only, as this one.
int SetDisplayFullScreen(bool)
{
    return 0;
}

// Make an open display's frames wait for its vertical blank (true) or stop
// waiting; return 1 when they now wait. This one has no vertical blank: 0,
// and the engine's frame clock keeps pacing.
int SetDisplayVerticalSync(bool)
{
    return 0;
}
