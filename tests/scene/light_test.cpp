/*
 * Checks which members each light setter writes and which it leaves alone. The setters for a kind
 * change the kind together with its position or direction and color, while the single-member
 * setters keep the kind. Much of the checking is about w, which depends on whether a direction is
 * given as three numbers or as a vector.
 */
#include "scene/light.h"

#include <gtest/gtest.h>

namespace {

// Compares exactly, w included, since w is what tells the setter forms apart.
void ExpectVector(const PELKVector3D& v, float x, float y, float z, float w)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
    EXPECT_EQ(v.w, w);
}

TEST(LightTest, NewLightIsDirectional)
{
    const PELKLight light;
    EXPECT_EQ(light.kind, LIGHT_DIRECTIONAL);
    EXPECT_EQ(light.spotParameter, 0);
    EXPECT_EQ(light.factor, 0.5f);
    EXPECT_EQ(light.color.a, 0.0f);
    EXPECT_EQ(light.color.r, 0.0f);
    // A new light points nowhere: its direction has zero length until a setter gives it one.
    ExpectVector(light.direction, 0, 0, 0, 1);
    EXPECT_EQ(light.position.w, 1.0f);
}

TEST(LightTest, DirectionalFromRealsHasWZeroAndFromAVectorWOne)
{
    const PELKColor white(0, 1, 1, 1);
    PELKLight light;
    light.SetDirectional(0, -1, 0, white);
    ExpectVector(light.direction, 0, -1, 0, 0);
    EXPECT_EQ(light.color.r, 1.0f);

    // The vector's own w of 0 is not kept; this form stores 1, where the three-number form stores
    // 0.
    light.SetDirectional(PELKVector3D(0, -1, 0, 0), white);
    ExpectVector(light.direction, 0, -1, 0, 1);
}

TEST(LightTest, KindSettersWriteOnlyTheirMembers)
{
    const PELKColor c(0, 0.5f, 0.5f, 0.5f);
    PELKLight light;
    // A value no setter stores, so that finding 3 afterwards proves w was not written.
    light.direction.w = 3;
    // The first three numbers are the position and the next three the target. The direction is
    // target minus position, (0,0,0) - (0,5,0) = (0,-5,0), and is not normalized.
    light.SetSpot(0, 5, 0, 0, 0, 0, 30, c);
    EXPECT_EQ(light.kind, LIGHT_SPOT);
    EXPECT_EQ(light.position.y, 5.0f);
    EXPECT_EQ(light.position.w, 1.0f);
    ExpectVector(light.direction, 0, -5, 0, 3);
    EXPECT_EQ(light.spotParameter, 30);

    // Direction and spot parameter still hold the spot's values after the change of kind.
    light.SetPoint(1, 2, 3, PELKColor(0, 1, 0, 0));
    EXPECT_EQ(light.kind, LIGHT_POINT);
    EXPECT_EQ(light.position.z, 3.0f);
    ExpectVector(light.direction, 0, -5, 0, 3);
    EXPECT_EQ(light.spotParameter, 30);
    EXPECT_EQ(light.color.r, 1.0f);
    EXPECT_EQ(light.factor, 0.5f);
}

TEST(LightTest, PointFromAPointCopiesItsColorIntoThePosition)
{
    PELKPoint3D p(1, 2, 3, 0.5f);
    // Two colors are in play: the light takes the red argument, while the green one travels inside
    // the position.
    p.SetColor(PELKColor(0, 0, 1, 0));
    PELKLight light;
    light.SetPoint(p, PELKColor(0, 1, 0, 0));
    EXPECT_EQ(light.color.r, 1.0f);
    EXPECT_EQ(light.color.g, 0.0f);
    EXPECT_EQ(light.position.color.g, 1.0f);
    EXPECT_EQ(light.position.w, 0.5f);
}

TEST(LightTest, SingleMemberSettersKeepTheKind)
{
    PELKLight light;
    // Starts from a kind other than the default, so a setter that reset it would show.
    light.SetPoint(0, 0, 0, PELKColor());
    light.SetDirection(1, 2, 3);
    ExpectVector(light.direction, 1, 2, 3, 0);
    light.SetDirection(PELKVector3D(4, 5, 6, 0));
    ExpectVector(light.direction, 4, 5, 6, 1);
    light.SetPosition(7, 8, 9);
    EXPECT_EQ(light.position.x, 7.0f);
    // Unlike a vector given as a direction, a point keeps its own w.
    light.SetPosition(PELKPoint3D(1, 1, 1, 0));
    EXPECT_EQ(light.position.w, 0.0f);
    light.SetFactor(2);
    light.SetSpotParameter(12);
    light.SetColor(PELKColor(1, 0, 0, 0));
    EXPECT_EQ(light.kind, LIGHT_POINT);
    EXPECT_EQ(light.factor, 2.0f);
    EXPECT_EQ(light.spotParameter, 12);
    EXPECT_EQ(light.color.a, 1.0f);
}

} // namespace
