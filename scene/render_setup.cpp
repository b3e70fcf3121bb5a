// The per-vertex and per-face work of a frame, before any pixel is drawn.

#include "render_setup.h"

#include "../math3d/poligon.h"
#include "camera.h"
#include "render_bins.h"
#include "render_triangle.h"

#include <algorithm>
#include <cmath>

namespace pelk::detail {

namespace {

// Triangles reaching beyond GUARD times the view's half-size are clipped there.
constexpr float GUARD = 4.0f;

// The point is a row vector: row 3 of the model adds the translation, and the fourth column is not
// read.
Vec3 ToWorld(const PELKMatrix4& model, float x, float y, float z)
{
    const auto& m = model.m;
    return {x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0], x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1],
            x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]};
}

// Leaves row 3 out, since a translation must not change a direction. The model is a rotation and a
// translation, so the matrix that moves the points also turns their normals.
Vec3 TurnNormal(const PELKMatrix4& rotation, float x, float y, float z)
{
    const auto& m = rotation.m;
    return UnitLength({x * m[0][0] + y * m[1][0] + z * m[2][0], x * m[0][1] + y * m[1][1] + z * m[2][1],
                       x * m[0][2] + y * m[1][2] + z * m[2][2]});
}

// The products are not clamped here; the pixel loop limits the light to [0, 1].
void SetLight(RenderVertex& corner, Vec3 light, Vec3 base)
{
    corner.r = light.x * base.x;
    corner.g = light.y * base.y;
    corner.b = light.z * base.z;
}

void SetUpFace(const FrameSetUp& frame, const MeshWork& mesh, const RenderVertex (&corners)[3], TriangleBin& bin)
{
    RenderVertex clipped[MAX_CLIPPED_CORNERS];
    const int count = ClipTriangle(corners, frame.nearPlane, GUARD, clipped);
    const float halfWidth = static_cast<float>(frame.width) * 0.5f;
    const float halfHeight = static_cast<float>(frame.height) * 0.5f;
    ScreenVertex screen[MAX_CLIPPED_CORNERS];
    for (int i = 0; i < count; ++i) {
        screen[i] = Project(clipped[i], halfWidth, halfHeight);
    }
    // The clipped polygon becomes a fan around corner 0: five corners give (0, 1, 2), (0, 2, 3)
    // and (0, 3, 4). With fewer than three corners the loop adds nothing.
    for (int i = 1; i + 1 < count; ++i) {
        const SetUpTriangle triangle{
            {screen[0], screen[i], screen[i + 1]}, mesh.texels, mesh.looked ? &mesh.look : nullptr};
        int firstRow = 0, endRow = 0;
        if (MayCover(frame.width, frame.height, triangle.corners, frame.cullBack, firstRow, endRow)) {
            bin.Add(triangle, firstRow, endRow);
        }
    }
}

} // namespace

// Holds a reference to the camera's view, so the camera must outlive the Eye, while the scales are
// fixed here. They are tested as well as the extents because a tiny positive extent can have an
// infinite reciprocal.
Eye::Eye(const PELKCamera& camera)
    : view(camera.view),
      scaleX(1.0f / camera.extentX),
      scaleY(1.0f / camera.extentY),
      usable(camera.extentX > 0.0f && camera.extentY > 0.0f && std::isfinite(scaleX) && std::isfinite(scaleY) &&
             std::isfinite(camera.extentX) && std::isfinite(camera.extentY) && camera.view.m[3][3] == 1.0f)
{
}

// Writes only entries [begin, end) and reads no other vertex's result, so ranges can be placed in
// any order.
void PlaceVertices(const FrameSetUp& frame, const MeshWork& mesh, int begin, int end, Vec3* world, RenderVertex* placed)
{
    for (int i = begin; i < end; ++i) {
        const PELKPoint3D& vertex = mesh.vertices[i];
        world[i] = ToWorld(mesh.model, vertex.x, vertex.y, vertex.z);
        RenderVertex& out = placed[i];
        frame.eye.Place(world[i], out);
        // Texture coordinates belong to faces, so SetUpFaces fills them in on its own copies, as
        // it does the light of a flat mesh.
        out.u = out.v = 0.0f;
        out.r = out.g = out.b = 0.0f;
        if (mesh.smooth) {
            SetLight(out, frame.lighting.Shade(world[i], TurnNormal(mesh.model, vertex.nx, vertex.ny, vertex.nz)),
                     mesh.base);
        }
    }
}

// Each vertex these faces name must have been placed before, whichever range it was in.
void SetUpFaces(const FrameSetUp& frame, const MeshWork& mesh, const Vec3* world, const RenderVertex* placed, int begin,
                int end, TriangleBin& bin)
{
    for (int f = begin; f < end; ++f) {
        const PELKPoligon& face = mesh.faces[f];
        const int* index = face.vertexIndex;
        // Tested before world and placed are indexed; a face with one bad index is dropped whole.
        if (std::min({index[0], index[1], index[2]}) < 0 ||
            std::max({index[0], index[1], index[2]}) >= mesh.vertexCount) {
            continue;
        }
        // Copies, because neighbouring faces share the placed vertices but not the light and
        // texture coordinates set below.
        RenderVertex corners[3] = {placed[index[0]], placed[index[1]], placed[index[2]]};
        if (!mesh.smooth) {
            const Vec3 a = world[index[0]], b = world[index[1]], c = world[index[2]];
            // A flat face is lit once, at its centre, and all three corners get that light, so it
            // does not vary across the face.
            const Vec3 centre{(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f};
            const Vec3 light =
                frame.lighting.Shade(centre, TurnNormal(mesh.model, face.normal.x, face.normal.y, face.normal.z));
            for (RenderVertex& corner : corners) {
                SetLight(corner, light, mesh.base);
            }
        }
        if (mesh.textured) {
            for (int k = 0; k < 3; ++k) {
                corners[k].u = face.texCoord[k].x;
                // Moves v up by one: a stored y of -0.25 reads at 0.75, and -1 reads at 0.
                corners[k].v = 1.0f + face.texCoord[k].y;
            }
        }
        SetUpFace(frame, mesh, corners, bin);
    }
}

} // namespace pelk::detail
