#pragma once

#include "mesh_object.h"

class PELKItem;

// A mesh object that either reads a mesh of its own or shows the mesh and
// texture of a PELKItem without copying them, with its own colour and
// transforms. Shared arrays and pixels stay the source's: the source must
// outlive every use of them, and the clone never releases them.
class PELKItemClone : public PELKMeshObject {
public:
    PELKItemClone();
    ~PELKItemClone() override;

    PELKItemClone(const PELKItemClone&) = delete;
    PELKItemClone& operator=(const PELKItemClone&) = delete;

    // As PELKItem's, and textured becomes 1 whether or not the file was read.
    void LoadTexture(const char* path);
    // LoadTexture, telling how reading went.
    ImageStatus LoadTextureWithStatus(const char* path);
    // Reads a mesh of its own (ownsMesh = 1); a mesh it owned before is
    // released, a shared one is only let go.
    void LoadMesh(const char* path);
    // LoadMesh, telling how reading went (as PELKItem's).
    LoadResult LoadMeshWithStatus(const char* path);
    // Mesh and texture of source; then textured = 1.
    void ShareFrom(const PELKItem& source);
    // Only the mesh part of ShareFrom. A mesh this clone owned is released
    // first, so ownsMesh ends 0: the arrays now belong to source.
    void ShareMesh(const PELKItem& source);
    // Only the texture part of ShareFrom; then textured = 1.
    void ShareTexture(const PELKItem& source);
    void Draw() override;

    int ownsMesh = 0;

private:
    // Releases owned arrays or forgets shared ones; afterwards ownsMesh is 0.
    void DropMesh();
};
