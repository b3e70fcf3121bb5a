/*
 * Lets an object use either a mesh it read itself or the arrays of another item, with ownsMesh
 * recording which, so that only its own arrays are released. Loading and sharing both start with
 * DropMesh.
 */
#include "item_clone.h"

#include "item.h"
#include "mesh_transfer.h"

PELKItemClone::PELKItemClone() = default;

PELKItemClone::~PELKItemClone()
{
    DropMesh();
}

void PELKItemClone::DropMesh()
{
    if (ownsMesh != 0) {
        pelk::detail::ReleaseMesh(*this);
        ownsMesh = 0;
    }
    // Shared arrays are only forgotten here, since source still uses them.
    vertices = nullptr;
    faces = nullptr;
    vertexCount = 0;
    faceCount = 0;
}

void PELKItemClone::LoadTexture(const char* path)
{
    LoadTextureWithStatus(path);
}

ImageStatus PELKItemClone::LoadTextureWithStatus(const char* path)
{
    const ImageStatus status = texture.LoadWithStatus(path);
    textured = 1;
    return status;
}

void PELKItemClone::LoadMesh(const char* path)
{
    LoadMeshWithStatus(path);
}

LoadResult PELKItemClone::LoadMeshWithStatus(const char* path)
{
    DropMesh();
    const LoadResult result = ReadMesh(path);
    ownsMesh = 1;
    return result;
}

void PELKItemClone::ShareFrom(const PELKItem& source)
{
    ShareMesh(source);
    ShareTexture(source);
}

void PELKItemClone::ShareMesh(const PELKItem& source)
{
    DropMesh();
    // Pointers and counts are a snapshot: share again after source loads another mesh. Name and
    // box are not taken over.
    vertexCount = source.vertexCount;
    faceCount = source.faceCount;
    vertices = source.vertices;
    faces = source.faces;
}

void PELKItemClone::ShareTexture(const PELKItem& source)
{
    SetTexture(source.texture.image);
    textured = 1;
}

void PELKItemClone::Draw() {}
