// The audio device in the page: as the screen's frames are shown it mixes
// rate / frames per second frames a frame (as the in-memory device does, so
// the same calls give the same samples) and hands them to the page
// (audio_web.js), which plays them once the user's first key or click has
// let the browser start sound. The frames per second are the screen's pace
// (60 while pacing is off).
#include "audio_web.h"

#include "../../audio/frames_due.h"
#include "../../port/port.h"
#include "../../port/screen_frames.h"

#include <vector>

extern "C" {
void pelk_audio_open(int rate);
void pelk_audio_push(const std::int16_t* samples, int frames);
void pelk_audio_close();
std::uint32_t pelk_audio_checksum();
}

namespace {

struct Device {
    bool open = false;
    int rate = 0;
    pelk::detail::AudioPull pull = nullptr;
    int firstFrame = 0;
    std::int64_t mixed = 0;
    std::vector<std::int16_t> block;
};

Device device;

int FramesPerSecond()
{
    const std::uint32_t interval = pelk::detail::FrameIntervalMilliseconds();
    return interval == 0 ? 60 : static_cast<int>((1000 + interval / 2) / interval);
}

} // namespace

namespace pelk::web_audio {

std::uint32_t HandedChecksum()
{
    return pelk_audio_checksum();
}

} // namespace pelk::web_audio

namespace pelk::detail {

void AdvanceWebAudio()
{
    if (!device.open) {
        return;
    }
    const std::int64_t due =
        FramesDue(pelk::detail::ShownFrameCount() - device.firstFrame, device.rate, FramesPerSecond());
    if (due > device.mixed) {
        const int frames = static_cast<int>(due - device.mixed);
        device.block.resize(2 * std::size_t(frames));
        device.pull(device.block.data(), frames);
        pelk_audio_push(device.block.data(), frames);
        device.mixed = due;
    }
}

int OpenAudioDevice(int rate, AudioPull pull)
{
    device = Device{};
    device.open = true;
    device.rate = rate;
    device.pull = pull;
    device.firstFrame = pelk::detail::ShownFrameCount();
    pelk_audio_open(rate);
    return 1;
}

void CloseAudioDevice()
{
    if (device.open) {
        pelk_audio_close();
    }
    device.open = false;
    device.pull = nullptr;
}

} // namespace pelk::detail
