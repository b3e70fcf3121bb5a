#include "audio/ogg_pages.h"
#include "audio/sound.h"
#include "audio/sound_reader.h"
#include "support/file_bytes.h"
#include "support/forced_sound_codecs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using OggReader = SoundCodecsTest;
using pelk::detail::DecodeSound;
using pelk::detail::SoundData;

const std::string FIXTURES = PELK_SOUND_FIXTURES;
const std::string SEEDS = PELK_SOUND_SEEDS;

// The fixtures: sox's sine tones, 0.25 s at 44,100 Hz stereo and 0.1 s at
// 22,050 Hz mono, both at half amplitude.
TEST_P(OggReader, DecodesTheFixtures)
{
    const struct {
        const char* name;
        int frames;
        int rate;
        int channels;
    } cases[] = {{"tone_stereo.ogg", 11025, 44100, 2}, {"tone_mono.ogg", 2205, 22050, 1}};
    for (const auto& c : cases) {
        PELKSound sound;
        EXPECT_EQ(sound.LoadWithStatus((FIXTURES + "/" + c.name).c_str()), SoundStatus::Decoded) << c.name;
        EXPECT_EQ(sound.Frames(), c.frames) << c.name;
        EXPECT_EQ(sound.Rate(), c.rate) << c.name;
        EXPECT_EQ(sound.Channels(), c.channels) << c.name;
        int peak = 0;
        for (int i = 0; i < sound.Frames() * sound.Channels(); ++i) {
            peak = std::max(peak, std::abs(int(sound.Samples()[i])));
        }
        EXPECT_NEAR(peak, 16384, 3000) << c.name;
    }
}

// A stream whose tables take more memory than most (a large codebook it
// never uses) decodes to the samples of the same stream without them.
TEST_P(OggReader, LargeTablesGiveTheSamplesOfTheStreamWithoutThem)
{
    SoundData small;
    SoundData large;
    const auto smallBytes = FileBytes(FIXTURES + "/small_mono.ogg");
    const auto largeBytes = FileBytes(FIXTURES + "/large_tables_mono.ogg");
    ASSERT_EQ(DecodeSound(small, smallBytes.data(), smallBytes.size()), SoundStatus::Decoded);
    ASSERT_EQ(DecodeSound(large, largeBytes.data(), largeBytes.size()), SoundStatus::Decoded);
    EXPECT_EQ(large.frames, 352);
    EXPECT_EQ(large.rate, 8000);
    EXPECT_EQ(large.samples, small.samples);
}

// A file cut anywhere gives a status and at most the frames of the whole;
// one cut after a page of sound gives the frames before the cut (noise.ogg
// holds 1 s of pink noise at 22,050 Hz in two pages of sound).
TEST_P(OggReader, EveryCutGivesAStatusAndTheFramesBeforeIt)
{
    const auto whole = FileBytes(FIXTURES + "/noise.ogg");
    ASSERT_GT(whole.size(), 7700u);
    for (std::size_t size = 0; size < whole.size(); size += 7) {
        SoundData sound;
        const SoundStatus status = DecodeSound(sound, whole.data(), size);
        EXPECT_NE(status, SoundStatus::Decoded) << size;
        EXPECT_LE(sound.frames, 22050) << size;
        EXPECT_EQ(sound.samples.size(), std::size_t(sound.frames) * std::size_t(sound.channels)) << size;
        if (size > 7700) {
            EXPECT_GT(sound.frames, 10000) << size;
        }
    }
}

// Damage anywhere gives a status or the frames before it, never a fault
// (the sanitizer builds check the reads).
TEST_P(OggReader, DamageAnywhereGivesAStatusOrFrames)
{
    const auto whole = FileBytes(FIXTURES + "/tone_mono.ogg");
    ASSERT_FALSE(whole.empty());
    for (std::size_t at = 0; at < whole.size(); at += 3) {
        auto damaged = whole;
        damaged[at] ^= 0x5A;
        SoundData sound;
        DecodeSound(sound, damaged.data(), damaged.size());
        EXPECT_EQ(sound.samples.size(), std::size_t(sound.frames) * std::size_t(sound.channels)) << at;
        EXPECT_LE(sound.channels, 2) << at;
    }
}

