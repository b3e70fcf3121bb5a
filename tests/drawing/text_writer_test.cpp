/*
 * Checks that row 0 of a font image is scanned into a table of glyph rectangles, and that text is
 * measured and drawn from that table. Small sheets spelled letter by letter cover the scan. Later
 * tests load a generated font whose widths and pixels can be computed, so the expected pictures
 * are worked out without the writer. Drawing goes to a buffer or to a plain pixel array, whichever
 * was set last, and needs a font loaded first. The last test reads the font sheet from the asset
 * directory.
 */
#include "drawing/text_writer.h"
#include "image_files/png_writer.h"

#include "support/scratch_dir.h"
#include "support/test_font.h"

#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

bool SameRect(const GlyphRect& a, const GlyphRect& b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

std::string Describe(const GlyphRect& g)
{
    return "(" + std::to_string(g.x0) + ", " + std::to_string(g.y0) + ", " + std::to_string(g.x1) + ", " +
           std::to_string(g.y1) + ")";
}

// Writes a two-row font image whose row 0 is spelled with b (background),
// m (marker) and g (glyph pixel).
void WriteFontRow(const std::string& path, const std::string& row0)
{
    const int width = static_cast<int>(row0.size());
    PELKBuffer image(width, 2);
    // Row 1 stays in a colour that row 0 never uses. It makes the glyph rectangles two rows high
    // and must not affect the scan.
    image.Clear(0x0000FF);
    for (int x = 0; x < width; ++x) {
        image.PutPixel(x, 0, row0[x] == 'b' ? 0x000000u : row0[x] == 'm' ? 0xFF00FFu : 0x00FF00u);
    }
    ASSERT_EQ(SaveTGA(image.width, image.height, image.GetPixels(), path.c_str()), 1);
}

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The table is followed by other members: an overrun would show in them.
void ExpectGlyphs(const PELKWriter& writer, const std::vector<GlyphRect>& expected)
{
    for (int k = 0; k < GLYPH_COUNT; ++k) {
        EXPECT_TRUE(SameRect(writer.glyphs[k], expected[k]))
            << "entry " << k << ": " << Describe(writer.glyphs[k]) << ", expected " << Describe(expected[k]);
    }
    // These hold only for a writer whose space width and target have not been set, so call this
    // helper on no other.
    EXPECT_EQ(writer.spaceWidth, 4);
    EXPECT_EQ(writer.targetKind, 0);
}

// A marker stands before each glyph and the first pixel gives the colour key. In "bmgggmggmm" the
// markers at 1, 5 and 8 bound columns 2 to 4 and 6 to 7, written with the end excluded as 2, 5 and
// 6, 8. The marker at 9 directly follows another and ends the scan.
TEST(TextWriterTest, ScanBuildsTheGlyphTableFromRowZero)
{
    const struct {
        const char* what;
        std::string row0;
        std::vector<GlyphRect> glyphs;
    } cases[] = {
        {"two glyphs and the end mark", "bmgggmggmm", {{2, 0, 5, 2}, {6, 0, 8, 2}}},
        {"one glyph", "bmgmm", {{2, 0, 3, 2}}},
        {"no end mark: the last glyph runs to the row's end", "bmggmggg", {{2, 0, 4, 2}, {5, 0, 8, 2}}},
        {"a marker in the last column", "bmggm", {{2, 0, 4, 2}}},
        {"only the two leading pixels", "bm", {}},
        {"one pixel wide", "b", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("writer-scan");
        WriteFontRow("font.tga", c.row0);
        // A new writer for each case, because a scan leaves the entries past its last glyph as
        // they were.
        PELKWriter writer;
        writer.LoadFont("font.tga");

        EXPECT_EQ(writer.font.colorKey, 0x000000u);
        std::vector<GlyphRect> expected = c.glyphs;
        expected.resize(GLYPH_COUNT, GlyphRect{0, 0, 0, 0});
        ExpectGlyphs(writer, expected);
    }
}

TEST(TextWriterTest, ScanStopsAtTheTableEnd)
{
    ScratchDir dir("writer-many");
    // Each glyph is one pixel and its marker, so glyph k starts at column 2 + 2 * k. The count of
    // 300 has to stay above GLYPH_COUNT, or the scan would end before the table does.
    WriteFontRow("font.tga", "bm" + Repeat("gm", 300));
    PELKWriter writer;
    writer.LoadFont("font.tga");

    std::vector<GlyphRect> expected;
    for (int k = 0; k < GLYPH_COUNT; ++k) {
        expected.push_back(GlyphRect{2 + 2 * k, 0, 3 + 2 * k, 2});
    }
    ExpectGlyphs(writer, expected);
}

TEST(TextWriterTest, RescanKeepsEntriesPastTheNewFontsLastGlyph)
{
    ScratchDir dir("writer-rescan");
    WriteFontRow("three.tga", "bmgmggmgggmm");
    WriteFontRow("one.tga", "bmggggmm");
    PELKWriter writer;
    writer.LoadFont("three.tga");
    writer.LoadFont("one.tga");

    // Entry 0 comes from one.tga, whose glyph covers columns 2 to 5. That sheet has no second
    // glyph, so entries 1 and 2 are still those of three.tga.
    EXPECT_TRUE(SameRect(writer.glyphs[0], GlyphRect{2, 0, 6, 2})) << Describe(writer.glyphs[0]);
    EXPECT_TRUE(SameRect(writer.glyphs[1], GlyphRect{4, 0, 6, 2})) << Describe(writer.glyphs[1]);
    EXPECT_TRUE(SameRect(writer.glyphs[2], GlyphRect{7, 0, 10, 2})) << Describe(writer.glyphs[2]);
}

// A PNG sheet gives the glyphs and colour key of the same sheet in TGA.
TEST(TextWriterTest, AnyImageTheReadersTakeIsASheet)
{
    ScratchDir dir("writer-png");
    WriteFontRow("font.tga", "bmgggmggmm");
    PELKBuffer sheet;
    sheet.LoadTGA("font.tga");
    ASSERT_EQ(SavePNG(sheet.width, sheet.height, sheet.GetPixels(), "font.png"), 1);
    PELKWriter writer;
    const LoadResult result = writer.LoadFontWithStatus("font.png");
    EXPECT_EQ(result.status, LoadStatus::Opened);
    EXPECT_EQ(writer.font.colorKey, 0x000000u);
    std::vector<GlyphRect> expected = {{2, 0, 5, 2}, {6, 0, 8, 2}};
    expected.resize(GLYPH_COUNT, GlyphRect{0, 0, 0, 0});
    ExpectGlyphs(writer, expected);
}

TEST(TextWriterTest, MissingFontFileLeavesAnEmptyFont)
{
    ScratchDir dir("writer-missing");
    PELKWriter writer;
    writer.LoadFont("absent.tga");
    EXPECT_EQ(writer.font.width, 0);
    EXPECT_EQ(writer.TextWidth("abc"), 0);
}

// Gives each test a writer with the generated font loaded. dir is declared before writer, so it
// exists first and is destroyed last. If the font cannot be written, the fatal failure in SetUp
// keeps the test body from running.
class WriterWithTestFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test_font::Write("font.tga"));
        writer.LoadFont("font.tga");
    }

    ScratchDir dir{"writer"};
    PELKWriter writer;
};

