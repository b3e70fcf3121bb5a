/*
 * Checks what loading a font reports and what the font answers afterwards. Files, memory blocks
 * and altered copies of the shipped font go through LoadFile or LoadMemory, and the returned
 * status is compared with the expected reason. After a failed load the same object is queried to
 * show that it acts as an empty font. The remaining tests load the shipped font first, then check
 * metrics, size limits and character lookup.
 */
#include "shipped_font.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using pelk::test::FontFile;
using pelk::test::Length;
using pelk::test::ShippedFontPath;

TEST(FontLoad, ShippedFontLoadsFromFileAndMemory)
{
    PELKFont fromFile;
    EXPECT_EQ(fromFile.LoadFile(ShippedFontPath().c_str()), FontStatus::Loaded);
    EXPECT_TRUE(fromFile.IsLoaded());
    const FontFile file;
    PELKFont fromMemory;
    EXPECT_EQ(fromMemory.LoadMemory(file.bytes.data(), file.bytes.size()), FontStatus::Loaded);
    const TextStyle style;
    // Length counts bytes, not characters: these 19 characters take 22 bytes in UTF-8, as ñ, ¿ and
    // é need two each.
    const char* text = "Año 2027: ¿qué tal?";
    EXPECT_EQ(fromFile.Measure(text, Length(text), style).width, fromMemory.Measure(text, Length(text), style).width);
}

TEST(FontLoad, FilesThatAreNoFontSayWhy)
{
    ScratchDir scratch("font-load");
    PELKFont font;
    EXPECT_EQ(font.LoadFile("missing.ttf"), FontStatus::NotFound);
    EXPECT_EQ(font.LoadFile(nullptr), FontStatus::NotFound);
    EXPECT_EQ(font.LoadFile("."), FontStatus::NotRegularFile);
    EXPECT_EQ(font.LoadFile((std::string(PELK_ASSET_DIR) + "/font_8x16.tga").c_str()), FontStatus::Malformed);
    EXPECT_FALSE(font.IsLoaded());
}

TEST(FontLoad, OutlineKindsNotReadAreNotSupported)
{
    for (const char* tag : {"OTTO", "ttcf"}) {
        FontFile file;
        // Just the leading signature changes and the tables stay intact, so the status must come
        // from the signature.
        std::memcpy(file.bytes.data(), tag, 4);
        PELKFont font;
        EXPECT_EQ(font.LoadMemory(file.bytes.data(), file.bytes.size()), FontStatus::NotSupported) << tag;
    }
}

TEST(FontLoad, TooLargeIsRefusedBeforeReading)
{
    // One byte over the limit. The zeros are no font either, so TooLarge instead of Malformed
    // shows that the size is checked first.
    std::vector<unsigned char> huge(PELKFont::MAX_FILE_BYTES + 1);
    PELKFont font;
    EXPECT_EQ(font.LoadMemory(huge.data(), huge.size()), FontStatus::TooLarge);
}

TEST(FontLoad, AFailedLoadEmptiesTheFont)
{
    PELKFont font;
    // The good load comes first so that the failed one has something to clear.
    ASSERT_EQ(font.LoadFile(ShippedFontPath().c_str()), FontStatus::Loaded);
    const unsigned char junk[4] = {1, 2, 3, 4};
    EXPECT_EQ(font.LoadMemory(junk, sizeof junk), FontStatus::Malformed);
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.Measure("abc", 3, TextStyle()).width, 0);
    EXPECT_EQ(font.Metrics(16).lineHeight, 0);
    EXPECT_EQ(font.CachedGlyphs(), 0u);
}

// hhea of DejaVu Sans: ascender 1901, descender -483, line gap 0, 2048 units per em.
TEST(FontLoad, MetricsFollowTheSize)
{
    PELKFont font;
    ASSERT_EQ(font.LoadFile(ShippedFontPath().c_str()), FontStatus::Loaded);
    // Ascent and descent are scaled and rounded to the nearest pixel: at size 16, 1901 * 16 / 2048
    // = 14.85 gives 15 and -483 * 16 / 2048 = -3.77 gives -4. The line height is 15 + 4 + 0 = 19.
    struct Case {
        float size;
        int ascent, descent, lineHeight;
    };
    // clang-format off
    const Case cases[] = {
        {12, 11, -3, 14},
        {16, 15, -4, 19},
        {24, 22, -6, 28},
        {48, 45, -11, 56},
    };
    // clang-format on
    for (const Case& c : cases) {
        const FontMetrics metrics = font.Metrics(c.size);
        EXPECT_EQ(metrics.ascent, c.ascent) << c.size;
        EXPECT_EQ(metrics.descent, c.descent) << c.size;
        EXPECT_EQ(metrics.lineGap, 0) << c.size;
        EXPECT_EQ(metrics.lineHeight, c.lineHeight) << c.size;
    }
}

TEST(FontLoad, SizesThatDrawNothingAndSizesClamped)
{
    PELKFont font;
    ASSERT_EQ(font.LoadFile(ShippedFontPath().c_str()), FontStatus::Loaded);
    TextStyle style;
    // Infinity belongs with the sizes that draw nothing, whereas a finite size that is too large
    // is clamped, as checked after the loop.
    for (const float size : {0.0f, -1.0f, -1e9f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        style.size = size;
        const TextExtent extent = font.Measure("Hola", 4, style);
        EXPECT_EQ(extent.width, 0) << size;
        EXPECT_EQ(extent.lines, 0) << size;
        EXPECT_EQ(font.Metrics(size).lineHeight, 0) << size;
        PELKBuffer target(8, 8);
        font.Draw(target, 0, 0, "Hola", 4, style);
        EXPECT_EQ(font.CachedGlyphs(), 0u) << size;
    }
    style.size = 1e6f;
    const TextExtent huge = font.Measure("Hola", 4, style);
    style.size = PELKFont::MAX_PIXEL_SIZE;
    const TextExtent largest = font.Measure("Hola", 4, style);
    EXPECT_EQ(huge.width, largest.width);
    EXPECT_EQ(huge.height, largest.height);
}

TEST(FontLoad, KnowsWhichCharactersItHas)
{
    PELKFont font;
    ASSERT_EQ(font.LoadFile(ShippedFontPath().c_str()), FontStatus::Loaded);
    for (const std::uint32_t present : {0x41u, 0xF1u, 0xD1u, 0xBFu, 0x20ACu, 0xFFFDu}) {
        EXPECT_TRUE(font.HasCharacter(present)) << present;
    }
    // U+E000 is for private use and 0x10FFFF is the last code point; the other two lie outside
    // Unicode and must be answered with false as well.
    for (const std::uint32_t absent : {0xE000u, 0x10FFFFu, 0x110000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(font.HasCharacter(absent)) << absent;
    }
}

} // namespace
