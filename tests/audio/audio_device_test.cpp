/*
 * Plays sounds through PELKAudio on an in-memory device and checks the samples that device
 * records. Commands given between frames take effect when PELKScreen::Present advances the device
 * by one frame's worth of sound, so the tests alternate calls and Present. The main test posts
 * equal commands to a second mixer and compares both outputs sample for sample. The others cover
 * frame pacing, unusable or destroyed sounds, a missing device, the capture file and calls on a
 * closed mixer. The mixer is reached through static calls, so settings changed by a test are put
 * back at its end.
 */
#include "audio/audio.h"
#include "audio/gains.h"
#include "audio/mixer.h"
#include "display/screen.h"
#include "memory_devices.h"
#include "platform/memory/audio_memory.h"
#include "platform/memory/display_memory.h"
#include "support/fake_clocks.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"
#include "wav_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>

namespace {

using pelk::detail::Mixer;
using pelk::detail::MixerCommand;

// The temporary stream closes at the end of the statement, so the file is complete when the caller
// loads it.
void Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A WAV file of `frames` frames of a sawtooth, written and loaded.
void LoadSaw(PELKSound& sound, const char* path, int rate, int channels, int frames)
{
    Bytes data;
    for (int i = 0; i < frames * channels; ++i) {
        // The values run from -20000 to 19999, and the mask keeps the low 16 bits of their two's
        // complement: i = 0 gives -20000, stored as 45536.
        Append16(data, static_cast<std::uint32_t>((i * 911) % 40000 - 20000) & 0xFFFF);
    }
    Write(path, Wav({1, std::uint16_t(channels), std::uint32_t(rate), 16, false}, data));
    // A fatal assertion needs a function returning void, so the fixture's constructor can check
    // its loads only through this helper. A failure leaves the helper, not its caller.
    ASSERT_EQ(sound.Load(path), 1);
}

// Members are destroyed in reverse order: the sounds go first, while the mixer may still be open,
// then the devices close it, and the scratch folder goes last.
class AudioDeviceTest : public ::testing::Test {
protected:
    AudioDeviceTest() : scratch("audio-device")
    {
        // A mono sound at 44,100 Hz has to be resampled for a 48,000 Hz device, while the stereo
        // music already matches it.
        LoadSaw(effect, "effect.wav", 44100, 1, 3000);
        LoadSaw(music, "music.wav", 48000, 2, 5000);
    }