TEST_F(WriterWithTestFont, TextWidthIsThePenAdvance)
{
    using test_font::WidthOf;
    // The Latin-1 codes lie above 0x7F and are negative where char is signed, so they show whether
    // the table index is taken from an unsigned value. The control code literal is split because a
    // hex escape takes in every hex digit after it: "\x01A" would be one character.
    const struct {
        const char* what;
        std::string text;
        int spaceWidth;
        int width;
    } cases[] = {
        {"empty", "", 4, 0},
        {"one glyph", "A", 4, WidthOf('A')},
        {"A, space, B", "A B", 4, WidthOf('A') + 4 + WidthOf('B')},
        {"a wider space", "A B", 10, WidthOf('A') + 10 + WidthOf('B')},
        {"spaces only", "   ", 7, 21},
        {"Latin-1 letters", "\xf1\xe7\xa1\xbf", 4, WidthOf(0xF1) + WidthOf(0xE7) + WidthOf(0xA1) + WidthOf(0xBF)},
        {"the last code", "\xff", 4, WidthOf(0xFF)},
        {"control codes take no room",
         "\x01"
         "A\x1f",
         4, WidthOf('A')},
    };
    for (const auto& c : cases) {
        writer.SetSpaceWidth(c.spaceWidth);
        EXPECT_EQ(writer.TextWidth("%s", c.text.c_str()), c.width) << c.what;
    }
}

