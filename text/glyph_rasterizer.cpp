#include "glyph_rasterizer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

// The rasteriser's functions stay inside this file, so a program that links
// its own copy of stb_truetype meets no second definition.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace pelk::detail {
namespace {

// The flatness stb_truetype's own bitmap functions use: curves are split
// until they lie within 0.35 pixels of their chords.
constexpr float FLATNESS = 0.35f;

struct Box {
    float x0, y0, x1, y1;
};

void Widen(Box& box, float x, float y)
{
    box.x0 = std::fmin(box.x0, x);
    box.x1 = std::fmax(box.x1, x);
    box.y0 = std::fmin(box.y0, y);
    box.y1 = std::fmax(box.y1, y);
}

// Curves lie inside the hull of their ends and control points; moves and
// lines carry no control point.
Box OutlineBox(const stbtt_vertex* vertices, int count)
{
    Box box{float(vertices[0].x), float(vertices[0].y), float(vertices[0].x), float(vertices[0].y)};
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        Widen(box, v.x, v.y);
        if (v.type == STBTT_vcurve) {
            Widen(box, v.cx, v.cy);
        }
    }
    return box;
}

} // namespace

struct GlyphRasterizer::Font {
    stbtt_fontinfo info;
};

GlyphRasterizer::GlyphRasterizer() = default;
GlyphRasterizer::~GlyphRasterizer() = default;

bool GlyphRasterizer::Open(const unsigned char* checkedFont)
{
    font.reset(new Font());
    if (!stbtt_InitFont(&font->info, checkedFont, 0)) {
        font.reset();
        return false;
    }
    return true;
}

GlyphBitmap GlyphRasterizer::Render(int glyph, float scale, int largestSide) const
{
    GlyphBitmap bitmap;
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font->info, glyph, &vertices);
    if (count <= 0) {
        stbtt_FreeShape(&font->info, vertices);
        return bitmap;
    }
    // The box of every point and control point, as the rasteriser's bitmap
    // box functions take it from the glyph's header, but from the outline
    // itself: a header may lie, the points are what is drawn.
    const Box box = OutlineBox(vertices, count);
    const double left = std::floor(double(box.x0) * scale);
    const double top = std::floor(-double(box.y1) * scale);
    const double right = std::ceil(double(box.x1) * scale);
    const double bottom = std::ceil(-double(box.y0) * scale);
    if (right - left > largestSide || bottom - top > largestSide || right <= left || bottom <= top) {
        stbtt_FreeShape(&font->info, vertices);
        return bitmap;
    }
    bitmap.left = static_cast<int>(left);
    bitmap.top = static_cast<int>(top);
    bitmap.width = static_cast<int>(right - left);
    bitmap.height = static_cast<int>(bottom - top);
    std::vector<unsigned char> coverage(std::size_t(bitmap.width) * std::size_t(bitmap.height), 0);
    stbtt__bitmap target{bitmap.width, bitmap.height, bitmap.width, coverage.data()};
    stbtt_Rasterize(&target, FLATNESS, vertices, count, scale, scale, 0.0f, 0.0f, bitmap.left, bitmap.top, 1,
                    font->info.userdata);
    stbtt_FreeShape(&font->info, vertices);
    bitmap.alpha.reserve(coverage.size());
    for (const unsigned char c : coverage) {
        bitmap.alpha.push_back(std::uint32_t(c) << 24);
    }
    return bitmap;
}

int GlyphRasterizer::Advance(int glyph) const
{
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&font->info, glyph, &advance, &bearing);
    return advance;
}

int GlyphRasterizer::Kerning(int first, int second) const
{
    return stbtt_GetGlyphKernAdvance(&font->info, first, second);
}

} // namespace pelk::detail
