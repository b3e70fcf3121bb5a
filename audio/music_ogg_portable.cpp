// Ogg Vorbis music where libvorbisfile is not built: stb_vorbis decodes only
// whole checked files, so the music is decoded whole, as a sound is, and
// served from memory (bounded by PELKSound::MAX_SAMPLES, not streamed).

#include "music_source.h"
#include "sound_reader.h"

#include <cstring>

namespace pelk::detail::portable {

namespace {

class DecodedMusic final : public MusicSource {
public:
    explicit DecodedMusic(const char* path) : MusicSource(path) {}

    SoundStatus Open()
    {
        const SoundStatus status = DecodeSound(sound, file);
        rate = sound.rate;
        channels = sound.channels;
        return status;
    }

    int Read(std::int16_t* into, int frames) override
    {
        const std::size_t left = std::size_t(sound.frames) - at;
        const std::size_t count = std::size_t(frames) < left ? std::size_t(frames) : left;
        if (count > 0) {
            std::memcpy(into, sound.samples.data() + at * std::size_t(channels),
                        count * std::size_t(channels) * sizeof(std::int16_t));
        }
        at += count;
        return static_cast<int>(count);
    }

private:
    SoundData sound;
    std::size_t at = 0;
};

} // namespace

std::unique_ptr<MusicSource> OpenOggMusic(const char* path, SoundStatus& status)
{
    return OpenAs<DecodedMusic>(path, status);
}

} // namespace pelk::detail::portable
