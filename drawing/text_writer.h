#pragma once

#include "../files/load_status.h"
#include "../log/format_buffer.h"
#include "../log/printf_format.h"
#include "buffer.h"

#include <cstdarg>
#include <cstdint>

// Glyph table size: one entry per code from FIRST_GLYPH_CODE on. The codes 33
// to 255 use entries 0 to 222; the last entry is never reached.
constexpr int GLYPH_COUNT = 224;
constexpr int FIRST_GLYPH_CODE = 33;

// A glyph's rectangle in the font image: columns x0 to x1 - 1, rows y0 to y1 - 1.
struct GlyphRect {
    int x0;
    int y0;
    int x1;
    int y1;
};

// Draws printf-formatted Latin-1 text, one rectangle blit per character, with
// a font image whose row 0 reads: background, marker, then the glyphs for
// codes 33, 34, ... separated by one marker pixel, and two markers at the end.
// Text is not clipped here; the blits clip to the target.
class PELKWriter {
public:
    PELKWriter();
    virtual ~PELKWriter();

    PELKWriter(const PELKWriter&) = delete;
    PELKWriter& operator=(const PELKWriter&) = delete;

    // Loads the font image (any file PELKBuffer::LoadImage reads: PNG, JPEG
    // or TGA) and rescans the glyph table from entry 0; entries past the new
    // font's last glyph keep their values.
    void LoadFont(const char* path);
    // LoadFont, telling how reading went: Opened, NotFound, NotRegularFile,
    // CutShort for a file that ends early and Malformed for one whose image
    // the readers do not take (line is 0).
    LoadResult LoadFontWithStatus(const char* path);

    // Setting one kind of target discards the other.
    void SetTargetBuffer(PELKBuffer* target);
    void SetTargetPixels(std::uint32_t* pixels, int width, int height);

    // (x, y) is where the first glyph's top-left corner goes. Spaces advance by
    // spaceWidth; codes 1 to 31 and codes without a glyph draw nothing and
    // take no room. A formatted text is cut at FORMAT_BUFFER_SIZE - 1 bytes.
    void DrawString(int x, int y, const char* format, ...) PELK_PRINTF_FORMAT(4, 5);
    void DrawStringColored(int x, int y, std::uint32_t color, const char* format, ...) PELK_PRINTF_FORMAT(5, 6);
    void SetSpaceWidth(int width);
    // The pen advance DrawString makes for the same text, held to the int range.
    int TextWidth(const char* format, ...) PELK_PRINTF_FORMAT(2, 3);

    PELKBuffer font;
    GlyphRect glyphs[GLYPH_COUNT];
    int spaceWidth;
    int targetKind;
    PELKBuffer* targetBuffer;
    std::uint32_t* targetPixels;
    int targetWidth;
    int targetHeight;

private:
    enum TargetKind { NO_TARGET = 0, PIXELS_TARGET = 1, BUFFER_TARGET = 2 };

    // color is drawn in place of the glyphs' own pixels when colored is set.
    void DrawFormatted(int x, int y, bool colored, std::uint32_t color, const char* format, std::va_list arguments);
    void DrawGlyph(const GlyphRect& glyph, int x, int y, bool colored, std::uint32_t color);
    // The glyph of a code 33 to 255; nullptr for spaces and control codes.
    const GlyphRect* GlyphOf(unsigned char code) const;
    int Advance(unsigned char code) const;
    void ScanGlyphs();
};
