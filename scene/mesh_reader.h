#pragma once

#include "../files/byte_source.h"
#include "../files/load_status.h"
#include "../math3d/point3d.h"
#include "../math3d/poligon.h"
#include "entry_reading.h"

#include <memory>

namespace pelk::detail {

constexpr int MESH_NAME_SIZE = 32;
// The most vertices, and the most faces, a mesh file gives: 256 MiB of
// vertices and 416 MiB of faces at most.
constexpr int MESH_MAX_ENTRIES = 1 << 22;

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
    // How reading went; an empty mesh comes with every status but Opened and CutShort.
    LoadResult result;
};

// Reads a mesh file. Positions come out with the axes exchanged (x = a,
// y = c, z = -b), faces with unit normals, vertices with the normalised sum
// of the normals of the faces that use them, and the box holds every vertex
// and the origin. Files that end early or hold an overlong field read on with
// empty fields. Beyond that the reader keeps the mesh sound:
//  - a name longer than 31 characters is cut to 31;
//  - a count's entries follow the file (see entry_reading.h): a negative
//    count reads as 0, one above MESH_MAX_ENTRIES is cut to it, and after
//    the file's end at most `allowance` entries more are kept, all empty;
//  - a face index outside the vertex array makes the file invalid: the result
//    is the empty mesh, as for a file that cannot be read.
// It allocates its read buffer and the two arrays, which grow only for
// files of more than `allowance` entries.
MeshData ReadMeshFile(const char* path);
MeshData ReadMeshFile(ByteSource& source, int allowance = EMPTY_ENTRIES_ALLOWED);

} // namespace pelk::detail