// Widths and pens add up without overflow: a width past the int range is
// held at its end, and drawing near the end of the range draws what fits.
TEST_F(WriterWithTestFont, PensAndWidthsNearTheIntRangeDoNotOverflow)
{
    // Two spaces of INT_MAX would wrap to -2 in 32 bits; the sum has to stop at the end of the
    // range instead.
    writer.SetSpaceWidth(INT_MAX);
    EXPECT_EQ(writer.TextWidth("  "), INT_MAX);
    writer.SetSpaceWidth(INT_MIN);
    EXPECT_EQ(writer.TextWidth("   "), INT_MIN);
    writer.SetSpaceWidth(4);

    PELKBuffer target(8, 8);
    writer.SetTargetBuffer(&target);
    // The pen starts 10 columns below INT_MAX and would pass it while advancing. The next call
    // starts near the other end, so both texts lie off the target and its first pixel must stay 0.
    writer.DrawString(INT_MAX - 10, 0, "WWWWWW");
    writer.DrawStringColored(INT_MIN + 2, 0, 0xFF0000, "WWWWWW");
    writer.SetSpaceWidth(INT_MIN);
    writer.DrawString(0, 0, "   W");
    EXPECT_EQ(target.GetPixel(0, 0), 0u);
}

TEST_F(WriterWithTestFont, TextWidthFormatsItsArguments)
{
    EXPECT_EQ(writer.TextWidth("%d%%", 12),
              test_font::WidthOf('1') + test_font::WidthOf('2') + test_font::WidthOf('%'));
    // A formatted NUL ends the text.
    EXPECT_EQ(writer.TextWidth("%c!", 0), 0);
    EXPECT_EQ(writer.TextWidth("1%c!!", 0), test_font::WidthOf('1'));
}

TEST_F(WriterWithTestFont, TextLongerThanTheBufferIsCut)
{
    const std::string text(3000, '!');
    // One place of the format buffer goes to the closing NUL, so FORMAT_BUFFER_SIZE - 1 characters
    // count.
    EXPECT_EQ(writer.TextWidth("%s", text.c_str()), (FORMAT_BUFFER_SIZE - 1) * test_font::WidthOf('!'));

    // Drawing is cut the same way: the 1024th glyph would land on column 1023.
    std::vector<std::uint32_t> row(2000 * test_font::HEIGHT, 0x123456);
    // The target is 2000 pixels wide so that the text buffer makes the cut, not the right edge.
    // Row 2 is then probed at the last glyph drawn and at the column after it.
    writer.SetTargetPixels(row.data(), 2000, test_font::HEIGHT);
    writer.DrawString(0, 0, "%s", text.c_str());
    EXPECT_EQ(row[2 * 2000 + 1022], test_font::InkOf('!'));
    EXPECT_EQ(row[2 * 2000 + 1023], 0x123456u);
}

