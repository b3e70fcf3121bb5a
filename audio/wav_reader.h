#pragma once

#include "../files/read_buffer.h"
#include "sound.h"
#include "sound_data.h"

namespace pelk::detail {

// What the format chunk says.
struct WavFormat {
    int channels;
    int rate;
    int bytesPerSample;
    bool isFloat;
};

// Walks the chunks after the 12-byte RIFF/WAVE header up to the data chunk,
// the bytes then at its first sample: Decoded with the format and the size the
// data chunk claims (which may be more than the file holds), or why not.
SoundStatus ReadWavHeader(ReadBuffer& bytes, WavFormat& format, std::uint32_t& dataSize);
// Up to count samples converted to 16 bits; how many the file had.
std::size_t ReadWavSamples(ReadBuffer& bytes, const WavFormat& format, std::int16_t* into, std::size_t count);

// The WAV file after its 12-byte RIFF/WAVE header, through `bytes`. Chunk
// sizes are never trusted: every one is bounded by what the file still holds,
// and samples are allocated only for bytes the file has.
SoundStatus DecodeWav(SoundData& sound, ReadBuffer& bytes, ByteSource& source);

} // namespace pelk::detail
