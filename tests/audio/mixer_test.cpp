/*
 * Drives the mixer directly, without a device: each test posts commands, asks for a number of
 * frames and checks the interleaved stereo samples that come out. Small helpers build sounds and
 * commands, and Mixed advances the mixer, so successive calls continue the same voices. Gains are
 * integers in which 65536 means full volume. Because voices fade in over a short ramp, tests of
 * exact values look only at frames after it. The last tests cover the command queue, first when it
 * is full and then with posting and mixing on different threads.
 */
#include "audio/gains.h"
#include "audio/mixer.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

using pelk::detail::Mixer;
using pelk::detail::MixerCommand;
using pelk::detail::SoundData;
using Kind = MixerCommand::Kind;

std::shared_ptr<const SoundData> MakeSound(int rate, int channels, pelk::detail::Samples samples)
{
    auto sound = std::make_shared<SoundData>();
    sound->rate = rate;
    sound->channels = channels;
    // Must come before samples is moved from below. The samples are interleaved, so 6,002 of them
    // in two channels make 3,001 frames.
    sound->frames = static_cast<int>(samples.size()) / channels;
    sound->samples = std::move(samples);
    return sound;
}

std::shared_ptr<const SoundData> Constant(int frames, std::int16_t value, int rate = 48000)
{
    return MakeSound(rate, 1, pelk::detail::Samples(std::size_t(frames), value));
}

// Fills the command as a caller would: the volume has its own field, while the two pan gains share
// value and right.
MixerCommand Play(int handle, std::shared_ptr<const SoundData> sound, float volume = 1, float pan = 0,
                  bool loop = false)
{
    MixerCommand command;
    command.kind = Kind::Play;
    command.voice = handle;
    command.sound = std::move(sound);
    command.volume = pelk::detail::VolumeGain(volume);
    pelk::detail::PanGains(pan, command.value, command.right);
    command.loop = loop;
    return command;
}

// For commands that need at most a voice and one number. The default handle 0 serves those that
// address no single voice, such as Master and StopAll.
MixerCommand Simple(Kind kind, int handle = 0, std::int32_t value = 0)
{
    MixerCommand command;
    command.kind = kind;
    command.voice = handle;
    command.value = value;
    return command;
}

