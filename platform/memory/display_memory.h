#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Controls of the in-memory display device, for tests and headless tools.
// The device keeps the last frame shown and records posted events into the
// input layer's registries at the start of ShowFrame, as a real device
// processes its window's messages.
namespace pelk::memory_display {

// The next OpenDisplay fails (returns 0 and opens nothing).
void FailNextOpen();
// The next frame that would be shown finds its buffer locked, as a device's
// back buffer can be: ShowFrame drops it and returns 0.
void FailNextLock();

bool IsOpen();
bool IsActive();
// Full screen until PELKScreen::SetFullScreen(0) asks for a window.
bool IsFullScreen();
// Frames wait for a vertical blank (PELKScreen::SetVerticalSync): taken
// while open, and, with no display, waiting for nothing.
bool VerticalSync();
const std::string& Title();
int Width();
int Height();

// Pixels of the last frame that reached the display; empty before the first.
const std::vector<std::uint32_t>& LastFrame();
int FramesShown();

// Pending events, processed in posting order by the next ShowFrame, which
// records them into the current input layer's registries (none: dropped).
// key: a virtual-key code.
void PostKey(int key, bool down);
// Text typed, as the layout and input method give it: any bytes, for the
// text registry.
void PostText(const std::string& bytes);
// The pointer moves to (x, y).
void PostMouseMove(int x, int y);
// The pointer moves to (x, y) and the button (0 left, 1 right; any other
// only moves the pointer) goes down or up there. The pointer registry gets
// buttons 2 (middle), 3 and 4 too.
void PostButton(int button, bool down, int x, int y);
// The wheel turns by units (PELKWheel::UNITS_PER_NOTCH a notch), for the
// pointer registry.
void PostWheel(int unitsX, int unitsY);
// The pointer moves by (dx, dy), for the pointer registry; the position
// stays, as with the pointer held in the window.
void PostPointerMotion(int dx, int dy);
// A pad, named by the device's own identifier (any int), connects or
// disconnects; its buttons (PELKGamepadButton's) go down or up; its axis
// (PELKGamepadAxis's) reads value, in the device's range (-32768 to 32767
// for a stick, 0 to 32767 for a trigger), for the gamepad registry.
void PostGamepadConnection(int pad, bool connected);
void PostGamepadButton(int pad, int button, bool down);
void PostGamepadAxis(int pad, int axis, int value);
// What the last ShowFrame carried out of the pointer registry's requests:
// the cursor shown (full screen hides it unless asked), the pointer held.
bool CursorShown();
bool PointerHeld();
// Activation: while inactive, frames are not shown. Deactivation releases
// every key and button held, as a window losing the focus does.
void PostActivation(bool active);
// A close request: the device closes and the process ends with exit code 0,
// or, with a close handler set, the handler is called instead; a
// PELKScreen::OnCloseRequest handler that declines it keeps the device open.
void PostClose();
// The display's size changes to width x height (PELKScreen::DisplayWidth).
void PostResize(int width, int height);
// Called, after the device has closed, for each close request in place of
// ending the process, so a test can see one; an empty handler (the default)
// ends the process again. The handler stands for what the program does on a
// close request: PELKScreen::DisplayOpen stays 1 until it closes the screen.
void OnClose(std::function<void()> handler);

// Called at the start of every ShowFrame, before the events are processed,
// with the number of ShowFrame calls made before this one. Lets a script post
// the events that "arrive during" a given frame.
void OnShowFrame(std::function<void(int call)> script);

// Back to the state of a fresh process: closed, nothing pending, no script,
// no close handler.
void Reset();

} // namespace pelk::memory_display
