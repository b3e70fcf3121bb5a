#pragma once

#include "../imaging/buffer.h"
#include "../math3d/color.h"
#include "../math3d/matrix4.h"
#include "../math3d/point3d.h"
#include "../math3d/poligon.h"
#include "../math3d/texture.h"
#include "object3d.h"

// A mesh object with a mesh of its own, read from a mesh file, plus a
// texture, a colour, a rotation and a translation.
class PELKItem : public PELKObject3D {
public:
    PELKItem();
    ~PELKItem() override;

    PELKItem(const PELKItem&) = delete;
    PELKItem& operator=(const PELKItem&) = delete;

    void LoadTexture(const char* path);
    // The texture shows source's pixels without copying; source must outlive it.
    void SetTexture(const PELKBuffer& source);
    void SetColor(unsigned int packed);
    void SetColor(const PELKColor& c);
    void SetColor(float r, float g, float b);
    void SetTranslation(float x, float y, float z);
    void SetRotation(float x, float y, float z);
    void SetOption(int value);
    // Reads a mesh file (see mesh_reader.h); a mesh held before is released.
    void LoadMesh(const char* path);
    void Draw() override;
    // Appends the name, the counts, the vertices, the faces and the box to the log file.
    void Print(const char* path) const;

    char name[32];
    int vertexCount;
    int faceCount;
    PELKPoint3D* vertices;
    PELKPoligon* faces;
    PELKMatrix4 rotation;
    PELKMatrix4 translation;
    int reservedA;
    int reservedB;
    PELKTexture texture;
    PELKColor color;
    int textured;
    int option;
    PELKPoint3D box[8];
    PELKPoint3D spareBox[8];
};
