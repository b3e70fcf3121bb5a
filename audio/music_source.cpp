// Music sources: WAV read by the engine's reader in pieces; Ogg Vorbis
// through the active codecs.

#include "music_source.h"

#include "../files/open_failure.h"
#include "sound_codecs.h"
#include "wav_reader.h"

#include <cstring>
#include <vector>

namespace pelk::detail {

namespace {

class WavMusic final : public MusicSource {
public:
    explicit WavMusic(const char* path) : MusicSource(path) {}

    SoundStatus Open()
    {
        // The RIFF and WAVE marks, already checked by Sniff through its own opening of the file;
        // only skipped here.
        if (bytes.Fill(12) < 12) {
            return SoundStatus::CutShort;
        }
        bytes.Consume(12);
        std::uint32_t dataSize = 0;
        const SoundStatus status = ReadWavHeader(bytes, format, dataSize);
        if (status != SoundStatus::Decoded) {
            return status;
        }
        // Frames, not bytes; a trailing part of a frame is dropped: 1002 bytes of 16-bit stereo
        // make 250 frames.
        left = dataSize / std::uint32_t(format.channels * format.bytesPerSample);
        rate = format.rate;
        channels = format.channels;
        return status;
    }

    int Read(std::int16_t* into, int frames) override
    {
        const std::uint64_t wanted = std::uint64_t(frames) < left ? std::uint64_t(frames) : left;
        const std::size_t samples = static_cast<std::size_t>(wanted) * std::size_t(channels);
        const std::size_t got = ReadWavSamples(bytes, format, into, samples) / std::size_t(channels);
        // A short read means the data ended before its header said; left becomes 0 so that later
        // calls return 0 frames.
        left = got == static_cast<std::size_t>(wanted) ? left - got : 0;
        return static_cast<int>(got);
    }

private:
    WavFormat format{};
    std::uint64_t left = 0;
};

// Tells the format from the first bytes, not from the file's name. Decoded here means only that
// the format was recognised; ogg tells which one.
SoundStatus Sniff(const char* path, bool& ogg)
{
    RegularFile file(path);
    if (!file.IsOpen()) {
        return WhyNotOpened(path) == LoadStatus::NotRegularFile ? SoundStatus::NotRegularFile : SoundStatus::NotFound;
    }
    unsigned char first[12] = {};
    std::size_t got = 0;
    // Read may return less than asked, so it repeats until 12 bytes or the end.
    for (std::size_t read; got < sizeof first && (read = file.Read(first + got, sizeof first - got)) > 0;) {
        got += read;
    }
    ogg = got >= 4 && std::memcmp(first, "OggS", 4) == 0;
    const bool wav =
        got == sizeof first && std::memcmp(first, "RIFF", 4) == 0 && std::memcmp(first + 8, "WAVE", 4) == 0;
    // A file under 12 bytes without the Ogg mark counts as CutShort; 12 bytes that match neither
    // format give NotDecoded.
    return ogg || wav ? SoundStatus::Decoded : got < sizeof first ? SoundStatus::CutShort : SoundStatus::NotDecoded;
}

} // namespace

// Picks the reader by what Sniff found and hands it the path, which it reads again from the first
// byte.
std::unique_ptr<MusicSource> OpenMusicSource(const char* path, SoundStatus& status)
{
    bool ogg = false;
    status = Sniff(path, ogg);
    if (status != SoundStatus::Decoded) {
        return nullptr;
    }
    if (ogg) {
#if PELK_NATIVE_SOUND_CODECS
        if (ActiveSoundCodecs() == SoundCodecs::Native) {
            return native::OpenOggMusic(path, status);
        }
#endif
        return portable::OpenOggMusic(path, status);
    }
    return OpenAs<WavMusic>(path, status);
}

} // namespace pelk::detail
