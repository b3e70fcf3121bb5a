// Lays out and draws arbitrary text with the shipped font. Input: the size
// (a 32-bit float), x, y and the wrap width (little-endian 32-bit each), one
// byte of options (alignment, kerning, target), then the text.

#include "fuzz_target.h"
#include "text/font.h"

#include <cmath>
#include <cstring>

namespace {

PELKFont& ShippedFont()
{
    static PELKFont* font = [] {
        auto* loaded = new PELKFont;
        pelk::fuzz::Require(loaded->LoadFile(PELK_TRUETYPE_FONT_PATH) == FontStatus::Loaded);
        return loaded;
    }();
    return *font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t HEADER = 17;
    if (size < HEADER) {
        return 0;
    }
    PELKFont& font = ShippedFont();
    TextStyle style;
    const std::uint32_t sizeBits = pelk::fuzz::Word(data, size);
    std::memcpy(&style.size, &sizeBits, sizeof style.size);
    const int x = static_cast<int>(pelk::fuzz::Word(data + 4, size - 4));
    const int y = static_cast<int>(pelk::fuzz::Word(data + 8, size - 8));
    style.wrapWidth = static_cast<int>(pelk::fuzz::Word(data + 12, size - 12));
    const std::uint8_t options = data[16];
    style.align = static_cast<TextAlign>(options % 3);
    style.kerning = (options & 4) != 0;
    style.color = 0x00C0FFEEu;
    // The text is the input's own bytes: reading one past them is caught.
    const char* text = reinterpret_cast<const char*>(data + HEADER);
    const std::size_t length = size - HEADER;

    PELKBuffer target(64, 32);
    if (options & 8) {
        font.DrawTo(target.GetPixels(), target.width, target.height, x, y, text, length, style);
    } else {
        font.Draw(target, x, y, text, length, style);
    }
    const TextExtent extent = font.Measure(text, length, style);
    pelk::fuzz::Require(extent.width >= 0 && extent.height >= 0 && extent.lines >= 0);
    // Sizes that are not positive and finite lay out nothing, carets included.
    const bool drawable = style.size > 0 && std::isfinite(style.size);
    pelk::fuzz::Require(font.Carets(text, length, style).size() >= 1 || !drawable);
    pelk::fuzz::Require(font.CacheBytes() <= font.CacheLimit());
    return 0;
}