// What drawing `text` at (x, y) over a W x H target filled with `fill` must
// give, worked out from the test font's definition, pixels off the target
// left out.
Pixels Expected(int W, int H, std::uint32_t fill, int x, int y, const std::string& text, const std::uint32_t* color,
                int spaceWidth = 4)
{
    Pixels pixels(static_cast<std::size_t>(W) * H, fill);
    int pen = x;
    // Unsigned, so that 0xF1 is 241 on every platform and is not taken for a control code by the
    // test against 33.
    for (unsigned char code : text) {
        if (code == ' ') {
            pen += spaceWidth;
            continue;
        }
        // Spaces are handled above, so this skips the control codes, which do not move the pen.
        if (code < 33) {
            continue;
        }
        for (int column = 0; column < test_font::WidthOf(code); ++column) {
            for (int row = 0; row < test_font::HEIGHT; ++row) {
                const std::uint32_t glyphPixel = test_font::PixelOf(code, column, row);
                const int px = pen + column;
                const int py = y + row;
                if (glyphPixel != test_font::BACKGROUND && px >= 0 && px < W && py >= 0 && py < H) {
                    pixels[py * W + px] = color ? *color : glyphPixel;
                }
            }
        }
        pen += test_font::WidthOf(code);
    }
    return pixels;
}

// Meant for failure messages, which googletest builds only when a comparison fails. With equal
// contents over the shared length, the sizes are all that can differ, hence the last line.
std::string FirstDifference(const Pixels& actual, const Pixels& expected, int W)
{
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        if (actual[i] != expected[i]) {
            return "(" + std::to_string(i % W) + ", " + std::to_string(i / W) + "): " + std::to_string(actual[i]) +
                   " instead of " + std::to_string(expected[i]);
        }
    }
    return "sizes differ";
}

struct DrawCase {
    const char* name;
    bool intoBuffer;
    bool colored;
};

// googletest finds this by its name and argument type and uses it to print the parameter, which
// would otherwise appear as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* out)
{
    *out << c.name;
}

class WriterDrawing : public WriterWithTestFont, public ::testing::WithParamInterface<DrawCase> {
protected:
    static constexpr int W = 24;
    static constexpr int H = 7;
    static constexpr std::uint32_t FILL = 0x123456;
    static constexpr std::uint32_t PAINT = 0x00AA55;

    void SetUp() override
    {
        WriterWithTestFont::SetUp();
        buffer.Create(W, H);
        buffer.Clear(FILL);
        pixels.assign(W * H, FILL);
        // The other kind is set first: setting one kind must discard it.
        if (GetParam().intoBuffer) {
            writer.SetTargetPixels(pixels.data(), W, H);
            writer.SetTargetBuffer(&buffer);
        } else {
            writer.SetTargetBuffer(&buffer);
            writer.SetTargetPixels(pixels.data(), W, H);
        }
    }

    // Both targets are refilled because each case compares both in full. The array is filled in
    // place, so the pointer the writer got in SetUp stays valid.
    void ClearTargets()
    {
        buffer.Clear(FILL);
        std::fill(pixels.begin(), pixels.end(), FILL);
    }

    void Draw(int x, int y, const std::string& text)
    {
        if (GetParam().colored) {
            writer.DrawStringColored(x, y, PAINT, "%s", text.c_str());
        } else {
            writer.DrawString(x, y, "%s", text.c_str());
        }
    }

    Pixels Drawn() const { return GetParam().intoBuffer ? Pixels(buffer.pixels, buffer.pixels + W * H) : pixels; }

    Pixels Untouched() const { return GetParam().intoBuffer ? pixels : Pixels(buffer.pixels, buffer.pixels + W * H); }

    const std::uint32_t* Paint() const { return GetParam().colored ? &PAINT : nullptr; }

    PELKBuffer buffer;
    Pixels pixels;
};

