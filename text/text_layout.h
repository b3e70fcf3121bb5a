#pragma once

#include "font_face.h"
#include "text_style.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelk::detail {

// A size a text is drawn at: 0 when it draws nothing (not positive, not
// finite), else at most PELKFont::MAX_PIXEL_SIZE.
float UsableSize(float size);
FontMetrics MetricsAt(const FontFace& face, float size);

// A glyph's pen position: x from the text's left edge, y its baseline from
// the text's top, in whole pixels.
struct PlacedGlyph {
    int glyph;
    std::int64_t x;
    std::int64_t baseline;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextCaret> carets; // filled when asked for
    TextExtent extent{0, 0, 0};
};

TextLayout LayOutText(const FontFace& face, const unsigned char* text, std::size_t length, const TextStyle& style,
                      bool withCarets);

} // namespace pelk::detail