// Frame i has its left sample at 2 * i and its right one at 2 * i + 1. Commands posted earlier are
// taken up by this call.
std::vector<std::int16_t> Mixed(Mixer& mixer, int frames)
{
    std::vector<std::int16_t> out(2 * std::size_t(frames));
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(Gains, VolumeAndPanAreClampedAndRounded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 1 / 131072 is half a gain unit and rounds up to 1, while 1 / 262144 is a quarter and rounds
    // to 0. NaN gives silence.
    const struct {
        float volume;
        std::int32_t gain;
    } volumes[] = {{0, 0},       {1, 65536}, {0.5f, 32768},      {-1, 0},           {2, 65536}, {nan, 0},
                   {inf, 65536}, {-inf, 0},  {1.0f / 131072, 1}, {1.0f / 262144, 0}};
    for (const auto& c : volumes) {
        EXPECT_EQ(pelk::detail::VolumeGain(c.volume), c.gain) << c.volume;
    }
    // Panning lowers only the far side: 0.25 leaves the right at 65536 and takes the left to 0.75
    // x 65536 = 49152. NaN counts as the centre.
    const struct {
        float pan;
        std::int32_t left;
        std::int32_t right;
    } pans[] = {{0, 65536, 65536},     {-1, 65536, 0},      {1, 0, 65536},  {0.25f, 49152, 65536},
                {-0.5f, 65536, 32768}, {nan, 65536, 65536}, {-5, 65536, 0}, {inf, 0, 65536}};
    for (const auto& c : pans) {
        // No gain is negative, so an output that PanGains failed to set would show.
        std::int32_t left = -1;
        std::int32_t right = -1;
        pelk::detail::PanGains(c.pan, left, right);
        EXPECT_EQ(left, c.left) << c.pan;
        EXPECT_EQ(right, c.right) << c.pan;
    }
}

// A voice ramps in over RampFrames, then plays its samples exactly.
TEST(Mixer, AVoiceRampsInThenPlaysItsSamplesExactly)
{
    Mixer mixer(48000);
    const int ramp = mixer.RampFrames();
    EXPECT_EQ(ramp, 192);
    pelk::detail::Samples samples(1000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Falls from 20000 to -16963, so the ramp and the exact part see changing values of both
        // signs without leaving 16 bits.
        samples[i] = static_cast<std::int16_t>(20000 - 37 * int(i));
    }
    ASSERT_TRUE(mixer.Post(Play(1, MakeSound(48000, 1, samples))));
    // Asks for 200 frames more than the sound has, to see silence after its end.
    const auto out = Mixed(mixer, 1200);
    for (int i = 0; i < 1200; ++i) {
        const int expected = i < 1000 ? samples[std::size_t(i)] : 0;
        if (i >= ramp) {
            ASSERT_EQ(out[2 * std::size_t(i)], expected) << i;
        } else {
            ASSERT_LE(std::abs(out[2 * std::size_t(i)]), std::abs(expected)) << i;
        }
        ASSERT_EQ(out[2 * std::size_t(i)], out[2 * std::size_t(i) + 1]) << i;
    }
    // The ramp starts near zero: 20000 / 192 is 104 in integers, so the first sample may be at
    // most one ramp step, 104.
    EXPECT_LT(out[0], 20000 / ramp + 1);
    EXPECT_EQ(mixer.PlayingVoices(), 0);
}

// Stop fades the voice out over the ramp, with no step larger than the
// ramp's, and frees it.
TEST(Mixer, StopFadesOutWithoutAStep)
{
    Mixer mixer(48000);
    mixer.Post(Play(7, Constant(48000, 30000), 1, 0, true));
    // Gets the voice past its fade-in, so the stop below starts from the full 30000.
    Mixed(mixer, 1000);
    EXPECT_EQ(mixer.PlayingVoices(), 1);
    mixer.Post(Simple(Kind::Stop, 7));
    const auto out = Mixed(mixer, 400);
    EXPECT_EQ(mixer.PlayingVoices(), 0);
    int previous = 30000;
    // 30000 / 192 is 156 in integers; the 2 added allows for rounding, so neighbouring samples may
    // differ by at most 158.
    const int largestStep = 30000 / mixer.RampFrames() + 2;
    for (int i = 0; i < 400; ++i) {
        const int now = out[2 * std::size_t(i)];
        ASSERT_LE(now, previous) << i;
        ASSERT_LE(previous - now, largestStep) << i;
        previous = now;
    }
    EXPECT_EQ(previous, 0);
}

// The expected sides follow from 12345: at half volume 12345 x 32768 >> 16 is 6172, and the
// quarter pan gives 12345 x 49152 >> 16 = 9258 on the left. Fractions are dropped.
struct GainCase {
    const char* name;
    float volume;
    float pan;
    int left;
    int right;
};

// After the ramp: (sample x gain) >> 16 per side, the master gain on top.
TEST(Mixer, VolumePanAndMasterScaleBySixteenBitGains)
{
    // clang-format off
    const GainCase cases[] = {
        {"full",        1.0f,  0.0f, 12345, 12345},
        {"half",        0.5f,  0.0f,  6172,  6172},
        {"left",        1.0f, -1.0f, 12345,     0},
        {"quarter right", 1.0f, 0.25f, 9258, 12345},
        {"silent",      0.0f,  0.0f,     0,     0},
        {"NaN volume",  std::nanf(""), 0.0f, 0, 0},
        {"NaN pan",     1.0f, std::nanf(""), 12345, 12345},
    };
    // clang-format on
    for (const GainCase& c : cases) {
        // A new mixer for each row, since voices left over from the previous one would add to the
        // sum.
        Mixer mixer(48000);
        mixer.Post(Play(1, Constant(2000, 12345), c.volume, c.pan));
        const auto out = Mixed(mixer, 1000);
        // Frame 900 lies well past the 192-frame ramp, and the 2,000-frame sound is still playing
        // there.
        EXPECT_EQ(out[2 * 900], c.left) << c.name;
        EXPECT_EQ(out[2 * 900 + 1], c.right) << c.name;
    }
    Mixer mixer(48000);
    mixer.Post(Simple(Kind::Master, 0, pelk::detail::VolumeGain(0.25f)));
    mixer.Post(Play(1, Constant(2000, -12345)));
    const auto out = Mixed(mixer, 1000);
    // The shift rounds a negative product down, not towards zero: -3086.25 becomes -3087.
    EXPECT_EQ(out[2 * 900], (-12345 * 16384) >> 16);
}

// Voices add up in 32 bits and the sum saturates to 16.
TEST(Mixer, SumsSaturate)
{
    // Three voices reach 90000 or -90000, beyond either end of 16 bits. A sum that wrapped instead
    // of saturating would give a wholly different value.
    for (const std::int16_t value : {std::int16_t(30000), std::int16_t(-30000)}) {
        Mixer mixer(48000);
        for (int voice = 1; voice <= 3; ++voice) {
            mixer.Post(Play(voice, Constant(2000, value)));
        }
        const auto out = Mixed(mixer, 1000);
        EXPECT_EQ(out[2 * 900], value > 0 ? 32767 : -32768) << value;
    }
}

// A looping voice runs from its last frame to its first, whatever the block size.
TEST(Mixer, LoopsWithoutAGap)
{
    pelk::detail::Samples samples(97);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(int(i) * 300 - 14000);
    }
    Mixer mixer(48000);
    mixer.Post(Play(1, MakeSound(48000, 1, samples), 1, 0, true));
    std::vector<std::int16_t> out;
    // The blocks include a single frame, exactly one loop of 97, and 700 frames with several wraps
    // inside one call. Together they make 1,053 frames.
    for (const int block : {5, 250, 97, 1, 700}) {
        const auto part = Mixed(mixer, block);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (std::size_t i = std::size_t(mixer.RampFrames()); i < out.size() / 2; ++i) {
        ASSERT_EQ(out[2 * i], samples[i % samples.size()]) << i;
    }
    EXPECT_EQ(mixer.PlayingVoices(), 1);
}

// Past MAX_VOICES, the quietest voice fades out to make room.
TEST(Mixer, ThePlayPastTheLimitFadesTheQuietestVoice)
{
    Mixer mixer(48000);
    const auto silence = Constant(48000, 0);
    for (int voice = 1; voice <= Mixer::MAX_VOICES; ++voice) {
        // Voice 10 has the lowest volume but is the only one with audible samples, 20000 x 0.5 =
        // 10000. The choice of the quietest thus goes by gain, not by the sound's content.
        mixer.Post(voice == 10 ? Play(voice, Constant(48000, 20000), 0.5f) : Play(voice, silence));
    }
    auto out = Mixed(mixer, 500);
    EXPECT_EQ(mixer.PlayingVoices(), Mixer::MAX_VOICES);
    EXPECT_EQ(out[2 * 400], 10000);
    mixer.Post(Play(100, silence, 1.0f));
    out = Mixed(mixer, 500);
    EXPECT_EQ(mixer.PlayingVoices(), Mixer::MAX_VOICES);
    // By frame 400 the evicted voice has faded out completely, and the silent newcomer has taken
    // its place in the count.
    EXPECT_EQ(out[2 * 400], 0);
    // Among equally quiet voices, the oldest goes.
    Mixer equal(48000);
    for (int voice = 1; voice <= Mixer::MAX_VOICES; ++voice) {
        // Only the oldest voice is audible, so silence at frame 400 shows that it was the one to
        // go.
        equal.Post(Play(voice, voice == 1 ? Constant(48000, 1000) : silence));
    }
    equal.Post(Play(100, silence));
    out = Mixed(equal, 500);
    EXPECT_EQ(out[2 * 400], 0);
}

// 1 kHz at 44,100 Hz played at 48,000 Hz: what differs from the ideal tone
// at the output rate is more than 60 dB below it.
TEST(Mixer, ResamplingNoiseIsBelowSixtyDecibels)
{
    constexpr double PI = 3.14159265358979323846;
    constexpr double AMPLITUDE = 16000;
    pelk::detail::Samples tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<std::int16_t>(std::lround(AMPLITUDE * std::sin(2 * PI * 1000 * double(i) / 44100)));
    }
    Mixer mixer(48000);
    mixer.Post(Play(1, MakeSound(44100, 1, tone)));
    const auto out = Mixed(mixer, 48000);
    double signal = 0;
    double noise = 0;
    // Leaves out 1,000 frames at each end, because the fade-in and the end of the one-second tone
    // are not part of the resampling error.
    for (int i = 1000; i < 47000; ++i) {
        const double ideal = AMPLITUDE * std::sin(2 * PI * 1000 * i / 48000.0);
        signal += ideal * ideal;
        noise += (out[2 * std::size_t(i)] - ideal) * (out[2 * std::size_t(i)] - ideal);
    }
    // Both sums are powers, hence the factor 10: -60 dB means the noise has a millionth of the
    // signal's power, or a thousandth of its amplitude.
    EXPECT_LT(10 * std::log10(noise / signal), -60.0);
}

