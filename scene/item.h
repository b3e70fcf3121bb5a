#pragma once

#include "../math3d/color.h"
#include "../math3d/matrix4.h"
#include "../math3d/point3d.h"
#include "../math3d/poligon.h"
#include "../math3d/texture.h"
#include "../detail/mesh_object_setters.h"
#include "object3d.h"

// A mesh object with a mesh of its own, read from a mesh file, plus a
// texture, a colour, a rotation and a translation. SetTexture, the three
// SetColor, SetTranslation, SetRotation and SetOption are shared with
// PELKItemClone through MeshObjectSetters.
class PELKItem : public PELKObject3D, public pelk::detail::MeshObjectSetters<PELKItem> {
public:
    // The matrices start as the identity.
    PELKItem();
    ~PELKItem() override;

    PELKItem(const PELKItem&) = delete;
    PELKItem& operator=(const PELKItem&) = delete;

    // textured is left as it is.
    void LoadTexture(const char* path);
    // Reads a mesh file (see mesh_reader.h); a mesh held before is released.
    void LoadMesh(const char* path);
    void Draw() override;
    // Appends the name, the counts, the vertices, the faces and the box to the log file.
    void Print(const char* path) const;

    char name[32] = {};
    int vertexCount = 0;
    int faceCount = 0;
    PELKPoint3D* vertices = nullptr;
    PELKPoligon* faces = nullptr;
    PELKMatrix4 rotation;
    PELKMatrix4 translation;
    int reservedA = 0;
    int reservedB = 1;
    PELKTexture texture;
    PELKColor color;
    int textured = 0;
    int option = 1;
    PELKPoint3D box[8];
    PELKPoint3D spareBox[8];
};
