#pragma once

#include "../imaging/read_buffer.h"
#include "sound.h"
#include "sound_data.h"

namespace pelk::detail {

// The WAV file after its 12-byte RIFF/WAVE header, through `bytes`. Chunk
// sizes are never trusted: every one is bounded by what the file still holds,
// and samples are allocated only for bytes the file has.
SoundStatus DecodeWav(SoundData& sound, ReadBuffer& bytes, ByteSource& source);

} // namespace pelk::detail
