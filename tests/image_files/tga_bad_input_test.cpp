// What the TGA reader does with files it cannot trust: missing, cut short,
// claiming sizes the file cannot back, or garbled. Run under ASan and UBSan,
// these also check that nothing is read or written outside an array.

#include "drawing/buffer.h"
#include "image_files/tga_decoder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

void ExpectEmpty(const PELKBuffer& buffer)
{
    EXPECT_EQ(buffer.width, 0);
    EXPECT_EQ(buffer.height, 0);
    EXPECT_EQ(buffer.GetPixels(), nullptr);
}

void Decode(PELKBuffer& buffer, const Bytes& bytes)
{
    pelk::detail::DecodeTGA(buffer, bytes.data(), bytes.size());
}

TEST(TgaBadInputTest, FileThatCannotBeOpenedLeavesAnEmptyBuffer)
{
    PELKBuffer buffer(4, 4);
    buffer.SetColorKey(0xFF00FF);
    buffer.LoadTGA("no such directory/no such file.tga");
    ExpectEmpty(buffer);
    EXPECT_EQ(buffer.colorKey, NO_COLOR_KEY);

    PELKBuffer unnamed(4, 4);
    unnamed.LoadTGA(nullptr);
    ExpectEmpty(unnamed);
}

TEST(TgaBadInputTest, HeaderShorterThanEighteenBytesLeavesAnEmptyBuffer)
{
    Bytes header = HeaderBytes({2, 2, 2, 24, 0});
    header[1] = 1; // even a colour map does not count in a header cut short
    for (std::size_t length = 0; length < 18; ++length) {
        PELKBuffer buffer(3, 3);
        buffer.LoadTGA(WriteTestFile(Bytes(header.begin(), header.begin() + length)).c_str());
        ExpectEmpty(buffer);
    }
}

// Every cut of every decoded variant reads as the file padded with 0xFF bytes.
TEST(TgaBadInputTest, CutOffFilesReadAsIfPaddedWithFF)
{
    for (int imageType : {2, 10}) {
        for (int depth : {24, 32}) {
            for (int orderCode = 0; orderCode < 4; ++orderCode) {
                Bytes file = HeaderBytes({imageType, 5, 3, depth, orderCode << 4});
                if (imageType == 10) {
                    AppendRaw(file, {0x010203, 0x040506}, depth);
                    AppendRun(file, 6, 0x0A0B0C, depth);
                    AppendRaw(file, {0x111111, 0x222222, 0x333333}, depth);
                    AppendRun(file, 4, 0x444444, depth);
                } else {
                    for (std::uint32_t i = 0; i < 15; ++i) {
                        AppendPixel(file, 0x00102030 + i, depth);
                    }
                }
                for (std::size_t length = 18; length <= file.size(); ++length) {
                    Bytes cut(file.begin(), file.begin() + length);
                    Bytes padded = cut;
                    padded.resize(file.size() + 5 * 15, 0xFF);
                    PELKBuffer fromCut;
                    PELKBuffer fromPadded;
                    Decode(fromCut, cut);
                    Decode(fromPadded, padded);
                    ASSERT_EQ(fromCut.width, 5);
                    ASSERT_EQ(fromCut.height, 3);
                    ASSERT_EQ(PixelsOf(fromCut), PixelsOf(fromPadded))
                        << "type " << imageType << ", depth " << depth << ", order " << orderCode << ", " << length
                        << " bytes";
                }
            }
        }
    }
}

TEST(TgaBadInputTest, BytesAfterTheImageAreIgnored)
{
    Bytes file = HeaderBytes({10, 2, 1, 24, 0});
    AppendRun(file, 2, 0x123456, 24);
    file.insert(file.end(), 10000, 0x81);
    PELKBuffer buffer;
    buffer.LoadTGA(WriteTestFile(file).c_str());
    EXPECT_EQ(PixelsOf(buffer), Pixels(2, 0x123456));
}

// The size limit: up to 256 x 256 pixels always load; larger claims need at
// least one byte after the header per 64 pixels.
struct SizeClaim {
    const char* name;
    int imageType;
    int width;
    int height;
    std::size_t bytesAfterHeader;
    bool loads;
};

class TgaSizeLimitTest : public testing::TestWithParam<SizeClaim> {};

