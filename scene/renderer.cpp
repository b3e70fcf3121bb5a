// PELKRenderer: the scene walk and the per-object vertex work. Clipping,
// lighting and the shaded triangles have files of their own (render_*.cpp).

#include "renderer.h"

#include "../display/screen.h"
#include "../drawing/buffer.h"
#include "camera.h"
#include "mesh_object.h"
#include "name_list.h"
#include "object_settings.h"
#include "raster.h"
#include "render_frame.h"
#include "render_lighting.h"
#include "render_mip_cache.h"
#include "render_order.h"
#include "render_setup.h"

#include <algorithm>
#include <new>
#include <thread>

namespace {

using pelk::detail::Vec3;

// Keeps w above zero after clipping, so that 1 / w stays finite, at most about a million.
constexpr float LEAST_NEAR_PLANE = 1e-6f;

// None when the object is not textured or its texture holds no pixels.
const PELKTexture* TextureOf(const PELKMeshObject& object)
{
    return object.textured != 0 && object.texture.image.pixels != nullptr ? &object.texture : nullptr;
}

// Meshes lacking vertices or faces add no entry, so the caller has to check whether the list grew.
// A textured mesh gets white as its base colour, which leaves the light alone to scale the texels.
void AddMesh(std::vector<pelk::detail::MeshWork>& meshes, const PELKMeshObject& mesh, bool smooth)
{
    if (mesh.vertices == nullptr || mesh.faces == nullptr || mesh.vertexCount <= 0 || mesh.faceCount <= 0) {
        return;
    }
    const PELKTexture* texture = TextureOf(mesh);
    meshes.push_back({mesh.vertices, mesh.faces, mesh.vertexCount, mesh.faceCount,
                      PELKMatrix4(mesh.rotation, mesh.translation),
                      texture != nullptr ? Vec3{1.0f, 1.0f, 1.0f} : Vec3{mesh.color.r, mesh.color.g, mesh.color.b},
                      texture != nullptr, pelk::detail::TexelsOf(texture), smooth, 0});
}

} // namespace

PELKRenderer::PELKRenderer()
    : shading(SHADING_SMOOTH),
      culling(1),
      nearPlane(0.1f),
      objectSettings(std::make_unique<pelk::detail::ObjectSettingsTable>()),
      work(std::make_unique<pelk::detail::FrameWork>()),
      mips(std::make_unique<pelk::detail::MipCache>())
{
}

// Defined here because the header only forward-declares types held by unique_ptr, and deleting
// them needs their full definitions.
PELKRenderer::~PELKRenderer() = default;

void PELKRenderer::SetThreads(int count)
{
    // Stores -5 as 0 and 1000 as 256; 0 is resolved to a real count only in Threads.
    threads = count < 0 ? 0 : std::min(count, MAX_THREADS);
}

int PELKRenderer::Threads() const
{
#ifdef __EMSCRIPTEN__
    return 1;
#else
    if (threads > 0) {
        return threads;
    }
    // The standard lets this return 0 when the count is unknown; one thread is used then.
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? static_cast<int>(std::min(hardware, unsigned(MAX_THREADS))) : 1;
#endif
}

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

// Checks its inputs, makes room for depth, gathers lights and meshes, then draws. The target is
// handed over only in the final Draw call, so every earlier return leaves its pixels as they were.
int PELKRenderer::RenderTo(const PELKRaster& scene, const char* camera, std::uint32_t* pixels, int width, int height)
{
    const PELKCameraEntry* chosen = camera != nullptr ? pelk::detail::FindNewest(scene.cameras, camera) : nullptr;
    if (chosen == nullptr || chosen->camera == nullptr || pixels == nullptr || width <= 0 || height <= 0 ||
        width > MAX_SIDE || height > MAX_SIDE) {
        return 0;
    }
    const pelk::detail::Eye eye(*chosen->camera);
    if (!eye.Usable()) {
        return 0;
    }
    const std::size_t size = std::size_t(width) * std::size_t(height);
    // Comes after the argument and camera checks, so a call refused by those leaves the previous
    // depth readable through GetDepth. From here on a failure makes GetDepth return null until a
    // frame succeeds.
    depthReady = false;
    // The buffer only grows: after an 800 x 600 frame (480000 floats), a 640 x 480 one (307200)
    // reuses it.
    if (depth == nullptr || depthSize < size) {
        depth.reset(); // before the new one: never both at once
        // Reset along with the pointer, so that a failed allocation doesn't leave a size with no
        // buffer behind it.
        depthSize = 0;
        depth.reset(new (std::nothrow) float[size]);
        if (depth == nullptr) {
            return 0;
        }
        depthSize = size;
    }
    std::vector<pelk::detail::MeshWork>& meshes = work->Meshes();
    try {
        work->Lighting().Gather(scene);
        for (const PELKObjectEntry* entry = scene.objects; entry != nullptr; entry = entry->next) {
            const pelk::detail::ObjectSettings own = objectSettings->Of(entry->object);
            // The object's own setting wins over the renderer's. Any value other than
            // SHADING_FLAT, such as 7, counts as smooth.
            const bool smooth = own.shading.value_or(shading) != SHADING_FLAT;
            // The cast yields null for objects that aren't meshes, and for a null object, so both
            // are skipped.
            if (const auto* mesh = dynamic_cast<const PELKMeshObject*>(entry->object)) {
                const std::size_t before = meshes.size();
                AddMesh(meshes, *mesh, smooth);
                // Without this check, a skipped mesh would have its settings applied to the mesh
                // before it, or to the back of an empty vector.
                if (meshes.size() > before) {
                    DressMesh(meshes.back(), own, TextureOf(*mesh));
                }
            }
        }
        mips->DropUnasked();
        // Has to wait until the walk is over, since it orders the complete list.
        pelk::detail::OrderTranslucent(meshes, eye);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // NaN fails the comparison and takes the least plane too.
    const float nearest = nearPlane >= LEAST_NEAR_PLANE ? nearPlane : LEAST_NEAR_PLANE;
    const pelk::detail::FrameSetUp frame{eye, work->Lighting(), nearest, culling != 0, width, height};
    work->SetThreads(Threads());
    const pelk::detail::RenderTarget target{pixels, depth.get(), width, height};
    // A null pointer stands for "do not clear", which keeps every pixel value, 0 included, usable
    // as a clear colour.
    depthReady = work->Draw(frame, target, clearing != 0 ? &clearPixel : nullptr);
    return depthReady ? 1 : 0;
}

void PELKRenderer::SetObjectShading(const PELKObject3D* object, int mode)
{
    // Only shading is filled in here, and mode is stored unchecked; RenderTo interprets it when a
    // frame is drawn.
    pelk::detail::ObjectSettings change;
    change.shading = mode;
    objectSettings->Set(object, change);
}
