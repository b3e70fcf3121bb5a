#include "drawing/alpha_rule.h"
#include "shipped_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using pelk::test::ShippedFontPath;

class TextDraw : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(font.LoadFile(ShippedFontPath().c_str()), FontStatus::Loaded); }

    // The text drawn in white on black into a fresh 160 x 40 buffer at (x, y).
    std::vector<std::uint32_t> Drawn(const std::string& text, int x = 2, int y = 2, TextStyle style = TextStyle())
    {
        PELKBuffer target(160, 40);
        style.color = 0xFFFFFF;
        font.Draw(target, x, y, text.data(), text.size(), style);
        return std::vector<std::uint32_t>(target.pixels, target.pixels + 160 * 40);
    }

    static int Inked(const std::vector<std::uint32_t>& pixels)
    {
        int count = 0;
        for (const std::uint32_t p : pixels) {
            count += p != 0;
        }
        return count;
    }

    PELKFont font;
};

// White on black gives each pixel's coverage; the same text in a colour over
// another must then be exactly the per-pixel alpha rule, the top byte kept.
TEST_F(TextDraw, MixesByThePixelAlphaRule)
{
    const std::string text = "Áñ gy 16 px";
    const std::vector<std::uint32_t> coverage = Drawn(text);
    ASSERT_GT(Inked(coverage), 50);
    PELKBuffer target(160, 40);
    const std::uint32_t background = 0xAB3366CCu;
    target.Clear(background);
    TextStyle style;
    style.color = 0xFF10E080u; // the top byte is not read
    font.Draw(target, 2, 2, text.data(), text.size(), style);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        const std::uint32_t c = coverage[i] & 0xFF;
        ASSERT_EQ(coverage[i], c * 0x010101u) << i;
        const std::uint32_t expected =
            c == 0 ? background
                   : pelk::detail::MixByShare(background, 0x10E080u, pelk::detail::DrawnShare(c << 24, 255));
        ASSERT_EQ(target.pixels[i], expected) << i;
    }
}

TEST_F(TextDraw, IllFormedUtf8DrawsTheReplacementGlyph)
{
    const std::vector<std::uint32_t> replacement = Drawn("a\xEF\xBF\xBD"
                                                         "b");
    EXPECT_EQ(Drawn("a\xFF"
                    "b"),
              replacement);
    EXPECT_EQ(Drawn("a\xC3"
                    "b"),
              replacement);
    // A surrogate's bytes are no well-started prefix: one replacement each.
    EXPECT_EQ(Drawn("a\xED\xA0\x80"
                    "b"),
              Drawn("a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                    "b"));
}

TEST_F(TextDraw, MissingCharactersDrawTheMissingGlyph)
{
    const std::vector<std::uint32_t> missing = Drawn("\xEE\x80\x80"); // U+E000
    EXPECT_GT(Inked(missing), 20);
    EXPECT_EQ(Drawn("\xEE\x80\x81"), missing);
    EXPECT_NE(Drawn("\xEF\xBF\xBD"), missing);
}

TEST_F(TextDraw, NothingPastTheLengthIsRead)
{
    PELKBuffer cut(160, 40);
    const char text[] = {'H', 'o', 'l', 'a'};
    font.Draw(cut, 2, 2, text, 2, TextStyle());
    EXPECT_EQ(std::vector<std::uint32_t>(cut.pixels, cut.pixels + 160 * 40), Drawn("Ho"));
}

TEST_F(TextDraw, ClippingNeverChangesThePixelsDrawn)
{
    const std::string text = "Clip ÑÇ";
    const std::vector<std::uint32_t> whole = Drawn(text, 20, 10);
    for (const int dx : {-25, -7, 0, 90, 150}) {
        for (const int dy : {-12, -3, 0, 25}) {
            const std::vector<std::uint32_t> moved = Drawn(text, 20 + dx, 10 + dy);
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 160; ++x) {
                    const int sx = x - dx;
                    const int sy = y - dy;
                    const bool inside = sx >= 0 && sx < 160 && sy >= 0 && sy < 40;
                    const std::uint32_t expected = inside ? whole[std::size_t(sy * 160 + sx)] : 0u;
                    ASSERT_EQ(moved[std::size_t(y * 160 + x)], expected) << dx << "," << dy << " at " << x << "," << y;
                }
            }
        }
    }
    EXPECT_EQ(Inked(Drawn(text, -100000, 0)), 0);
    EXPECT_EQ(Inked(Drawn(text, 2147483000, 2147483000)), 0);
}

