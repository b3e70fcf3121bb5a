// Loads arbitrary bytes as the text writer's font sheet, checks the glyph
// table it built, then measures and draws with it.

#include "drawing/text_writer.h"
#include "fuzz_target.h"

#include <cstdio>

namespace {

// Sheets beyond this many pixels teach the scan nothing new and only cost
// time; the reader's own size handling is the TGA target's.
constexpr int MOST_PIXELS = 1 << 12;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint64_t claimed = size >= 16 ? std::uint64_t(data[12] | data[13] << 8) * (data[14] | data[15] << 8) : 0;
    if (claimed > MOST_PIXELS) {
        return 0;
    }
    const char* const path = pelk::fuzz::ScratchFile(".tga");
    std::FILE* file = std::fopen(path, "wb");
    pelk::fuzz::Require(file != nullptr);
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    PELKWriter writer;
    writer.LoadFont(path);
    for (const GlyphRect& glyph : writer.glyphs) {
        pelk::fuzz::Require(glyph.x0 <= glyph.x1 && glyph.x1 <= writer.font.width);
    }
    // Codes from the input's last bytes, drawn into each kind of target.
    char text[33] = {};
    for (std::size_t i = 0; i < 32 && i < size; ++i) {
        text[i] = static_cast<char>(data[size - 1 - i] | 1);
    }
    writer.TextWidth("%s", text);
    PELKBuffer target(48, 24);
    writer.SetTargetBuffer(&target);
    writer.DrawString(-3, -2, "%s", text);
    writer.SetTargetPixels(target.GetPixels(), target.width, target.height);
    writer.DrawStringColored(5, 3, 0xFF0000, "%s", text);
    return 0;
}
