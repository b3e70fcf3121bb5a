/*
 * Checks how a font lays text out: where lines break, how large a text measures and where its
 * carets stand. The fixture loads the shipped font anew for each test, and most expected widths
 * are themselves measured with that font, so the tests state relations between widths instead of
 * fixed pixel counts. Measure gives the extent of the whole text, Carets the place of each
 * character in it, and several tests hold one against the other.
 */
#include "shipped_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pelk::test::Length;
using pelk::test::ShippedFontPath;

// Searches by byte offset, because a caret's index falls behind its offset once a character takes
// several bytes. An offset with no caret gives the last one, so carets must not be empty.
const TextCaret& CaretAt(const std::vector<TextCaret>& carets, std::size_t offset)
{
    for (const TextCaret& caret : carets) {
        if (caret.offset == offset) {
            return caret;
        }
    }
    return carets.back();
}

class TextLayout : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test measures with an unloaded
    // font.
    void SetUp() override { ASSERT_EQ(font.LoadFile(ShippedFontPath().c_str()), FontStatus::Loaded); }

    int Width(const std::string& text, TextStyle style = TextStyle()) const
    {
        return font.Measure(text.data(), text.size(), style).width;
    }

    PELKFont font;
};

TEST_F(TextLayout, LineFeedsBreakLines)
{
    // 16 has to match the size of a default TextStyle, as the heights below are multiples of this
    // line height.
    const int lineHeight = font.Metrics(16).lineHeight;
    struct Case {
        const char* text;
        int lines;
    };
    // clang-format off
    const Case cases[] = {{"", 1}, {"uno", 1}, {"uno\ndos", 2}, {"uno\n", 2}, {"\n\n", 3}, {"a\n\nb", 3}};
    // clang-format on
    for (const Case& c : cases) {
        const TextExtent extent = font.Measure(c.text, Length(c.text), TextStyle());
        EXPECT_EQ(extent.lines, c.lines) << c.text;
        EXPECT_EQ(extent.height, c.lines * lineHeight) << c.text;
    }
    // The width is that of the widest line, not the sum of both.
    EXPECT_EQ(Width("uno\ndos y tres"), Width("dos y tres"));
}

TEST_F(TextLayout, WrapsAtTheLastSpaceThatFits)
{
    TextStyle style;
    // Exactly as wide as the first two words, so a line that just fills the width must still fit.
    style.wrapWidth = Width("uno dos");
    const std::string text = "uno dos tres cuatro";
    const std::vector<TextCaret> carets = font.Carets(text.data(), text.size(), style);
    // All ASCII, so carets can be indexed by byte offset below: 19 bytes give 20 carets, with
    // "tres" at 8 and "cuatro" at 13.
    ASSERT_EQ(carets.size(), text.size() + 1);
    EXPECT_EQ(font.Measure(text.data(), text.size(), style).lines, 3);
    const std::size_t tres = text.find("tres");
    const std::size_t cuatro = text.find("cuatro");
    EXPECT_EQ(carets[tres].line, 1);
    EXPECT_EQ(carets[tres].x, 0);
    EXPECT_EQ(carets[tres].y, font.Metrics(16).lineHeight);
    EXPECT_EQ(carets[cuatro].line, 2);
    EXPECT_EQ(carets[cuatro].x, 0);
    EXPECT_EQ(carets[text.find("dos")].line, 0);
}

TEST_F(TextLayout, AWordWiderThanTheWidthStaysWhole)
{
    TextStyle style;
    // Narrower than the first word, which then overflows the width; the break comes at the space
    // after it.
    style.wrapWidth = 10;
    const std::string text = "electroencefalografista sí";
    const TextExtent extent = font.Measure(text.data(), text.size(), style);
    EXPECT_EQ(extent.lines, 2);
    EXPECT_EQ(extent.width, Width("electroencefalografista"));
}

TEST_F(TextLayout, AlignmentPlacesEachLineInTheBox)
{
    // The í takes two bytes, so "corta" starts at byte 17 but has caret 16.
    const std::string text = "una línea larga\ncorta";
    const int box = 300;
    const int shortWidth = Width("corta");
    struct Case {
        TextAlign align;
        int left;
    };
    const Case cases[] = {
        {TextAlign::Left, 0}, {TextAlign::Centre, (box - shortWidth) / 2}, {TextAlign::Right, box - shortWidth}};
    for (const Case& c : cases) {
        TextStyle style;
        style.wrapWidth = box;
        style.align = c.align;
        const std::vector<TextCaret> carets = font.Carets(text.data(), text.size(), style);
        const TextCaret& first = CaretAt(carets, text.find("corta"));
        EXPECT_EQ(first.x, c.left) << int(c.align);
        EXPECT_EQ(carets.back().x, c.left + shortWidth) << int(c.align);
    }
    // Without a wrap width the box is the widest line.
    TextStyle style;
    style.align = TextAlign::Right;
    const std::vector<TextCaret> carets = font.Carets(text.data(), text.size(), style);
    // The short line ends where the widest one does.
    EXPECT_EQ(carets.back().x, Width("una línea larga"));
}

TEST_F(TextLayout, KerningNarrowsPairsAndCanBeTurnedOff)
{
    TextStyle plain;
    plain.kerning = false;
    EXPECT_LT(Width("AVATAR"), Width("AVATAR", plain));
    EXPECT_EQ(Width("AV", plain), Width("A", plain) + Width("V", plain));
    // This pair has no kerning in the shipped font, so the switch changes nothing.
    EXPECT_EQ(Width("HH"), Width("HH", plain));
}

TEST_F(TextLayout, OneCaretPerCharacterThenOneAtTheEnd)
{
    const std::string text = "Ñandú\xFF!";
    const std::vector<TextCaret> carets = font.Carets(text.data(), text.size(), TextStyle());
    // Ñ and ú take two bytes each and the invalid FF counts as one character, so offsets 1 and 6
    // have no caret; 9 is the end.
    const std::size_t offsets[] = {0, 2, 3, 4, 5, 7, 8, 9};
    ASSERT_EQ(carets.size(), std::size(offsets));
    for (std::size_t i = 0; i < carets.size(); ++i) {
        EXPECT_EQ(carets[i].offset, offsets[i]) << i;
        EXPECT_EQ(carets[i].line, 0) << i;
        if (i > 0) {
            EXPECT_GT(carets[i].x, carets[i - 1].x) << i;
        }
    }
    EXPECT_EQ(carets.back().x, Width(text));
}

TEST_F(TextLayout, AMillionCharactersAreMeasuredWithoutOverflow)
{
    const std::string text(1000000, 'm');
    TextStyle style;
    style.size = PELKFont::MAX_PIXEL_SIZE;
    const TextExtent extent = font.Measure(text.data(), text.size(), style);
    EXPECT_EQ(extent.lines, 1);
    // A sum that wrapped round to a negative number would fail here.
    EXPECT_GT(extent.width, 0);
    std::string lines(1000000, '\n');
    const TextExtent tall = font.Measure(lines.data(), lines.size(), style);
    // Each line feed opens another line, so a million of them make one more.
    EXPECT_EQ(tall.lines, 1000001);
    EXPECT_EQ(tall.height, 1000001 * font.Metrics(style.size).lineHeight);
}

} // namespace