    ScratchDir scratch;
    MemoryDevices devices;
    PELKSound effect;
    PELKSound music;
};

// What a step of a script does, to PELKAudio and to a mixer of its own.
struct Step {
    int frame;
    enum class Call { Play, Stop, Volume, Pan, Master, StopAll } call;
    int voice; // Play: the slot the handle goes in; others: the slot of the voice
    bool music;
    // Also carries the new master volume in a Master step.
    float volume;
    float pan;
    bool loop;
};

// Each row's calls made before its frame is shown: the in-memory device's
// samples are those of a mixer given the same commands at frame boundaries
// (48,000 / 60 = 800 frames a frame).
TEST_F(AudioDeviceTest, TheDeviceRecordsTheMixFrameByFrame)
{
    using Call = Step::Call;
    // clang-format off
    const Step script[] = {
        {0, Call::Play, 0, false, 1.0f, 0.0f, false},
        {1, Call::Play, 1, true, 0.8f, -0.5f, true},
        {3, Call::Volume, 1, false, 0.3f, 0, false},
        {4, Call::Pan, 1, false, 0, 1.0f, false},
        {4, Call::Play, 2, false, 0.5f, 0.25f, true},
        {6, Call::Stop, 2, false, 0, 0, false},
        {7, Call::Master, 0, false, 0.5f, 0, false},
        {9, Call::StopAll, 0, false, 0, 0, false},
    };
    // clang-format on
    constexpr int FRAMES = 11;
    ASSERT_EQ(PELKAudio::Open(), 1);
    EXPECT_EQ(PELKAudio::DeviceOpen(), 1);
    EXPECT_EQ(PELKAudio::Rate(), 48000);
    // Runs at the device's rate and receives the same commands, so its output is what the device
    // should have recorded.
    Mixer reference(48000);
    std::vector<std::int16_t> expected;
    // Maps a script slot to the handle Play returned, so later steps can name the voice. A slot
    // not yet played reads as 0.
    std::map<int, int> handles;
    for (int frame = 0; frame < FRAMES; ++frame) {
        for (const Step& step : script) {
            if (step.frame != frame) {
                continue;
            }
            MixerCommand command;
            command.voice = handles[step.voice];
            switch (step.call) {
            case Call::Play:
                // The reference voice takes the handle PELKAudio gave out, so one number names the
                // voice in both mixers.
                command.voice = handles[step.voice] =
                    PELKAudio::Play(step.music ? &music : &effect, step.volume, step.pan, step.loop);
                ASSERT_NE(command.voice, 0);
                command.kind = MixerCommand::Kind::Play;
                command.sound = (step.music ? music : effect).Data();
                command.volume = pelk::detail::VolumeGain(step.volume);
                // The left gain goes in value and the right one in right; a Play therefore needs
                // its separate volume field, whereas Volume and Master steps put their gain in
                // value.
                pelk::detail::PanGains(step.pan, command.value, command.right);
                command.loop = step.loop;
                break;
            case Call::Stop:
                PELKAudio::Stop(command.voice);
                command.kind = MixerCommand::Kind::Stop;
                break;
            case Call::Volume:
                PELKAudio::SetVolume(command.voice, step.volume);
                command.kind = MixerCommand::Kind::Volume;
                command.value = pelk::detail::VolumeGain(step.volume);
                break;
            case Call::Pan:
                PELKAudio::SetPan(command.voice, step.pan);
                command.kind = MixerCommand::Kind::Pan;
                pelk::detail::PanGains(step.pan, command.value, command.right);
                break;
            case Call::Master:
                PELKAudio::SetMasterVolume(step.volume);
                command.kind = MixerCommand::Kind::Master;
                command.value = pelk::detail::VolumeGain(step.volume);
                break;
            case Call::StopAll:
                PELKAudio::StopAll();
                command.kind = MixerCommand::Kind::StopAll;
                break;
            }
            // Posted before either mixer produces this frame, so both apply the command at the
            // same frame boundary.
            reference.Post(std::move(command));
        }
        PELKScreen::Present();
        // Kept as an index, since the resize may move the buffer; the pointer for Mix is taken
        // afterwards. Each frame adds 800 pairs, 1,600 samples.
        const std::size_t at = expected.size();
        expected.resize(at + 2 * 800);
        reference.Mix(expected.data() + at, 800);
        EXPECT_EQ(PELKAudio::VoiceCount(), reference.PlayingVoices()) << frame;
        EXPECT_EQ(pelk::memory_audio::Samples().size(), expected.size()) << frame;
    }
    EXPECT_EQ(pelk::memory_audio::Samples(), expected);
    const auto loud =
        std::count_if(expected.begin(), expected.end(), [](std::int16_t s) { return std::abs(s) > 1000; });
    // Two silent mixes would also be equal. Of the 17,600 samples in 11 frames, more than 8,000
    // must be clearly audible.
    EXPECT_GT(loud, 8000);
    // The script halved the master volume at frame 7; full volume is restored for tests that run
    // later in the process.
    PELKAudio::SetMasterVolume(1.0f);
}

// Other paces give rate / fps frames a frame, rounded down over the whole run.
TEST_F(AudioDeviceTest, FramesGiveRateOverFramesPerSecondSamples)
{
    // 44,100 / 7 is 6,300 frames for each Present, so the recording holds 12,600 samples after the
    // first and 63,000 after the fifth.
    pelk::memory_audio::SetFramesPerSecond(7);
    ASSERT_EQ(PELKAudio::Open(44100), 1);
    for (int frame = 1; frame <= 5; ++frame) {
        PELKScreen::Present();
        EXPECT_EQ(pelk::memory_audio::Samples().size(), 2 * std::size_t(frame * 44100 / 7)) << frame;
    }
}

// Null and empty sounds play nothing; a sound destroyed while it plays
// stops its voices, which never read it again.
TEST_F(AudioDeviceTest, BadSoundsPlayNothingAndADestroyedSoundStops)
{
    ASSERT_EQ(PELKAudio::Open(), 1);
    PELKSound unloaded;
    EXPECT_EQ(PELKAudio::Play(nullptr), 0);
    EXPECT_EQ(PELKAudio::Play(&unloaded), 0);
    Write("empty.wav", Wav({}, {}));
    PELKSound empty;
    // A file without frames loads successfully, so a load result of 1 does not promise that Play
    // returns a handle.
    EXPECT_EQ(empty.Load("empty.wav"), 1);
    EXPECT_EQ(PELKAudio::Play(&empty), 0);
    // 0 is what a refused Play returns, so a caller may well hand it to Stop; an unknown handle
    // must be ignored too.
    PELKAudio::Stop(0);
    PELKAudio::Stop(12345);

    auto doomed = std::make_unique<PELKSound>();
    LoadSaw(*doomed, "doomed.wav", 48000, 1, 48000);
    // Looped, so the voice cannot end by itself and only the destruction of the sound can bring
    // the count to 0.
    EXPECT_NE(PELKAudio::Play(doomed.get(), 1.0f, 0.0f, 1), 0);
    PELKScreen::Present();
    EXPECT_EQ(PELKAudio::VoiceCount(), 1);
    doomed.reset();
    PELKScreen::Present();
    // The first Present after the destruction contains the fade, so a second is needed for a frame
    // that is silent from its start.
    PELKScreen::Present();
    EXPECT_EQ(PELKAudio::VoiceCount(), 0);
    const auto& samples = pelk::memory_audio::Samples();
    // The last frame is silent: the fade took less than a frame.
    for (std::size_t i = samples.size() - 2 * 800; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i], 0) << i;
    }
}

