/*
 * Accumulates face normals into the vertices the faces index; the sums go on top of what each
 * vertex already holds and are not scaled to unit length.
 */
#include "vertex_normals.h"

namespace pelk::detail {

namespace {

void AddNormal(PELKPoint3D& vertex, const PELKVector3D& normal)
{
    vertex.nx += normal.x;
    vertex.ny += normal.y;
    vertex.nz += normal.z;
}

} // namespace

void AddVertexNormals(PELKPoint3D* vertices, const PELKPoligon* faces, int faceCount)
{
    for (int f = 0; f < faceCount; ++f) {
        const int* index = faces[f].vertexIndex;
        const PELKVector3D& normal = faces[f].normal;
        AddNormal(vertices[index[0]], normal);
        // A face naming vertices 4, 4 and 7 adds to vertex 4 once.
        if (index[1] != index[0]) {
            AddNormal(vertices[index[1]], normal);
        }
        if (index[2] != index[0] && index[2] != index[1]) {
            AddNormal(vertices[index[2]], normal);
        }
    }
}

} // namespace pelk::detail
