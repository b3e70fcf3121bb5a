#include "image_files/png_writer.h"
#include "image_files/tga_writer.h"
#include "math3d/texture.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Pixel (x, y) of the 4 x 4 image holds 0x00YYXX, so a sample names its texel.
void FillCoordinates(PELKBuffer& image)
{
    image.Create(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.PutPixel(x, y, static_cast<std::uint32_t>(y << 8 | x));
        }
    }
}

// Must pack the coordinates as FillCoordinates does: Texel(2, 3) is 0x0302.
std::uint32_t Texel(int x, int y)
{
    return static_cast<std::uint32_t>(y << 8 | x);
}

TEST(TextureTest, SampleTruncatesTheScaledCoordinates)
{
    PELKTexture texture;
    FillCoordinates(texture.image);
    struct Case {
        float u, v;
        int x, y;
    };
    // The factor is 3 for four pixels: 0.99 * 3 = 2.97 gives column 2, and column 3 needs a full
    // 1.0.
    const Case cases[] = {
        {0.5f, 0.5f, 1, 1}, {1.0f, 1.0f, 3, 3}, {0.99f, 0.0f, 2, 0}, {0.0f, 0.34f, 0, 1}, {0.67f, 1.0f, 2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texture.Sample(c.u, c.v), Texel(c.x, c.y)) << c.u << ", " << c.v;
    }
}

TEST(TextureTest, CoordinatesOutsideTheImageClampToItsEdge)
{
    PELKTexture texture;
    FillCoordinates(texture.image);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float u, v;
        int x, y;
    };
    // 2.0 * 3 = 6 is limited to 3, infinities go to the edge on their side, and NaN goes to 0.
    const Case cases[] = {
        {-0.5f, 0.5f, 0, 1}, {2.0f, 0.5f, 3, 1}, {0.5f, -inf, 1, 0},
        {0.5f, 1e30f, 1, 3}, {nan, nan, 0, 0},   {inf, 0, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texture.Sample(c.u, c.v), Texel(c.x, c.y)) << c.u << ", " << c.v;
    }
}

TEST(TextureTest, OnePixelImageAnswersItsPixelEverywhere)
{
    PELKTexture texture;
    // With one pixel the factor is 0, so these coordinates all lead to pixel 0.
    texture.image.Create(1, 1);
    texture.image.PutPixel(0, 0, 0x123456u);
    for (const float u : {0.0f, 0.3f, 1.0f}) {
        EXPECT_EQ(texture.Sample(u, 1.0f - u), 0x123456u);
    }
}

TEST(TextureTest, EmptyImageSamplesAsZero)
{
    // The image was never created and has no pixels to read.
    const PELKTexture texture;
    EXPECT_EQ(texture.Sample(0.5f, 0.5f), 0u);
    EXPECT_EQ(texture.SampleColor(0.0f, 0.0f).r, 0.0f);
}

TEST(TextureTest, SampleColorDividesEachByteBy255)
{
    PELKTexture texture;
    texture.image.Create(1, 1);
    texture.image.PutPixel(0, 0, 0x00FF0080u);
    const PELKColor c = texture.SampleColor(0.0f, 0.0f);
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 128.0f / 255.0f);
}

// Shared pixels stay the source's: the sanitizers catch a release of them
// by the texture, and a leak of pixels the texture owned before sharing.
TEST(TextureTest, SharedPixelsAreShownAndNeverReleased)
{
    PELKBuffer source(4, 4);
    source.SetColorKey(0x00FF00FFu);
    source.SetAlpha(0.25f);
    source.SetPixelAlpha(1);
    source.hasAlpha = 1;
    source.PutPixel(3, 3, 0xABCDEFu);
    {
        PELKTexture texture;
        texture.image.Create(2, 2);
        texture.ShareImage(source);
        EXPECT_EQ(texture.image.pixels, source.pixels);
        EXPECT_EQ(texture.image.width, 4);
        EXPECT_EQ(texture.image.height, 4);
        EXPECT_EQ(texture.image.colorKey, 0x00FF00FFu);
        EXPECT_EQ(texture.image.alpha, 0.25f);
        EXPECT_EQ(texture.image.pixelAlpha, 1);
        EXPECT_EQ(texture.image.hasAlpha, 1);
        EXPECT_EQ(texture.Sample(1.0f, 1.0f), 0xABCDEFu);

        texture.ShareImage(texture.image);
        EXPECT_EQ(texture.image.pixels, source.pixels);
    }
    EXPECT_EQ(source.GetPixel(3, 3), 0xABCDEFu);
}

