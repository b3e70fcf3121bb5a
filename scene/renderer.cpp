// PELKRenderer: the scene walk and the per-object vertex work. Clipping,
// lighting and the shaded triangles have files of their own (render_*.cpp).

#include "renderer.h"

#include "../display/screen.h"
#include "../imaging/buffer.h"
#include "camera.h"
#include "mesh_object.h"
#include "name_list.h"
#include "raster.h"
#include "render_lighting.h"
#include "render_triangle.h"
#include "render_vertex.h"

#include <algorithm>
#include <cmath>

namespace {

using pelk::detail::RenderVertex;
using pelk::detail::ScreenVertex;
using pelk::detail::Vec3;

// Triangles reaching beyond GUARD times the view's half-size are clipped there.
constexpr float GUARD = 4.0f;
constexpr float LEAST_NEAR_PLANE = 1e-6f;

// None when the object is not textured or its texture holds no pixels.
const PELKTexture* TextureOf(const PELKMeshObject& object)
{
    return object.textured != 0 && object.texture.image.pixels != nullptr ? &object.texture : nullptr;
}

Vec3 ToWorld(const PELKMatrix4& model, float x, float y, float z)
{
    const auto& m = model.m;
    return {x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0], x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1],
            x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]};
}

Vec3 TurnNormal(const PELKMatrix4& rotation, float x, float y, float z)
{
    const auto& m = rotation.m;
    return pelk::detail::UnitLength({x * m[0][0] + y * m[1][0] + z * m[2][0], x * m[0][1] + y * m[1][1] + z * m[2][1],
                                     x * m[0][2] + y * m[1][2] + z * m[2][2]});
}

