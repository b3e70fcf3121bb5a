// LoadImage against pixels decoded independently: every PNG colour type and
// depth, transparency, interlacing, and JPEG files, with each set of codecs.

#include "drawing/buffer.h"
#include "image_files/image_codecs.h"
#include "image_files/png_decoder.h"
#include "support/file_bytes.h"
#include "support/forced_image_codecs.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pelk::detail::ImageCodecs;

// One line of images.tsv, its fields in the order they are read. The sizes and hasAlpha are what a
// decode of the file must report, and hasAlpha is compared as a number with the buffer's own flag.
struct Fixture {
    std::string file;
    int width;
    int height;
    int hasAlpha;
};

std::string FixturePath(const std::string& name)
{
    return std::string(PELK_IMAGE_FIXTURES) + "/" + name;
}

// Reads the manifest a line at a time, skipping blank lines and those that start with '#'. A
// manifest that cannot be opened gives an empty list, not an error, so the caller has to check how
// many fixtures came back.
std::vector<Fixture> Fixtures()
{
    std::vector<Fixture> fixtures;
    std::ifstream manifest(FixturePath("images.tsv"));
    std::string line;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Fixture fixture;
        fields >> fixture.file >> fixture.width >> fixture.height >> fixture.hasAlpha;
        fixtures.push_back(fixture);
    }
    return fixtures;
}

// The reference pixels lie beside the image under the same stem, so rgba8.png is checked against
// rgba8.argb. Nothing here ties their number to the fixture's size; the caller does that before it
// indexes them.
std::vector<std::uint32_t> ExpectedPixels(const Fixture& fixture)
{
    const std::string stem = fixture.file.substr(0, fixture.file.rfind('.'));
    const std::vector<unsigned char> bytes = FileBytes(FixturePath(stem + ".argb"));
    std::vector<std::uint32_t> pixels(bytes.size() / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The low byte comes first in the file, whatever the byte order of the machine: the bytes
        // 10 20 30 FF (hex) become 0xFF302010, with alpha on top. Each byte is widened before its
        // shift, so that the top one does not shift into the sign of an int.
        pixels[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                    std::uint32_t(bytes[4 * i + 2]) << 16 | std::uint32_t(bytes[4 * i + 3]) << 24;
    }
    return pixels;
}

bool IsJpeg(const Fixture& fixture)
{
    // The length test comes first because size() - 4 would wrap for a shorter name. The comparison
    // is case sensitive.
    return fixture.file.size() > 4 && fixture.file.compare(fixture.file.size() - 4, 4, ".jpg") == 0;
}

// The largest difference of one channel between two pixels.
int ChannelDifference(std::uint32_t a, std::uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Both channels become int before the subtraction, since an unsigned difference would wrap
        // when b's is the larger. For 0xFF102030 and 0xFF0D2031 the four differences are 1, 0, 3
        // and 0 from the low byte up, and the result is 3.
        largest = std::max(largest, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    }
    return largest;
}

using ImageReaderTest = ImageCodecsTest;
PELK_INSTANTIATE_FOR_EVERY_IMAGE_CODECS(ImageReaderTest);

// PNG is lossless: every codec gives the reference pixels. libjpeg-turbo's
// defaults are the reference decoder's, so the native JPEG decoder gives
// them too; the portable one rounds its colour conversion and upsampling
// differently, by a few steps.
constexpr int PORTABLE_JPEG_STEPS = 8;

// Loads each fixture with the codecs in force and compares status, size, alpha flag and pixels.
// The codecs argument selects only how strict the comparison is. A failed ASSERT leaves this
// function but not the test that called it, so the caller's later lines still run.
void ExpectReferencePixels(ImageCodecs codecs)
{
    const std::vector<Fixture> fixtures = Fixtures();
    // Without a lower bound, a manifest that is missing or empty would let the loop run zero times
    // and the test pass.
    ASSERT_GE(fixtures.size(), 30u);
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.file);
        PELKBuffer image;
        ASSERT_EQ(image.LoadImageWithStatus(FixturePath(fixture.file).c_str()), ImageStatus::Decoded);
        ASSERT_EQ(image.width, fixture.width);
        ASSERT_EQ(image.height, fixture.height);
        EXPECT_EQ(image.hasAlpha, fixture.hasAlpha);
        const std::vector<std::uint32_t> expected = ExpectedPixels(fixture);
        // Together with the two size checks above, this keeps the pixel loop within both arrays.
        ASSERT_EQ(expected.size(), std::size_t(fixture.width) * std::size_t(fixture.height));
        const bool exact = !IsJpeg(fixture) || codecs == ImageCodecs::Native;
        int worst = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (exact) {
                ASSERT_EQ(image.pixels[i], expected[i]) << "pixel " << i;
            }
            // Alpha has to match exactly even where the colours may be a few steps off.
            ASSERT_EQ(image.pixels[i] >> 24, expected[i] >> 24) << "pixel " << i;
            worst = std::max(worst, ChannelDifference(image.pixels[i], expected[i]));
        }
        // Tells only for JPEG files under codecs other than the native ones; where exact holds, a
        // pixel that differs has already ended the function and worst is 0.
        EXPECT_LE(worst, PORTABLE_JPEG_STEPS);
    }
}

