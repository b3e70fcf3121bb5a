#pragma once

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// Writes frames x 2 samples as a 16-bit stereo WAV file at rate, whole or
// not at all. False when it could not (the file then is not there, and
// whatever path held stays).
bool WriteStereoWav(const char* path, int rate, const std::int16_t* samples, std::size_t frames);

} // namespace pelk::detail
