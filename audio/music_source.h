#pragma once

#include "../files/read_buffer.h"
#include "../files/regular_file.h"
#include "sound.h"

#include <cstdint>
#include <memory>

namespace pelk::detail {

// A sound file read a piece at a time: the file open, one read buffer, and
// what its format's decoder keeps, whatever the file's length.
class MusicSource {
public:
    // Bytes of the file kept in memory at once.
    static constexpr std::size_t READ_BUFFER = 32 << 10;

    explicit MusicSource(const char* path) : file(path), bytes(file, READ_BUFFER) {}
    virtual ~MusicSource() = default;
    MusicSource(const MusicSource&) = delete;
    MusicSource& operator=(const MusicSource&) = delete;

    // Up to `frames` frames into `into` (interleaved 16-bit); 0 at the end,
    // or where the file is cut or damaged.
    virtual int Read(std::int16_t* into, int frames) = 0;

    int rate = 0;
    int channels = 0;

protected:
    RegularFile file;
    ReadBuffer bytes;
};

// A source of type Music (with SoundStatus Open()) opened at path: none,
// with the reason in status, when it cannot be read.
template <class Music>
std::unique_ptr<MusicSource> OpenAs(const char* path, SoundStatus& status)
{
    auto music = std::make_unique<Music>(path);
    status = music->Open();
    if (status != SoundStatus::Decoded) {
        return nullptr;
    }
    return music;
}

// path's sound as a source (WAV, or Ogg Vorbis through the active codecs),
// or none, with the reason in status.
std::unique_ptr<MusicSource> OpenMusicSource(const char* path, SoundStatus& status);

// What the Ogg Vorbis decoders read music through.
namespace native {
std::unique_ptr<MusicSource> OpenOggMusic(const char* path, SoundStatus& status);
} // namespace native
namespace portable {
std::unique_ptr<MusicSource> OpenOggMusic(const char* path, SoundStatus& status);
} // namespace portable

} // namespace pelk::detail
