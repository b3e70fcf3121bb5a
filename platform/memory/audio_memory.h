#pragma once

#include <cstdint>
#include <vector>

// Controls of the in-memory audio device, for tests and headless tools. The
// device mixes as the screen's frames are released, not by a clock: when the
// screen's frame count reaches N, it has mixed N x rate / FramesPerSecond()
// frames (rounded down) since it opened, so calls made before frame N's
// Present take effect from frame N - 1's last sample on.
namespace pelk::memory_audio {

// The next OpenAudioDevice fails: the mixer runs silent.
void FailNextOpen();
// The pace of the recording; 60 until set (values below 1 count as 1).
void SetFramesPerSecond(int framesPerSecond);
int FramesPerSecond();

bool IsOpen();
int Rate();
// Every sample mixed since the device opened, interleaved left, right; kept
// after it closes until the next open.
const std::vector<std::int16_t>& Samples();

// Back to the state of a fresh process: closed, nothing recorded, 60 frames a second.
void Reset();

} // namespace pelk::memory_audio

namespace pelk::detail {
// Mixes up to the screen's frame count; the in-memory display calls it as it shows a frame.
void AdvanceMemoryAudio();
} // namespace pelk::detail