// World to the renderer's clip space (render_vertex.h).
class Eye {
public:
    explicit Eye(const PELKCamera& camera)
        : view(camera.view),
          scaleX(1.0f / camera.extentX),
          scaleY(1.0f / camera.extentY),
          usable(camera.extentX > 0.0f && camera.extentY > 0.0f && std::isfinite(scaleX) && std::isfinite(scaleY) &&
                 std::isfinite(camera.extentX) && std::isfinite(camera.extentY))
    {
    }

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

struct Frame {
    pelk::detail::RenderTarget target;
    const Eye& eye;
    const pelk::detail::SceneLighting& lighting;
    float nearPlane;
    bool cullBack;
};

// Per-vertex results of one object, reused from object to object.
struct VertexWork {
    std::vector<RenderVertex> placed;
    std::vector<Vec3> world;
};

void SetLight(RenderVertex& corner, Vec3 light, Vec3 base)
{
    corner.r = light.x * base.x;
    corner.g = light.y * base.y;
    corner.b = light.z * base.z;
}

void DrawFace(const Frame& frame, const PELKTexture* texture, const RenderVertex (&corners)[3])
{
    RenderVertex clipped[pelk::detail::MAX_CLIPPED_CORNERS];
    const int count = pelk::detail::ClipTriangle(corners, frame.nearPlane, GUARD, clipped);
    const float halfWidth = static_cast<float>(frame.target.width) * 0.5f;
    const float halfHeight = static_cast<float>(frame.target.height) * 0.5f;
    ScreenVertex screen[pelk::detail::MAX_CLIPPED_CORNERS];
    for (int i = 0; i < count; ++i) {
        screen[i] = pelk::detail::Project(clipped[i], halfWidth, halfHeight);
    }
    for (int i = 1; i + 1 < count; ++i) {
        const ScreenVertex fan[3] = {screen[0], screen[i], screen[i + 1]};
        pelk::detail::DrawShadedTriangle(frame.target, fan, texture, frame.cullBack);
    }
}

void DrawMesh(const Frame& frame, const PELKMeshObject& mesh, bool smooth, VertexWork& work)
{
    if (mesh.vertices == nullptr || mesh.faces == nullptr || mesh.vertexCount <= 0 || mesh.faceCount <= 0) {
        return;
    }
    const PELKTexture* texture = TextureOf(mesh);
    const PELKMatrix4 model(mesh.rotation, mesh.translation);
    const Vec3 base = texture != nullptr ? Vec3{1.0f, 1.0f, 1.0f} : Vec3{mesh.color.r, mesh.color.g, mesh.color.b};
    work.placed.resize(static_cast<std::size_t>(mesh.vertexCount));
    work.world.resize(static_cast<std::size_t>(mesh.vertexCount));
    for (int i = 0; i < mesh.vertexCount; ++i) {
        const PELKPoint3D& vertex = mesh.vertices[i];
        work.world[i] = ToWorld(model, vertex.x, vertex.y, vertex.z);
        RenderVertex& placed = work.placed[i];
        frame.eye.Place(work.world[i], placed);
        placed.u = placed.v = 0.0f;
        if (smooth) {
            SetLight(placed, frame.lighting.Shade(work.world[i], TurnNormal(model, vertex.nx, vertex.ny, vertex.nz)),
                     base);
        }
    }
    for (int f = 0; f < mesh.faceCount; ++f) {
        const PELKPoligon& face = mesh.faces[f];
        const int* index = face.vertexIndex;
        if (std::min({index[0], index[1], index[2]}) < 0 ||
            std::max({index[0], index[1], index[2]}) >= mesh.vertexCount) {
            continue;
        }
        RenderVertex corners[3] = {work.placed[index[0]], work.placed[index[1]], work.placed[index[2]]};
        if (!smooth) {
            const Vec3 a = work.world[index[0]], b = work.world[index[1]], c = work.world[index[2]];
            const Vec3 centre{(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f};
            const Vec3 light =
                frame.lighting.Shade(centre, TurnNormal(model, face.normal.x, face.normal.y, face.normal.z));
            for (RenderVertex& corner : corners) {
                SetLight(corner, light, base);
            }
        }
        if (texture != nullptr) {
            for (int k = 0; k < 3; ++k) {
                corners[k].u = face.texCoord[k].x;
                corners[k].v = 1.0f + face.texCoord[k].y;
            }
        }
        DrawFace(frame, texture, corners);
    }
}

} // namespace

PELKRenderer::PELKRenderer() : shading(SHADING_SMOOTH), culling(1), nearPlane(0.1f) {}

PELKRenderer::~PELKRenderer() = default;

int PELKRenderer::Render(const PELKRaster& scene, const char* camera, PELKBuffer* target)
{
    if (target == nullptr) {
        return 0;
    }
    return RenderTo(scene, camera, target->pixels, target->width, target->height);
}

int PELKRenderer::RenderToScreen(const PELKRaster& scene, const char* camera)
{
    return RenderTo(scene, camera, PELKScreen::CurrentFrame(), PELKScreen::width, PELKScreen::height);
}

int PELKRenderer::RenderTo(const PELKRaster& scene, const char* camera, std::uint32_t* pixels, int width, int height)
{
    const PELKCameraEntry* chosen = camera != nullptr ? pelk::detail::FindNewest(scene.cameras, camera) : nullptr;
    if (chosen == nullptr || chosen->camera == nullptr || pixels == nullptr || width <= 0 || height <= 0 ||
        width > MAX_SIDE || height > MAX_SIDE) {
        return 0;
    }
    const Eye eye(*chosen->camera);
    if (!eye.Usable()) {
        return 0;
    }
    depth.assign(std::size_t(width) * std::size_t(height), 0.0f);
    const pelk::detail::SceneLighting lighting(scene);
    // NaN fails the comparison and takes the least plane too.
    const float nearest = nearPlane >= LEAST_NEAR_PLANE ? nearPlane : LEAST_NEAR_PLANE;
    const Frame frame{{pixels, depth.data(), width, height}, eye, lighting, nearest, culling != 0};
    VertexWork work;
    for (const PELKObjectEntry* entry = scene.objects; entry != nullptr; entry = entry->next) {
        const bool smooth = ShadingOf(entry->object) != SHADING_FLAT;
        if (const auto* mesh = dynamic_cast<const PELKMeshObject*>(entry->object)) {
            DrawMesh(frame, *mesh, smooth, work);
        }
    }
    return 1;
}

void PELKRenderer::SetObjectShading(const PELKObject3D* object, int mode)
{
    for (ObjectShading& own : objectShading) {
        if (own.object == object) {
            own.mode = mode;
            return;
        }
    }
    objectShading.push_back({object, mode});
}

int PELKRenderer::ShadingOf(const PELKObject3D* object) const
{
    for (const ObjectShading& own : objectShading) {
        if (own.object == object) {
            return own.mode;
        }
    }
    return shading;
}
