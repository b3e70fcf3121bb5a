/*
 * Paints a fixed demonstration page into a caller's array of SHOWCASE_WIDTH by SHOWCASE_HEIGHT
 * pixels: text sizes, kerning, wrapped alignment, accents and malformed input. A running y carries
 * the layout downward, mostly by the heights Write returns, so the order of the blocks matters.
 */
#include "fonts_showcase.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t BACKGROUND = 0x1C2233;
constexpr std::uint32_t PANEL = 0x2B3550;
constexpr std::uint32_t INK = 0xF2F2E8;
constexpr std::uint32_t ACCENT = 0xFFC857;
constexpr std::uint32_t QUIET = 0x9AB0D0;

const char* const PARAGRAPH = "El veloz murciélago hindú comía feliz cardillo y kiwi. "
                              "La cigüeña tocaba el saxofón detrás del palenque de paja.";

int Write(PELKFont& font, std::uint32_t* pixels, int x, int y, const char* text, float size, std::uint32_t color,
          bool kerning = true)
{
    TextStyle style;
    style.size = size;
    style.color = color;
    style.kerning = kerning;
    return font.DrawTo(pixels, SHOWCASE_WIDTH, SHOWCASE_HEIGHT, x, y, text, std::strlen(text), style).height;
}

// The right and bottom edges are exclusive. Nothing is clipped, so the rectangle must lie inside
// the page.
void FillRect(std::uint32_t* pixels, int x0, int y0, int x1, int y1, std::uint32_t color)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            pixels[y * SHOWCASE_WIDTH + x] = color;
        }
    }
}

} // namespace

void DrawFontShowcase(PELKFont& font, std::uint32_t* pixels)
{
    FillRect(pixels, 0, 0, SHOWCASE_WIDTH, SHOWCASE_HEIGHT, BACKGROUND);
    int y = 8;
    for (const float size : {12.0f, 16.0f, 24.0f, 48.0f}) {
        char line[64];
        std::snprintf(line, sizeof line, "%g px: Año, pingüino", size);
        y += Write(font, pixels, 12, y, line, size, size == 48.0f ? ACCENT : INK);
    }
    y += 6;
    Write(font, pixels, 12, y, "con kerning", 14, QUIET);
    Write(font, pixels, 330, y, "sin kerning", 14, QUIET);
    y += 18;
    Write(font, pixels, 12, y, "AVATAR Tó Wave", 32, INK, true);
    // Only the second sample moves y, which keeps the pair on one line.
    y += Write(font, pixels, 330, y, "AVATAR Tó Wave", 32, INK, false) + 8;

    // The paragraph three times, wrapped to 196 px: left, centred, right.
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Centre, TextAlign::Right};
    for (int column = 0; column < 3; ++column) {
        // Columns start at 12, 220 and 428; panels span x - 4 to x + 200, leaving 4 px between
        // them and needing a page 628 px wide.
        const int x = 12 + column * 208;
        FillRect(pixels, x - 4, y - 2, x + 200, y + 92, PANEL);
        TextStyle style;
        style.size = 14;
        style.color = INK;
        style.wrapWidth = 196;
        style.align = aligns[column];
        font.DrawTo(pixels, SHOWCASE_WIDTH, SHOWCASE_HEIGHT, x, y, PARAGRAPH, std::strlen(PARAGRAPH), style);
    }
    y += 104;
    y += Write(font, pixels, 12, y, "¡Señor Ñandú! ¿Qué día es hoy? Él llegó después.", 20, ACCENT);
    // U+E000 is a private-use character, FF is never valid UTF-8, and the final C3 lacks its
    // second byte. The literal is split because b is a hex digit and would join the \xFF escape.
    Write(font, pixels, 12, y + 4,
          "Sin glifo: \xEE\x80\x80  UTF-8 roto: a\xFF"
          "b\xC3",
          16, QUIET);
}
