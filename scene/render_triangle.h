#pragma once

#include "render_span.h"
#include "render_vertex.h"

#include <cstdint>

class PELKTexture;

namespace pelk::detail {

struct SpanLook;

// Where a shaded triangle is drawn: a width x height frame and its depth
// buffer (1 / w per pixel, larger is nearer, 0 for nothing drawn yet).
struct RenderTarget {
    std::uint32_t* pixels;
    float* depth;
    int width;
    int height;
};

// A corner on the screen: pixel position, and q = 1 / w with the attributes
// times q, so that interpolating them linearly across the screen and dividing
// by the interpolated q is perspective-correct.
struct ScreenVertex {
    float x;
    float y;
    SpanAttributes at;
};

ScreenVertex Project(const RenderVertex& corner, float halfWidth, float halfHeight);

// A triangle ready to be drawn: its corners on the screen, the texture its
// pixels read (none, null pixels, for white) and how, when not the plain
// span loop's way (render_look.h).
struct SetUpTriangle {
    ScreenVertex corners[3];
    SpanTexture texture;
    const SpanLook* look;
};

// The texture as the pixel loop reads it: none when there is no image.
SpanTexture TexelsOf(const PELKTexture* texture);

// A cheap first look at a triangle, before any band draws it: false when it
// certainly covers no pixel of a width x height target, or certainly faces
// away while cullBack is set (a front face runs counter-clockwise on the
// screen); else the rows [firstRow, endRow) it may cover. The exact tests,
// on the snapped corners, are DrawShadedRows'.
bool MayCover(int width, int height, const ScreenVertex (&corners)[3], bool cullBack, int& firstRow, int& endRow);

// Draws, within rows [rowBegin, rowEnd), the pixels that FillTriangle would
// cover (same edge rule, same vertex grid) where the triangle is nearer than
// the depth buffer; nothing when it faces away and cullBack is set. A pixel's colour is, per channel, min(max(light,
// 0), 1) times the texel's channel (255 without a texture), truncated; the texel is the one PELKTexture::Sample picks
// at the interpolated (u, v). With a look, ShadeLookSpan draws the spans instead. Every span is whole and its
// attributes come from the triangle alone, so drawing a triangle band by band gives the pixels of drawing it at once.
void DrawShadedRows(const RenderTarget& target, const SetUpTriangle& triangle, bool cullBack, int rowBegin, int rowEnd);

} // namespace pelk::detail