TEST_P(ImageReaderTest, DecodesTheReferencePixels)
{
    ExpectReferencePixels(GetParam());
}

// Large PNG images are inflated and stored a piece at a time; every file
// read that way gives the same pixels.
TEST_P(ImageReaderTest, DecodesTheReferencePixelsInflatedPieceByPiece)
{
    // The call hands back the earlier setting, which has to be restored because it outlives this
    // test and would change how later ones decode. The restoring line is reached even after a
    // failed ASSERT in the helper, which returns only from the helper.
    const std::uint64_t before = pelk::detail::SetPngWholeInflation(0);
    ExpectReferencePixels(GetParam());
    pelk::detail::SetPngWholeInflation(before);
}

TEST_P(ImageReaderTest, TgaFilesReadAsLoadTgaReadsThem)
{
    for (const char* name : {"ico.tga", "widgets_cursor.tga", "font_8x16.tga"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(PELK_ASSET_DIR) + "/" + name;
        PELKBuffer image;
        PELKBuffer tga;
        EXPECT_EQ(image.LoadImageWithStatus(path.c_str()), ImageStatus::Decoded);
        tga.LoadTGA(path.c_str());
        ASSERT_EQ(image.width, tga.width);
        ASSERT_EQ(image.height, tga.height);
        EXPECT_EQ(image.hasAlpha, 0);
        // Four bytes a pixel, so the top byte has to agree as well as the colours.
        EXPECT_EQ(std::memcmp(image.pixels, tga.pixels, std::size_t(tga.width) * tga.height * 4), 0);
    }
}

// The TGA reader gets the bytes sniffed from the front back: a file cut
// anywhere, before or after them, reads as LoadTGA reads it.
TEST(ImageReaderTgaTest, CutTgaFilesReadAsLoadTgaReadsThem)
{
    ScratchDir scratch("image-tga-cuts");
    const std::vector<unsigned char> whole = FileBytes(std::string(PELK_ASSET_DIR) + "/ico.tga");
    // Makes each fixed length below, 40 at most, a real cut that stays inside the buffer, and
    // keeps the last one, a single byte short of the whole, apart from them.
    ASSERT_GT(whole.size(), 64u);
    for (std::size_t length : {std::size_t(0), std::size_t(5), std::size_t(8), std::size_t(9), std::size_t(17),
                               std::size_t(18), std::size_t(40), whole.size() - 1}) {
        SCOPED_TRACE(length);
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the loads below open it. Opening it truncates what the
        // previous length left, and length 0 leaves an empty file.
        std::ofstream("cut.tga", std::ios::binary)
            .write(reinterpret_cast<const char*>(whole.data()), std::streamsize(length));
        PELKBuffer image;
        PELKBuffer tga;
        const ImageStatus status = image.LoadImageWithStatus("cut.tga");
        const TGAStatus tgaStatus = tga.LoadTGAWithStatus("cut.tga");
        // CutShort and Unreadable carry over by name; whatever else LoadTGA reports has to come
        // out as Decoded.
        EXPECT_EQ(status, tgaStatus == TGAStatus::CutShort     ? ImageStatus::CutShort
                          : tgaStatus == TGAStatus::Unreadable ? ImageStatus::Unreadable
                                                               : ImageStatus::Decoded);
        // Size and pixels are compared whatever the status was, so a load that fails part way has
        // to leave the same buffer behind as LoadTGA does.
        ASSERT_EQ(image.width, tga.width);
        ASSERT_EQ(image.height, tga.height);
        const std::size_t count = std::size_t(tga.width) * std::size_t(tga.height);
        EXPECT_TRUE(std::equal(image.pixels, image.pixels + count, tga.pixels));
    }
}

TEST(ImageReaderAttributesTest, ImagesWithAlphaDrawByItAndCreateClearsTheFlags)
{
    PELKBuffer image(2, 2);
    // The colour key and alpha are set beforehand so that the checks after the load can see it
    // reset them.
    image.SetColorKey(0x123456);
    image.SetAlpha(0.5f);
    image.LoadImage(FixturePath("rgba8.png").c_str());
    EXPECT_EQ(image.colorKey, NO_COLOR_KEY);
    EXPECT_EQ(image.alpha, 0.0f);
    EXPECT_EQ(image.hasAlpha, 1);
    EXPECT_EQ(image.GetPixelAlpha(), 1);
    // The same buffer is loaded again on purpose: the flag left by rgba8.png has to go when an
    // image without alpha follows.
    image.LoadImage(FixturePath("rgb8.png").c_str());
    EXPECT_EQ(image.GetPixelAlpha(), 0);
    image.LoadImage(FixturePath("palette4_trns.png").c_str());
    EXPECT_EQ(image.GetPixelAlpha(), 1);
    // The image before this one had alpha, so the zeros below show that Create cleared it.
    image.Create(3, 3);
    EXPECT_EQ(image.hasAlpha, 0);
    EXPECT_EQ(image.GetPixelAlpha(), 0);
}

} // namespace
