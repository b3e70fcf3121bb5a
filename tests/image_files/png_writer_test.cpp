/*
 * Saves random images with SavePNG and reads them back through PELKBuffer, so a writer under one
 * codec set is checked against the readers of every built set. RandomPixels supplies the images,
 * and a buffer loaded from the file is compared with them pixel by pixel. The tests use relative
 * names and inspect the working directory, so each makes its ScratchDir before it writes anything.
 * The last test turns to refusals, where a return of 0 must go with an untouched directory.
 */
#include "drawing/buffer.h"
#include "image_files/png_writer.h"
#include "support/file_bytes.h"
#include "support/forced_image_codecs.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <random>
#include <vector>

namespace {

using pelk::detail::ImageCodecs;

// The same seed gives the same image, so a failure can be repeated. About one pixel in four copies
// the one before it in memory; the address check keeps the first pixel from reading before the
// array.
std::vector<std::uint32_t> RandomPixels(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (std::uint32_t& pixel : pixels) {
        // Runs of one colour too, so that every filter has its turn.
        pixel = random() % 4 == 0 && &pixel != pixels.data() ? (&pixel)[-1] : std::uint32_t(random());
    }
    return pixels;
}

using PngWriterTest = ImageCodecsTest;
PELK_INSTANTIATE_FOR_EVERY_IMAGE_CODECS(PngWriterTest);

// Written with these codecs, read back with every set: the same pixels, the
// top byte dropped.
TEST_P(PngWriterTest, ReadsBackAsThePixelsWithoutTheirTopByte)
{
    ScratchDir scratch("png-writer");
    // The sizes run from a single pixel through odd widths to an image of 120000 pixels. The pixel
    // count doubles as the seed, so 7 x 3 uses seed 21.
    for (const auto& [width, height] : {std::pair(1, 1), std::pair(7, 3), std::pair(64, 33), std::pair(400, 300)}) {
        const std::vector<std::uint32_t> pixels = RandomPixels(width, height, unsigned(width * height));
        ASSERT_EQ(SavePNG(width, height, pixels.data(), "out.png"), 1);
        for (ImageCodecs reader : pelk::detail::BuiltImageCodecs()) {
            // Lives for one pass of the loop only, so the next size is not written while a
            // reader's codecs are still forced.
            ForcedImageCodecs forced(reader);
            PELKBuffer image;
            ASSERT_EQ(image.LoadImageWithStatus("out.png"), ImageStatus::Decoded) << width;
            ASSERT_EQ(image.width, width);
            ASSERT_EQ(image.height, height);
            EXPECT_EQ(image.hasAlpha, 0);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                // The source has random top bytes, so 0xAB123456 must come back as 0x00123456.
                ASSERT_EQ(image.pixels[i], pixels[i] & 0x00FFFFFFu) << width << " pixel " << i;
            }
        }
    }
    // Nothing but the file itself is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

TEST_P(PngWriterTest, ReplacesAnExistingFile)
{
    ScratchDir scratch("png-writer");
    const std::vector<std::uint32_t> first = RandomPixels(5, 5, 1);
    const std::vector<std::uint32_t> second = RandomPixels(3, 2, 2);
    ASSERT_EQ(SavePNG(5, 5, first.data(), "out.png"), 1);
    // The second image is smaller both ways, so bytes or a size left from the first would show.
    ASSERT_EQ(SavePNG(3, 2, second.data(), "out.png"), 1);
    PELKBuffer image;
    image.LoadImage("out.png");
    EXPECT_EQ(image.width, 3);
    // Pixel (2, 1) in rows of 3 is index 1 * 3 + 2 = 5, the last of the second image.
    EXPECT_EQ(image.GetPixel(2, 1), second[5] & 0x00FFFFFFu);
}

// Refused sizes and paths write nothing; a failed write leaves whatever was
// at the path, and no partial file beside it.
TEST(PngWriterRefusalTest, WritesNothingItCannotWriteWhole)
{
    ScratchDir scratch("png-writer");
    const std::vector<std::uint32_t> pixels(16, 0x123456);
    struct Case {
        int width;
        int height;
        const std::uint32_t* pixels;
        const char* path;
    };
    // clang-format off
    const Case cases[] = {
        {0, 4, pixels.data(), "zero.png"},
        {4, 0, pixels.data(), "zero.png"},
        {-4, -4, pixels.data(), "negative.png"},
        {1 << 14, 1 << 13, pixels.data(), "past the cap.png"}, // refused before any pixel is read
        {4, 4, nullptr, "no pixels.png"},
        {4, 4, pixels.data(), nullptr},
        {4, 4, pixels.data(), "no such directory/out.png"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A null path is printed as a word, because streaming a null char pointer is undefined.
        EXPECT_EQ(SavePNG(c.width, c.height, c.pixels, c.path), 0) << c.width << " " << (c.path ? c.path : "null");
    }
    // A directory already holds the name, so the file cannot take its place; the directory must
    // survive with nothing put into it.
    std::filesystem::create_directory("a directory.png");
    EXPECT_EQ(SavePNG(4, 4, pixels.data(), "a directory.png"), 0);
    EXPECT_TRUE(std::filesystem::is_directory("a directory.png"));
    EXPECT_TRUE(std::filesystem::is_empty("a directory.png"));
    // Removed so that the last check counts only what the refused writes left, those of the table
    // included.
    std::filesystem::remove("a directory.png");
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

} // namespace
