/*
 * Slides a fixed window of decoded frames along a music file while a voice plays. Open sizes the
 * window by the source's channel count and fills it once. After that Reach must come before
 * FrameAt, which only looks into the window; frames dropped from its front are gone.
 */
#include "music_stream.h"

#include <cstring>

namespace pelk::detail {

std::shared_ptr<MusicStream> MusicStream::Open(const char* path, bool loop, SoundStatus& status)
{
    std::shared_ptr<MusicStream> stream(new MusicStream(path ? path : "", loop));
    stream->source = OpenMusicSource(path, status);
    if (!stream->source) {
        return nullptr;
    }
    stream->rate = stream->source->rate;
    stream->channels = stream->source->channels;
    stream->window.reset(new std::int16_t[std::size_t(WINDOW_FRAMES) * std::size_t(stream->channels)]);
    // The first frames are read here, on the program's thread.
    stream->Reach(0);
    return stream;
}

// More frames after the window's last; at the end of a looping stream the
// file is opened again. False once there are none.
bool MusicStream::Refill()
{
    const int room = WINDOW_FRAMES - count;
    int got = source->Read(window.get() + std::size_t(count) * std::size_t(channels), room);
    if (got == 0 && loop) {
        SoundStatus status;
        source = OpenMusicSource(path.c_str(), status);
        // The window is sized for the first channel count, so a reopened file in another format
        // ends the music. A failed reopening leaves source null, but ended then keeps Reach from
        // reading it.
        const bool same = source && source->rate == rate && source->channels == channels;
        got = same ? source->Read(window.get() + std::size_t(count) * std::size_t(channels), room) : 0;
    }
    count += got;
    ended = got == 0;
    return !ended;
}

void MusicStream::Reach(std::int64_t index)
{
    while (!ended && index + 2 >= start + count) {
        // Keep what interpolating at index still needs.
        const std::int64_t end = start + count;
        // With start 0, count 4096 and index 4094, keepFrom is 4093: three frames move to the
        // front, leaving room for 4093 more. An index far ahead keeps none.
        const std::int64_t keepFrom = index - 1 < start ? start : index - 1 > end ? end : index - 1;
        const int kept = static_cast<int>(end - keepFrom);
        std::memmove(window.get(), window.get() + std::size_t(keepFrom - start) * std::size_t(channels),
                     std::size_t(kept) * std::size_t(channels) * sizeof(std::int16_t));
        start = keepFrom;
        count = kept;
        Refill();
    }
}

void MusicStream::FrameAt(std::int64_t index, std::int32_t& left, std::int32_t& right) const
{
    if (index < start || index >= start + count) {
        left = right = 0;
        return;
    }
    const std::int16_t* at = window.get() + std::size_t(index - start) * std::size_t(channels);
    left = at[0];
    // In mono this is at[0] again.
    right = at[channels - 1];
}

std::size_t MusicStream::BytesHeld() const
{
    return std::size_t(WINDOW_FRAMES) * std::size_t(channels) * sizeof(std::int16_t) + MusicSource::READ_BUFFER;
}

} // namespace pelk::detail
