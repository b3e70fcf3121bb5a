// Loads arbitrary bytes as a font; a font that passes the checks then has
// text measured and drawn at a few sizes, so every outline, component and
// kerning table the checks let through reaches the rasteriser.

#include "fuzz_target.h"
#include "text/font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PELKFont font;
    if (font.LoadMemory(data, size) != FontStatus::Loaded) {
        pelk::fuzz::Require(!font.IsLoaded());
        return 0;
    }
    // Every glyph the cmap reaches for these, and the missing and
    // replacement glyphs.
    const char text[] = "ABC abc\xEF\xBF\xBD\xEE\x80\x80 AVATAR\nWa";
    PELKBuffer target(48, 24);
    for (const float pixels : {3.0f, 16.0f, 61.5f}) {
        TextStyle style;
        style.size = pixels;
        style.wrapWidth = 20;
        font.Draw(target, -3, -2, text, sizeof text - 1, style);
        font.Carets(text, sizeof text - 1, style);
    }
    return 0;
}
