// Feeds arbitrary bytes to the sound readers as a whole file: Ogg files
// through every set of codecs built, anything else once, as the WAV reader
// is the same with either. Ogg pages reach the decoders only with checksums
// that hold, so the bytes are also tried with their pages resealed, which
// lets the fuzzer past the checksums; bytes that resealing leaves as they
// were are not decoded twice.

#include "audio/ogg_pages.h"
#include "audio/sound_codecs.h"
#include "audio/sound_reader.h"
#include "fuzz_target.h"

#include <cstring>
#include <vector>

namespace {

void Check(const unsigned char* data, std::size_t size, bool ogg)
{
    using pelk::detail::SoundCodecs;
    for (const SoundCodecs codecs : {SoundCodecs::Portable, SoundCodecs::Native}) {
        if (!ogg && codecs != SoundCodecs::Portable) {
            break;
        }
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
    const bool ogg = size >= 4 && data[0] == 'O';
    Check(data, size, ogg);
    if (ogg) {
        std::vector<unsigned char> resealed(data, data + size);
        pelk::detail::ResealOggPages(resealed.data(), resealed.size());
        if (std::memcmp(resealed.data(), data, size) != 0) {
            Check(resealed.data(), resealed.size(), ogg);
        }
    }
    return 0;
}
