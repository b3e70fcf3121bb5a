/*
 * Plays the part of a window in memory. Posted events wait in a queue until ShowFrame, which
 * advances the audio, runs the script, drains the queue into the input layer and then copies the
 * frame if the device is open and active. Events are handled before the frame is judged, so a
 * close or deactivation already holds back the frame of the same call. The controls and the
 * display functions work on the one Device behind State().
 */
#include "display_memory.h"
#include "../../port/port.h"
#include "audio_memory.h"

#include "../../port/close_request.h"
#include "../../port/display_size.h"
#include "../../port/gamepad_recording.h"
#include "../../port/input_recording.h"
#include "../../port/input_requests.h"

#include <chrono>
#include <cstdlib>
#include <deque>
#include <thread>

namespace pelk::memory_display {

namespace {

// One record serves every kind, so down is the new state of a key, a button, a pad's connection or
// the activation, while x and y carry a position, a motion, wheel units or a size.
struct Event {
    enum class Kind { Key, Text, Move, Button, Wheel, Motion, Pad, PadButton, PadAxis, Activation, Close, Resize } kind;
    int code; // the key, the button or the pad's axis; a pad's event has the pad in x
    bool down;
    int x;
    int y;
    std::string text;
};

struct Device {
    bool failNextOpen = false;
    bool failNextLock = false;
    bool open = false;
    bool active = false;
    bool fullScreen = true;
    bool verticalSync = false;
    std::string title;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> lastFrame;
    int framesShown = 0;
    bool cursorShown = false;
    bool pointerHeld = false;
    int showCalls = 0;
    std::deque<Event> pending;
    std::function<void(int)> script;
    std::function<void()> closeHandler;
};

Device& State()
{
    static Device device;
    return device;
}

// Without a current input layer there is nowhere to record.
void Record(const Event& event)
{
    if (event.kind == Event::Kind::Key) {
        pelk::detail::RecordKeyTransition(event.code, event.down);
        return;
    }
    if (event.kind == Event::Kind::Text) {
        pelk::detail::RecordTypedText(event.text.data(), event.text.size());
        return;
    }
    if (event.kind == Event::Kind::Wheel) {
        pelk::detail::RecordWheel(event.x, event.y);
        return;
    }
    if (event.kind == Event::Kind::Motion) {
        pelk::detail::RecordMotion(event.x, event.y);
        return;
    }
    // Move and Button both arrive here. The position goes first, so that a press is recorded where
    // the pointer has just been put.
    pelk::detail::RecordPointerPosition(event.x, event.y);
    if (event.kind == Event::Kind::Button) {
        pelk::detail::RecordPointerButton(event.code, event.down);
    }
}

void RecordPad(const Event& event)
{
    if (event.kind == Event::Kind::PadButton) {
        pelk::detail::RecordPadButton(event.x, event.code, event.down);
    } else if (event.kind == Event::Kind::PadAxis) {
        // PostGamepadAxis(3, 1, 200) arrives with x = 3, code = 1 and y = 200, and is recorded as
        // pad 3, axis 1, value 200.
        pelk::detail::RecordPadAxis(event.x, event.code, event.y);
    } else if (event.down) {
        pelk::detail::RecordPadConnected(event.x);
    } else {
        pelk::detail::RecordPadDisconnected(event.x);
    }
}

void Activate(bool active)
{
    State().active = active;
    if (!active) {
        pelk::detail::ReleaseHeldInput();
    }
}

void Close()
{
    if (!pelk::detail::CloseRequestAccepted()) {
        return;
    }
    // The device closes before the handler runs, so the handler finds IsOpen() false and may open
    // the display again.
    CloseDisplay();
    if (!State().closeHandler) {
        std::exit(0);
    }
    // A copy: the handler may set another, or Reset the device.
    const auto handler = State().closeHandler;
    handler();
}

// The device is always full screen: the cursor is hidden unless asked for.
void FollowPointerRequests()
{
    State().pointerHeld = pelk::detail::PointerHoldRequested();
    // A held pointer hides the cursor even when the cursor has been asked for.
    State().cursorShown = !State().pointerHeld && pelk::detail::CursorToShow(false);
}

void Process(const Event& event)
{
    switch (event.kind) {
    case Event::Kind::Key:
    case Event::Kind::Text:
    case Event::Kind::Move:
    case Event::Kind::Button:
    case Event::Kind::Wheel:
    case Event::Kind::Motion: Record(event); break;
    case Event::Kind::Pad:
    case Event::Kind::PadButton:
    case Event::Kind::PadAxis: RecordPad(event); break;
    case Event::Kind::Activation: Activate(event.down); break;
    case Event::Kind::Close: Close(); break;
    // The device's own width and height stay as OpenDisplay set them, and with them the number of
    // pixels ShowFrame copies.
    case Event::Kind::Resize: pelk::detail::NoteDisplaySize(event.x, event.y); break;
    }
}

} // namespace

// clang-format off
void FailNextOpen() { State().failNextOpen = true; }
void FailNextLock() { State().failNextLock = true; }
bool IsOpen() { return State().open; }
bool IsActive() { return State().active; }
bool IsFullScreen() { return State().fullScreen; }
bool VerticalSync() { return State().verticalSync; }
const std::string& Title() { return State().title; }
int Width() { return State().width; }
int Height() { return State().height; }
const std::vector<std::uint32_t>& LastFrame() { return State().lastFrame; }
int FramesShown() { return State().framesShown; }
bool CursorShown() { return State().cursorShown; }
bool PointerHeld() { return State().pointerHeld; }

void PostKey(int key, bool down) { State().pending.push_back({Event::Kind::Key, key, down, 0, 0, {}}); }
void PostText(const std::string& bytes) { State().pending.push_back({Event::Kind::Text, 0, false, 0, 0, bytes}); }
void PostMouseMove(int x, int y) { State().pending.push_back({Event::Kind::Move, 0, false, x, y, {}}); }
void PostButton(int button, bool down, int x, int y)
{
    State().pending.push_back({Event::Kind::Button, button, down, x, y, {}});
}
void PostWheel(int unitsX, int unitsY) { State().pending.push_back({Event::Kind::Wheel, 0, false, unitsX, unitsY, {}}); }
void PostPointerMotion(int dx, int dy) { State().pending.push_back({Event::Kind::Motion, 0, false, dx, dy, {}}); }
void PostGamepadConnection(int pad, bool connected) { State().pending.push_back({Event::Kind::Pad, 0, connected, pad, 0, {}}); }
void PostGamepadButton(int pad, int button, bool down)
{
    State().pending.push_back({Event::Kind::PadButton, button, down, pad, 0, {}});
}
void PostGamepadAxis(int pad, int axis, int value)
{
    State().pending.push_back({Event::Kind::PadAxis, axis, false, pad, value, {}});
}
void PostActivation(bool active) { State().pending.push_back({Event::Kind::Activation, 0, active, 0, 0, {}}); }
void PostClose() { State().pending.push_back({Event::Kind::Close, 0, false, 0, 0, {}}); }
void PostResize(int width, int height) { State().pending.push_back({Event::Kind::Resize, 0, false, width, height, {}}); }
void OnShowFrame(std::function<void(int call)> script) { State().script = std::move(script); }
void OnClose(std::function<void()> handler) { State().closeHandler = std::move(handler); }
// Assigns over the same object, so a reference to the Device, such as the one ShowFrame holds
// while a handler calls this, stays valid.
void Reset() { State() = Device{}; }
// clang-format on

} // namespace pelk::memory_display

