#pragma once

namespace pelk::detail {

// A corner of a triangle on its way to the screen, in the renderer's clip
// space: x and y are the view coordinates divided by the camera's extentX and
// extentY, w the distance in front of the camera. Every member is linear in
// view space, so clipping interpolates them all alike.
struct RenderVertex {
    float x;
    float y;
    float w;
    float u;
    float v;
    // Light reaching the corner times its base colour (white when textured).
    float r;
    float g;
    float b;
};

// Room for a triangle clipped by the near plane and the four sides.
constexpr int MAX_CLIPPED_CORNERS = 8;

// Clips the triangle to w >= nearPlane and |x|, |y| <= guard * w, writing the
// corners of the resulting convex polygon to out; returns their count (0 when
// nothing is left, else 3 or more). A corner made on an edge is computed from
// the edge's inside end toward its outside end, so two triangles sharing the
// edge make the same corner.
int ClipTriangle(const RenderVertex (&in)[3], float nearPlane, float guard, RenderVertex (&out)[MAX_CLIPPED_CORNERS]);

} // namespace pelk::detail
