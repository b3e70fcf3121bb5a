#pragma once

#include "font_check.h"
#include "glyph_bitmap.h"
#include "glyph_rasterizer.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pelk::detail {

// A checked font: its bytes, where its tables are, and the rasteriser over them.
class FontFace {
public:
    // Takes the font's bytes; Loaded only when CheckFont passes them.
    FontStatus Open(std::vector<unsigned char> bytes);

    int GlyphOf(std::uint32_t codePoint) const;
    bool HasGlyphFor(std::uint32_t codePoint) const;
    int GlyphCount() const { return layout.glyphCount; }
    int UnitsPerEm() const { return layout.unitsPerEm; }
    int LargestCoordinate() const { return layout.largestCoordinate; }
    // hhea's ascender, descender and line gap, in font units.
    int Ascender() const;
    int Descender() const;
    int LineGap() const;
    int Advance(int glyph) const { return rasterizer.Advance(glyph); }
    // Remembered per pair: the rasteriser searches every GPOS lookup for each.
    int Kerning(int first, int second) const;
    GlyphBitmap Render(int glyph, float scale, int largestSide) const
    {
        return rasterizer.Render(glyph, scale, largestSide);
    }

private:
    std::vector<unsigned char> bytes;
    FontLayout layout;
    GlyphRasterizer rasterizer;
    // Pairs looked up, emptied when it reaches KERNING_PAIRS_KEPT.
    static constexpr std::size_t KERNING_PAIRS_KEPT = std::size_t(1) << 16;
    mutable std::unordered_map<std::uint32_t, int> kerning;
};

} // namespace pelk::detail