// Glyphs whose pen is further outside than any glyph reaches are not even rendered.
TEST_F(TextDraw, GlyphsFarOutsideAreNotRendered)
{
    EXPECT_EQ(Inked(Drawn("lejos", -100000, 0)), 0);
    EXPECT_EQ(Inked(Drawn("lejos", 0, 100000)), 0);
    EXPECT_EQ(font.CachedGlyphs(), 0u);
    Drawn("lejos", -30, 0);
    EXPECT_GT(font.CachedGlyphs(), 0u);
}

TEST_F(TextDraw, TheCacheChangesNoPixelAndKeepsItsLimit)
{
    const std::string text = "Caché: 0123456789 ¿qué?";
    const std::vector<std::uint32_t> first = Drawn(text);
    EXPECT_GT(font.CachedGlyphs(), 0u);
    EXPECT_EQ(Drawn(text), first);
    font.SetCacheLimit(0);
    EXPECT_EQ(font.CachedGlyphs(), 0u);
    EXPECT_EQ(Drawn(text), first);
    EXPECT_EQ(font.CacheBytes(), 0u);
    font.SetCacheLimit(2000);
    for (const float size : {12.0f, 24.0f, 48.0f, 200.0f}) {
        TextStyle style;
        style.size = size;
        Drawn(text, 2, 2, style);
        EXPECT_LE(font.CacheBytes(), 2000u) << size;
    }
    EXPECT_EQ(font.CacheLimit(), 2000u);
}

TEST_F(TextDraw, AMillionCharactersDrawIntoASmallTarget)
{
    const std::string text(1000000, 'W');
    TextStyle style;
    style.kerning = false;
    EXPECT_GT(Inked(Drawn(text, 0, 0, style)), 100);
}

TEST_F(TextDraw, EmptyTargetsAndNoTextDrawNothing)
{
    PELKBuffer empty;
    const TextExtent extent = font.Draw(empty, 0, 0, "abc", 3, TextStyle());
    EXPECT_GT(extent.width, 0);
    EXPECT_EQ(font.DrawTo(nullptr, 10, 10, 0, 0, "abc", 3, TextStyle()).width, extent.width);
    EXPECT_EQ(font.Draw(empty, 0, 0, nullptr, 3, TextStyle()).width, 0);
}

} // namespace

namespace {

// The inked box of what the tiny seed font draws for the text at 100 px.
struct Ink {
    int width;
    int height;
};

Ink InkOf(PELKFont& font, const char* text)
{
    PELKBuffer target(200, 200);
    TextStyle style;
    style.size = 100;
    font.Draw(target, 20, 20, text, std::strlen(text), style);
    int x0 = 200, y0 = 200, x1 = -1, y1 = -1;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if ((target.GetPixel(x, y) & 0xFF) >= 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return Ink{x1 - x0 + 1, y1 - y0 + 1};
}

// 'D' is the box of glyph 0 (500 x 700 units) as a component scaled by 1/2:
// at 0.1 px per unit, 25 x 35 pixels, half the box itself (scaling twice
// would give a quarter).
TEST(TextDrawComponents, AScaledComponentIsScaledOnce)
{
    PELKFont font;
    ASSERT_EQ(font.LoadFile((std::string(PELK_FONT_SEEDS) + "/tiny.ttf").c_str()), FontStatus::Loaded);
    const Ink box = InkOf(font, "\xEE\x80\x80"); // missing: glyph 0
    const Ink half = InkOf(font, "D");
    EXPECT_EQ(box.width, 50);
    EXPECT_EQ(box.height, 70);
    // Its edges fall on half pixels: one pixel either way is the antialiasing's.
    EXPECT_NEAR(half.width, 25, 1);
    EXPECT_NEAR(half.height, 35, 1);
}

} // namespace
