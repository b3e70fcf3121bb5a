#include "mesh_reader.h"

#include "../detail/copy_name.h"
#include "field_reader.h"
#include "vertex_normals.h"

#include <new>

namespace pelk::detail {

namespace {

// Fewest characters one element takes when another follows it: the
// delimiters of a vertex ("[", ",", ",", "]") and of a face line ("[", " ",
// " ", "]", line feed). Past remaining / that + 1 elements, all read as empty.
constexpr std::size_t VERTEX_MIN_CHARS = 4;
constexpr std::size_t FACE_MIN_CHARS = 5;

int ElementCount(FieldReader& file, std::size_t minChars, int alwaysAllowed)
{
    const int count = file.Integer('\n');
    return BoundedCount(count, file.Remaining() / minChars + 1, alwaysAllowed);
}

// Running largest and smallest of each file coordinate, starting at 0 so the
// box always holds the origin.
struct Extents {
    float largest[3] = {0.0f, 0.0f, 0.0f};
    float smallest[3] = {0.0f, 0.0f, 0.0f};

    void Include(int axis, float value)
    {
        if (value > largest[axis]) {
            largest[axis] = value;
        } else if (value < smallest[axis]) {
            smallest[axis] = value;
        }
    }
};

// Corner k: bit 2 clear takes the largest x, bit 1 clear the largest y,
// bit 0 clear the smallest z (z being the negated second file coordinate).
void SetBox(PELKPoint3D (&box)[8], const Extents& extents)
{
    for (int k = 0; k < 8; ++k) {
        const float x = (k & 4) == 0 ? extents.largest[0] : extents.smallest[0];
        const float y = (k & 2) == 0 ? extents.largest[2] : extents.smallest[2];
        const float z = (k & 1) == 0 ? -extents.largest[1] : -extents.smallest[1];
        box[k].Set(x, y, z, 1.0f);
    }
}

bool ReadVertices(FieldReader& file, MeshData& mesh, int alwaysAllowed)
{
    mesh.vertexCount = ElementCount(file, VERTEX_MIN_CHARS, alwaysAllowed);
    mesh.vertices.reset(new (std::nothrow) PELKPoint3D[static_cast<std::size_t>(mesh.vertexCount)]);
    if (!mesh.vertices) {
        return false;
    }
    Extents extents;
    for (int i = 0; i < mesh.vertexCount; ++i) {
        file.Skip('[');
        const float a = file.Real(',');
        const float b = file.Real(',');
        const float c = file.Real(']');
        extents.Include(0, a);
        extents.Include(1, b);
        extents.Include(2, c);
        mesh.vertices[i].Set(a, c, -b, 1.0f);
    }
    SetBox(mesh.box, extents);
    return true;
}

bool ReadFaces(FieldReader& file, MeshData& mesh, int alwaysAllowed)
{
    mesh.faceCount = ElementCount(file, FACE_MIN_CHARS, alwaysAllowed);
    mesh.faces.reset(new (std::nothrow) PELKPoligon[static_cast<std::size_t>(mesh.faceCount)]);
    if (!mesh.faces) {
        return false;
    }
    for (int f = 0; f < mesh.faceCount; ++f) {
        PELKPoligon& face = mesh.faces[f];
        file.Skip('[');
        face.vertexIndex[0] = file.Integer(' ');
        face.vertexIndex[1] = file.Integer(' ');
        face.vertexIndex[2] = file.Integer(']');
        face.tag = file.Integer('\n');
        for (const int index : face.vertexIndex) {
            if (index < 0 || index >= mesh.vertexCount) {
                return false;
            }
        }
        const PELKPoint3D& corner0 = mesh.vertices[face.vertexIndex[0]];
        PELKVector3D edge1;
        PELKVector3D edge2;
        edge1.SetFromPoints(corner0, mesh.vertices[face.vertexIndex[1]]);
        edge2.SetFromPoints(corner0, mesh.vertices[face.vertexIndex[2]]);
        face.normal = PELKVector3D::Cross(edge1, edge2);
        face.normal.Normalize();
    }
    return true;
}

void ReadTextureCoordinates(FieldReader& file, MeshData& mesh)
{
    for (int f = 0; f < mesh.faceCount; ++f) {
        for (PELKPoint2D& corner : mesh.faces[f].texCoord) {
            file.Skip('(');
            corner.x = file.Real(',');
            corner.y = -file.Real('\n');
        }
    }
}

} // namespace

MeshData::MeshData() : name{}, textured(0), vertexCount(0), faceCount(0) {}

MeshData MeshData::Empty()
{
    MeshData mesh;
    mesh.vertices.reset(new PELKPoint3D[0]);
    mesh.faces.reset(new PELKPoligon[0]);
    return mesh;
}

MeshData ReadMeshFile(const char* path)
{
    RegularFile file(path);
    return ReadMeshFile(file);
}

MeshData ReadMeshFile(ByteSource& source, int alwaysAllowedCount)
{
    FieldReader file(source);
    MeshData mesh;
    file.Skip(' ');
    CopyName(mesh.name, file.Field('\n'));
    file.Skip(' ');
    mesh.textured = file.Integer('\n');
    file.Skip(' ');
    if (!ReadVertices(file, mesh, alwaysAllowedCount)) {
        return MeshData::Empty();
    }
    file.Skip(' ');
    if (!ReadFaces(file, mesh, alwaysAllowedCount)) {
        return MeshData::Empty();
    }
    AddVertexNormals(mesh.vertices.get(), mesh.faces.get(), mesh.faceCount);
    for (int i = 0; i < mesh.vertexCount; ++i) {
        mesh.vertices[i].NormalizeNormal();
    }
    if (mesh.textured != 0) {
        ReadTextureCoordinates(file, mesh);
    }
    return mesh;
}

} // namespace pelk::detail
