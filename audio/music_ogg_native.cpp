// Ogg Vorbis music streamed through libvorbisfile from the file's read buffer.

#include "music_source.h"
#include "sample_conversion.h"

#include <vorbis/vorbisfile.h>

#include <cstring>

namespace pelk::detail::native {

namespace {

// Decodes through a callback: libvorbisfile asks ReadBytes for data and gets it from this object's
// read buffer, so the object must stay at its address while the decoder is open.
class OggMusic final : public MusicSource {
public:
    explicit OggMusic(const char* path) : MusicSource(path) {}
    ~OggMusic() override
    {
        if (opened) {
            ov_clear(&decoder);
        }
    }

    SoundStatus Open()
    {
        // Unseekable: the file is read once, front to back.
        const ov_callbacks callbacks{ReadBytes, nullptr, nullptr, nullptr};
        if (ov_open_callbacks(this, &decoder, nullptr, 0, callbacks) != 0) {
            return SoundStatus::Damaged;
        }
        // Set before the checks below, so a stream they refuse is still cleared by the destructor.
        opened = true;
        const vorbis_info* info = ov_info(&decoder, -1);
        if (!info || info->channels < 1 || info->rate <= 0 || info->rate > MAX_SOUND_RATE) {
            return SoundStatus::Damaged;
        }
        if (info->channels > 2) {
            return SoundStatus::NotDecoded;
        }
        rate = static_cast<int>(info->rate);
        channels = info->channels;
        return SoundStatus::Decoded;
    }

    int Read(std::int16_t* into, int frames) override
    {
        const int wanted = frames * channels * 2;
        int done = 0;
        while (done < wanted) {
            int link = 0;
            // Asks for little-endian signed 16-bit samples. ov_read may return fewer bytes than
            // asked, hence the loop; 256 stereo frames are 1024 bytes.
            const long got = ov_read(&decoder, reinterpret_cast<char*>(into) + done, wanted - done, 0, 2, 1, &link);
            // A gap in the data; decoding goes on after it.
            if (got == OV_HOLE) {
                continue;
            }
            const vorbis_info* info = got > 0 ? ov_info(&decoder, link) : nullptr;
            // Stops at the end of the stream, on an error, or at a chained link whose channels or
            // rate differ from those Open found.
            if (!info || info->channels != channels || info->rate != rate) {
                break;
            }
            done += static_cast<int>(got);
        }
        return done / (channels * 2);
    }

private:
    static std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* source)
    {
        ReadBuffer& bytes = static_cast<OggMusic*>(source)->bytes;
        // Dividing the capacity instead of multiplying first keeps size x count from overflowing;
        // a larger request is cut to the buffer's capacity, as a short read is allowed.
        const std::size_t wanted = size != 0 && count <= bytes.Capacity() / size ? size * count : bytes.Capacity();
        const std::size_t got = bytes.Fill(wanted) < wanted ? bytes.Available() : wanted;
        if (got > 0) {
            std::memcpy(into, bytes.Data(), got);
            bytes.Consume(got);
        }
        return size != 0 ? got / size : 0;
    }

    OggVorbis_File decoder{};
    bool opened = false;
};

} // namespace

std::unique_ptr<MusicSource> OpenOggMusic(const char* path, SoundStatus& status)
{
    return OpenAs<OggMusic>(path, status);
}

} // namespace pelk::detail::native
