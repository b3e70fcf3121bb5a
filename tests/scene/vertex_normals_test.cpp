#include "mesh_file.h"
#include "scene/vertex_normals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Normal {
    float x, y, z;
};

// The reference: for every vertex, scan all faces in file order and add the
// normal of each face that names it, once per face; then normalise.
std::vector<Normal> PlainScan(const PELKItem& mesh)
{
    std::vector<Normal> normals;
    for (int i = 0; i < mesh.vertexCount; ++i) {
        PELKPoint3D sum;
        for (int f = 0; f < mesh.faceCount; ++f) {
            const int* index = mesh.faces[f].vertexIndex;
            if (index[0] == i || index[1] == i || index[2] == i) {
                sum.nx += mesh.faces[f].normal.x;
                sum.ny += mesh.faces[f].normal.y;
                sum.nz += mesh.faces[f].normal.z;
            }
        }
        sum.NormalizeNormal();
        normals.push_back({sum.nx, sum.ny, sum.nz});
    }
    return normals;
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A random mesh whose faces draw their corners from few vertices, so that
// corners are shared by many faces and repeated within faces ([3 3 5], [2 2 2]).
std::string RandomMesh(unsigned seed, int vertexCount, int faceCount)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
    std::uniform_int_distribution<int> vertex(0, vertexCount - 1);
    std::bernoulli_distribution repeat(0.2);
    std::ostringstream text;
    text.precision(9);
    text << "mesh Random\ntextured 0\nvertices " << vertexCount << "\n";
    for (int i = 0; i < vertexCount; ++i) {
        text << "[" << coordinate(random) << "," << coordinate(random) << "," << coordinate(random) << "]\n";
    }
    text << "faces " << faceCount << "\n";
    for (int f = 0; f < faceCount; ++f) {
        const int i0 = vertex(random);
        const int i1 = repeat(random) ? i0 : vertex(random);
        const int i2 = repeat(random) ? i1 : vertex(random);
        text << "[" << i0 << " " << i1 << " " << i2 << "]" << f % 5 << "\n";
    }
    return text.str();
}

using VertexNormalsTest = MeshFileTest;

TEST_F(VertexNormalsTest, OnePassGivesTheBitsOfThePlainScan)
{
    struct Shape {
        int vertexCount, faceCount;
    };
    const Shape shapes[] = {{3, 1}, {4, 30}, {12, 200}, {50, 400}, {200, 150}};
    unsigned seed = 1;
    for (const Shape& shape : shapes) {
        for (int round = 0; round < 4; ++round, ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            PELKItem mesh;
            Load(mesh, RandomMesh(seed, shape.vertexCount, shape.faceCount));
            ASSERT_EQ(mesh.vertexCount, shape.vertexCount);
            ASSERT_EQ(mesh.faceCount, shape.faceCount);

            const std::vector<Normal> expected = PlainScan(mesh);
            for (int i = 0; i < mesh.vertexCount; ++i) {
                const PELKPoint3D& v = mesh.vertices[i];
                ASSERT_TRUE(SameBits(v.nx, expected[i].x) && SameBits(v.ny, expected[i].y) &&
                            SameBits(v.nz, expected[i].z))
                    << "vertex " << i << ": " << v.nx << " " << v.ny << " " << v.nz;
            }
        }
    }
}

// Float addition is not associative: a pass that added a vertex's face
// normals in any order but file order would differ in the last bits, which
// the comparison above would catch. This checks that such meshes are among
// the ones compared.
TEST_F(VertexNormalsTest, TheRandomMeshesAreSensitiveToTheOrderOfAddition)
{
    PELKItem mesh;
    Load(mesh, RandomMesh(99, 12, 200));
    int orderMatters = 0;
    for (int i = 0; i < mesh.vertexCount; ++i) {
        float forward = 0.0f, backward = 0.0f;
        for (int f = 0; f < mesh.faceCount; ++f) {
            const int* index = mesh.faces[f].vertexIndex;
            if (index[0] == i || index[1] == i || index[2] == i) {
                forward += mesh.faces[f].normal.x;
            }
            const int* reverse = mesh.faces[mesh.faceCount - 1 - f].vertexIndex;
            if (reverse[0] == i || reverse[1] == i || reverse[2] == i) {
                backward += mesh.faces[mesh.faceCount - 1 - f].normal.x;
            }
        }
        orderMatters += !SameBits(forward, backward);
    }
    EXPECT_GT(orderMatters, 0);
}

TEST(AddVertexNormalsTest, AFaceThatNamesAVertexTwiceAddsOnce)
{
    PELKPoint3D vertices[2];
    PELKPoligon faces[2];
    faces[0].vertexIndex[0] = 1;
    faces[0].vertexIndex[1] = 1;
    faces[0].vertexIndex[2] = 0;
    faces[0].normal = PELKVector3D(1, 0, 0, 1);
    faces[1].vertexIndex[0] = 1;
    faces[1].vertexIndex[1] = 1;
    faces[1].vertexIndex[2] = 1;
    faces[1].normal = PELKVector3D(0, 2, 0, 1);
    pelk::detail::AddVertexNormals(vertices, faces, 2);
    EXPECT_EQ(vertices[0].nx, 1.0f);
    EXPECT_EQ(vertices[0].ny, 0.0f);
    EXPECT_EQ(vertices[1].nx, 1.0f);
    EXPECT_EQ(vertices[1].ny, 2.0f);
}

} // namespace
