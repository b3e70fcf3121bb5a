// Turns a PC screen font (PSF version 1 or 2, with a Unicode table) into a
// font sheet for PELKWriter, glyph for glyph:
//     make_font_sheet <font.psf | -> <output.tga>
// "-" reads the font from standard input, so a packed console font goes
//     zcat /usr/share/consolefonts/Lat15-Terminus16.psf.gz | make_font_sheet - sheet.tga
// The sheet holds the codes 33 to 255 read as Latin-1 code points, each cell
// as wide as the font. Row 0 is the layout row (background, marker, marker
// pixels between the glyphs, two at the end), so the sheet is one row taller
// than the font. Code points without a glyph (0x7F to 0x9F, the C1 controls)
// get a blank cell.
#include "drawing/buffer.h"
#include "run_length_tga.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t BACKGROUND = 0x000000;
constexpr std::uint32_t MARKER = 0xFF0000;
constexpr std::uint32_t INK = 0xFFFFFF;
constexpr int FIRST_CODE = 33;
constexpr int LAST_CODE = 255;

struct ScreenFont {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<std::uint8_t> bitmaps;
    // The code points each glyph stands for, from the font's Unicode table.
    std::vector<std::vector<std::uint32_t>> codePoints;

    bool Ink(int glyph, int x, int y) const
    {
        const std::size_t row = (std::size_t(glyph) * height + y) * bytesPerRow;
        return bitmaps[row + x / 8] & (0x80 >> (x % 8));
    }
};

std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    std::vector<std::uint8_t> bytes;
    if (file == nullptr) {
        return bytes;
    }
    std::uint8_t chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (file != stdin) {
        std::fclose(file);
    }
    return bytes;
}

std::uint32_t ReadLE32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

// Version 1 table: per glyph, 16-bit little-endian code points up to 0xFFFF;
// 0xFFFE starts the glyph's combining sequences, which are skipped.
bool ReadTableV1(const std::vector<std::uint8_t>& bytes, std::size_t at, ScreenFont& font)
{
    for (auto& points : font.codePoints) {
        bool inSequence = false;
        for (;;) {
            if (at + 2 > bytes.size()) {
                return false;
            }
            const std::uint32_t value = bytes[at] | bytes[at + 1] << 8;
            at += 2;
            if (value == 0xFFFF) {
                break;
            }
            if (value == 0xFFFE) {
                inSequence = true;
            } else if (!inSequence) {
                points.push_back(value);
            }
        }
    }
    return true;
}

