/*
 * Feeds WAV files built in memory to the sound decoder and checks the status, the samples and the
 * frame count it gives. Most tests decode a byte vector directly; one uses a byte source that
 * never runs dry, and the last goes through files on disk and a sound object reused from load to
 * load. Together they separate files that are malformed, unsupported, cut short or too large.
 */
#include "audio/sound.h"
#include "audio/sound_reader.h"
#include "support/scratch_dir.h"
#include "wav_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

using pelk::detail::DecodeSound;
using pelk::detail::SoundData;

// An empty vector's data() may be null, so the empty and fully cut cases may pass a null pointer
// with size 0.
SoundStatus Decode(const Bytes& bytes, SoundData& sound)
{
    return DecodeSound(sound, bytes.data(), bytes.size());
}

Bytes Floats(std::initializer_list<float> values)
{
    Bytes bytes;
    for (float value : values) {
        std::uint32_t bits;
        // Copies the float's bit pattern, since reading it through an integer pointer would be
        // undefined.
        std::memcpy(&bits, &value, sizeof bits);
        Append32(bytes, bits);
    }
    return bytes;
}

// One file to build and the 16-bit samples it must decode to, interleaved if there are two
// channels.
struct DepthCase {
    const char* name;
    WavFormat format;
    Bytes data;
    pelk::detail::Samples expected;
};

// Every depth reads to 16 bits by one rule: the two high bytes, 8-bit
// samples re-centred, floats rounded from [-1, 1].
TEST(WavReader, EveryDepthReadsToSixteenBits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Worked values: 8-bit 255 gives (255 - 128) * 256 = 32512; the 24-bit bytes 11 22 33 give
    // 0x3322, the lowest byte dropped; float 0.5 gives 0.5 * 32768 = 16384. Float 1.0 would be
    // 32768, so it saturates at 32767, as 2.0 does, and NaN becomes 0.
    const DepthCase cases[] = {
        {"8-bit mono", {1, 1, 8000, 8, false}, {0, 128, 255, 1}, {-32768, 0, 32512, -32512}},
        {"16-bit stereo", {1, 2, 44100, 16, false}, Samples16({1, -2, 32767, -32768}), {1, -2, 32767, -32768}},
        {"24-bit mono",
         {1, 1, 96000, 24, false},
         {0x11, 0x22, 0x33, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80},
         {0x3322, -1, -32768}},
        {"32-bit stereo", {1, 2, 48000, 32, false}, {0x11, 0x22, 0x33, 0x44, 0xFF, 0xFF, 0x00, 0x80}, {0x4433, -32768}},
        {"float mono",
         {3, 1, 48000, 32, false},
         Floats({0.5f, -1.0f, 1.0f, 2.0f, nan, 1.5f / 32768, -3.0f}),
         {16384, -32768, 32767, 32767, 0, 2, -32768}},
        {"extensible 16-bit", {1, 2, 22050, 16, true}, Samples16({5, 6}), {5, 6}},
        {"extensible float", {3, 1, 48000, 32, true}, Floats({-0.5f}), {-16384}},
    };
    for (const DepthCase& c : cases) {
        SoundData sound;
        EXPECT_EQ(Decode(Wav(c.format, c.data), sound), SoundStatus::Decoded) << c.name;
        EXPECT_EQ(sound.samples, c.expected) << c.name;
        EXPECT_EQ(sound.channels, c.format.channels) << c.name;
        EXPECT_EQ(sound.rate, int(c.format.rate)) << c.name;
        EXPECT_EQ(sound.frames, int(c.expected.size()) / c.format.channels) << c.name;
    }
}

// Chunks the reader does not use are skipped, odd ones with their pad byte.
TEST(WavReader, SkipsUnknownChunksAndTheirPadding)
{
    const WavFormat format{1, 1, 8000, 16, false};
    // LIST (3 bytes) and junk (1 byte) are odd, so each has a pad byte; a reader that missed one
    // would look for the next id a byte too early. The chunk after the data must not change the
    // result.
    const Bytes file = Riff({Chunk("LIST", {1, 2, 3}), FormatChunk(format), Chunk("junk", {9}),
                             Chunk("data", Samples16({7, -7})), Chunk("tail", {1, 2})});
    SoundData sound;
    EXPECT_EQ(Decode(file, sound), SoundStatus::Decoded);
    EXPECT_EQ(sound.samples, (pelk::detail::Samples{7, -7}));
}

