#include "glyph_rasterizer.h"

#include "glyph_components.h"
#include "glyph_limits.h"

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

using Vertices = std::vector<stbtt_vertex>;

std::uint32_t Location(const stbtt_fontinfo& info, int glyph)
{
    unsigned char* loca = info.data + info.loca;
    return info.indexToLocFormat == 0 ? 2u * ttUSHORT(loca + 2 * glyph) : ttULONG(loca + 4 * glyph);
}

stbtt_vertex_type Transformed(double x, double y, double along, double across, double offset)
{
    return static_cast<stbtt_vertex_type>(std::lround(along * x + across * y + offset));
}

// The glyph's outline in font units. Simple glyphs are stb_truetype's own;
// components are placed here, by their matrices as the format defines them
// (the rasteriser's own assembly scales a scaled component twice). The font's
// checks keep the nesting shallow and every coordinate within 16 bits.
Vertices Shape(const stbtt_fontinfo& info, int glyph, int depth)
{
    if (glyph < 0 || glyph >= info.numGlyphs || depth > MAX_COMPONENT_DEPTH) {
        return {};
    }
    const std::uint32_t begin = Location(info, glyph);
    const std::uint32_t end = Location(info, glyph + 1);
    if (end <= begin) {
        return {};
    }
    const FontBytes outline(info.data + info.glyf + begin, end - begin);
    if (outline.S16(0) >= 0) {
        stbtt_vertex* simple = nullptr;
        const int count = stbtt_GetGlyphShape(&info, glyph, &simple);
        Vertices vertices(simple, simple + (count > 0 ? count : 0));
        stbtt_FreeShape(&info, simple);
        return vertices;
    }
    std::vector<GlyphComponent> components;
    Vertices vertices;
    if (!ReadComponents(outline, components)) {
        return vertices;
    }
    for (const GlyphComponent& c : components) {
        for (stbtt_vertex v : Shape(info, c.glyph, depth + 1)) {
            const double x = v.x;
            const double y = v.y;
            v.x = Transformed(x, y, c.xx, c.xy, c.dx);
            v.y = Transformed(x, y, c.yx, c.yy, c.dy);
            if (v.type == STBTT_vcurve) {
                const double cx = v.cx;
                const double cy = v.cy;
                v.cx = Transformed(cx, cy, c.xx, c.xy, c.dx);
                v.cy = Transformed(cx, cy, c.yx, c.yy, c.dy);
            }
            vertices.push_back(v);
        }
    }
    return vertices;
}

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
    Vertices vertices = Shape(font->info, glyph, 0);
    if (vertices.empty()) {
        return bitmap;
    }
    // The box of every point and control point, as the rasteriser's bitmap
    // box functions take it from the glyph's header, but from the outline
    // itself: a header may lie, the points are what is drawn.
    const Box box = OutlineBox(vertices.data(), int(vertices.size()));
    const double left = std::floor(double(box.x0) * scale);
    const double top = std::floor(-double(box.y1) * scale);
    const double right = std::ceil(double(box.x1) * scale);
    const double bottom = std::ceil(-double(box.y0) * scale);
    if (right - left > largestSide || bottom - top > largestSide || right <= left || bottom <= top) {
        return bitmap;
    }
    bitmap.left = static_cast<int>(left);
    bitmap.top = static_cast<int>(top);
    bitmap.width = static_cast<int>(right - left);
    bitmap.height = static_cast<int>(bottom - top);
    std::vector<unsigned char> coverage(std::size_t(bitmap.width) * std::size_t(bitmap.height), 0);
    stbtt__bitmap target{bitmap.width, bitmap.height, bitmap.width, coverage.data()};
    stbtt_Rasterize(&target, FLATNESS, vertices.data(), int(vertices.size()), scale, scale, 0.0f, 0.0f, bitmap.left,
                    bitmap.top, 1, font->info.userdata);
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
