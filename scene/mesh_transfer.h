#pragma once

#include "mesh_object.h"
#include "mesh_reader.h"

#include <cstring>

namespace pelk::detail {

// Moves what the reader produced into a mesh object. The object's previous
// arrays must already be released or handed back.
inline void TakeMesh(PELKMeshObject& object, MeshData&& mesh)
{
    static_assert(sizeof object.name == sizeof mesh.name);
    std::memcpy(object.name, mesh.name, sizeof object.name);
    object.textured = mesh.textured;
    object.vertexCount = mesh.vertexCount;
    object.vertices = mesh.vertices.release();
    object.faceCount = mesh.faceCount;
    object.faces = mesh.faces.release();
    for (int k = 0; k < 8; ++k) {
        object.box[k] = mesh.box[k];
    }
}

// Releases arrays the object owns.
inline void ReleaseMesh(PELKMeshObject& object)
{
    delete[] object.vertices;
    delete[] object.faces;
    object.vertices = nullptr;
    object.faces = nullptr;
    object.vertexCount = 0;
    object.faceCount = 0;
}

} // namespace pelk::detail