// Without a device the mixer runs silent at the frame clock's pace: voices
// end, and it says so once.
TEST_F(AudioDeviceTest, WithoutADeviceTheMixerRunsSilentAndSaysSoOnce)
{
    FakeFrameClock clock(0, 0);
    std::string said;
    // Both rounds add to said, which must end up holding one message: closing the mixer does not
    // make the next Open repeat it.
    for (int round = 0; round < 2; ++round) {
        // Makes a single open fail, so it is armed again in each round.
        pelk::memory_audio::FailNextOpen();
        testing::internal::CaptureStderr();
        ASSERT_EQ(PELKAudio::Open(), 1);
        said += testing::internal::GetCapturedStderr();
        EXPECT_EQ(PELKAudio::IsOpen(), 1);
        EXPECT_EQ(PELKAudio::DeviceOpen(), 0);
        FakeFrameClock::Set(FakeFrameClock::Now() + 1);
        EXPECT_NE(PELKAudio::Play(&effect), 0);
        // No time has passed since Play, so the command still waits in the queue and no voice
        // counts as playing until the mixer has run.
        EXPECT_EQ(PELKAudio::VoiceCount(), 0);
        FakeFrameClock::Set(FakeFrameClock::Now() + 10);
        EXPECT_EQ(PELKAudio::VoiceCount(), 1);
        // The effect lasts 3000 / 44100 s, 68 ms.
        FakeFrameClock::Set(FakeFrameClock::Now() + 100);
        EXPECT_EQ(PELKAudio::VoiceCount(), 0);
        PELKAudio::Close();
    }
    EXPECT_EQ(said, "pelk: no hay salida de sonido; el sonido se mezcla en silencio\n");
}

// The capture holds exactly what the device was given, or is not there.
TEST_F(AudioDeviceTest, TheCaptureIsTheMixWholeOrAbsent)
{
    PELKAudio::SetAudioCapture("mix.wav");
    ASSERT_EQ(PELKAudio::Open(), 1);
    PELKAudio::Play(&music, 0.9f, 0.1f, 1);
    for (int frame = 0; frame < 5; ++frame) {
        PELKScreen::Present();
    }
    const std::vector<std::int16_t> mixed = pelk::memory_audio::Samples();
    // Closing comes before loading, because the capture is checked as a finished file. It should
    // hold 5 x 800 = 4,000 frames.
    PELKAudio::Close();
    PELKSound captured;
    ASSERT_EQ(captured.LoadWithStatus("mix.wav"), SoundStatus::Decoded);
    EXPECT_EQ(captured.Rate(), 48000);
    EXPECT_EQ(captured.Channels(), 2);
    ASSERT_EQ(std::size_t(captured.Frames()) * 2, mixed.size());
    EXPECT_TRUE(std::equal(mixed.begin(), mixed.end(), captured.Samples()));

    // The counter runs on across captures, so the test looks at its increase and not at its value.
    const int failures = PELKAudio::CaptureFailures();
    PELKAudio::SetAudioCapture("no-such-folder/mix.wav");
    // A capture that cannot be written does not stop the mixer from opening; the failure shows in
    // the counter after Close.
    ASSERT_EQ(PELKAudio::Open(), 1);
    PELKScreen::Present();
    PELKAudio::Close();
    EXPECT_EQ(PELKAudio::CaptureFailures(), failures + 1);
    EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
    // Clears the unusable path so that it is not still set when a later test opens the mixer.
    PELKAudio::SetAudioCapture(nullptr);
}

TEST_F(AudioDeviceTest, CallsOnAClosedMixerDoNothing)
{
    EXPECT_EQ(PELKAudio::IsOpen(), 0);
    EXPECT_EQ(PELKAudio::Play(&effect), 0);
    PELKAudio::Stop(1);
    PELKAudio::SetVolume(1, 0.5f);
    PELKAudio::SetPan(1, 0.5f);
    PELKAudio::StopAll();
    EXPECT_EQ(PELKAudio::VoiceCount(), 0);
    EXPECT_EQ(PELKAudio::Rate(), 0);
    PELKAudio::Close();
    // A rate of 5 is not accepted: Open succeeds with the default rate. The second Open finds the
    // mixer open, succeeds too and leaves the rate alone.
    EXPECT_EQ(PELKAudio::Open(5), 1);
    EXPECT_EQ(PELKAudio::Rate(), PELKAudio::DEFAULT_RATE);
    EXPECT_EQ(PELKAudio::Open(22050), 1);
    EXPECT_EQ(PELKAudio::Rate(), PELKAudio::DEFAULT_RATE);
}

} // namespace
