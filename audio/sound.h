#pragma once

#include <cstdint>
#include <memory>

// What reading a sound file found (PELKSound::LoadWithStatus). Only Decoded,
// and CutShort or Damaged with frames before the fault, leave samples.
enum class SoundStatus {
    Decoded,
    NotFound,       // nothing readable at the path (or no path)
    NotRegularFile, // a directory, device or pipe: no sound
    Damaged,        // a header that breaks the format (no channels, no rate, sizes that disagree) or damaged
                    // Ogg data: the frames decoded before the damage, if any
    CutShort,       // the file ends before the format does: the frames it holds
    NotDecoded,     // neither WAV nor Ogg Vorbis, or an encoding, depth or channel count not read: no sound
    TooLarge,       // more samples than a sound may hold (PELKSound::MAX_SAMPLES): no sound
};

namespace pelk::detail {
struct SoundData;
} // namespace pelk::detail

// A sound held in memory as 16-bit samples, mono or stereo, at the file's
// rate. WAV: PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or
// extensible header; deeper samples keep their high 16 bits, float ones are
// rounded from [-1, 1]. Ogg Vorbis: decoded whole. Voices playing a sound
// stop when it is destroyed or loaded again.
class PELKSound {
public:
    // The most samples (frames x channels) a sound holds, 128 MiB of them:
    // about 11 minutes of 48 kHz stereo. Longer music streams from its file.
    static constexpr std::int64_t MAX_SAMPLES = std::int64_t(1) << 26;

    PELKSound();
    ~PELKSound();

    PELKSound(const PELKSound&) = delete;
    PELKSound& operator=(const PELKSound&) = delete;

    // 1 when the file was decoded whole, else 0.
    int Load(const char* path);
    SoundStatus LoadWithStatus(const char* path);

    // 0 frames, rate and channels when nothing is loaded.
    int Frames() const;
    int Rate() const;
    int Channels() const;
    // Frames x Channels samples, interleaved; null when nothing is loaded.
    const std::int16_t* Samples() const;

    // What voices play; shared, so a voice's samples outlive the sound's release.
    const std::shared_ptr<const pelk::detail::SoundData>& Data() const { return data; }

private:
    void Release();

    std::shared_ptr<const pelk::detail::SoundData> data;
};
