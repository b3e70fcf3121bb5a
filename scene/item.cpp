/*
 * Gives an item a mesh and texture read from files and writes its mesh as text to a log; the plain
 * load methods call their WithStatus forms and drop the status.
 */
#include "item.h"

#include "../log/log.h"
#include "mesh_transfer.h"

PELKItem::PELKItem() = default;

PELKItem::~PELKItem()
{
    pelk::detail::ReleaseMesh(*this);
}

void PELKItem::LoadTexture(const char* path)
{
    LoadTextureWithStatus(path);
}

ImageStatus PELKItem::LoadTextureWithStatus(const char* path)
{
    return texture.LoadWithStatus(path);
}

void PELKItem::LoadMesh(const char* path)
{
    LoadMeshWithStatus(path);
}

LoadResult PELKItem::LoadMeshWithStatus(const char* path)
{
    // Must come before ReadMesh, which expects no arrays of this object's own. The old mesh is
    // therefore gone even if the new file turns out unreadable.
    pelk::detail::ReleaseMesh(*this);
    return ReadMesh(path);
}

void PELKItem::Draw() {}

void PELKItem::Print(const char* path) const
{
    PELKLog log(path);
    log.Write("%s", name);
    log.Write("%d", textured);
    log.Write("%d", vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        const PELKPoint3D& v = vertices[i];
        log.Write("%f, %f, %f", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
    }
    log.Write("%d", faceCount);
    for (int f = 0; f < faceCount; ++f) {
        const int* index = faces[f].vertexIndex;
        // The three corner indices are followed by the tag, the order a face has in the mesh file.
        log.Write("%d, %d, %d, %d", index[0], index[1], index[2], faces[f].tag);
    }
    log.Write("Bounding box");
    for (int k = 0; k < 8; ++k) {
        const PELKPoint3D& corner = box[k];
        log.Write("vertice %d : %f  %f  %f %f", k, static_cast<double>(corner.x), static_cast<double>(corner.y),
                  static_cast<double>(corner.z), static_cast<double>(corner.w));
    }
}
