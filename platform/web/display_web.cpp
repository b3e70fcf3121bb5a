// The display device in a web page: the frame drawn into the page's canvas,
// scaled by a whole factor and centred like the SDL device's, and the
// canvas's DOM events fed to the input registries. The page's side lives in
// display_web.js. Sections: state, events, the four operations, the
// page's calls.
#include "display_web.h"
#include "audio_web.h"
#include "canvas_pixels_web.h"
#include "dom_codes_web.h"
#include "gamepad_web.h"

#include "../../display/viewport.h"
#include "../../input/hid_keymap.h"
#include "../../input/pointer.h"
#include "../../port/close_request.h"
#include "../../port/display_size.h"
#include "../../port/input_recording.h"
#include "../../port/input_requests.h"
#include "../../port/port.h"
#include "../../port/screen_frames.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// ---- state

// One DOM event, as display_web.js writes it.
struct CanvasEvent {
    std::int32_t kind;
    std::int32_t x;      // pointer: stage position in device pixels; resize: stage size;
    std::int32_t y;      // wheel: units (120 a notch); motion: device pixels
    std::int32_t detail; // key: Num Lock on; button: the DOM button
    char code[32];       // key: KeyboardEvent.code; text: the character, UTF-8
};

enum EventKind : std::int32_t {
    KEY_DOWN = 1,
    KEY_UP = 2,
    POINTER_MOVE = 3,
    BUTTON_DOWN = 4,
    BUTTON_UP = 5,
    STAGE_RESIZED = 6,
    FOCUS_LOST = 7, // the page lost the focus or was hidden
    WHEEL = 8,
    TEXT = 9,
    MOTION = 10,
};

// DOM buttons: 0 main (left), 1 auxiliary (middle), 2 secondary (right),
// 3 back, 4 forward.
constexpr std::int32_t DOM_BUTTONS[] = {0, 2, 1, 3, 4}; // by the device's number

struct Device {
    int width = 0;
    int height = 0;
    bool usable = false;
    pelk::detail::Viewport viewport{0, 0, 1, 0, 0, 0, 0};
    std::vector<std::uint8_t> canvasPixels; // the frame as ImageData bytes
    int cursor = -1;                        // as last asked of the page: 0 hidden, 1 shown, 2 as the page has it
    bool pointerHeld = false;
    bool verticalSync = false; // frames put at the browser's animation frames
};

Device device;

} // namespace

// display_web.js
extern "C" {
int pelk_canvas_open(const char* title, int width, int height, CanvasEvent* stage);
void pelk_canvas_place(int x, int y, int width, int height);
int pelk_canvas_show(const std::uint8_t* rgba, int width, int height);
void pelk_canvas_show_at_animation_frame(const std::uint8_t* rgba, int width, int height);
int pelk_canvas_animation_frame_shown();
int pelk_canvas_visible();
int pelk_canvas_next_event(CanvasEvent* event);
void pelk_canvas_cursor(int shown);
void pelk_canvas_hold(int held);
void pelk_canvas_close();
void pelk_canvas_full_screen(int fullScreen);
int pelk_canvas_full_screen_answer();
}

namespace {

// ---- events

// The stage is what the frame is shown in, its size in device pixels.
void PlaceIn(int stageWidth, int stageHeight)
{
    pelk::detail::NoteDisplaySize(stageWidth, stageHeight);
    device.viewport = pelk::detail::FitFrame(device.width, device.height, stageWidth, stageHeight);
    pelk_canvas_place(device.viewport.x, device.viewport.y, device.viewport.Width(), device.viewport.Height());
}

void RecordKey(const CanvasEvent& event)
{
    const int key = pelk::detail::VirtualKeyFromUsage(pelk::detail::HidUsageFromDomCode(event.code), event.detail);
    if (key) {
        pelk::detail::RecordKeyTransition(key, event.kind == KEY_DOWN);
    }
}

// Positions arrive in stage pixels and are recorded in frame pixels; left is
// button 0 and right button 1 (the mouse registry's), then middle, back and
// forward; other buttons only move the pointer.
void RecordPointer(const CanvasEvent& event)
{
    const pelk::detail::FramePoint point = pelk::detail::ToFrame(device.viewport, event.x, event.y);
    pelk::detail::RecordPointerPosition(point.x, point.y);
    if (event.kind == POINTER_MOVE) {
        return;
    }
    for (int button = 0; button < cPointer::BUTTON_COUNT; ++button) {
        if (DOM_BUTTONS[button] == event.detail) {
            pelk::detail::RecordPointerButton(button, event.kind == BUTTON_DOWN);
        }
    }
}

void RecordPointerOnly(const CanvasEvent& event)
{
    if (event.kind == WHEEL) {
        pelk::detail::RecordWheel(event.x, event.y);
    } else {
        pelk::detail::RecordMotion(event.x, event.y);
    }
}

void RecordText(const CanvasEvent& event)
{
    pelk::detail::RecordTypedText(event.code, strnlen(event.code, sizeof event.code));
}

// The pointer registry's requests, passed to the page when they change.
void FollowPointerRequests()
{
    const pelk::detail::CursorRequest request = pelk::detail::RequestedCursor();
    const int cursor = request == pelk::detail::CursorRequest::Hidden  ? 0
                       : request == pelk::detail::CursorRequest::Shown ? 1
                                                                       : 2;
    if (cursor != device.cursor) {
        pelk_canvas_cursor(cursor);
        device.cursor = cursor;
    }
    const bool held = pelk::detail::PointerHoldRequested();
    if (held != device.pointerHeld) {
        pelk_canvas_hold(held);
        device.pointerHeld = held;
    }
}

// In the order the page queued them; input into the current input layer's
// registries, and without a layer there is nowhere to record it.
void ProcessEvents()
{
    CanvasEvent event;
    while (pelk_canvas_next_event(&event)) {
        switch (event.kind) {
        case KEY_DOWN:
        case KEY_UP: RecordKey(event); break;
        case TEXT: RecordText(event); break;
        case POINTER_MOVE:
        case BUTTON_DOWN:
        case BUTTON_UP: RecordPointer(event); break;
        case WHEEL:
        case MOTION: RecordPointerOnly(event); break;
        case STAGE_RESIZED: PlaceIn(event.x, event.y); break;
        case FOCUS_LOST: pelk::detail::ReleaseHeldInput(); break;
        default: break;
        }
    }
}

} // namespace

