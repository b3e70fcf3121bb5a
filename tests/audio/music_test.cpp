/*
 * Plays each file as music read on the fly and as a sound loaded whole, and expects the same
 * recorded samples from both. The inputs are written or copied first; each recording then opens
 * the audio, starts one sound, presents the frames and closes again. Other tests read a long
 * stream directly, without a device, and check the status a refused file leaves.
 */
#include "audio/audio.h"
#include "audio/music_stream.h"
#include "display/screen.h"
#include "memory_devices.h"
#include "platform/memory/audio_memory.h"
#include "platform/memory/display_memory.h"
#include "support/forced_sound_codecs.h"
#include "support/scratch_dir.h"
#include "wav_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

const std::string FIXTURES = PELK_SOUND_FIXTURES;

// The unnamed stream is destroyed at the end of the statement, which closes the file before a test
// opens it.
void Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Interleaved 16-bit samples that step by 1237 and wrap at 50000, so they stay in [-25000, 24999].
// The first is -25000, which the mask turns into 0x9E58, stored as 58 9E.
Bytes Saw(int frames, int channels)
{
    Bytes data;
    for (int i = 0; i < frames * channels; ++i) {
        Append16(data, static_cast<std::uint32_t>((i * 1237) % 50000 - 25000) & 0xFFFF);
    }
    return data;
}

class MusicTest : public SoundCodecsTest {
protected:
    MusicTest() : scratch("music") {}

    // The samples of `frames` screen frames after start() (at 60 a second).
    static std::vector<std::int16_t> Record(const std::function<void()>& start, int frames)
    {
        PELKAudio::Open();
        start();
        for (int frame = 0; frame < frames; ++frame) {
            PELKScreen::Present();
        }
        std::vector<std::int16_t> samples = pelk::memory_audio::Samples();
        PELKAudio::Close();
        return samples;
    }

    ScratchDir scratch;
    MemoryDevices devices;
};

// Music read as it plays gives the samples of the same file played from
// memory: at another rate, looping (the loop point without a gap), and Ogg.
TEST_P(MusicTest, StreamedMusicIsTheSoundItsFileHolds)
{
    Write("saw44.wav", Wav({1, 2, 44100, 16, false}, Saw(30000, 2)));
    Write("short.wav", Wav({1, 1, 48000, 16, false}, Saw(1000, 1)));
    std::filesystem::copy_file(FIXTURES + "/noise.ogg", "noise.ogg");
    const struct {
        const char* path;
        bool loop;
    } cases[] = {{"saw44.wav", false}, {"short.wav", true}, {"noise.ogg", true}, {"noise.ogg", false}};
    // 90 frames are 1.5 s: saw44.wav (30000 / 44100, about 0.68 s) ends well inside that and
    // short.wav (1000 / 48000 s) goes round 72 times, so the end and the loop point are both
    // compared.
    for (const auto& c : cases) {
        PELKSound sound;
        ASSERT_EQ(sound.Load(c.path), 1) << c.path;
        const auto fromMemory = Record([&] { PELKAudio::Play(&sound, 0.9f, 0.0f, c.loop); }, 90);
        // A failed ASSERT_NE returns only from the lambda; Record() still presents its frames and
        // closes the audio.
        const auto streamed = Record([&] { ASSERT_NE(PELKAudio::PlayMusic(c.path, 0.9f, c.loop), 0); }, 90);
        EXPECT_EQ(streamed, fromMemory) << c.path << (c.loop ? " looping" : "");
    }
}

// However long the file, the stream holds the same few bytes.
TEST_P(MusicTest, MemoryStaysTheSameHoweverLongTheFile)
{
    // Ten minutes at 8,000 Hz mono.
    Write("long.wav", Wav({1, 1, 8000, 16, false}, Bytes(2 * 8000 * 600, 0x11)));
    SoundStatus status;
    auto stream = pelk::detail::MusicStream::Open("long.wav", false, status);
    ASSERT_TRUE(stream);
    EXPECT_EQ(status, SoundStatus::Decoded);
    EXPECT_LE(stream->BytesHeld(), std::size_t(100) << 10);
    // Steps of half a second, with Reach() called before FrameAt() for each frame. Every data byte
    // is 0x11, so every sample is 0x1111.
    for (std::int64_t frame = 0; frame < 8000 * 600; frame += 4000) {
        stream->Reach(frame);
        std::int32_t left = 0;
        std::int32_t right = 0;
        stream->FrameAt(frame, left, right);
        ASSERT_EQ(left, 0x1111) << frame;
    }
    // Frames run from 0 to 4,799,999: the stream has ended before 4,800,000, but not before its
    // last frame.
    stream->Reach(8000 * 600);
    EXPECT_TRUE(stream->EndedBefore(8000 * 600));
    EXPECT_FALSE(stream->EndedBefore(8000 * 600 - 1));
}

TEST_P(MusicTest, FilesThatCannotBePlayedSayWhy)
{
    std::filesystem::create_directory("folder");
    Write("text.wav", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'});
    Write("bad.wav", Wav({1, 0, 8000, 16, false}, Saw(10, 1)));
    ASSERT_EQ(PELKAudio::Open(), 1);
    const struct {
        const char* path;
        SoundStatus status;
    } cases[] = {{"missing.ogg", SoundStatus::NotFound},
                 {nullptr, SoundStatus::NotFound},
                 {"folder", SoundStatus::NotRegularFile},
                 {"text.wav", SoundStatus::NotDecoded},
                 {"bad.wav", SoundStatus::Damaged}};
    for (const auto& c : cases) {
        EXPECT_EQ(PELKAudio::PlayMusic(c.path), 0) << (c.path ? c.path : "null");
        EXPECT_EQ(PELKAudio::MusicStatus(), c.status) << (c.path ? c.path : "null");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCodecs, MusicTest, testing::ValuesIn(SoundCodecsTest::Built()), SoundCodecsTest::Name);

} // namespace
