/*
 * Keeps rendered glyphs in a list ordered by last use, with a map from key to list position. List,
 * map and byte total must change together.
 */
#include "glyph_cache.h"

#include <utility>

namespace pelk::detail {

const GlyphBitmap* GlyphCache::Find(int glyph, std::uint32_t size)
{
    const auto found = entries.find(Key(glyph, size));
    if (found == entries.end()) {
        return nullptr;
    }
    // Splicing moves the node without copying it, so the iterator in the map stays valid.
    recency.splice(recency.begin(), recency, found->second);
    return &found->second->bitmap;
}

const GlyphBitmap* GlyphCache::Keep(int glyph, std::uint32_t size, GlyphBitmap&& bitmap)
{
    const std::size_t cost = Cost(bitmap);
    if (cost > limit || entries.count(Key(glyph, size)) != 0) {
        return nullptr;
    }
    // The test above keeps this subtraction from wrapping. A 10 x 10 glyph costs 464, so a limit
    // of 1000 evicts down to 536.
    EvictDownTo(limit - cost);
    recency.push_front(Entry{Key(glyph, size), std::move(bitmap)});
    entries.emplace(recency.front().key, recency.begin());
    bytes += cost;
    return &recency.front().bitmap;
}

void GlyphCache::SetLimit(std::size_t most)
{
    limit = most;
    EvictDownTo(limit);
}

void GlyphCache::Clear()
{
    EvictDownTo(0);
}

void GlyphCache::EvictDownTo(std::size_t most)
{
    while (bytes > most && !recency.empty()) {
        bytes -= Cost(recency.back().bitmap);
        entries.erase(recency.back().key);
        recency.pop_back();
    }
}

} // namespace pelk::detail
