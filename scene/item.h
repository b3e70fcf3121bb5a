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

    // The texture's Load; textured is left as it is.
    void LoadTexture(const char* path);
    // LoadTexture, telling how reading went.
    ImageStatus LoadTextureWithStatus(const char* path);
    // Reads a mesh file; a mesh held before is released. The format, and
    // what a file that is not right gives, are described in file-formats.md
    // (share/doc/pelk, docs/ in the source tree).
    void LoadMesh(const char* path);
    // LoadMesh, telling how reading went. A face naming a missing vertex
    // leaves the empty mesh (Malformed); a file cut short (CutShort), or one
    // with an overlong field (Malformed), leaves the mesh read, with empty
    // fields from there on.
    LoadResult LoadMeshWithStatus(const char* path);
    void Draw() override;
    // Appends the name, the counts, the vertices, the faces and the box to the log file.
    void Print(const char* path) const;
};
