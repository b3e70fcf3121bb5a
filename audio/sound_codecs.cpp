/*
 * Routes Ogg decoding to one of two decoders and bounds the samples collected from it. The choice
 * lives in one file-wide object that DecodeOgg consults on each call, so forcing a codec affects
 * later decodes. Output passes through DecodedSamples: an optional Reserve, Append for each batch
 * until one fails, then Into to hand the samples over.
 */
#include "sound_codecs.h"

#include "../detail/forced_choice.h"

#include <new>

namespace pelk::detail {

namespace {

ForcedChoice<SoundCodecs> active;

SoundCodecs Active()
{
    return active.Active(DetectedSoundCodecs);
}

// No packet of a valid stream yields more than 2 x 4096 samples, and a
// packet takes at least a byte: a stream claiming more per byte of file is
// a decompression bomb.
constexpr std::uint64_t MOST_SAMPLES_PER_BYTE = 8192;

} // namespace

SoundCodecs DetectedSoundCodecs()
{
#if PELK_NATIVE_SOUND_CODECS
    return SoundCodecs::Native;
#else
    return SoundCodecs::Portable;
#endif
}

SoundCodecs ActiveSoundCodecs()
{
    return Active();
}

SoundCodecs ForceSoundCodecs(SoundCodecs codecs)
{
    return active.Force(codecs, DetectedSoundCodecs());
}

std::vector<SoundCodecs> BuiltSoundCodecs()
{
    return ForcedChoice<SoundCodecs>::UpTo(DetectedSoundCodecs());
}

const char* SoundCodecsName(SoundCodecs codecs)
{
    return codecs == SoundCodecs::Native ? "Native" : "Portable";
}

SoundStatus DecodeOgg(SoundData& sound, const unsigned char* data, std::size_t size)
{
#if PELK_NATIVE_SOUND_CODECS
    if (Active() == SoundCodecs::Native) {
        return native::DecodeOgg(sound, data, size);
    }
#endif
    return portable::DecodeOgg(sound, data, size);
}

// Comparing with the quotient keeps the product from overflowing: the limit is 2^26 / 8192 = 8192
// bytes, so a 1,000-byte file may yield 8,192,000 samples and one of 8,192 bytes or more gets the
// full 2^26.
DecodedSamples::DecodedSamples(std::size_t fileSize)
    : most(std::uint64_t(fileSize) < std::uint64_t(PELKSound::MAX_SAMPLES) / MOST_SAMPLES_PER_BYTE
               ? MOST_SAMPLES_PER_BYTE * fileSize
               : std::uint64_t(PELKSound::MAX_SAMPLES))
{
}

void DecodedSamples::Reserve(std::uint64_t frames, int channels)
{
    // Frames are capped before multiplying, so a huge claimed count cannot wrap.
    const std::uint64_t count = (frames < most ? frames : most) * std::uint64_t(channels);
    try {
        samples.reserve(static_cast<std::size_t>(count < most ? count : most));
    } catch (const std::bad_alloc&) {
        // Appending grows it instead.
    }
}

bool DecodedSamples::Append(const std::int16_t* from, std::size_t count)
{
    if (samples.size() + count > most) {
        // Assigning a new vector gives the memory back, which clear() would not.
        samples = Samples();
        return false;
    }
    try {
        samples.insert(samples.end(), from, from + count);
    } catch (const std::bad_alloc&) {
        samples = Samples();
        return false;
    }
    return true;
}

void DecodedSamples::Into(SoundData& sound, int rate, int channels)
{
    // Channels must not be 0. The division drops an incomplete last frame: 7 stereo samples give 3
    // frames, and the resize keeps 6.
    sound.frames = static_cast<int>(samples.size() / std::size_t(channels));
    samples.resize(std::size_t(sound.frames) * std::size_t(channels));
    sound.samples = std::move(samples);
    sound.rate = rate;
    sound.channels = channels;
}

} // namespace pelk::detail