// Comment lengths that run past their packet, in pages whose checksums hold:
// refused before stb_vorbis, which would trust them, reads them.
TEST_P(OggReader, CommentLengthsPastThePacketAreRefused)
{
    auto file = FileBytes(FIXTURES + "/tone_mono.ogg");
    ASSERT_GT(file.size(), 100u);
    // The second page starts with the comment packet: type 3, "vorbis", the vendor string's length.
    const std::size_t second = 27 + file[26] + std::size_t(file[27]);
    const std::size_t comments = second + 27 + file[second + 26];
    ASSERT_EQ(file[comments], 3);
    for (const std::uint32_t length : {0xFFFFFFF0u, 0x7FFFFFFFu, 100000u}) {
        for (int i = 0; i < 4; ++i) {
            file[comments + 7 + std::size_t(i)] = static_cast<unsigned char>(length >> (8 * i));
        }
        pelk::detail::ResealOggPages(file.data(), file.size());
        SoundData sound;
        EXPECT_EQ(DecodeSound(sound, file.data(), file.size()), SoundStatus::Damaged) << length;
        EXPECT_TRUE(sound.samples.empty()) << length;
    }
}

// A mapping may have 16 submaps, one more than stb_vorbis keeps room for:
// such a stream is refused before stb reads it (libvorbisfile reads it), and
// 15 decode as one. The fuzzer's find has damaged audio behind its setup.
TEST_P(OggReader, SixteenSubmapsAreRefusedWhereStbWouldOverrun)
{
    const bool portable = GetParam() == pelk::detail::SoundCodecs::Portable;
    const struct {
        std::string path;
        SoundStatus status;
    } cases[] = {{FIXTURES + "/fifteen_submaps_mono.ogg", SoundStatus::Decoded},
                 {FIXTURES + "/sixteen_submaps_mono.ogg", portable ? SoundStatus::Damaged : SoundStatus::Decoded},
                 {SEEDS + "/sixteen_submaps_damaged.ogg", SoundStatus::Damaged}};
    SoundData one;
    const auto oneBytes = FileBytes(FIXTURES + "/small_mono.ogg");
    ASSERT_EQ(DecodeSound(one, oneBytes.data(), oneBytes.size()), SoundStatus::Decoded);
    for (const auto& c : cases) {
        auto bytes = FileBytes(c.path);
        ASSERT_FALSE(bytes.empty()) << c.path;
        pelk::detail::ResealOggPages(bytes.data(), bytes.size());
        SoundData sound;
        EXPECT_EQ(DecodeSound(sound, bytes.data(), bytes.size()), c.status) << c.path;
        if (c.status == SoundStatus::Decoded) {
            EXPECT_EQ(sound.samples, one.samples) << c.path;
        }
    }
}

// A whole setup packet that ends before its last field (stb_vorbis would
// read zeros for the rest) is damaged, wherever it ends.
TEST_P(OggReader, ASetupPacketEndingEarlyIsDamaged)
{
    const auto whole = FileBytes(FIXTURES + "/small_mono.ogg");
    ASSERT_GT(whole.size(), 100u);
    // The second page holds the comment packet, then the setup as its last segment.
    const std::size_t second = 27 + whole[26] + std::size_t(whole[27]);
    const std::size_t segments = whole[second + 26];
    const std::size_t lacing = second + 27 + segments - 1;
    std::size_t end = second + 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) {
        end += whole[second + 27 + i];
    }
    ASSERT_EQ(whole[end - whole[lacing]], 5);
    for (const std::size_t cut : {1, 2, 6, 20}) {
        auto file = whole;
        file[lacing] = static_cast<unsigned char>(file[lacing] - cut);
        file.erase(file.begin() + std::ptrdiff_t(end - cut), file.begin() + std::ptrdiff_t(end));
        pelk::detail::ResealOggPages(file.data(), file.size());
        SoundData sound;
        EXPECT_EQ(DecodeSound(sound, file.data(), file.size()), SoundStatus::Damaged) << cut;
        EXPECT_TRUE(sound.samples.empty()) << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCodecs, OggReader, testing::ValuesIn(SoundCodecsTest::Built()), SoundCodecsTest::Name);

} // namespace
