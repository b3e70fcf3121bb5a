#pragma once

#include <cstdint>

// What the page's audio device handed to the browser since it opened: an
// FNV-1a checksum of the 16-bit samples (low byte first, left then right),
// for tests that compare the page's mix with the in-memory device's.
namespace pelk::web_audio {
std::uint32_t HandedChecksum();
} // namespace pelk::web_audio

namespace pelk::detail {
// Mixes up to the screen's frame count; the canvas device calls it as it shows a frame.
void AdvanceWebAudio();
} // namespace pelk::detail
