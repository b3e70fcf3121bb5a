#pragma once

namespace pelk::detail {

// XInput's four pads into the current gamepad registry: what changed since
// the last call, once a frame. XInput is loaded at the first call, from the
// newest of its DLLs the system has; without one there are no pads.
void PollXInputPads();
// Records the disconnection of every pad still connected and lets XInput go.
void StopXInputPads();

} // namespace pelk::detail
