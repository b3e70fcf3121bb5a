#include "item.h"

#include "../log/log.h"
#include "mesh_transfer.h"

PELKItem::PELKItem()
    : name{}, vertexCount(0), faceCount(0), vertices(nullptr), faces(nullptr), reservedA(0), reservedB(1),
      textured(0), option(1)
{
    rotation.SetIdentity();
    translation.SetIdentity();
}

PELKItem::~PELKItem()
{
    pelk::detail::ReleaseMesh(*this);
}

void PELKItem::LoadTexture(const char* path)
{
    texture.Load(path);
}

void PELKItem::SetTexture(const PELKBuffer& source)
{
    texture.ShareImage(source);
}

void PELKItem::SetColor(unsigned int packed)
{
    color.SetFromPixel(packed);
}

void PELKItem::SetColor(const PELKColor& c)
{
    color = c;
}

void PELKItem::SetColor(float r, float g, float b)
{
    color.Set(color.a, r, g, b);
}

void PELKItem::SetTranslation(float x, float y, float z)
{
    translation.SetTranslation(x, y, z);
}

void PELKItem::SetRotation(float x, float y, float z)
{
    rotation.SetRotation(x, y, z);
}

void PELKItem::SetOption(int value)
{
    option = value;
}

void PELKItem::LoadMesh(const char* path)
{
    pelk::detail::ReleaseMesh(*this);
    pelk::detail::TakeMesh(*this, pelk::detail::ReadMeshFile(path));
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
        log.Write("%d, %d, %d, %d", index[0], index[1], index[2], faces[f].tag);
    }
    log.Write("Bounding box");
    for (int k = 0; k < 8; ++k) {
        const PELKPoint3D& corner = box[k];
        log.Write("vertice %d : %f  %f  %f %f", k, static_cast<double>(corner.x), static_cast<double>(corner.y),
                  static_cast<double>(corner.z), static_cast<double>(corner.w));
    }
}
