#pragma once

#include "drawing/buffer.h"
#include "image_files/tga_writer.h"

#include <cstdint>
#include <string>

// A synthetic font sheet with recognisable glyphs: the glyph of code c is
// 1 + c % 3 columns wide and painted in a colour that names the code.
namespace test_font {

constexpr std::uint32_t BACKGROUND = 0x000000;
constexpr std::uint32_t MARKER = 0xFF00FF;
constexpr int HEIGHT = 4;

inline int WidthOf(int code)
{
    return 1 + code % 3;
}

inline std::uint32_t InkOf(int code)
{
    return 0x800000u | static_cast<std::uint32_t>(code);
}

// Row 0 (the layout row) and the first pixel of row 1 are background, so a
// drawn glyph shows whether the colour key was left out.
inline std::uint32_t PixelOf(int code, int column, int row)
{
    return row == 0 || (row == 1 && column == 0) ? BACKGROUND : InkOf(code);
}

// Writes a sheet holding the glyphs of codes 33 to lastCode.
inline bool Write(const std::string& path, int lastCode = 255)
{
    int width = 2;
    for (int code = 33; code <= lastCode; ++code) {
        width += WidthOf(code) + 1;
    }
    width += 1;
    PELKBuffer sheet(width, HEIGHT);
    sheet.Clear(BACKGROUND);
    sheet.PutPixel(1, 0, MARKER);
    int column = 2;
    for (int code = 33; code <= lastCode; ++code) {
        for (int x = 0; x < WidthOf(code); ++x) {
            for (int y = 0; y < HEIGHT; ++y) {
                sheet.PutPixel(column + x, y, PixelOf(code, x, y));
            }
        }
        column += WidthOf(code);
        sheet.PutPixel(column++, 0, MARKER);
    }
    sheet.PutPixel(column, 0, MARKER);
    return SaveTGA(sheet.width, sheet.height, sheet.GetPixels(), path.c_str()) == 1;
}

} // namespace test_font
