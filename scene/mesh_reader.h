#pragma once

#include "../imaging/byte_source.h"
#include "../math3d/point3d.h"
#include "../math3d/poligon.h"
#include "field_reader.h"

#include <memory>

namespace pelk::detail {

constexpr int MESH_NAME_SIZE = 32;

// What a mesh file yields; the mesh objects take it over member by member.
struct MeshData {
    // No name, no elements and no arrays yet, box at the origin.
    MeshData();
    // The empty mesh: as above, with arrays of length 0.
    static MeshData Empty();

    char name[MESH_NAME_SIZE];
    int textured;
    int vertexCount;
    std::unique_ptr<PELKPoint3D[]> vertices;
    int faceCount;
    std::unique_ptr<PELKPoligon[]> faces;
    PELKPoint3D box[8];
};

// Reads a mesh file. Positions come out with the axes exchanged (x = a,
// y = c, z = -b), faces with unit normals, vertices with the normalised sum
// of the normals of the faces that use them, and the box holds every vertex
// and the origin. Files that end early or hold an overlong field read on with
// empty fields. Beyond that the reader keeps the mesh sound:
//  - a name longer than 31 characters is cut to 31;
//  - a negative count reads as 0; a count above ALWAYS_ALLOWED_COUNT that
//    the rest of the file could not hold is cut to what it can hold (the
//    elements cut would all have read as empty);
//  - a face index outside the vertex array makes the file invalid: the result
//    is the empty mesh, as for a file that cannot be read.
// It allocates its read buffer and the two arrays, nothing else.
MeshData ReadMeshFile(const char* path);
MeshData ReadMeshFile(ByteSource& source, int alwaysAllowedCount = ALWAYS_ALLOWED_COUNT);

} // namespace pelk::detail
