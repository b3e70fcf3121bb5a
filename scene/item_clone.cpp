#include "item_clone.h"

#include "item.h"
#include "mesh_transfer.h"

PELKItemClone::PELKItemClone()
    : name{}, vertexCount(0), faceCount(0), vertices(nullptr), faces(nullptr), reservedA(0), reservedB(1),
      textured(0), option(1), ownsMesh(0)
{
    rotation.SetIdentity();
    translation.SetIdentity();
}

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
    vertices = nullptr;
    faces = nullptr;
    vertexCount = 0;
    faceCount = 0;
}

void PELKItemClone::LoadTexture(const char* path)
{
    texture.Load(path);
    textured = 1;
}

void PELKItemClone::SetTexture(const PELKBuffer& source)
{
    texture.ShareImage(source);
}

void PELKItemClone::SetColor(unsigned int packed)
{
    color.SetFromPixel(packed);
}

void PELKItemClone::SetColor(const PELKColor& c)
{
    color = c;
}

void PELKItemClone::SetColor(float r, float g, float b)
{
    color.Set(color.a, r, g, b);
}

void PELKItemClone::SetTranslation(float x, float y, float z)
{
    translation.SetTranslation(x, y, z);
}

void PELKItemClone::SetRotation(float x, float y, float z)
{
    rotation.SetRotation(x, y, z);
}

void PELKItemClone::SetOption(int value)
{
    option = value;
}

void PELKItemClone::LoadMesh(const char* path)
{
    DropMesh();
    pelk::detail::TakeMesh(*this, pelk::detail::ReadMeshFile(path));
    ownsMesh = 1;
}

void PELKItemClone::ShareFrom(const PELKItem& source)
{
    ShareMesh(source);
    ShareTexture(source);
}

void PELKItemClone::ShareMesh(const PELKItem& source)
{
    DropMesh();
    vertexCount = source.vertexCount;
    faceCount = source.faceCount;
    vertices = source.vertices;
    faces = source.faces;
}

void PELKItemClone::ShareTexture(const PELKItem& source)
{
    texture.ShareImage(source.texture.image);
    textured = 1;
}

void PELKItemClone::Draw() {}