// Decodes one UTF-8 sequence at bytes[at]; nullopt when it is malformed.
std::optional<std::uint32_t> DecodeUtf8(const std::vector<std::uint8_t>& bytes, std::size_t& at)
{
    const std::uint8_t lead = bytes[at++];
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    if (extra < 0 || at + extra > bytes.size()) {
        return std::nullopt;
    }
    std::uint32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if ((bytes[at] & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = value << 6 | (bytes[at++] & 0x3F);
    }
    return value;
}

// Version 2 table: per glyph, UTF-8 code points up to 0xFF; 0xFE starts the
// glyph's combining sequences, which are skipped.
bool ReadTableV2(const std::vector<std::uint8_t>& bytes, std::size_t at, ScreenFont& font)
{
    for (auto& points : font.codePoints) {
        bool inSequence = false;
        for (;;) {
            if (at >= bytes.size()) {
                return false;
            }
            if (bytes[at] == 0xFF) {
                ++at;
                break;
            }
            if (bytes[at] == 0xFE) {
                ++at;
                inSequence = true;
                continue;
            }
            const std::optional<std::uint32_t> value = DecodeUtf8(bytes, at);
            if (!value) {
                return false;
            }
            if (!inSequence) {
                points.push_back(*value);
            }
        }
    }
    return true;
}

std::optional<ScreenFont> ParseScreenFont(const std::vector<std::uint8_t>& bytes)
{
    ScreenFont font;
    std::size_t glyphCount = 0;
    std::size_t bitmapsAt = 0;
    bool version2 = false;
    bool hasTable = false;
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        const std::uint8_t mode = bytes[2];
        glyphCount = (mode & 0x01) ? 512 : 256;
        hasTable = (mode & 0x06) != 0;
        font.width = 8;
        font.height = bytes[3];
        bitmapsAt = 4;
    } else if (bytes.size() >= 32 && ReadLE32(bytes, 0) == 0x864AB572u) {
        const std::uint32_t headerSize = ReadLE32(bytes, 8);
        hasTable = ReadLE32(bytes, 12) & 1;
        glyphCount = ReadLE32(bytes, 16);
        const std::uint32_t glyphBytes = ReadLE32(bytes, 20);
        font.height = static_cast<int>(ReadLE32(bytes, 24));
        font.width = static_cast<int>(ReadLE32(bytes, 28));
        if (font.width < 1 || font.width > 64 || font.height < 1 || font.height > 64 || glyphCount > 65536 ||
            glyphBytes != std::uint32_t((font.width + 7) / 8 * font.height)) {
            return std::nullopt;
        }
        bitmapsAt = headerSize;
        version2 = true;
    } else {
        return std::nullopt;
    }
    font.bytesPerRow = (font.width + 7) / 8;
    const std::size_t bitmapBytes = glyphCount * font.bytesPerRow * font.height;
    if (!hasTable || font.height < 1 || bitmapsAt > bytes.size() || bytes.size() - bitmapsAt < bitmapBytes) {
        return std::nullopt;
    }
    font.bitmaps.assign(bytes.begin() + bitmapsAt, bytes.begin() + bitmapsAt + bitmapBytes);
    font.codePoints.resize(glyphCount);
    const std::size_t tableAt = bitmapsAt + bitmapBytes;
    if (!(version2 ? ReadTableV2(bytes, tableAt, font) : ReadTableV1(bytes, tableAt, font))) {
        return std::nullopt;
    }
    return font;
}

// The first glyph listed for the code point, or -1.
int GlyphFor(const ScreenFont& font, std::uint32_t codePoint)
{
    for (std::size_t glyph = 0; glyph < font.codePoints.size(); ++glyph) {
        for (std::uint32_t point : font.codePoints[glyph]) {
            if (point == codePoint) {
                return static_cast<int>(glyph);
            }
        }
    }
    return -1;
}

void DrawSheet(const ScreenFont& font, PELKBuffer& sheet)
{
    const int cells = LAST_CODE - FIRST_CODE + 1;
    sheet.Create(2 + cells * (font.width + 1) + 1, font.height + 1);
    sheet.Clear(BACKGROUND);
    sheet.PutPixel(1, 0, MARKER);
    int column = 2;
    for (int code = FIRST_CODE; code <= LAST_CODE; ++code) {
        const bool control = code >= 0x7F && code <= 0x9F;
        const int glyph = control ? -1 : GlyphFor(font, static_cast<std::uint32_t>(code));
        if (glyph < 0 && !control) {
            std::cerr << "no glyph for code 0x" << std::hex << code << std::dec << ": left blank\n";
        }
        for (int y = 0; glyph >= 0 && y < font.height; ++y) {
            for (int x = 0; x < font.width; ++x) {
                if (font.Ink(glyph, x, y)) {
                    sheet.PutPixel(column + x, y + 1, INK);
                }
            }
        }
        column += font.width;
        sheet.PutPixel(column++, 0, MARKER);
    }
    sheet.PutPixel(column, 0, MARKER);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_font_sheet <font.psf | -> <output.tga>\n";
        return 2;
    }
    const std::optional<ScreenFont> font = ParseScreenFont(ReadAll(argv[1]));
    if (!font) {
        std::cerr << argv[1] << ": not a PSF font with a Unicode table\n";
        return 1;
    }
    PELKBuffer sheet;
    DrawSheet(*font, sheet);
    if (SaveRunLengthTGA(sheet, argv[2]) != 1) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    std::cout << argv[2] << ": " << font->width << " x " << font->height << " glyphs, sheet " << sheet.width << " x "
              << sheet.height << "\n";
    return 0;
}