TEST_P(WriterDrawing, DrawsGlyphsAtThePenLeavingTheOtherTargetAlone)
{
    // The positions cut glyphs at each edge. At y = H - 2 only rows 5 and 6 remain, so just the
    // top two font rows can show; at (-2, -1) the first two columns and the top row are lost.
    const struct {
        const char* what;
        int x;
        int y;
        std::string text;
    } cases[] = {
        {"inside", 3, 1, "A B\xf1"},
        {"control codes draw nothing", 3, 1,
         "\x02"
         "A\x1e"
         "B"},
        {"past the right edge", W - 4, 2, "ABCDEF"},
        {"past the bottom edge", 0, H - 2, "AB"},
        {"from left of and above the target", -2, -1, "BCA"},
        {"wholly outside", W + 3, H, "ABC"},
        {"empty", 5, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTargets();
        Draw(c.x, c.y, c.text);
        const Pixels expected = Expected(W, H, FILL, c.x, c.y, c.text, Paint());
        EXPECT_EQ(Drawn(), expected) << FirstDifference(Drawn(), expected, W);
        EXPECT_EQ(Untouched(), Pixels(W * H, FILL));
    }
}

// Text drawn in two pieces, the second placed by TextWidth, must match the same text drawn at
// once. A space width of 6, not the initial 4, shows that measuring and drawing both follow the
// setting.
TEST_P(WriterDrawing, DrawingAdvancesByTextWidth)
{
    writer.SetSpaceWidth(6);
    const int x = 1;
    Draw(x, 0, "A B");
    Draw(x + writer.TextWidth("A B"), 0, "C");
    EXPECT_EQ(Drawn(), Expected(W, H, FILL, x, 0, "A BC", Paint(), 6));
}

INSTANTIATE_TEST_SUITE_P(Targets, WriterDrawing,
                         ::testing::Values(DrawCase{"Buffer", true, false}, DrawCase{"BufferColored", true, true},
                                           DrawCase{"Pixels", false, false}, DrawCase{"PixelsColored", false, true}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST_F(WriterWithTestFont, WithoutATargetNothingIsDrawn)
{
    Pixels pixels(16, 0x123456);
    // The fields are filled in directly and SetTargetPixels is not called, so targetKind is still
    // 0. Drawing has to go by the kind, even with a usable pointer and size present.
    writer.targetPixels = pixels.data();
    writer.targetWidth = 4;
    writer.targetHeight = 4;
    writer.DrawString(0, 0, "AB");
    writer.DrawStringColored(0, 0, 0xFFFFFF, "AB");
    EXPECT_EQ(pixels, Pixels(16, 0x123456));
}

TEST_F(WriterWithTestFont, PercentSignsInArgumentsAreDrawnAsText)
{
    Pixels pixels(16 * test_font::HEIGHT, 0);
    writer.SetTargetPixels(pixels.data(), 16, test_font::HEIGHT);
    // The argument contains conversions of its own; formatting the result a second time would read
    // arguments that were never passed.
    writer.DrawString(0, 0, "%s", "%d%s");
    EXPECT_EQ(pixels, Expected(16, test_font::HEIGHT, 0, 0, 0, "%d%s", nullptr));
}

// The committed sheet: one 8-pixel cell per code from 33 to 255 under the
// layout row, inked except for the C1 controls and the no-break space.
TEST(ShippedFontTest, HasAnEightBySixteenGlyphForEveryCode)
{
    PELKWriter writer;
    writer.LoadFont(PELK_ASSET_DIR "/font_8x16.tga");
    ASSERT_EQ(writer.font.height, 17);
    for (int code = FIRST_GLYPH_CODE; code <= 255; ++code) {
        const GlyphRect& g = writer.glyphs[code - FIRST_GLYPH_CODE];
        // Each code takes 9 columns, 8 for the cell and 1 for its marker: code 33 starts at 2,
        // code 34 at 11 and code 255 at 2000.
        const int x0 = 2 + (code - FIRST_GLYPH_CODE) * 9;
        ASSERT_TRUE(SameRect(g, GlyphRect{x0, 0, x0 + 8, 17})) << "code " << code << ": " << Describe(g);
        bool inked = false;
        // The layout row is searched along with the 16 rows under it, so a blank cell must hold
        // the colour key there too.
        for (int y = 0; y < 17; ++y) {
            for (int x = g.x0; x < g.x1; ++x) {
                inked = inked || writer.font.GetPixel(x, y) != writer.font.colorKey;
            }
        }
        const bool blank = (code >= 0x7F && code <= 0x9F) || code == 0xA0;
        EXPECT_EQ(inked, !blank) << "code " << code;
    }
    // The sheet has 223 glyphs, fewer than the table has entries, so the last entry keeps its zero
    // rectangle.
    EXPECT_TRUE(SameRect(writer.glyphs[GLYPH_COUNT - 1], GlyphRect{0, 0, 0, 0}));
}

} // namespace
