#pragma once

#include "../files/load_status.h"
#include "../math3d/color.h"
#include "../math3d/matrix4.h"
#include "../math3d/point3d.h"
#include "../math3d/poligon.h"
#include "../math3d/texture.h"
#include "object3d.h"

// What PELKItem and PELKItemClone both hold: a mesh, a texture, a colour, a
// rotation and a translation, with the setters they share. Who owns the mesh
// arrays is each class's own rule.
class PELKMeshObject : public PELKObject3D {
public:
    PELKMeshObject(const PELKMeshObject&) = delete;
    PELKMeshObject& operator=(const PELKMeshObject&) = delete;

    // The texture shows source's pixels without copying; source must outlive it.
    void SetTexture(const PELKBuffer& source) { texture.ShareImage(source); }
    // Each byte divided by 255: a from the top byte, then r, g and b.
    void SetColor(unsigned int packed) { color.SetFromPixel(packed); }
    void SetColor(const PELKColor& c) { color = c; }
    // a keeps its value.
    void SetColor(float r, float g, float b) { color.Set(color.a, r, g, b); }
    void SetTranslation(float x, float y, float z) { translation.SetTranslation(x, y, z); }
    // Angles in radians about x, y and z.
    void SetRotation(float x, float y, float z) { rotation.SetRotation(x, y, z); }
    void SetOption(int value) { option = value; }

    char name[32] = {};
    int vertexCount = 0;
    int faceCount = 0;
    PELKPoint3D* vertices = nullptr;
    PELKPoligon* faces = nullptr;
    PELKMatrix4 rotation;
    PELKMatrix4 translation;
    // reservedA, reservedB and spareBox belong to the public field layout,
    // at these places and with these starting values: the engine only
    // stores them, and a program may keep what it likes there.
    int reservedA = 0;
    int reservedB = 1;
    PELKTexture texture;
    PELKColor color;
    int textured = 0;
    int option = 1;
    PELKPoint3D box[8];
    PELKPoint3D spareBox[8];

protected:
    // The matrices start as the identity.
    PELKMeshObject();
    ~PELKMeshObject() override;

    // Reads a mesh file into the mesh members, which must hold no arrays of
    // this object's own; returns how reading went.
    LoadResult ReadMesh(const char* path);
};
