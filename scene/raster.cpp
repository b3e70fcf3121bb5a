/*
 * Keeps the scene's named members and draws its objects through a chosen camera. The Add methods
 * push a new entry holding a copied name, while the Remove methods and Render look a name up.
 * Render passes its camera on through the global currentCamera, not as an argument to Draw. The
 * constructor and destructor both reset that global, so creating or destroying one scene clears
 * the camera another had set.
 */
#include "raster.h"

#include "../detail/copy_name.h"
#include "../log/log.h"
#include "name_list.h"

PELKCamera* currentCamera = nullptr;

namespace {

// Serves the three entry types alike, since each has a name and a next; names come out newest
// first.
template <class Entry>
void WriteNames(PELKLog& log, const Entry* head)
{
    for (const Entry* entry = head; entry != nullptr; entry = entry->next) {
        log.Write("obj-->%s", entry->name);
    }
}

} // namespace

PELKRaster::PELKRaster() : objects(nullptr), cameras(nullptr), lights(nullptr), currentObject(nullptr), nextLightId(0)
{
    currentCamera = nullptr;
}

PELKRaster::~PELKRaster()
{
    pelk::detail::ReleaseAll(objects);
    pelk::detail::ReleaseAll(cameras);
    pelk::detail::ReleaseAll(lights);
    currentCamera = nullptr;
}

void PELKRaster::AddObject(PELKObject3D* object, const char* name)
{
    if (object == nullptr || name == nullptr) {
        return;
    }
    pelk::detail::PushFront(objects, new PELKObjectEntry{pelk::detail::CopyName(name), object, nullptr});
}

void PELKRaster::AddLight(PELKLight* light, const char* name)
{
    if (light == nullptr || name == nullptr) {
        return;
    }
    // RemoveLight does not rewind the id counter: add two lights (ids 0 and 1), remove the second,
    // and the next one gets 2.
    pelk::detail::PushFront(lights, new PELKLightEntry{pelk::detail::CopyName(name), light, nextLightId, 1, nullptr});
    ++nextLightId;
}

void PELKRaster::AddCamera(PELKCamera* camera, const char* name)
{
    if (camera == nullptr || name == nullptr) {
        return;
    }
    pelk::detail::PushFront(cameras, new PELKCameraEntry{pelk::detail::CopyName(name), camera, nullptr});
}

void PELKRaster::RemoveObject(const char* name)
{
    if (name != nullptr) {
        pelk::detail::RemoveNewest(objects, name);
    }
}

void PELKRaster::RemoveLight(const char* name)
{
    if (name != nullptr) {
        pelk::detail::RemoveNewest(lights, name);
    }
}

void PELKRaster::RemoveCamera(const char* name)
{
    if (name != nullptr) {
        pelk::detail::RemoveNewest(cameras, name);
    }
}

void PELKRaster::SetColor(const PELKColor& c)
{
    color = c;
}

void PELKRaster::Render(const char* name)
{
    // A null name is handled like one that is not registered.
    const PELKCameraEntry* chosen = name != nullptr ? pelk::detail::FindNewest(cameras, name) : nullptr;
    if (chosen == nullptr) {
        currentCamera = nullptr;
        return;
    }
    // Set before the first Draw, so objects can read the camera while they draw.
    currentCamera = chosen->camera;
    // The next link is read after Draw returns, so a Draw must not remove the entry being drawn.
    for (PELKObjectEntry* entry = objects; entry != nullptr; entry = entry->next) {
        currentObject = entry->object;
        currentObject->Draw();
    }
}

void PELKRaster::Print(const char* path) const
{
    PELKLog log(path);
    log.Write("Lista de objetos:");
    WriteNames(log, objects);
    log.Write("Lista de luces:");
    WriteNames(log, lights);
    log.Write("Lista de camaras:");
    WriteNames(log, cameras);
    log.Write("FIN");
}
