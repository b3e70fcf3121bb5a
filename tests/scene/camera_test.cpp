/*
 * Checks the view matrix that UpdateView builds from position, target and roll. Row 0 is the side
 * axis, row 1 the up axis, row 2 points from the target back to the position, and row 3 holds the
 * negated position. Setters leave the matrix alone, so Looking calls UpdateView last, before a
 * test reads a row.
 */
#include "scene/camera.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    float x, y, z, w;
};

// The default tolerance absorbs the rounding of normalised axes and of sine and cosine; a test
// that passes 0 asks for exact values.
void ExpectRow(const PELKMatrix4& m, int r, Row expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(m.m[r][0], expected.x, tolerance) << "row " << r;
    EXPECT_NEAR(m.m[r][1], expected.y, tolerance) << "row " << r;
    EXPECT_NEAR(m.m[r][2], expected.z, tolerance) << "row " << r;
    EXPECT_NEAR(m.m[r][3], expected.w, tolerance) << "row " << r;
}

PELKCamera Looking(float px, float py, float pz, float tx, float ty, float tz, float rollDegrees = 0)
{
    PELKCamera camera;
    camera.SetPosition(px, py, pz);
    camera.SetTarget(tx, ty, tz);
    camera.SetRoll(rollDegrees);
    camera.UpdateView();
    return camera;
}

TEST(CameraTest, LookingDownMinusZFromTheOriginIsTheIdentity)
{
    const PELKCamera camera = Looking(0, 0, 0, 0, 0, -1);
    ExpectRow(camera.view, 0, {1, 0, 0, 0});
    ExpectRow(camera.view, 1, {0, 1, 0, 0});
    ExpectRow(camera.view, 2, {0, 0, 1, 0});
    ExpectRow(camera.view, 3, {0, 0, 0, 1});
}

TEST(CameraTest, RowThreeIsTheNegatedPosition)
{
    const PELKCamera camera = Looking(0, 0, 5, 0, 0, 0);
    ExpectRow(camera.view, 0, {1, 0, 0, 0});
    ExpectRow(camera.view, 1, {0, 1, 0, 0});
    ExpectRow(camera.view, 2, {0, 0, 1, 0});
    ExpectRow(camera.view, 3, {0, 0, -5, 1});

    // Not rotated into the camera's axes either.
    const PELKCamera side = Looking(3, 0, 0, 0, 0, 0, 30);
    // Row 2 is (1, 0, 0) here, so a position rotated into the axes would give (0, 0, -3) instead.
    ExpectRow(side.view, 3, {-3, 0, 0, 1});
}

// A vertical look has no use for the world's up: the side axis follows the
// sign of the look instead.
TEST(CameraTest, VerticalViews)
{
    // Crossing a vertical look with an up of (0, 1, 0) gives a zero vector, hence the separate
    // case. Row 0 is the same for both looks, while rows 1 and 2 change sign.
    const PELKCamera down = Looking(0, 10, 0, 0, 0, 0);
    ExpectRow(down.view, 0, {0, 0, -1, 0});
    ExpectRow(down.view, 1, {-1, 0, 0, 0});
    ExpectRow(down.view, 2, {0, 1, 0, 0});
    ExpectRow(down.view, 3, {0, -10, 0, 1});

    const PELKCamera up = Looking(0, 0, 0, 0, 1, 0);
    ExpectRow(up.view, 0, {0, 0, -1, 0});
    ExpectRow(up.view, 1, {1, 0, 0, 0});
    ExpectRow(up.view, 2, {0, -1, 0, 0});
}

TEST(CameraTest, PositionOnTheTargetLeavesOnlyRowThree)
{
    // The look has zero length and so no direction: the axis rows must come out as zeros, not as
    // NaN from a division by 0.
    const PELKCamera camera = Looking(1, 2, 3, 1, 2, 3);
    for (int r = 0; r < 3; ++r) {
        ExpectRow(camera.view, r, {0, 0, 0, 0}, 0.0f);
    }
    ExpectRow(camera.view, 3, {-1, -2, -3, 1}, 0.0f);
}

TEST(CameraTest, RollTurnsTheSideAndUpRows)
{
    const PELKCamera plain = Looking(2, 3, 4, -1, 0.5f, 1);
    const PELKCamera rolled = Looking(2, 3, 4, -1, 0.5f, 1, 90);
    const PELKMatrix4& p = plain.view;
    // At 90 degrees the cosine is 0 and the sine 1, so the side row becomes the old up row and the
    // up row the negated old side row. Row 2 is the axis of the turn and stays.
    ExpectRow(rolled.view, 0, {p.m[1][0], p.m[1][1], p.m[1][2], 0});
    ExpectRow(rolled.view, 1, {-p.m[0][0], -p.m[0][1], -p.m[0][2], 0});
    ExpectRow(rolled.view, 2, {p.m[2][0], p.m[2][1], p.m[2][2], 0});
}

TEST(CameraTest, SetRollUsesTheFloatPi)
{
    PELKCamera camera;
    camera.SetRoll(180);
    EXPECT_EQ(camera.roll, 3.14159274f);
    camera.SetRoll(90);
    // The comparison is exact, so the order counts: multiplying by pi / 180 rounded beforehand
    // could change the last bit.
    EXPECT_EQ(camera.roll, 90.0f * 3.14159274f / 180.0f);
}

TEST(CameraTest, SetViewParametersStoresTheRatios)
{
    PELKCamera camera;
    camera.SetViewParameters(640, 480, 2.0f, 0.5f, 100.0f);
    EXPECT_EQ(camera.viewWidth, 640);
    EXPECT_EQ(camera.viewHeight, 480);
    EXPECT_EQ(camera.extentX, 2.0f);
    EXPECT_EQ(camera.heightOverWidth, 0.75f);
    EXPECT_EQ(camera.widthOverHeight, 640.0f / 480.0f);
    EXPECT_FLOAT_EQ(camera.widthOverHeight, 1.3333334f);
    // 480 / 640 = 0.75, and the width extent 2 times 0.75 gives 1.5.
    EXPECT_EQ(camera.extentY, 1.5f);
    EXPECT_EQ(camera.extraA, 0.5f);
    EXPECT_EQ(camera.extraB, 100.0f);
}

TEST(CameraTest, SettersDoNotUpdateTheView)
{
    PELKCamera camera;
    camera.SetPosition(1, 2, 3);
    camera.SetTarget(4, 5, 6);
    EXPECT_EQ(camera.position.w, 1.0f);
    EXPECT_EQ(camera.target.x, 4.0f);
    // UpdateView would have written (-1, -2, -3, 1) here.
    ExpectRow(camera.view, 3, {0, 0, 0, 0}, 0.0f);
}

} // namespace
