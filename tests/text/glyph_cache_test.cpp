/*
 * Tests the glyph cache's byte accounting and eviction order with made-up bitmaps of equal cost.
 * Limits are set in multiples of that cost, so the number of glyphs that fit is known exactly.
 */
#include "text/glyph_cache.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using pelk::detail::GlyphBitmap;
using pelk::detail::GlyphCache;

// A glyph of `pixels` pixels, costing 4 * pixels + ENTRY_COST.
GlyphBitmap GlyphOf(std::size_t pixels)
{
    GlyphBitmap bitmap;
    bitmap.width = static_cast<int>(pixels);
    bitmap.height = 1;
    // Cost depends on the pixel count; the alpha value itself is arbitrary.
    bitmap.alpha.assign(pixels, 7u << 24);
    return bitmap;
}

constexpr std::size_t COST = 4 * 100 + GlyphCache::ENTRY_COST;

TEST(GlyphCache, KeepsWithinTheLimitAndEvictsTheLeastRecentlyUsed)
{
    GlyphCache cache(3 * COST);
    for (int glyph = 1; glyph <= 3; ++glyph) {
        ASSERT_NE(cache.Keep(glyph, 16, GlyphOf(100)), nullptr);
    }
    // Three entries fill the limit exactly, so reaching it must not evict.
    EXPECT_EQ(cache.Bytes(), 3 * COST);
    ASSERT_NE(cache.Find(1, 16), nullptr); // 2 is now the least recently used
    ASSERT_NE(cache.Keep(4, 16, GlyphOf(100)), nullptr);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Find(2, 16), nullptr);
    for (const int kept : {1, 3, 4}) {
        EXPECT_NE(cache.Find(kept, 16), nullptr) << kept;
    }
    EXPECT_LE(cache.Bytes(), cache.Limit());
}

TEST(GlyphCache, SizesAreKeptApart)
{
    GlyphCache cache(10 * COST);
    cache.Keep(5, 16, GlyphOf(100));
    // The same glyph at another size is a separate entry.
    EXPECT_EQ(cache.Find(5, 17), nullptr);
    EXPECT_NE(cache.Find(5, 16), nullptr);
}

TEST(GlyphCache, AGlyphPastTheLimitIsLeftWithTheCaller)
{
    GlyphCache cache(COST - 1);
    GlyphBitmap bitmap = GlyphOf(100);
    // std::move is just a cast, so a refusing Keep must leave the bitmap unmoved for the caller to
    // go on using.
    EXPECT_EQ(cache.Keep(1, 16, std::move(bitmap)), nullptr);
    EXPECT_EQ(bitmap.alpha.size(), 100u);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(GlyphCache, LoweringTheLimitEvicts)
{
    GlyphCache cache(4 * COST);
    for (int glyph = 1; glyph <= 4; ++glyph) {
        cache.Keep(glyph, 16, GlyphOf(100));
    }
    // Room for two remains, so glyphs 1 and 2, the oldest, go.
    cache.SetLimit(2 * COST);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_NE(cache.Find(4, 16), nullptr);
    EXPECT_NE(cache.Find(3, 16), nullptr);
    cache.SetLimit(0);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

} // namespace
