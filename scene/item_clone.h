#pragma once

#include "../math3d/color.h"
#include "../math3d/matrix4.h"
#include "../math3d/point3d.h"
#include "../math3d/poligon.h"
#include "../math3d/texture.h"
#include "../detail/mesh_object_setters.h"
#include "object3d.h"

class PELKItem;

// A mesh object that either reads a mesh of its own or shows the mesh and
// texture of a PELKItem without copying them, with its own colour and
// transforms. Shared arrays and pixels stay the source's: the source must
// outlive every use of them, and the clone never releases them. The setters
// it has in common with PELKItem come from MeshObjectSetters.
class PELKItemClone : public PELKObject3D, public pelk::detail::MeshObjectSetters<PELKItemClone> {
public:
    // The matrices start as the identity.
    PELKItemClone();
    ~PELKItemClone() override;

    PELKItemClone(const PELKItemClone&) = delete;
    PELKItemClone& operator=(const PELKItemClone&) = delete;

    // As PELKItem's, and textured becomes 1 whether or not the file was read.
    void LoadTexture(const char* path);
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
