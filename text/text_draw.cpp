#include "../drawing/alpha_blit.h"
#include "font.h"
#include "font_face.h"
#include "glyph_cache.h"
#include "text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

using pelk::detail::GlyphBitmap;

// Glyph boxes wider or taller than this (in pixels, at a size) are not
// drawn: real glyphs stay well inside, absurd outlines cost nothing.
int LargestGlyphSide(float size)
{
    return 4 * static_cast<int>(size) + 16;
}

// The size's bits, the cache's key: every usable size is its own.
std::uint32_t SizeKey(float size)
{
    std::uint32_t key = 0;
    std::memcpy(&key, &size, sizeof key);
    return key;
}

// Coverage mixed by the per-pixel alpha rule, A = coverage and opacity 255:
// the engine's own alpha fill of the glyph's rows, clipped to the target.
void MixGlyph(std::uint32_t* pixels, int width, int height, std::int64_t left, std::int64_t top,
              const GlyphBitmap& glyph, std::uint32_t color)
{
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 = std::min<std::int64_t>(left + glyph.width, width);
    const std::int64_t y1 = std::min<std::int64_t>(top + glyph.height, height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const pelk::detail::Rows rows{glyph.alpha.data() + (y0 - top) * glyph.width + (x0 - left),
                                  glyph.width,
                                  pixels + y0 * width + x0,
                                  width,
                                  static_cast<int>(x1 - x0),
                                  static_cast<int>(y1 - y0)};
    pelk::detail::DrawByPixelAlpha(rows, pelk::detail::AlphaRowArguments{NO_COLOR_KEY, color, 255}, false, true, true);
}

} // namespace

TextExtent PELKFont::Draw(PELKBuffer& target, int x, int y, const char* text, std::size_t length,
                          const TextStyle& style)
{
    return DrawTo(target.GetPixels(), target.width, target.height, x, y, text, length, style);
}

TextExtent PELKFont::DrawTo(std::uint32_t* pixels, int width, int height, int x, int y, const char* text,
                            std::size_t length, const TextStyle& style)
{
    if (!face || text == nullptr) {
        return TextExtent{0, 0, 0};
    }
    const pelk::detail::TextLayout layout =
        pelk::detail::LayOutText(*face, reinterpret_cast<const unsigned char*>(text), length, style, false);
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return layout.extent;
    }
    const float size = pelk::detail::UsableSize(style.size);
    const float scale = size / float(face->UnitsPerEm());
    const std::uint32_t color = style.color & 0xFFFFFFu;
    // No glyph reaches further from its pen than the font's largest
    // coordinate: glyphs whose pen lies further outside the target are not
    // rendered at all.
    const std::int64_t reach = static_cast<std::int64_t>(std::ceil(double(face->LargestCoordinate()) * scale)) + 2;
    GlyphBitmap uncached;
    for (const pelk::detail::PlacedGlyph& placed : layout.glyphs) {
        const std::int64_t penX = std::int64_t(x) + placed.x;
        const std::int64_t penY = std::int64_t(y) + placed.baseline;
        if (penX + reach < 0 || penX - reach >= width || penY + reach < 0 || penY - reach >= height) {
            continue;
        }
        const GlyphBitmap* glyph = cache->Find(placed.glyph, SizeKey(size));
        if (glyph == nullptr) {
            uncached = face->Render(placed.glyph, scale, LargestGlyphSide(size));
            glyph = cache->Keep(placed.glyph, SizeKey(size), std::move(uncached));
            if (glyph == nullptr) {
                glyph = &uncached;
            }
        }
        MixGlyph(pixels, width, height, penX + glyph->left, penY + glyph->top, *glyph, color);
    }
    return layout.extent;
}
