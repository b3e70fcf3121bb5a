// Feeds arbitrary bytes to the sound readers as a whole file, through every
// set of codecs built. Ogg pages reach the portable decoder only with
// checksums that hold, so the bytes are also tried with their pages resealed,
// which lets the fuzzer past the checksums.

#include "audio/ogg_pages.h"
#include "audio/sound_codecs.h"
#include "audio/sound_reader.h"
#include "fuzz_target.h"

#include <vector>

namespace {

void Check(const unsigned char* data, std::size_t size)
{
    using pelk::detail::SoundCodecs;
    for (const SoundCodecs codecs : {SoundCodecs::Portable, SoundCodecs::Native}) {
        pelk::detail::ForceSoundCodecs(codecs);
        pelk::detail::SoundData sound;
        const SoundStatus status = pelk::detail::DecodeSound(sound, data, size);
        pelk::fuzz::Require(sound.samples.size() == std::size_t(sound.frames) * std::size_t(sound.channels));
        pelk::fuzz::Require(sound.channels <= 2 && sound.frames >= 0);
        const bool keeps =
            status == SoundStatus::Decoded || status == SoundStatus::CutShort || status == SoundStatus::Damaged;
        pelk::fuzz::Require(keeps || sound.samples.empty());
        // No decompression bomb: at most 8192 samples a byte of file.
        pelk::fuzz::Require(sound.samples.size() <= 8192 * std::uint64_t(size));
        if (!sound.samples.empty()) {
            volatile std::int16_t sink = sound.samples.front() ^ sound.samples.back();
            (void)sink;
        }
    }
    pelk::detail::ForceSoundCodecs(pelk::detail::DetectedSoundCodecs());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Check(data, size);
    if (size >= 4 && data[0] == 'O') {
        std::vector<unsigned char> resealed(data, data + size);
        pelk::detail::ResealOggPages(resealed.data(), resealed.size());
        Check(resealed.data(), resealed.size());
    }
    return 0;
}
