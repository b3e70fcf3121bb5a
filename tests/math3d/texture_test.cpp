#include "math3d/texture.h"

#include <gtest/gtest.h>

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
    texture.image.Create(1, 1);
    texture.image.PutPixel(0, 0, 0x123456u);
    for (const float u : {0.0f, 0.3f, 1.0f}) {
        EXPECT_EQ(texture.Sample(u, 1.0f - u), 0x123456u);
    }
}

TEST(TextureTest, EmptyImageSamplesAsZero)
{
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
    texture.Load("no-such-texture.tga");
    EXPECT_EQ(texture.image.pixels, nullptr);
    EXPECT_EQ(texture.image.width, 0);
    EXPECT_EQ(source.GetPixel(0, 0), 0x111111u);
}

} // namespace