using pelk::memory_display::State;

int OpenDisplay(const char* title, int width, int height)
{
    auto& device = State();
    // The size is stored even when the opening is then refused, so Width() and Height() report the
    // last size asked for.
    device.width = width;
    device.height = height;
    if (device.failNextOpen) {
        device.failNextOpen = false;
        return 0;
    }
    device.title = title ? title : "";
    // The last frame, the count of frames shown and the pending events carry over from an earlier
    // opening; Reset clears them.
    device.open = true;
    device.active = true;
    device.fullScreen = true;
    device.verticalSync = false;
    return 1;
}

int ShowFrame(const std::uint32_t* frame)
{
    auto& device = State();
    // Mixing comes before the script and the events, so what they change in the mixer can be heard
    // only in later samples.
    pelk::detail::AdvanceMemoryAudio();
    if (device.script) {
        device.script(device.showCalls);
    }
    ++device.showCalls;
    while (!device.pending.empty()) {
        // Copied and removed before processing, because a close handler may call Reset, which
        // replaces the queue. Events posted by a handler join the queue and are processed in this
        // same call.
        const auto event = device.pending.front();
        device.pending.pop_front();
        pelk::memory_display::Process(event);
    }
    pelk::memory_display::FollowPointerRequests();
    // A frame that cannot be shown still counts as success. The short sleep keeps a program that
    // loops on ShowFrame while inactive from spinning at full speed.
    if (!device.open || !device.active || !frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 1;
    }
    // Tested after the check above, so a lock failure requested while the device is inactive waits
    // for the next frame that would be shown.
    if (device.failNextLock) {
        device.failNextLock = false;
        return 0;
    }
    // The frame must hold at least width x height pixels, 307200 for 640 x 480. Both factors are
    // widened first, so the product is not formed in int.
    device.lastFrame.assign(frame,
                            frame + static_cast<std::size_t>(device.width) * static_cast<std::size_t>(device.height));
    ++device.framesShown;
    return 1;
}

int SetDisplayVerticalSync(bool sync)
{
    auto& device = State();
    // A request made while closed leaves it off and returns 0. OpenDisplay also turns it off, so
    // it has to be requested again after each opening.
    device.verticalSync = device.open && sync;
    return device.verticalSync ? 1 : 0;
}

int SetDisplayFullScreen(bool fullScreen)
{
    auto& device = State();
    if (!device.open) {
        return 0;
    }
    device.fullScreen = fullScreen;
    return 1;
}

void CloseDisplay()
{
    auto& device = State();
    device.open = false;
    device.active = false;
}
