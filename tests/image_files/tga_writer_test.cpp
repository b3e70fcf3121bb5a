#include "drawing/buffer.h"
#include "image_files/tga_writer.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/folder_entries.h"
#include "support/scratch_dir.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string TestFileName()
{
    return WriteTestFile({});
}

std::vector<std::uint32_t> RandomPixels(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(count);
    for (auto& pixel : pixels) {
        pixel = random() & 0x00FFFFFF;
    }
    return pixels;
}

TEST(TgaWriterTest, CaptureOfAFrameIsHeaderAndBottomUpWordsAndReadsBack)
{
    PELKBuffer frame(400, 300);
    std::mt19937 random(99);
    for (int i = 0; i < 400 * 300; ++i) {
        frame.pixels[i] = random() & 0x00FFFFFF;
    }
    const std::string path = TestFileName();

    ASSERT_EQ(SaveTGA(400, 300, frame.pixels, path.c_str()), 1);

    const Bytes file = FileBytes(path);
    ASSERT_EQ(file.size(), 480018u);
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
    std::filesystem::remove(path);
    std::vector<std::uint32_t> pixels(4, 0);

    EXPECT_EQ(SaveTGA(c.width, c.height, c.pixels ? pixels.data() : nullptr, c.path ? path.c_str() : nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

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

// A disk that fills up at any point of the writing (the limit is where
// writes start to fail): the save fails, the file a name held before is
// left whole, and no partial or temporary file stays behind. 200 x 200 is
// 160,018 bytes.
TEST(TgaWriterTest, AFullDiskLeavesTheFileWholeOrAbsent)
{
    const std::vector<std::uint32_t> image = RandomPixels(200 * 200, 5);
    const std::uint32_t before[2] = {0x00010203, 0x00040506};
    for (const rlim_t limit : {rlim_t(0), rlim_t(10), rlim_t(18), rlim_t(1000), rlim_t(65536), rlim_t(160017)}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::to_string(limit) + (existing ? " bytes, over an earlier file" : " bytes"));
            ScratchDir scratch("tga-full-disk");
            if (existing) {
                ASSERT_EQ(SaveTGA(2, 1, before, "capture.tga"), 1);
            }
            const Bytes earlier = FileBytes("capture.tga");
            {
                FileSizeLimit full(limit);
                EXPECT_EQ(SaveTGA(200, 200, image.data(), "capture.tga"), 0);
                EXPECT_EQ(SaveOpaqueTGA(200, 200, image.data(), "capture.tga"), 0);
            }
            EXPECT_EQ(FolderEntries(), existing ? std::vector<std::string>{"capture.tga"} : std::vector<std::string>{});
            EXPECT_EQ(FileBytes("capture.tga"), earlier);
        }
    }
    ScratchDir scratch("tga-full-disk-room");
    FileSizeLimit room(160018);
    ASSERT_EQ(SaveTGA(200, 200, image.data(), "capture.tga"), 1);
    PELKBuffer readBack;
    EXPECT_EQ(readBack.LoadTGAWithStatus("capture.tga"), TGAStatus::Decoded);
    EXPECT_EQ(PixelsOf(readBack), image);
}

// The new file is made new: whatever holds a name it might take already (an
// earlier run's leftover, a link to another file) is left alone, and saving
// a new file and over an old one both still work.
TEST(TgaWriterTest, NamesTakenAlreadyAreNotWrittenThrough)
{
    ScratchDir scratch("tga-taken-names");
    const Bytes victim{1, 2, 3};
    std::ofstream("victim").write(reinterpret_cast<const char*>(victim.data()), 3);
    std::filesystem::create_symlink("victim", "capture.tga.tmp");
    std::filesystem::create_directory("capture.tga.1.tmp");
    std::filesystem::create_symlink("victim", ".pelk-replacing");
    const std::uint32_t pixel = 0x00A0B0C0;

    ASSERT_EQ(SaveTGA(1, 1, &pixel, "capture.tga"), 1);
    ASSERT_EQ(SaveTGA(1, 1, &pixel, "capture.tga"), 1);
    EXPECT_EQ(FileBytes("victim"), victim);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{".pelk-replacing", "capture.tga", "capture.tga.1.tmp",
                                                         "capture.tga.tmp", "victim"}));
    EXPECT_EQ(FileBytes("capture.tga").size(), 18u + 4u);
}

// Only a regular file is replaced: a FIFO or a directory of that name stays.
TEST(TgaWriterTest, WhatIsNoRegularFileIsNotReplaced)
{
    ScratchDir scratch("tga-not-regular");
    ASSERT_EQ(mkfifo("fifo.tga", 0600), 0);
    std::filesystem::create_directory("folder.tga");
    const std::uint32_t pixel = 0;
    EXPECT_EQ(SaveTGA(1, 1, &pixel, "fifo.tga"), 0);
    EXPECT_EQ(SaveTGA(1, 1, &pixel, "folder.tga"), 0);
    EXPECT_TRUE(std::filesystem::is_fifo("fifo.tga"));
    EXPECT_TRUE(std::filesystem::is_directory("folder.tga"));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"fifo.tga", "folder.tga"}));
}

// The opaque form differs only in the alpha byte of every pixel and the
// header's alpha bits, and reads back as the same frame.
TEST(TgaWriterTest, OpaqueFilesCarryAlpha255AndReadBackTheSame)
{
    const std::uint32_t pixels[2] = {0x00010203, 0xAB040506};
    const std::string plain = TestFileName();
    const std::string opaque = plain + ".opaque.tga";
    ASSERT_EQ(SaveTGA(2, 1, pixels, plain.c_str()), 1);
    ASSERT_EQ(SaveOpaqueTGA(2, 1, pixels, opaque.c_str()), 1);

    Bytes expected = FileBytes(plain);
    expected[17] = 8;
    expected[18 + 3] = 0xFF;
    expected[22 + 3] = 0xFF;
    EXPECT_EQ(FileBytes(opaque), expected);
    PELKBuffer readBack;
    readBack.LoadTGA(opaque.c_str());
    EXPECT_EQ(PixelsOf(readBack), (std::vector<std::uint32_t>{0x00010203, 0x00040506}));
    std::filesystem::remove(opaque);
}

} // namespace