int pelk::detail::DrawCanvasFrame(const std::uint32_t* frame)
{
    if (!frame || !device.usable) {
        return 0;
    }
    // The frame and the canvas rows are both contiguous: one pass converts all.
    RowToCanvasRGBA(frame, device.canvasPixels.data(), device.width * device.height);
    return pelk_canvas_show(device.canvasPixels.data(), device.width, device.height);
}

namespace {

// Put in the browser's next animation frame, just before it paints, so the
// display's refresh paces the program. A hidden page has no animation
// frames: it is not waited for.
int ShowAtAnimationFrame(const std::uint32_t* frame)
{
    pelk::detail::RowToCanvasRGBA(frame, device.canvasPixels.data(), device.width * device.height);
    pelk_canvas_show_at_animation_frame(device.canvasPixels.data(), device.width, device.height);
    while (!pelk_canvas_animation_frame_shown() && pelk_canvas_visible()) {
        emscripten_sleep(1);
    }
    return 1;
}

} // namespace

// ---- the four operations

int OpenDisplay(const char* title, int width, int height)
{
    CloseDisplay();
    device.width = width;
    device.height = height;
    CanvasEvent stage{};
    if (width <= 0 || height <= 0 || !pelk_canvas_open(title, width, height, &stage)) {
        return 0;
    }
    device.canvasPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    PlaceIn(stage.x, stage.y);
    device.usable = true;
    return 1;
}

// The browser runs the page's event handlers and paints only while the
// program yields: what the page queued since the last yield is recorded
// first, then the frame is drawn, and the yield that ends the call paints it
// and gathers the next events.
int ShowFrame(const std::uint32_t* frame)
{
    pelk::detail::AdvanceWebAudio();
    if (device.usable) {
        ProcessEvents();
        pelk::detail::PollGamepads();
        FollowPointerRequests();
    }
    if (!device.usable || !frame || !pelk_canvas_visible()) {
        emscripten_sleep(1);
        return 1;
    }
    if (device.verticalSync) {
        return ShowAtAnimationFrame(frame);
    }
    const int shown = pelk::detail::DrawCanvasFrame(frame);
    emscripten_sleep(0);
    return shown;
}

int SetDisplayVerticalSync(bool sync)
{
    device.verticalSync = device.usable && sync;
    return device.verticalSync ? 1 : 0;
}

// The browser answers later, and takes full screen only shortly after a
// user's gesture (a key or a click): the program yields until it has
// answered. Leaving full screen is always taken.
int SetDisplayFullScreen(bool fullScreen)
{
    if (!device.usable) {
        return 0;
    }
    pelk_canvas_full_screen(fullScreen ? 1 : 0);
    int answer = 0;
    while ((answer = pelk_canvas_full_screen_answer()) < 0) {
        emscripten_sleep(1);
    }
    return answer;
}

void CloseDisplay()
{
    if (device.usable) {
        pelk_canvas_close();
    }
    device.usable = false;
    device.verticalSync = false;
    device.cursor = -1;
    device.pointerHeld = false;
    device.canvasPixels.clear();
    device.canvasPixels.shrink_to_fit();
}

// ---- the page's calls

extern "C" {

// Leaving the page ends the program as a window's close does: the display
// given back, exit status 0, the program's own shutdown not run.
EMSCRIPTEN_KEEPALIVE void pelk_web_page_left()
{
    CloseDisplay();
    emscripten_force_exit(0);
}

// A close asked by the page (its own close call, or the browser's question
// before leaving): 1 when it goes on, 0 when the program's handler declines.
EMSCRIPTEN_KEEPALIVE int pelk_web_close_request()
{
    return pelk::detail::CloseRequestAccepted() ? 1 : 0;
}

// Writes the frame on screen to a TGA file in the in-memory file system.
EMSCRIPTEN_KEEPALIVE int pelk_web_save_frame(const char* path)
{
    return pelk::detail::SaveShownFrame(path);
}
}
