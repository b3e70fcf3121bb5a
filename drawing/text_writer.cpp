/*
 * Turns an image holding a row of glyphs into drawable text. Loading takes the image's top-left
 * pixel as colour key and cuts row 0 into one rectangle per glyph. Drawing formats the text into a
 * stack buffer, then walks its bytes with a 64-bit pen, blitting glyph rectangles to whichever
 * target was set last. TextWidth sums the same advances and needs no target, while drawing without
 * one does nothing.
 */
#include "text_writer.h"

#include "../files/open_failure.h"
#include "../files/regular_file.h"
#include "../log/format.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Pen positions and widths add in 64 bits: a long text, a wide space or a
// pen near the int range would overflow an int.
int Saturated(std::int64_t value)
{
    // Besides clamping results, this serves as a range test: a value equal to its saturated self
    // fits an int.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

} // namespace

// The zeroed table gives every glyph a width of 0 until a font is scanned.
PELKWriter::PELKWriter()
    : glyphs(),
      spaceWidth(4),
      targetKind(NO_TARGET),
      targetBuffer(nullptr),
      targetPixels(nullptr),
      targetWidth(0),
      targetHeight(0)
{
}

PELKWriter::~PELKWriter()
{
    std::memset(glyphs, 0, sizeof glyphs);
    targetKind = NO_TARGET;
    // The target belongs to the caller, so the pointers are dropped and nothing is freed.
    targetBuffer = nullptr;
    targetPixels = nullptr;
}

void PELKWriter::LoadFont(const char* path)
{
    LoadFontWithStatus(path);
}

LoadResult PELKWriter::LoadFontWithStatus(const char* path)
{
    const ImageStatus status = font.LoadImageWithStatus(path);
    // The test is on the size font has after the call, not on status; GetPixel(0, 0) needs at
    // least one pixel.
    if (font.width >= 1 && font.height >= 1) {
        font.SetColorKey(font.GetPixel(0, 0));
        ScanGlyphs();
    }
    switch (status) {
    case ImageStatus::Decoded: return {LoadStatus::Opened, 0};
    case ImageStatus::CutShort: return {LoadStatus::CutShort, 0};
    case ImageStatus::Unreadable: {
        // No file that opens, or one that ends inside its header.
        const pelk::detail::RegularFile file(path);
        return {file.IsOpen() ? LoadStatus::CutShort : pelk::detail::WhyNotOpened(path), 0};
    }
    case ImageStatus::NotDecoded:
    case ImageStatus::ColorMapped:
    case ImageStatus::TooLarge:
    case ImageStatus::Damaged: return {LoadStatus::Malformed, 0};
    }
    // Every enumerator returns above (-Wswitch names a new one).
    return {LoadStatus::Malformed, 0};
}

// Bounded by the table and by row 0: a font with more glyphs than entries, or
// without the double marker, stops at whichever end comes first.
void PELKWriter::ScanGlyphs()
{
    if (font.width < 2) {
        return;
    }
    const std::uint32_t marker = font.GetPixel(1, 0);
    int column = 2;
    // With row 0 reading B M a a a M b b M M, entry 0 gets columns 2 to 4 (x1 = 5), entry 1 gets 6
    // and 7 (x1 = 8), and the marker at column 9 ends the scan.
    for (int k = 0; k < GLYPH_COUNT && column < font.width; ++k) {
        const int start = column;
        while (column < font.width && font.GetPixel(column, 0) != marker) {
            ++column;
        }
        glyphs[k] = GlyphRect{start, 0, column, font.height};
        // The width test comes first, so the pixel after the separator is read only if it exists.
        if (column + 1 >= font.width || font.GetPixel(column + 1, 0) == marker) {
            return;
        }
        ++column;
    }
}

void PELKWriter::SetTargetBuffer(PELKBuffer* target)
{
    targetKind = BUFFER_TARGET;
    targetBuffer = target;
    targetPixels = nullptr;
}

void PELKWriter::SetTargetPixels(std::uint32_t* pixels, int width, int height)
{
    targetKind = PIXELS_TARGET;
    targetPixels = pixels;
    targetWidth = width;
    targetHeight = height;
    targetBuffer = nullptr;
}

void PELKWriter::SetSpaceWidth(int width)
{
    spaceWidth = width;
}

const GlyphRect* PELKWriter::GlyphOf(unsigned char code) const
{
    // Code 65 gives entry 32. The unsigned parameter keeps Latin-1 codes above 127 from turning
    // into negative indices.
    return code >= FIRST_GLYPH_CODE ? &glyphs[code - FIRST_GLYPH_CODE] : nullptr;
}

int PELKWriter::Advance(unsigned char code) const
{
    // Spaces are handled before the lookup, which has no glyph for code 32 and would make them 0
    // wide.
    if (code == ' ') {
        return spaceWidth;
    }
    const GlyphRect* glyph = GlyphOf(code);
    return glyph ? glyph->x1 - glyph->x0 : 0;
}

void PELKWriter::DrawString(int x, int y, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    DrawFormatted(x, y, false, 0, format, arguments);
    va_end(arguments);
}

void PELKWriter::DrawStringColored(int x, int y, std::uint32_t color, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    DrawFormatted(x, y, true, color, format, arguments);
    va_end(arguments);
}

int PELKWriter::TextWidth(const char* format, ...)
{
    char text[FORMAT_BUFFER_SIZE];
    std::va_list arguments;
    va_start(arguments, format);
    const int length = pelk::detail::FormatText(text, format, arguments);
    va_end(arguments);

    std::int64_t width = 0;
    for (int i = 0; i < length; ++i) {
        width += Advance(static_cast<unsigned char>(text[i]));
    }
    return Saturated(width);
}

void PELKWriter::DrawFormatted(int x, int y, bool colored, std::uint32_t color, const char* format,
                               std::va_list arguments)
{
    if (targetKind == NO_TARGET) {
        return;
    }
    char text[FORMAT_BUFFER_SIZE];
    const int length = pelk::detail::FormatText(text, format, arguments);

    // A glyph whose pen lies outside the int range lies outside every target.
    std::int64_t pen = x;
    for (int i = 0; i < length; ++i) {
        const unsigned char code = static_cast<unsigned char>(text[i]);
        const GlyphRect* glyph = GlyphOf(code);
        // The pen advances even when a glyph is skipped, since a negative space width can bring it
        // back into range.
        if (glyph != nullptr && pen == Saturated(pen)) {
            DrawGlyph(*glyph, static_cast<int>(pen), y, colored, color);
        }
        pen += Advance(code);
    }
}

void PELKWriter::DrawGlyph(const GlyphRect& g, int x, int y, bool colored, std::uint32_t color)
{
    // DrawFormatted has already turned away NO_TARGET, so anything but a buffer here is a pixel
    // array.
    if (targetKind == BUFFER_TARGET) {
        if (colored) {
            font.FillMasked(targetBuffer, g.x0, g.y0, g.x1, g.y1, x, y, color);
        } else {
            font.BlitRect(targetBuffer, g.x0, g.y0, g.x1, g.y1, x, y);
        }
    } else if (colored) {
        font.FillMaskedTo(targetPixels, targetWidth, targetHeight, g.x0, g.y0, g.x1, g.y1, x, y, color);
    } else {
        font.BlitRectTo(targetPixels, targetWidth, targetHeight, g.x0, g.y0, g.x1, g.y1, x, y);
    }
}
