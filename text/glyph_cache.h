#pragma once

#include "glyph_bitmap.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace pelk::detail {

// Rendered glyphs by glyph and size, within a limit in bytes: each entry
// costs its pixels' bytes (4 a pixel) plus ENTRY_COST; when a new one would pass the
// limit, the least recently used leave first. A glyph that alone passes the
// limit is not kept.
class GlyphCache {
public:
    static constexpr std::size_t ENTRY_COST = 64;

    explicit GlyphCache(std::size_t byteLimit) : limit(byteLimit) {}

    // The glyph, now the most recently used; nullptr when it is not kept.
    const GlyphBitmap* Find(int glyph, std::uint32_t size);
    // Takes the glyph in (evicting as needed) and returns the kept one; when
    // it alone passes the limit or is kept already, leaves it as it is and
    // returns nullptr.
    const GlyphBitmap* Keep(int glyph, std::uint32_t size, GlyphBitmap&& bitmap);

    void SetLimit(std::size_t bytes);
    std::size_t Limit() const { return limit; }
    std::size_t Bytes() const { return bytes; }
    std::size_t Count() const { return entries.size(); }
    void Clear();

private:
    struct Entry {
        std::uint64_t key;
        GlyphBitmap bitmap;
    };

    static std::uint64_t Key(int glyph, std::uint32_t size) { return std::uint64_t(size) << 32 | std::uint32_t(glyph); }
    static std::size_t Cost(const GlyphBitmap& bitmap) { return 4 * bitmap.alpha.size() + ENTRY_COST; }
    void EvictDownTo(std::size_t most);

    std::size_t limit;
    std::size_t bytes = 0;
    std::list<Entry> recency; // most recently used first
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> entries;
};

} // namespace pelk::detail
