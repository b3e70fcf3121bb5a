#pragma once

namespace pelk::detail {

// The page's pads with the standard mapping into the current gamepad
// registry: what changed since the last call, once a frame.
void PollGamepads();

} // namespace pelk::detail
