#pragma once

#include "glyph_bitmap.h"

#include <memory>

namespace pelk::detail {

// The rasteriser (stb_truetype) over a font that CheckFont has passed; the
// engine's only door to it. The font's bytes must outlive it.
class GlyphRasterizer {
public:
    GlyphRasterizer();
    ~GlyphRasterizer();

    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    bool Open(const unsigned char* checkedFont);

    // The glyph's coverage at `scale` pixels per font unit. A glyph whose box
    // is wider or taller than largestSide pixels comes back empty, so no
    // outline, however absurd its coordinates, makes a large allocation.
    GlyphBitmap Render(int glyph, float scale, int largestSide) const;
    // Advance and kerning, in font units.
    int Advance(int glyph) const;
    int Kerning(int first, int second) const;

private:
    struct Font;
    std::unique_ptr<Font> font;
};

} // namespace pelk::detail
