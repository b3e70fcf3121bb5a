/*
 * Checks that a new polygon has zero indices, texture coordinates, tag and normal, except for the
 * normal's w, which is 1.
 */
#include "math3d/poligon.h"

#include <gtest/gtest.h>

namespace {

TEST(PoligonTest, DefaultPolygonIsAllZeroWithAUnitW)
{
    const PELKPoligon face;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(face.vertexIndex[k], 0);
        EXPECT_EQ(face.texCoord[k].x, 0.0f);
        EXPECT_EQ(face.texCoord[k].y, 0.0f);
    }
    EXPECT_EQ(face.normal.x, 0.0f);
    EXPECT_EQ(face.normal.y, 0.0f);
    EXPECT_EQ(face.normal.z, 0.0f);
    EXPECT_EQ(face.normal.w, 1.0f);
    EXPECT_EQ(face.tag, 0);
}

} // namespace
