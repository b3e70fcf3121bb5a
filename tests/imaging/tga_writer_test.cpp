/*
 * Checks SaveTGA by the exact bytes of the files it writes and, for a whole frame, by loading the
 * file back into a PELKBuffer. The tests take a path from TestFileName and look at the return
 * value, 1 for a saved file and 0 for a refusal, before they read the file. Bad arguments run as a
 * table of Refusal rows through one parameterized test, which also expects that no file appears.
 */
#include "imaging/buffer.h"
#include "imaging/tga_writer.h"
#include "support/file_bytes.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

std::string TestFileName()
{
    return WriteTestFile({});
}

TEST(TgaWriterTest, CaptureOfAFrameIsHeaderAndBottomUpWordsAndReadsBack)
{
    PELKBuffer frame(400, 300);
    std::mt19937 random(99);
    // The top byte stays 0, which the expected first word below relies on for its fourth byte.
    for (int i = 0; i < 400 * 300; ++i) {
        frame.pixels[i] = random() & 0x00FFFFFF;
    }
    const std::string path = TestFileName();

    ASSERT_EQ(SaveTGA(400, 300, frame.pixels, path.c_str()), 1);

    const Bytes file = FileBytes(path);
    // 18 header bytes and 400 * 300 * 4 = 480,000 bytes of pixels.
    ASSERT_EQ(file.size(), 480018u);
    // Type 2 is uncompressed true colour. The sizes are stored low byte first: 400 is 0x0190, so
    // 0x90 then 0x01, and 300 is 0x012C, so 0x2C then 0x01.
    const Bytes header{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400 & 0xFF, 400 >> 8, 300 & 0xFF, 300 >> 8, 32, 0};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 18), header);
    // The first word in the file is the bottom row's first pixel, low byte first.
    const std::uint32_t first = frame.GetPixel(0, 299);
    EXPECT_EQ(Bytes(file.begin() + 18, file.begin() + 22),
              (Bytes{static_cast<unsigned char>(first), static_cast<unsigned char>(first >> 8),
                     static_cast<unsigned char>(first >> 16), 0}));

    PELKBuffer readBack;
    readBack.LoadTGA(path.c_str());
    ASSERT_EQ(readBack.width, 400);
    ASSERT_EQ(readBack.height, 300);
    EXPECT_EQ(PixelsOf(readBack), PixelsOf(frame));
}

TEST(TgaWriterTest, WritesTheHighByteAndReplacesAnExistingFile)
{
    const std::string path = TestFileName();
    std::vector<std::uint32_t> large(64, 0);
    // This file has 18 + 256 = 274 bytes. The next save needs only 26, so any tail left over from
    // the first would show in the size.
    ASSERT_EQ(SaveTGA(8, 8, large.data(), path.c_str()), 1);

    const std::uint32_t pixels[2] = {0xAB010203, 0x00040506};
    ASSERT_EQ(SaveTGA(2, 1, pixels, path.c_str()), 1);

    const Bytes file = FileBytes(path);
    ASSERT_EQ(file.size(), 18u + 8u);
    EXPECT_EQ(Bytes(file.begin() + 18, file.end()), (Bytes{0x03, 0x02, 0x01, 0xAB, 0x06, 0x05, 0x04, 0x00}));
}

TEST(TgaWriterTest, EmptyImageIsJustTheHeader)
{
    const std::string path = TestFileName();
    // Null pixels are accepted here because there are none to read; the NoPixels case below has
    // four and is refused.
    ASSERT_EQ(SaveTGA(0, 0, nullptr, path.c_str()), 1);
    EXPECT_EQ(FileBytes(path).size(), 18u);
}

struct Refusal {
    const char* name;
    int width;
    int height;
    bool pixels;
    bool path;
};

class TgaWriterRefusalTest : public testing::TestWithParam<Refusal> {};

// Sizes the 16-bit header fields cannot hold would make a file that reads
// back as another image.
TEST_P(TgaWriterRefusalTest, ReturnsZeroAndWritesNoFile)
{
    const Refusal& c = GetParam();
    const std::string path = TestFileName();
    // With the file gone beforehand, one that exists after the call can only come from SaveTGA.
    std::filesystem::remove(path);
    std::vector<std::uint32_t> pixels(4, 0);

    EXPECT_EQ(SaveTGA(c.width, c.height, c.pixels ? pixels.data() : nullptr, c.path ? path.c_str() : nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// 65536 is 0x10000, whose low 16 bits are 0. The other side is 0 in those rows, so the size itself
// must be refused, not a lack of pixels.
INSTANTIATE_TEST_SUITE_P(Cases, TgaWriterRefusalTest,
                         testing::Values(Refusal{"NegativeWidth", -2, 2, true, true},
                                         Refusal{"NegativeHeight", 2, -2, true, true},
                                         Refusal{"WidthBeyondSixteenBits", 65536, 0, true, true},
                                         Refusal{"HeightBeyondSixteenBits", 0, 65536, true, true},
                                         Refusal{"NoPixels", 2, 2, false, true}, Refusal{"NoPath", 2, 2, true, false}),
                         [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST(TgaWriterTest, FileThatCannotBeCreatedReturnsZero)
{
    const std::uint32_t pixel = 0;
    EXPECT_EQ(SaveTGA(1, 1, &pixel, "no such directory/capture.tga"), 0);
}

} // namespace