TEST(TextureTest, LoadAfterSharingLetsTheSharedPixelsGo)
{
    PELKBuffer source(2, 2);
    source.PutPixel(0, 0, 0x111111u);
    PELKTexture texture;
    texture.ShareImage(source);
    // The file does not exist, yet the shared image is still let go, leaving an empty one while
    // the source keeps its pixels.
    texture.Load("no-such-texture.tga");
    EXPECT_EQ(texture.image.pixels, nullptr);
    EXPECT_EQ(texture.image.width, 0);
    EXPECT_EQ(source.GetPixel(0, 0), 0x111111u);
}

// Load reads what PELKBuffer::LoadImage reads, to the same pixels and flags;
// a TGA file exactly as LoadTGA reads it.
TEST(TextureTest, LoadReadsAnyImageLoadImageReads)
{
    const ScratchDir dir("texture-load");
    PELKBuffer picture;
    FillCoordinates(picture);
    ASSERT_EQ(SavePNG(picture.width, picture.height, picture.pixels, "coordinates.png"), 1);
    ASSERT_EQ(SaveTGA(picture.width, picture.height, picture.pixels, "coordinates.tga"), 1);
    const std::string star = std::string(PELK_ASSET_DIR) + "/sprite_star.png"; // with transparency
    for (const std::string& path : {std::string("coordinates.png"), std::string("coordinates.tga"), star}) {
        SCOPED_TRACE(path);
        PELKBuffer expected;
        const bool tga = path.size() > 4 && path.compare(path.size() - 4, 4, ".tga") == 0;
        if (tga) {
            expected.LoadTGA(path.c_str());
        } else {
            expected.LoadImage(path.c_str());
        }
        PELKTexture texture;
        texture.image.Create(2, 2);
        EXPECT_EQ(texture.LoadWithStatus(path.c_str()), ImageStatus::Decoded);
        ASSERT_GT(texture.image.width, 0);
        ASSERT_EQ(texture.image.width, expected.width);
        ASSERT_EQ(texture.image.height, expected.height);
        EXPECT_TRUE(
            std::equal(expected.pixels, expected.pixels + expected.width * expected.height, texture.image.pixels));
        EXPECT_EQ(texture.image.hasAlpha, expected.hasAlpha);
        EXPECT_EQ(texture.image.GetPixelAlpha(), expected.GetPixelAlpha());
        PELKTexture plain;
        plain.Load(path.c_str());
        EXPECT_TRUE(
            std::equal(expected.pixels, expected.pixels + expected.width * expected.height, plain.image.pixels));
    }
    PELKTexture texture;
    texture.image.Create(2, 2);
    EXPECT_EQ(texture.LoadWithStatus("absent.png"), ImageStatus::Unreadable);
    EXPECT_EQ(texture.image.width, 0);
    EXPECT_EQ(texture.image.pixels, nullptr);
}

// A texture showing another buffer's pixels lets them go, untouched.
TEST(TextureTest, LoadLetsSharedPixelsGo)
{
    const ScratchDir dir("texture-shared");
    PELKBuffer picture;
    FillCoordinates(picture);
    ASSERT_EQ(SavePNG(picture.width, picture.height, picture.pixels, "coordinates.png"), 1);
    PELKBuffer shown(3, 3);
    shown.Clear(0x00ABCDEF);
    PELKTexture texture;
    texture.ShareImage(shown);
    EXPECT_EQ(texture.LoadWithStatus("coordinates.png"), ImageStatus::Decoded);
    EXPECT_NE(texture.image.pixels, shown.pixels);
    EXPECT_EQ(texture.Sample(1.0f, 1.0f), Texel(3, 3));
    EXPECT_EQ(shown.GetPixel(2, 2), 0x00ABCDEFu);
}

} // namespace