// The same commands give the same samples, bit for bit, on every machine
// and every SIMD path: a fingerprint of a mix of every kind of voice.
using MixerOnEveryPath = PixelPathTest;

TEST_P(MixerOnEveryPath, TheMixIsTheSameOnEveryMachine)
{
    pelk::detail::Samples stereo(2 * 3001);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        // The subtraction is unsigned and wraps, but the cast keeps the low 16 bits: i = 0 gives
        // -32768. The values spread over the full 16-bit range.
        stereo[i] = static_cast<std::int16_t>((i * 7919 % 65536) - 32768);
    }
    Mixer mixer(48000);
    // The three voices cover a stereo and a mono sound below the output rate and a stereo one
    // above it, each with its own gains.
    mixer.Post(Play(1, MakeSound(22050, 2, stereo), 0.7f, -0.3f, true));
    mixer.Post(Play(2, Constant(5000, 9000, 11025), 0.9f, 0.6f));
    mixer.Post(Play(3, MakeSound(96000, 2, stereo), 1.0f, 0.0f));
    std::uint64_t hash = 14695981039346656037u;
    auto add = [&](const std::vector<std::int16_t>& samples) {
        for (const std::int16_t sample : samples) {
            // Multiplying after each xor makes the order of the samples count as well as their
            // values. The unsigned cast keeps a negative sample from filling the upper bits with
            // ones.
            hash = (hash ^ std::uint16_t(sample)) * 1099511628211u;
        }
    };
    add(Mixed(mixer, 3000));
    mixer.Post(Simple(Kind::Volume, 1, pelk::detail::VolumeGain(0.2f)));
    // At 96,000 Hz the 3,001 frames last about 1,500 output frames, so this stop names a voice
    // that has already ended.
    mixer.Post(Simple(Kind::Stop, 3));
    add(Mixed(mixer, 3000));
    // Any change to gains, ramps, resampling or rounding that alters a single sample breaks this
    // value, even when the sound seems the same.
    EXPECT_EQ(hash, 18303370406545061629u);
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(MixerOnEveryPath);

