// Draws arbitrary text with the shipped font at arbitrary pens, space widths
// and targets. Input: x, y and the space width (little-endian 32-bit each),
// one byte of options, then the text.

#include "drawing/text_writer.h"
#include "fuzz_target.h"

#include <cstdlib>
#include <string>

namespace {

PELKWriter& ShippedFontWriter()
{
    static PELKWriter* writer = [] {
        auto* loaded = new PELKWriter;
        loaded->LoadFont(PELK_FONT_PATH);
        pelk::fuzz::Require(loaded->font.width > 0);
        return loaded;
    }();
    return *writer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t HEADER = 13;
    if (size < HEADER) {
        return 0;
    }
    PELKWriter& writer = ShippedFontWriter();
    const int x = static_cast<int>(pelk::fuzz::Word(data, size));
    const int y = static_cast<int>(pelk::fuzz::Word(data + 4, size - 4));
    writer.SetSpaceWidth(static_cast<int>(pelk::fuzz::Word(data + 8, size - 8)));
    const std::uint8_t options = data[12];
    const std::string text(reinterpret_cast<const char*>(data + HEADER), size - HEADER);

    PELKBuffer target(40, 20);
    if (options & 1) {
        writer.SetTargetBuffer(&target);
    } else {
        writer.SetTargetPixels(target.GetPixels(), target.width, target.height);
    }
    if (options & 2) {
        writer.DrawStringColored(x, y, 0x123456, "%s", text.c_str());
    } else {
        writer.DrawString(x, y, "%s", text.c_str());
    }
    writer.TextWidth("%s", text.c_str());
    return 0;
}
