#pragma once

#include "../math3d/matrix4.h"
#include "render_lighting.h"
#include "render_look.h"
#include "render_span.h"
#include "render_vertex.h"

#include <cstddef>

class PELKCamera;
class PELKPoint3D;
class PELKPoligon;

namespace pelk::detail {

class TriangleBin;

// World to the renderer's clip space (render_vertex.h).
class Eye {
public:
    explicit Eye(const PELKCamera& camera);

    // False for extents that are not positive and finite, and for a view
    // that UpdateView never built (its corner is 1 once built).
    bool Usable() const { return usable; }

    void Place(Vec3 world, RenderVertex& out) const
    {
        const auto& m = view.m;
        const float dx = world.x + m[3][0], dy = world.y + m[3][1], dz = world.z + m[3][2];
        out.x = (m[0][0] * dx + m[0][1] * dy + m[0][2] * dz) * scaleX;
        out.y = (m[1][0] * dx + m[1][1] * dy + m[1][2] * dz) * scaleY;
        out.w = -(m[2][0] * dx + m[2][1] * dy + m[2][2] * dz);
    }

private:
    const PELKMatrix4& view;
    float scaleX;
    float scaleY;
    bool usable;
};

// What is the same for every mesh of a frame.
struct FrameSetUp {
    const Eye& eye;
    const SceneLighting& lighting;
    float nearPlane;
    bool cullBack;
    int width;
    int height;
};

// One mesh object's share of a frame, fixed before the work is shared out.
struct MeshWork {
    const PELKPoint3D* vertices;
    const PELKPoligon* faces;
    int vertexCount;
    int faceCount;
    PELKMatrix4 model;   // rotation times translation
    Vec3 base;           // the surface colour, white when textured
    bool textured;       // the faces' texture coordinates are read
    SpanTexture texels;  // what the pixels read (none for white)
    bool smooth;         // lit per vertex, else per face
    SpanLook look{};     // how its pixels are drawn, when looked
    bool looked = false; // else by the plain span loop
};

// Vertices [begin, end) of the mesh to world and clip space, lit when the
// mesh is smooth; world and placed hold the mesh's own vertices, by index.
void PlaceVertices(const FrameSetUp& frame, const MeshWork& mesh, int begin, int end, Vec3* world,
                   RenderVertex* placed);

// Faces [begin, end) of the mesh, in order: skipped when an index is outside
// the vertex array, lit when flat, clipped, projected and, when they reach the
// target, added to the bin. Reads the mesh's own vertices, by index, from
// world and placed.
void SetUpFaces(const FrameSetUp& frame, const MeshWork& mesh, const Vec3* world, const RenderVertex* placed, int begin,
                int end, TriangleBin& bin);

} // namespace pelk::detail
