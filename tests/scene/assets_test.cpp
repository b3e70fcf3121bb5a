/*
 * Loads the mesh and path files under PELK_ASSETS_DIR through PELKItem and PELKSpline and checks
 * their geometry. Counts are asserted before elements are indexed, so a file that did not load
 * stops its test there instead of reading outside the arrays.
 */
#include "scene/item.h"
#include "scene/spline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Asset(const char* name)
{
    return std::string(PELK_ASSETS_DIR) + "/" + name;
}

float Dot(float ax, float ay, float az, float bx, float by, float bz)
{
    return ax * bx + ay * by + az * bz;
}

// Closed meshes around the origin: every face and vertex normal points away from it.
void ExpectOutwardNormals(const PELKItem& mesh)
{
    // The dot product of a plane's normal with a point is the same for every point of that plane,
    // so one corner decides for the whole face. A zero normal fails too, as the comparison is
    // strict.
    for (int f = 0; f < mesh.faceCount; ++f) {
        const PELKPoint3D& corner = mesh.vertices[mesh.faces[f].vertexIndex[0]];
        const PELKVector3D& n = mesh.faces[f].normal;
        ASSERT_GT(Dot(n.x, n.y, n.z, corner.x, corner.y, corner.z), 0.0f) << "face " << f;
    }
    for (int i = 0; i < mesh.vertexCount; ++i) {
        const PELKPoint3D& v = mesh.vertices[i];
        ASSERT_GT(Dot(v.nx, v.ny, v.nz, v.x, v.y, v.z), 0.0f) << "vertex " << i;
    }
}

TEST(AssetsTest, CubeIsClosedWithOutwardNormals)
{
    PELKItem cube;
    cube.LoadMesh(Asset("cube.mesh").c_str());
    EXPECT_STREQ(cube.name, "Cube");
    ASSERT_EQ(cube.vertexCount, 8);
    ASSERT_EQ(cube.faceCount, 12);
    ExpectOutwardNormals(cube);
    EXPECT_EQ(cube.box[0].x, 1.0f);
    EXPECT_EQ(cube.box[7].z, 1.0f);
}

TEST(AssetsTest, SphereHasTensOfThousandsOfFacesOnTheUnitSphere)
{
    PELKItem sphere;
    sphere.LoadMesh(Asset("sphere.mesh").c_str());
    // A closed triangle mesh of this kind has half as many vertices as faces, plus two: 20480 / 2
    // + 2 = 10242, and for the cube 12 / 2 + 2 = 8.
    ASSERT_EQ(sphere.vertexCount, 10242);
    ASSERT_EQ(sphere.faceCount, 20480);
    ExpectOutwardNormals(sphere);
    for (int i = 0; i < sphere.vertexCount; ++i) {
        ASSERT_NEAR(PELKPoint3D().Distance(sphere.vertices[i]), 1.0f, 1e-4f);
    }
}

TEST(AssetsTest, TriangleCarriesTextureCoordinates)
{
    PELKItem triangle;
    triangle.LoadMesh(Asset("triangle.mesh").c_str());
    EXPECT_EQ(triangle.textured, 1);
    ASSERT_EQ(triangle.faceCount, 1);
    EXPECT_EQ(triangle.faces[0].texCoord[2].y, -1.0f);
}

TEST(AssetsTest, LoopPathClosesOnItself)
{
    PELKSpline loop;
    loop.LoadPath(Asset("loop.path").c_str());
    ASSERT_EQ(loop.GetSampleCount(), 40);
    // The segment after the last would start where the first does.
    const PELKPoint3D start = loop.Evaluate(0.0f, 0);
    // The end of segment 3 is held against the start of segment 0, so a gap at the seam shows
    // here.
    const PELKPoint3D end = loop.Evaluate(1.0f, 3);
    EXPECT_EQ(start == end, 1);
}

} // namespace