TEST(Mixer, AFullQueueRefusesCommands)
{
    Mixer mixer(48000);
    for (std::size_t i = 0; i < Mixer::QUEUE_CAPACITY; ++i) {
        ASSERT_TRUE(mixer.Post(Simple(Kind::StopAll)));
    }
    EXPECT_FALSE(mixer.Post(Simple(Kind::StopAll)));
    // Mixing even one frame empties room in the queue, which is why the next Post is accepted.
    Mixed(mixer, 1);
    EXPECT_TRUE(mixer.Post(Simple(Kind::StopAll)));
}

// The program's thread posts while the mixer's thread mixes, sounds going
// away under playing voices: ThreadSanitizer checks the hand-over.
TEST(Mixer, CommandsReachTheMixingThreadWithoutARace)
{
    Mixer mixer(48000);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<std::int16_t> block(2 * 256);
        while (!done.load()) {
            mixer.Mix(block.data(), 256);
        }
    });
    int handle = 0;
    for (int round = 0; round < 2000; ++round) {
        // At 300 to 349 frames each sound is longer than a 256-frame block, so its voice lives
        // across several Mix calls. This thread's reference ends with the round, leaving the
        // mixer's own to keep the samples alive.
        auto sound = Constant(300 + round % 50, static_cast<std::int16_t>(round));
        mixer.Post(Play(++handle, sound, 0.5f, 0.1f, round % 3 == 0));
        // In the first round this addresses handle 0, which no voice has.
        mixer.Post(Simple(Kind::Volume, handle - 1, pelk::detail::VolumeGain(0.25f)));
        if (round % 5 == 0) {
            MixerCommand stop = Simple(Kind::StopSound);
            // StopSound finds its voices by the address of the sound, not by a handle, so it works
            // for however many voices play it.
            stop.samples = sound.get();
            mixer.Post(std::move(stop));
        }
        // Read while the other thread mixes. A fatal assertion here would return with the thread
        // still joinable, and its destructor would end the program.
        EXPECT_LE(mixer.PlayingVoices(), Mixer::MAX_VOICES);
    }
    // Must precede the join, since the device thread loops until it sees the flag.
    done.store(true);
    device.join();
}

} // namespace
