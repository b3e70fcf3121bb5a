#pragma once

#include "../math3d/color.h"
#include "../math3d/matrix4.h"
#include "../math3d/point3d.h"
#include "../math3d/poligon.h"
#include "../math3d/texture.h"
#include "object3d.h"

class PELKItem;

// A mesh object that either reads a mesh of its own or shows the mesh and
// texture of a PELKItem without copying them, with its own colour and
// transforms. Shared arrays and pixels stay the source's: the source must
// outlive every use of them, and the clone never releases them.
class PELKItemClone : public PELKObject3D {
public:
    // The matrices start as the identity.
    PELKItemClone();
    ~PELKItemClone() override;

    PELKItemClone(const PELKItemClone&) = delete;
    PELKItemClone& operator=(const PELKItemClone&) = delete;

    // As PELKItem's, and textured becomes 1 whether or not the file was read.
    void LoadTexture(const char* path);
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
    // Reads a mesh of its own (ownsMesh = 1); a mesh it owned before is
    // released, a shared one is only let go.
    void LoadMesh(const char* path);
    // Mesh and texture of source; then textured = 1.
    void ShareFrom(const PELKItem& source);
    // Only the mesh part of ShareFrom. A mesh this clone owned is released
    // first, so ownsMesh ends 0: the arrays now belong to source.
    void ShareMesh(const PELKItem& source);
    // Only the texture part of ShareFrom; then textured = 1.
    void ShareTexture(const PELKItem& source);
    void Draw() override;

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
    int ownsMesh = 0;
    PELKPoint3D box[8];
    PELKPoint3D spareBox[8];

private:
    // Releases owned arrays or forgets shared ones; afterwards ownsMesh is 0.
    void DropMesh();
};
