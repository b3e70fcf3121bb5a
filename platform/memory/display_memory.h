#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Controls of the in-memory display device, for tests and headless tools.
// The device keeps the last frame shown and feeds posted events to the input
// layer at the start of ShowFrame, as a real device processes its window's
// messages.
namespace pelk::memory_display {

// The next OpenDisplay fails (returns 0 and opens nothing).
void FailNextOpen();

bool IsOpen();
bool IsActive();
const std::string& Title();
int Width();
int Height();

// Pixels of the last frame that reached the display; empty before the first.
const std::vector<std::uint32_t>& LastFrame();
int FramesShown();

// Pending events, processed in posting order by the next ShowFrame.
// A key goes through the keyboard hook; mouse messages (0x200 move,
// 0x201/0x202 left, 0x204/0x205 right, ...) through the mouse hook.
void PostKey(int key, bool down);
void PostMouse(unsigned message, int x, int y);
// Activation: while inactive, frames are not shown.
void PostActivation(bool active);
// A close request: the device closes and the process ends with exit code 0.
void PostClose();

// Called at the start of every ShowFrame, before the events are processed,
// with the number of ShowFrame calls made before this one. Lets a script post
// the events that "arrive during" a given frame.
void OnShowFrame(std::function<void(int call)> script);

// Back to the state of a fresh process: closed, nothing pending, no script.
void Reset();

} // namespace pelk::memory_display
