#pragma once

union SDL_Event;

namespace pelk::detail {

// SDL's game controller layer, which maps every known pad to the standard
// layout from its mapping database (built in, plus SDL_GAMECONTROLLERCONFIG
// and SDL_GAMECONTROLLERCONFIG_FILE), feeding the gamepad registry. Started
// with the video; a system without it runs without pads.
void StartGamepads();
// Before the frame's events: tells the current registry of every pad open,
// so a layer made after the pads connected has them too.
void TellGamepads();
// A controller's event into the registry; false for any other event.
bool RecordGamepadEvent(const SDL_Event& event);
// Records the disconnection of every pad open and lets the layer go.
void StopGamepads();

} // namespace pelk::detail