TEST_P(TgaSizeLimitTest, LoadsOnlyWhatTheFileCouldBack)
{
    const SizeClaim& c = GetParam();
    Bytes file = HeaderBytes({c.imageType, c.width, c.height, 24, 0x20});
    file.resize(file.size() + c.bytesAfterHeader, 0x00);
    PELKBuffer buffer;
    Decode(buffer, file);
    if (!c.loads) {
        ExpectEmpty(buffer);
        return;
    }
    ASSERT_EQ(buffer.width, c.width);
    ASSERT_EQ(buffer.height, c.height);
    if (c.imageType == 2) {
        // Zero bytes give black pixels; where the file ends, white ones.
        EXPECT_EQ(buffer.GetPixel(0, 0), c.bytesAfterHeader >= 3 ? 0u : 0xFFFFFFu);
        EXPECT_EQ(buffer.GetPixel(c.width - 1, c.height - 1), 0xFFFFFFu);
    }
}

INSTANTIATE_TEST_SUITE_P(Claims, TgaSizeLimitTest,
                         testing::Values(SizeClaim{"SmallHeaderOnly", 2, 256, 256, 0, true},
                                         SizeClaim{"LargeHeaderOnly", 2, 257, 256, 0, false},
                                         SizeClaim{"SmallBacked", 2, 1024, 1024, 16384, true},
                                         SizeClaim{"SmallOneByteShort", 2, 1024, 1024, 16383, false},
                                         SizeClaim{"LargeBacked", 2, 2048, 1024, 32768, true},
                                         SizeClaim{"LargeOneByteShort", 2, 2048, 1024, 32767, false},
                                         SizeClaim{"LargeRunLengthBacked", 10, 2048, 1024, 32768, true},
                                         SizeClaim{"LargestHeaderOnly", 2, 65535, 65535, 0, false},
                                         SizeClaim{"LargestUndecodedHeaderOnly", 3, 65535, 65535, 0, false},
                                         SizeClaim{"LargestWithSomeData", 10, 65535, 65535, 100000, false}),
                         [](const testing::TestParamInfo<SizeClaim>& info) { return info.param.name; });

TEST(TgaBadInputTest, CompleteRunLengthFilesAlwaysPassTheSizeLimit)
{
    // 2048 x 1024 in runs of 128: four bytes per 128 pixels, the densest a
    // 24-bit file gets.
    Bytes file = HeaderBytes({10, 2048, 1024, 24, 0x20});
    for (int packet = 0; packet < 2048 * 1024 / 128; ++packet) {
        AppendRun(file, 128, 0x00ABCDEF, 24);
    }
    PELKBuffer buffer;
    Decode(buffer, file);
    ASSERT_EQ(buffer.width, 2048);
    ASSERT_EQ(buffer.height, 1024);
    EXPECT_EQ(PixelsOf(buffer), Pixels(2048 * 1024, 0x00ABCDEF));
}

// Random files and randomly damaged valid ones: the reader must keep inside its
// arrays (ASan), and what it leaves is either empty or the header's size.
TEST(TgaBadInputTest, GarbledFilesDecodeSafely)
{
    std::mt19937 random(1234);
    auto byte = [&random] { return static_cast<unsigned char>(random() & 0xFF); };

    std::vector<Bytes> valid;
    for (int imageType : {2, 10}) {
        for (int depth : {24, 32}) {
            Bytes file = HeaderBytes({imageType, 7, 5, depth, 0x20});
            for (int i = 0; i < 40; ++i) {
                file.push_back(byte());
            }
            valid.push_back(file);
        }
    }

    for (int round = 0; round < 3000; ++round) {
        Bytes file;
        if (round % 2 == 0) {
            file = valid[std::size_t(round / 2) % valid.size()];
            const int flips = 1 + int(random() % 8);
            for (int i = 0; i < flips; ++i) {
                file[random() % file.size()] = byte();
            }
            file.resize(random() % (file.size() + 8), byte());
        } else {
            file.resize(random() % 80);
            for (unsigned char& b : file) {
                b = byte();
            }
        }
        if (file.size() > 1) {
            file[1] = 0; // a colour map ends the process by design
        }

        PELKBuffer buffer;
        Decode(buffer, file);
        if (buffer.GetPixels() == nullptr) {
            ExpectEmpty(buffer);
            continue;
        }
        ASSERT_GE(file.size(), 18u);
        EXPECT_EQ(buffer.width, file[12] | file[13] << 8);
        EXPECT_EQ(buffer.height, file[14] | file[15] << 8);
    }
}

} // namespace
