// Feeds arbitrary bytes to the music streams as a file, played to its end
// once, through every set of codecs built.

#include "audio/music_stream.h"
#include "audio/sound_codecs.h"
#include "fuzz_target.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* path = pelk::fuzz::ScratchFile(".snd");
    std::FILE* file = std::fopen(path, "wb");
    pelk::fuzz::Require(file != nullptr);
    pelk::fuzz::Require(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
    using pelk::detail::SoundCodecs;
    for (const SoundCodecs codecs : {SoundCodecs::Portable, SoundCodecs::Native}) {
        pelk::detail::ForceSoundCodecs(codecs);
        SoundStatus status;
        const auto stream = pelk::detail::MusicStream::Open(path, false, status);
        pelk::fuzz::Require((stream != nullptr) == (status == SoundStatus::Decoded));
        if (!stream) {
            continue;
        }
        // Every frame the file can hold, in steps of the window: 8192 samples a byte at most.
        std::int64_t frame = 0;
        for (; !stream->EndedBefore(frame); frame += 1000) {
            pelk::fuzz::Require(frame <= 8192 * std::int64_t(size) + 1000);
            stream->Reach(frame);
            std::int32_t left = 0;
            std::int32_t right = 0;
            stream->FrameAt(frame, left, right);
            pelk::fuzz::Require(left >= -32768 && left <= 32767 && right >= -32768 && right <= 32767);
        }
        pelk::fuzz::Require(stream->BytesHeld() <= (std::size_t(100) << 10));
    }
    pelk::detail::ForceSoundCodecs(pelk::detail::DetectedSoundCodecs());
    return 0;
}
