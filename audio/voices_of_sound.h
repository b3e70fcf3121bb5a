#pragma once

namespace pelk::detail {

struct SoundData;

// Stops every voice playing these samples (at once, without a ramp: the
// sound is going away). Nothing when the mixer is closed.
void StopVoicesOf(const SoundData* samples);

} // namespace pelk::detail
