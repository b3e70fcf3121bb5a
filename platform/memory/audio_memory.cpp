/*
 * Records the mixer's output into a vector, paced by the count of shown frames. Opening stores the
 * pull callback and the starting frame count; each advance then works out how many frames are due
 * and pulls the shortfall. The controls and the device functions share the one Device behind
 * State().
 */
#include "audio_memory.h"

#include "../../audio/frames_due.h"
#include "../../port/port.h"
#include "../../port/screen_frames.h"

namespace {

struct Device {
    bool failNextOpen = false;
    bool open = false;
    int rate = 0;
    int framesPerSecond = 60;
    pelk::detail::AudioPull pull = nullptr;
    // The screen's frame count at opening: frames are counted from there.
    int firstFrame = 0;
    std::vector<std::int16_t> samples;
};

Device& State()
{
    static Device device;
    return device;
}

} // namespace

namespace pelk::memory_audio {

// clang-format off
void FailNextOpen() { State().failNextOpen = true; }
void SetFramesPerSecond(int framesPerSecond) { State().framesPerSecond = framesPerSecond > 0 ? framesPerSecond : 1; }
int FramesPerSecond() { return State().framesPerSecond; }
bool IsOpen() { return State().open; }
int Rate() { return State().rate; }
const std::vector<std::int16_t>& Samples() { return State().samples; }
void Reset() { State() = Device{}; }
// clang-format on

} // namespace pelk::memory_audio

namespace pelk::detail {

void AdvanceMemoryAudio()
{
    Device& device = State();
    if (!device.open) {
        return;
    }
    const std::int64_t due =
        FramesDue(pelk::detail::ShownFrameCount() - device.firstFrame, device.rate, device.framesPerSecond);
    const std::int64_t mixed = static_cast<std::int64_t>(device.samples.size() / 2);
    // Raising the frames per second while open can bring due below what is already mixed; nothing
    // is taken back, and mixing resumes once due has caught up.
    if (due > mixed) {
        device.samples.resize(2 * static_cast<std::size_t>(due));
        // Frames count left and right together. At 44100 Hz and 60 frames a second, the second
        // screen frame makes 1470 due with 735 mixed, so 735 frames are written from sample 1470
        // on.
        device.pull(device.samples.data() + 2 * mixed, static_cast<int>(due - mixed));
    }
}

int OpenAudioDevice(int rate, AudioPull pull)
{
    Device& device = State();
    if (device.failNextOpen) {
        device.failNextOpen = false;
        return 0;
    }
    device.open = true;
    device.rate = rate;
    device.pull = pull;
    device.firstFrame = pelk::detail::ShownFrameCount();
    device.samples.clear();
    return 1;
}

void CloseAudioDevice()
{
    State().open = false;
    State().pull = nullptr;
}

} // namespace pelk::detail