struct StatusCase {
    const char* name;
    Bytes file;
    SoundStatus status;
};

// Contradictory or missing format fields are Damaged, well-formed kinds the reader does not
// support are NotDecoded, and files that stop before their samples are CutShort. None may leave
// samples behind.
TEST(WavReader, HeadersThatBreakTheFormatGiveTheirStatus)
{
    const Bytes data = Samples16({1, 2, 3, 4});
    WavFormat noChannels{1, 0, 8000, 16, false};
    WavFormat noRate{1, 2, 0, 16, false};
    WavFormat oddBits{1, 1, 8000, 12, false};
    WavFormat threeChannels{1, 3, 8000, 16, false};
    WavFormat adpcm{2, 1, 8000, 16, false};
    WavFormat float64{3, 1, 8000, 64, false};
    // The block align follows 8 bytes of chunk header and 12 of code, channels, rate and byte
    // rate, so index 20 is its low byte, 4 until changed.
    Bytes misaligned = FormatChunk({1, 2, 8000, 16, false});
    misaligned[8 + 12] = 3; // block align 3 for 2 x 16 bits
    // clang-format off
    const StatusCase cases[] = {
        {"no channels", Wav(noChannels, data), SoundStatus::Damaged},
        {"no rate", Wav(noRate, data), SoundStatus::Damaged},
        {"12-bit", Wav(oddBits, data), SoundStatus::Damaged},
        {"block align", Riff({misaligned, Chunk("data", data)}), SoundStatus::Damaged},
        {"data before format", Riff({Chunk("data", data), FormatChunk({})}), SoundStatus::Damaged},
        {"format too short", Riff({Chunk("fmt ", {1, 0, 1, 0}), Chunk("data", data)}), SoundStatus::Damaged},
        {"three channels", Wav(threeChannels, data), SoundStatus::NotDecoded},
        {"ADPCM", Wav(adpcm, data), SoundStatus::NotDecoded},
        {"64-bit float", Wav(float64, data), SoundStatus::NotDecoded},
        {"not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, SoundStatus::NotDecoded},
        {"not RIFF", Bytes{'G', 'I', 'F', '8', '9', 'a'}, SoundStatus::NotDecoded},
        {"empty", Bytes{}, SoundStatus::NotDecoded},
        {"no data chunk", Riff({FormatChunk({})}), SoundStatus::CutShort},
        {"chunk past the end", Riff({FormatChunk({}), Chunk("LIST", {1, 2}, 1000)}), SoundStatus::CutShort},
    };
    // clang-format on
    for (const StatusCase& c : cases) {
        SoundData sound;
        EXPECT_EQ(Decode(c.file, sound), c.status) << c.name;
        EXPECT_TRUE(sound.samples.empty()) << c.name;
    }
}

// A data chunk claiming more than the file holds (10^9 frames here) gives
// the frames that are there: nothing is allocated for the claim.
TEST(WavReader, ClaimedSizesBeyondTheFileGiveTheFramesThatAreThere)
{
    const WavFormat format{1, 2, 48000, 16, false};
    for (const std::int64_t claimed : {std::int64_t(14), std::int64_t(4000000000)}) {
        // Ten bytes of data at 4 bytes a frame are 2 whole frames; the fifth sample is half a
        // frame and is dropped. The capacity limit of 5 is the number of samples those ten bytes
        // could hold.
        const Bytes file = Riff({FormatChunk(format), Chunk("data", Samples16({1, 2, 3, 4, 5}), claimed)});
        SoundData sound;
        EXPECT_EQ(Decode(file, sound), SoundStatus::CutShort) << claimed;
        EXPECT_EQ(sound.frames, 2) << claimed;
        EXPECT_EQ(sound.samples, (pelk::detail::Samples{1, 2, 3, 4})) << claimed;
        EXPECT_LE(sound.samples.capacity(), 5u) << claimed;
    }
}

// Zeros without end, or so it says: a file larger than any sound may be.
class EndlessZeros final : public pelk::detail::ByteSource {
public:
    explicit EndlessZeros(Bytes header) : header(std::move(header)) {}
    std::size_t Read(unsigned char* into, std::size_t count) override
    {
        // Once the header is used up this is 0 and the whole request is filled with zeros, so a
        // read never comes back short.
        const std::size_t fromHeader = std::min(count, header.size() - used);
        std::memcpy(into, header.data() + used, fromHeader);
        used += fromHeader;
        std::memset(into + fromHeader, 0, count - fromHeader);
        read += count;
        return count;
    }
    // Stays at 2^40 however much is read, so the data chunk's claim looks covered and the file
    // cannot pass for one cut short.
    std::uint64_t Unread() const override { return std::uint64_t(1) << 40; }
    // Bytes handed out so far, header included, for the test to check how far the decoder went.
    std::uint64_t read = 0;

private:
    Bytes header;
    std::size_t used = 0;
};

TEST(WavReader, MoreSamplesThanASoundHoldsAreRefusedBeforeReadingThem)
{
    // The claim is 4,294,967,280 bytes, or 1,073,741,820 frames at 4 bytes each. Refusal must come
    // from the claim alone, with less than 1 MiB read.
    EndlessZeros source(Riff({FormatChunk({}), Chunk("data", {}, 0xFFFFFFF0)}));
    SoundData sound;
    EXPECT_EQ(DecodeSound(sound, source), SoundStatus::TooLarge);
    EXPECT_TRUE(sound.samples.empty());
    EXPECT_LT(source.read, 1u << 20);
}

// Every cut of a file reads without fault: the frames before the cut.
TEST(WavReader, EveryCutGivesTheFramesBeforeIt)
{
    const Bytes whole =
        Riff({Chunk("LIST", {1, 2, 3}), FormatChunk({1, 2, 8000, 24, true}), Chunk("data", Bytes(6 * 5, 0x40))});
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SoundData sound;
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        const SoundStatus status = Decode(cut, sound);
        // Below 4 bytes even "RIFF" is incomplete, so the file is not recognised; from there on it
        // is a WAV that stops early.
        EXPECT_EQ(status, size < 4 ? SoundStatus::NotDecoded : SoundStatus::CutShort) << size;
        EXPECT_EQ(sound.samples.size() % 2, 0u) << size;
        // The longest cut leaves 29 of the 30 data bytes, which is 4 frames of 6 bytes and 5 bytes
        // over.
        EXPECT_LT(sound.frames, 5) << size;
    }
    SoundData sound;
    EXPECT_EQ(Decode(whole, sound), SoundStatus::Decoded);
    EXPECT_EQ(sound.frames, 5);
}

void Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Through files: what the statuses say, and what the sound then holds.
TEST(SoundLoad, FilesGiveTheirStatusAndTheSoundWhatItAllows)
{
    ScratchDir scratch("sound-load");
    Write("tone.wav", Wav({1, 1, 11025, 16, false}, Samples16({3, 4, 5})));
    Write("cut.wav", Riff({FormatChunk({1, 1, 11025, 16, false}), Chunk("data", Samples16({3, 4}), 100)}));
    Write("bad.wav", Wav({1, 0, 11025, 16, false}, Samples16({3})));
    std::filesystem::create_directory("folder");

    // One object takes every load, so the failures below also show that the 2 frames kept from
    // cut.wav are cleared, not left in place.
    PELKSound sound;
    EXPECT_EQ(sound.Load("tone.wav"), 1);
    EXPECT_EQ(sound.Frames(), 3);
    EXPECT_EQ(sound.Rate(), 11025);
    EXPECT_EQ(sound.Channels(), 1);
    EXPECT_EQ(sound.Samples()[2], 5);

    EXPECT_EQ(sound.LoadWithStatus("cut.wav"), SoundStatus::CutShort);
    EXPECT_EQ(sound.Frames(), 2);

    const struct {
        const char* path;
        SoundStatus status;
    } empty[] = {{"bad.wav", SoundStatus::Damaged},
                 {"missing.wav", SoundStatus::NotFound},
                 {nullptr, SoundStatus::NotFound},
                 {"folder", SoundStatus::NotRegularFile}};
    for (const auto& c : empty) {
        // The fallback text is needed because streaming a null char pointer is undefined.
        EXPECT_EQ(sound.LoadWithStatus(c.path), c.status) << (c.path ? c.path : "null");
        EXPECT_EQ(sound.Frames(), 0);
        EXPECT_EQ(sound.Rate(), 0);
        EXPECT_EQ(sound.Channels(), 0);
        EXPECT_EQ(sound.Samples(), nullptr);
    }
    EXPECT_EQ(sound.Load("missing.wav"), 0);
}

} // namespace
