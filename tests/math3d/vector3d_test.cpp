/*
 * Checks what PELKVector3D does to x, y and z and, separately, what becomes of w. Normalize keeps
 * w, assignment, Cross and SetFromPoints leave it at 1 whatever their inputs carry, and equality
 * ignores it. Small whole-number inputs have results that a float holds exactly, so those checks
 * compare without a tolerance.
 */
#include "math3d/point3d.h"
#include "math3d/vector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(Vector3DTest, NormalizeGivesUnitLengthAndKeepsW)
{
    PELKVector3D v(3.0f, 0.0f, 4.0f, 1.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    EXPECT_EQ(v.w, 1.0f);

    // Dividing by a length of 0 would give 0 * infinity, a NaN, which equals nothing; these checks
    // hold only if that case is handled apart.
    PELKVector3D zero(0.0f, 0.0f, 0.0f, 5.0f);
    zero.Normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    EXPECT_EQ(zero.w, 5.0f);
}

// The squares, their sum and the factor are 32-bit floats and the root is
// rounded to float before it is used; a double-precision normalisation gives
// different bits for many vectors, and the 32-bit one must be what we get.
TEST(Vector3DTest, NormalizeRoundsTheLengthToFloat)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    int differsFromDouble = 0;
    for (int i = 0; i < 1000; ++i) {
        const float x = coordinate(random), y = coordinate(random), z = coordinate(random);
        PELKVector3D v(x, y, z, 1.0f);
        v.Normalize();

        const float squares = x * x + y * y + z * z;
        const float factor = 1.0f / static_cast<float>(std::sqrt(static_cast<double>(squares)));
        // Multiplying by the rounded reciprocal can differ in the last bit from dividing by the
        // length, so the expected value takes the same two steps.
        ASSERT_EQ(v.x, x * factor);
        ASSERT_EQ(v.y, y * factor);
        ASSERT_EQ(v.z, z * factor);

        const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
        differsFromDouble += v.x != static_cast<float>(x / length) || v.z != static_cast<float>(z / length);
    }
    EXPECT_GT(differsFromDouble, 0) << "the cases do not tell float from double arithmetic";
}

TEST(Vector3DTest, AssignmentCopiesXYZAndSetsWToOne)
{
    const PELKVector3D source(1.0f, 2.0f, 3.0f, 0.0f);
    // A w of 7 differs from the source's 0 and from the expected 1, so neither keeping nor copying
    // w would pass.
    PELKVector3D target(9.0f, 9.0f, 9.0f, 7.0f);
    target = source;
    EXPECT_EQ(target.x, 1.0f);
    EXPECT_EQ(target.y, 2.0f);
    EXPECT_EQ(target.z, 3.0f);
    EXPECT_EQ(target.w, 1.0f);
}

TEST(Vector3DTest, EqualityIsExactAndIgnoresW)
{
    EXPECT_EQ(PELKVector3D(1, 2, 3, 1) == PELKVector3D(1, 2, 3, 0), 1);
    EXPECT_EQ(PELKVector3D(1, 2, 3, 1) == PELKVector3D(1, 2, 3.0001f, 1), 0);
    EXPECT_EQ(PELKVector3D(1, 2, 3, 1) == PELKVector3D(1, 2.5f, 3, 1), 0);
    EXPECT_EQ(PELKVector3D(1, 2, 3, 1) == PELKVector3D(0, 2, 3, 1), 0);
}

TEST(Vector3DTest, CrossIsRightHandedWithWOne)
{
    const PELKVector3D x(1, 0, 0, 0), y(0, 1, 0, 0);
    const PELKVector3D z = PELKVector3D::Cross(x, y);
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    EXPECT_EQ(z.z, 1.0f);
    EXPECT_EQ(z.w, 1.0f);

    // 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3; swapped operands would flip the signs.
    const PELKVector3D c = PELKVector3D::Cross(PELKVector3D(1, 2, 3, 1), PELKVector3D(4, 5, 6, 1));
    EXPECT_EQ(c.x, -3.0f);
    EXPECT_EQ(c.y, 6.0f);
    EXPECT_EQ(c.z, -3.0f);
}

TEST(Vector3DTest, SetFromPointsIsToMinusFrom)
{
    PELKVector3D v(0, 0, 0, 0);
    // Subtracting w as well would give 0 - 1 = -1, not the 1 expected below.
    v.SetFromPoints(PELKPoint3D(1, 1, 1, 1), PELKPoint3D(4, 5, 1, 0));
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 4.0f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(v.w, 1.0f);
}

} // namespace
