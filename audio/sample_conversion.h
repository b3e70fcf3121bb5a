#pragma once

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// The highest sample rate a sound file may claim.
constexpr int MAX_SOUND_RATE = 768000;

// count little-endian samples of `width` bytes (1: unsigned; 2, 3, 4: signed;
// float: 4-byte IEEE) into 16-bit ones: deeper samples keep their high 16 bits,
// 8-bit ones become their high byte, floats are clamped to [-1, 1] and
// rounded (NaN gives 0).
void ConvertSamples(const unsigned char* from, int width, bool isFloat, std::int16_t* into, std::size_t count);

// Little-endian 16-bit samples read as bytes into `samples`, put in the host's order.
void SwapToHostOrder16(std::int16_t* samples, std::size_t count);

} // namespace pelk::detail
