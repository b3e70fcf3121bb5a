#pragma once

#include "../files/byte_source.h"
#include "sound.h"
#include "sound_data.h"

namespace pelk::detail {

// A WAV or Ogg Vorbis file, told apart by its first bytes, into sound.
// Whatever the status, sound holds only what the status allows.
SoundStatus DecodeSound(SoundData& sound, ByteSource& source);
SoundStatus DecodeSound(SoundData& sound, const unsigned char* data, std::size_t size);

} // namespace pelk::detail
