#pragma once

#include "../drawing/buffer.h"
#include "font_status.h"
#include "text_style.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pelk::detail {
class FontFace;
class GlyphCache;
} // namespace pelk::detail

// A TrueType font (glyf outlines), drawn anti-aliased at any pixel size.
//
// Every table the engine or its rasteriser reads is checked when the font is
// loaded (offsets and lengths inside the file, glyph counts, loca, outlines,
// components, kern, GPOS), so a damaged or hostile file is refused, never
// read outside its bytes.
//
// Texts are UTF-8 of a given length: nothing at or past it is read, and an
// ill-formed sequence draws as U+FFFD (the font's missing-character glyph
// when it has no U+FFFD). '\n' breaks a line; other codes below 32 take no
// room. A character the font lacks draws its missing-character glyph.
//
// Drawing mixes the colour into each pixel by the glyph's coverage C, the
// per-pixel alpha rule of PELKBuffer with A = C and opacity 255: each channel
// = (colour * C + old * (255 - C) + 127) / 255, the top byte kept. Glyphs are
// placed at whole pixels; (x, y) is the top-left corner of the text's box,
// whose first baseline lies Metrics(size).ascent below y. Drawing is clipped
// to the target.
//
// Rendered glyphs are kept per size in a cache of at most CacheLimit() bytes
// (DEFAULT_CACHE_BYTES unless set; each glyph costs its width x height bytes
// plus 64); the least recently used leave first. The cache and the kerning
// pairs remembered change as text is drawn or measured, so a font is used
// from one thread at a time.
class PELKFont {
public:
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(64) << 20;
    static constexpr float MAX_PIXEL_SIZE = 512.0f;
    static constexpr std::size_t DEFAULT_CACHE_BYTES = std::size_t(4) << 20;

    PELKFont();
    ~PELKFont();

    PELKFont(const PELKFont&) = delete;
    PELKFont& operator=(const PELKFont&) = delete;

    // Loading replaces the font and empties the cache, whatever the outcome.
    FontStatus LoadFile(const char* path);
    // The bytes are copied.
    FontStatus LoadMemory(const void* data, std::size_t size);
    bool IsLoaded() const;
    // Whether the font has a glyph of its own for the code point.
    bool HasCharacter(std::uint32_t codePoint) const;

    // All zero when nothing is loaded or the size draws nothing.
    FontMetrics Metrics(float size) const;
    TextExtent Measure(const char* text, std::size_t length, const TextStyle& style) const;
    // One caret per character, in the text's order, then one after the text.
    std::vector<TextCaret> Carets(const char* text, std::size_t length, const TextStyle& style) const;

    // Both return the drawn text's extent, as Measure gives it.
    TextExtent Draw(PELKBuffer& target, int x, int y, const char* text, std::size_t length, const TextStyle& style);
    // Into width x height pixels, such as PELKScreen::CurrentFrame().
    TextExtent DrawTo(std::uint32_t* pixels, int width, int height, int x, int y, const char* text, std::size_t length,
                      const TextStyle& style);

    void SetCacheLimit(std::size_t bytes);
    std::size_t CacheLimit() const;
    std::size_t CacheBytes() const;
    std::size_t CachedGlyphs() const;

private:
    std::unique_ptr<pelk::detail::FontFace> face;
    std::unique_ptr<pelk::detail::GlyphCache> cache;
};
