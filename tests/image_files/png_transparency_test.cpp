// PNG transparency chunks read as libpng reads them: grey and RGB values by
// the low bits of their sample depth, only the first chunk that fits the
// image, and none that comes before the palette. Every case is checked
// against libpng's own decoding besides the pixels it must give.

#include "drawing/buffer.h"
#include "image_files/image_codecs.h"
#include "image_files/png_decoder.h"
#include "support/forced_image_codecs.h"
#include "support/png_chunks.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A 4 x 1 image of the colour type and depth from its one row of samples
// (filter byte included), with the chunks before the image data.
struct Case {
    const char* what;
    unsigned char depth;
    unsigned char colorType;
    std::vector<std::pair<const char*, Bytes>> chunks;
    Bytes row;
    // Which of the four pixels are transparent; no entry: the image is opaque.
    std::vector<bool> transparent;
};

Bytes MakePng(const Case& c)
{
    Bytes png = PngStart(4, 1, c.depth, c.colorType);
    for (const auto& [type, body] : c.chunks) {
        AddChunk(png, type, body);
    }
    AddChunk(png, "IDAT", pelk::detail::DeflateZlib(c.row.data(), c.row.size()));
    AddChunk(png, "IEND", {});
    return png;
}

// libpng's reading of the file, as 0xAARRGGBB.
std::vector<std::uint32_t> LibpngPixels(const Bytes& png)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        return {};
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    return pixels;
}

const Bytes PALETTE = {10, 20, 30, 40, 50, 60, 70, 80, 90};

std::vector<Case> Cases()
{
    const Bytes greyRow = {0, 5, 6, 0x05, 1};
    const Bytes rgbRow = {0, 0x10, 0x20, 0x30, 0x10, 0x20, 0x31, 1, 2, 3, 0x10, 0x20, 0x30};
    const Bytes paletteRow = {0, 0, 1, 2, 1};
    return {
        {"8-bit grey, value 0x0105", 8, 0, {{"tRNS", {0x01, 0x05}}}, greyRow, {true, false, true, false}},
        {"2-bit grey, value 6", 2, 0, {{"tRNS", {0x00, 0x06}}}, {0, 0b00011011}, {false, false, true, false}},
        {"8-bit RGB, values 0x0110 0x0220 0x0330",
         8,
         2,
         {{"tRNS", {1, 0x10, 2, 0x20, 3, 0x30}}},
         rgbRow,
         {true, false, false, true}},
        {"8-bit grey, the first of two",
         8,
         0,
         {{"tRNS", {0, 6}}, {"tRNS", {0, 5}}},
         greyRow,
         {false, true, false, false}},
        {"8-bit grey, a first that does not fit",
         8,
         0,
         {{"tRNS", {0, 6, 0}}, {"tRNS", {0, 5}}},
         greyRow,
         {true, false, true, false}},
        {"palette, before PLTE", 8, 3, {{"tRNS", {0, 0, 0}}, {"PLTE", PALETTE}}, paletteRow, {}},
        {"palette, the first of two",
         8,
         3,
         {{"PLTE", PALETTE}, {"tRNS", {0xFF, 0}}, {"tRNS", {0}}},
         paletteRow,
         {false, true, false, true}},
        {"palette, a first longer than the palette",
         8,
         3,
         {{"PLTE", PALETTE}, {"tRNS", {0, 0, 0, 0}}, {"tRNS", {0xFF, 0}}},
         paletteRow,
         {false, true, false, true}},
        {"RGB, before a suggested PLTE", 8, 2, {{"tRNS", {0, 0x10, 0, 0x20, 0, 0x30}}, {"PLTE", PALETTE}}, rgbRow, {}},
    };
}

using PngTransparencyTest = ImageCodecsTest;
PELK_INSTANTIATE_FOR_EVERY_IMAGE_CODECS(PngTransparencyTest);

TEST_P(PngTransparencyTest, ReadsAsLibpngDoes)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const Bytes png = MakePng(c);
        PELKBuffer image;
        ASSERT_EQ(pelk::detail::DecodePNG(image, png.data(), png.size()), ImageStatus::Decoded);
        ASSERT_EQ(image.width, 4);
        EXPECT_EQ(image.hasAlpha, c.transparent.empty() ? 0 : 1);
        const std::vector<std::uint32_t> reference = LibpngPixels(png);
        ASSERT_EQ(reference.size(), 4u);
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t pixel = image.GetPixel(x, 0);
            // An image without alpha keeps 0 in the top byte; libpng gives it opaque.
            const std::uint32_t asLibpng = image.hasAlpha != 0 ? pixel : pixel | 0xFF000000u;
            EXPECT_EQ(asLibpng, reference[std::size_t(x)]) << "pixel " << x;
            if (!c.transparent.empty()) {
                EXPECT_EQ(pixel >> 24, c.transparent[std::size_t(x)] ? 0u : 0xFFu) << "pixel " << x;
            }
        }
    }
}

} // namespace
