#pragma once

#include "mesh_object.h"

// A mesh object with a mesh of its own, read from a mesh file, plus a
// texture, a colour, a rotation and a translation.
class PELKItem : public PELKMeshObject {
public:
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
};
