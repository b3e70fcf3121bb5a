/*
 * Owns a font's bytes along with the layout found by checking them, and answers glyph, metric and
 * kerning queries from the two. Open comes first: PELKFont keeps a face only when Open returned
 * Loaded.
 */
#include "font_face.h"

#include "char_map.h"

#include <utility>

namespace pelk::detail {

FontStatus FontFace::Open(std::vector<unsigned char> taken)
{
    bytes = std::move(taken);
    const FontStatus status = CheckFont(FontBytes(bytes.data(), bytes.size()), layout);
    if (status != FontStatus::Loaded) {
        return status;
    }
    // The rasteriser gets a bare pointer without a length, so it may start only once CheckFont has
    // passed the bytes.
    return rasterizer.Open(bytes.data()) ? FontStatus::Loaded : FontStatus::Malformed;
}

int FontFace::Kerning(int first, int second) const
{
    // Glyph numbers fit in 16 bits because the glyph count does: the pair 3, 5 becomes 0x00030005,
    // distinct from 5, 3.
    const std::uint32_t pair = std::uint32_t(first) << 16 | std::uint32_t(second);
    const auto found = kerning.find(pair);
    if (found != kerning.end()) {
        return found->second;
    }
    if (kerning.size() >= KERNING_PAIRS_KEPT) {
        kerning.clear();
    }
    const int units = rasterizer.Kerning(first, second);
    kerning.emplace(pair, units);
    return units;
}

int FontFace::GlyphOf(std::uint32_t codePoint) const
{
    return GlyphOfCodePoint(FontBytes(bytes.data(), bytes.size()), layout, codePoint);
}

bool FontFace::HasGlyphFor(std::uint32_t codePoint) const
{
    return GlyphOf(codePoint) != 0;
}

int FontFace::Ascender() const
{
    return FontBytes(bytes.data(), bytes.size()).S16(layout.hhea.offset + 4);
}

int FontFace::Descender() const
{
    return FontBytes(bytes.data(), bytes.size()).S16(layout.hhea.offset + 6);
}

int FontFace::LineGap() const
{
    return FontBytes(bytes.data(), bytes.size()).S16(layout.hhea.offset + 8);
}

} // namespace pelk::detail
