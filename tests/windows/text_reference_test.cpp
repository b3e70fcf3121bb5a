// The fonts example's frame drawn by the Windows build, against the same
// reference picture as the in-memory device and the web page: the engine's
// rasteriser gives the same pixels on Windows. The shipped font and the
// reference sit beside the test.
#include "examples/fonts/fonts_showcase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

TEST(WindowsText, TheFontsFrameIsTheReference)
{
    PELKFont font;
    ASSERT_EQ(font.LoadFile("DejaVuSans.ttf"), FontStatus::Loaded);
    PELKBuffer expected;
    ASSERT_EQ(expected.LoadImageWithStatus("fonts_showcase.png"), ImageStatus::Decoded);
    ASSERT_EQ(expected.width, SHOWCASE_WIDTH);
    ASSERT_EQ(expected.height, SHOWCASE_HEIGHT);
    PELKBuffer frame(SHOWCASE_WIDTH, SHOWCASE_HEIGHT);
    DrawFontShowcase(font, frame.pixels);
    const std::uint32_t* begin = frame.pixels;
    const std::uint32_t* end = begin + SHOWCASE_WIDTH * SHOWCASE_HEIGHT;
    const std::uint32_t* first = std::mismatch(begin, end, expected.pixels).first;
    EXPECT_EQ(first, end) << "the frame differs from fonts_showcase.png first at pixel " << first - begin;
}

} // namespace
