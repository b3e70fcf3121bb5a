/*
 * Turns the text of a mesh file into a MeshData. One FieldReader moves forward through name,
 * textured flag, vertices, faces and optional texture coordinates, so the sections must be read in
 * that order; faces also need the vertices their indices are checked against. The result keeps the
 * first shortfall met, but a section that has to be refused replaces it with Malformed and the
 * whole mesh with an empty one.
 */
#include "mesh_reader.h"

#include "../detail/copy_name.h"
#include "../files/open_failure.h"
#include "entry_reading.h"
#include "vertex_normals.h"

namespace pelk::detail {

namespace {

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
        // Negating swaps the ends: file values from -2 to 5 give z from -5 to 2, so the smallest z
        // comes from the largest value.
        const float z = (k & 1) == 0 ? -extents.largest[1] : -extents.smallest[1];
        box[k].Set(x, y, z, 1.0f);
    }
}

bool ReadVertices(FieldReader& file, MeshData& mesh, int allowance)
{
    const int countLine = file.Line();
    Extents extents;
    GrowingArray<PELKPoint3D> vertices;
    const int count = ReadEntries(file, file.Integer('\n'), MESH_MAX_ENTRIES, allowance, vertices, mesh.result,
                                  [&](PELKPoint3D& vertex) {
                                      // Also passes over the line end left behind by the previous
                                      // vertex, whose last field stops at its bracket.
                                      file.Skip('[');
                                      const float a = file.Real(',');
                                      const float b = file.Real(',');
                                      const float c = file.Real(']');
                                      extents.Include(0, a);
                                      extents.Include(1, b);
                                      extents.Include(2, c);
                                      // The entry [1,2,3] becomes (1, 3, -2). The extents above
                                      // take the file's order, and SetBox makes the same exchange.
                                      vertex.Set(a, c, -b, 1.0f);
                                      return true;
                                  });
    // The lambda never refuses, so only a failed allocation leads here.
    if (count < 0) {
        mesh.result = {LoadStatus::Malformed, countLine};
        return false;
    }
    mesh.vertexCount = count;
    mesh.vertices = vertices.Release();
    SetBox(mesh.box, extents);
    return true;
}

bool ReadFaces(FieldReader& file, MeshData& mesh, int allowance)
{
    const int countLine = file.Line();
    const PELKPoint3D* const vertices = mesh.vertices.get();
    int badLine = 0;
    GrowingArray<PELKPoligon> faces;
    const int count =
        ReadEntries(file, file.Integer('\n'), MESH_MAX_ENTRIES, allowance, faces, mesh.result, [&](PELKPoligon& face) {
            file.Skip('[');
            // Taken after the bracket, because the skip may cross line ends; this is the line
            // reported for a bad index.
            const int line = file.Line();
            face.vertexIndex[0] = file.Integer(' ');
            face.vertexIndex[1] = file.Integer(' ');
            face.vertexIndex[2] = file.Integer(']');
            face.tag = file.Integer('\n');
            for (const int index : face.vertexIndex) {
                // Must precede the edge computation, which indexes the vertices. An empty field
                // reads as index 0, so it passes if there is at least one vertex.
                if (index < 0 || index >= mesh.vertexCount) {
                    badLine = line;
                    return false;
                }
            }
            PELKVector3D edge1;
            PELKVector3D edge2;
            const PELKPoint3D& corner0 = vertices[face.vertexIndex[0]];
            edge1.SetFromPoints(corner0, vertices[face.vertexIndex[1]]);
            edge2.SetFromPoints(corner0, vertices[face.vertexIndex[2]]);
            face.normal = PELKVector3D::Cross(edge1, edge2);
            face.normal.Normalize();
            return true;
        });
    // Lines count from 1, so a badLine of 0 means no face was refused and the count line is
    // reported.
    if (count < 0) {
        // A face naming a vertex the mesh lacks, or no memory for the faces.
        mesh.result = {LoadStatus::Malformed, badLine != 0 ? badLine : countLine};
        return false;
    }
    mesh.faceCount = count;
    mesh.faces = faces.Release();
    return true;
}

void ReadTextureCoordinates(FieldReader& file, MeshData& mesh)
{
    for (int f = 0; f < mesh.faceCount; ++f) {
        for (PELKPoint2D& corner : mesh.faces[std::size_t(f)].texCoord) {
            // Checked before each corner, so the line noted is the one where the coordinates ran
            // out.
            NoteEnd(file, mesh.result);
            file.Skip('(');
            corner.x = file.Real(',');
            // The closing bracket stays in this field, and number parsing stops at it: (0.25,0.75)
            // gives 0.25 and -0.75.
            corner.y = -file.Real('\n');
        }
    }
}

} // namespace

MeshData::MeshData() : name{}, textured(0), vertexCount(0), faceCount(0), result{LoadStatus::Opened, 0} {}

MeshData MeshData::Empty()
{
    MeshData mesh;
    mesh.vertices.reset(new PELKPoint3D[0]);
    mesh.faces.reset(new PELKPoligon[0]);
    return mesh;
}

namespace {

// The empty mesh of a file that cannot be used.
MeshData Refused(LoadResult result)
{
    MeshData mesh = MeshData::Empty();
    mesh.result = result;
    return mesh;
}

} // namespace

MeshData ReadMeshFile(const char* path)
{
    RegularFile file(path);
    // FieldReader would read an unopened file as empty; checking first reports why it did not
    // open.
    if (!file.IsOpen()) {
        return Refused({WhyNotOpened(path), 0});
    }
    return ReadMeshFile(file);
}

MeshData ReadMeshFile(ByteSource& source, int allowance)
{
    FieldReader file(source);
    MeshData mesh;
    const auto header = [&] {
        // The end is noted before the label up to the space is skipped, while a missing section
        // can still be told apart.
        NoteEnd(file, mesh.result);
        file.Skip(' ');
    };
    header();
    CopyName(mesh.name, file.Field('\n'));
    header();
    mesh.textured = file.Integer('\n');
    header();
    if (!ReadVertices(file, mesh, allowance)) {
        return Refused(mesh.result);
    }
    header();
    if (!ReadFaces(file, mesh, allowance)) {
        return Refused(mesh.result);
    }
    AddVertexNormals(mesh.vertices.get(), mesh.faces.get(), mesh.faceCount);
    // A separate pass, since a vertex's sum is complete only after all faces have been added.
    for (int i = 0; i < mesh.vertexCount; ++i) {
        mesh.vertices[std::size_t(i)].NormalizeNormal();
    }
    if (mesh.textured != 0) {
        ReadTextureCoordinates(file, mesh);
    }
    NoteOverlong(file, mesh.result);
    return mesh;
}

} // namespace pelk::detail
