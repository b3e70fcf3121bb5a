#pragma once

// The Ogg Vorbis decoders behind PELKSound. The native one (libvorbisfile)
// is built where the system provides it; the portable one (stb_vorbis, behind
// a check of every Ogg page and of the header packets it does not check
// itself) builds everywhere, the browser and Windows included. Their samples
// may differ by a few steps; WAV samples are the same with either.

#include "sound.h"
#include "sound_data.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelk::detail {

enum class SoundCodecs { Portable, Native };

// The native codecs where they are built, else the portable ones.
SoundCodecs DetectedSoundCodecs();
SoundCodecs ActiveSoundCodecs();
// Makes the readers use `codecs`, or the detected ones when those are not
// built, and returns the codecs now used. Tests force each in turn.
SoundCodecs ForceSoundCodecs(SoundCodecs codecs);
// Every set this build has, the portable one first.
std::vector<SoundCodecs> BuiltSoundCodecs();
const char* SoundCodecsName(SoundCodecs codecs);

// A whole Ogg Vorbis file in memory into sound. Damage or an early end keeps
// the frames decoded before it.
SoundStatus DecodeOgg(SoundData& sound, const unsigned char* data, std::size_t size);

// The decoders' output, bounded: at most PELKSound::MAX_SAMPLES, and at most
// what a file of its size can hold, so a small file cannot decode without end.
class DecodedSamples {
public:
    explicit DecodedSamples(std::size_t fileSize);
    // Room for `frames` frames (as far as the bound goes), so that appending
    // them moves nothing; a hint only.
    void Reserve(std::uint64_t frames, int channels);
    // False (and nothing kept) once the samples pass the bound or memory runs out.
    bool Append(const std::int16_t* samples, std::size_t count);
    // Moves the samples into sound, with its rate and channels.
    void Into(SoundData& sound, int rate, int channels);

private:
    Samples samples;
    std::uint64_t most;
};

namespace portable {
SoundStatus DecodeOgg(SoundData& sound, const unsigned char* data, std::size_t size);
} // namespace portable

namespace native {
SoundStatus DecodeOgg(SoundData& sound, const unsigned char* data, std::size_t size);
} // namespace native

} // namespace pelk::detail
