#pragma once

#include "font_bytes.h"
#include "font_check.h"

#include <cstdint>

namespace pelk::detail {

// The glyph of a Unicode code point in the font's chosen cmap subtable
// (format 4 or 12); 0, the font's missing-character glyph, when it has none.
// Every read is bounded by the subtable.
int GlyphOfCodePoint(const FontBytes& file, const FontLayout& layout, std::uint32_t codePoint);

} // namespace pelk::detail
