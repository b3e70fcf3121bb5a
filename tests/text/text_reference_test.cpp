// The fonts example's frame, drawn from the shipped font, against the
// committed reference picture, pixel for pixel: on the in-memory device's
// screen and into a buffer. When it differs, the frame drawn is written
// beside the test as fonts_showcase_actual.png.
#include "examples/fonts/fonts_showcase.h"
#include "platform/memory/display_memory.h"
#include "shipped_font.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

namespace memory = pelk::memory_display;

const std::string REFERENCE = std::string(PELK_TEXT_REFERENCES) + "/fonts_showcase.png";

bool SameAsReference(const std::uint32_t* pixels)
{
    PELKBuffer expected;
    if (expected.LoadImageWithStatus(REFERENCE.c_str()) != ImageStatus::Decoded || expected.width != SHOWCASE_WIDTH ||
        expected.height != SHOWCASE_HEIGHT) {
        return false;
    }
    const bool same = std::equal(pixels, pixels + SHOWCASE_WIDTH * SHOWCASE_HEIGHT, expected.pixels);
    if (!same) {
        const std::string actual = (std::filesystem::current_path() / "fonts_showcase_actual.png").string();
        SavePNG(SHOWCASE_WIDTH, SHOWCASE_HEIGHT, pixels, actual.c_str());
    }
    return same;
}

TEST(TextReference, TheScreenShowsTheReferenceFrame)
{
    memory::Reset();
    PELKFont font;
    ASSERT_EQ(font.LoadFile(pelk::test::ShippedFontPath().c_str()), FontStatus::Loaded);
    ASSERT_EQ(PELKScreen::Open("fonts", SHOWCASE_WIDTH, SHOWCASE_HEIGHT, 32, 0), 1);
    PELKScreen::SetFrameRate(0);
    DrawFontShowcase(font, PELKScreen::CurrentFrame());
    PELKScreen::Present();
    ASSERT_EQ(memory::FramesShown(), 1);
    const auto& shown = memory::LastFrame();
    ASSERT_EQ(shown.size(), std::size_t(SHOWCASE_WIDTH) * SHOWCASE_HEIGHT);
    EXPECT_TRUE(SameAsReference(shown.data())) << "the frame shown differs from " << REFERENCE;
    PELKScreen::Close();
    memory::Reset();
}

// On every SIMD path, uncached (every glyph rasterised for its one use) and
// cached, the same pixels.
class TextReferencePaths : public PixelPathTest {};

TEST_P(TextReferencePaths, ABufferGetsTheSamePixelsCachedOrNot)
{
    PELKFont font;
    ASSERT_EQ(font.LoadFile(pelk::test::ShippedFontPath().c_str()), FontStatus::Loaded);
    for (const std::size_t limit : {std::size_t(0), PELKFont::DEFAULT_CACHE_BYTES}) {
        font.SetCacheLimit(limit);
        PELKBuffer frame(SHOWCASE_WIDTH, SHOWCASE_HEIGHT);
        DrawFontShowcase(font, frame.pixels);
        DrawFontShowcase(font, frame.pixels);
        EXPECT_TRUE(SameAsReference(frame.pixels)) << "cache limit " << limit;
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(TextReferencePaths);

} // namespace
