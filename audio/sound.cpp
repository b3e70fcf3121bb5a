/*
 * Holds one decoded sound behind a shared pointer and answers the queries from it. A load drops
 * the old samples first, then opens and decodes the file, and installs the result only when its
 * status allows samples. After any other outcome the queries report an empty sound.
 */
#include "sound.h"

#include "../files/open_failure.h"
#include "../files/regular_file.h"
#include "sound_reader.h"
#include "voices_of_sound.h"

PELKSound::PELKSound() = default;

PELKSound::~PELKSound()
{
    Release();
}

void PELKSound::Release()
{
    if (data) {
        // The address tells which voices to stop, so this precedes the reset that clears it.
        pelk::detail::StopVoicesOf(data.get());
        data.reset();
    }
}

SoundStatus PELKSound::LoadWithStatus(const char* path)
{
    Release();
    pelk::detail::RegularFile file(path);
    if (!file.IsOpen()) {
        return pelk::detail::WhyNotOpened(path) == LoadStatus::NotRegularFile ? SoundStatus::NotRegularFile
                                                                              : SoundStatus::NotFound;
    }
    auto decoded = std::make_shared<pelk::detail::SoundData>();
    const SoundStatus status = pelk::detail::DecodeSound(*decoded, file);
    const bool keepsSamples =
        status == SoundStatus::Decoded || status == SoundStatus::CutShort || status == SoundStatus::Damaged;
    // Channels still at 0 mean the fault came before any usable format, so Samples() stays null.
    if (keepsSamples && decoded->channels > 0) {
        data = std::move(decoded);
    }
    return status;
}

int PELKSound::Load(const char* path)
{
    return LoadWithStatus(path) == SoundStatus::Decoded ? 1 : 0;
}

int PELKSound::Frames() const
{
    return data ? data->frames : 0;
}

int PELKSound::Rate() const
{
    return data ? data->rate : 0;
}

int PELKSound::Channels() const
{
    return data ? data->channels : 0;
}

const std::int16_t* PELKSound::Samples() const
{
    return data ? data->samples.data() : nullptr;
}
