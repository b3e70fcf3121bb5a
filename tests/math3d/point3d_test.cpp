/*
 * Checks a point that carries a position with w, a normal and a colour. The operations differ in
 * the parts they touch: Set changes the position and w, assignment also copies the colour but
 * leaves the target's normal, equality looks at the position and w, and distance leaves w out.
 * Printing appends the position and w to a text file.
 */
#include "math3d/point3d.h"
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(Point3DTest, ConstructionAndSetLeaveNormalAndColor)
{
    PELKPoint3D p;
    EXPECT_EQ(p.w, 1.0f);
    p.nx = 0.5f;
    p.SetColor(PELKColor(1, 0, 0, 1));
    p.Set(1, 2, 3, 4);
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.w, 4.0f);
    EXPECT_EQ(p.nx, 0.5f);
    EXPECT_EQ(p.color.a, 1.0f);
    EXPECT_EQ(p.color.b, 1.0f);

    const PELKPoint3D q(1, 2, 3, 0);
    EXPECT_EQ(q.nx, 0.0f);
    EXPECT_EQ(q.ny, 0.0f);
    EXPECT_EQ(q.nz, 0.0f);
    EXPECT_EQ(q.color.r, 0.0f);
}

TEST(Point3DTest, AssignmentCopiesPositionWAndColorButNotTheNormal)
{
    PELKPoint3D a(1, 2, 3, 0.5f);
    a.nx = 1;
    a.SetColor(PELKColor(0.1f, 0.2f, 0.3f, 0.4f));
    PELKPoint3D b;
    // The source has nx = 1 and the target ny = 7, so a copied normal would show in either
    // component.
    b.ny = 7;
    b = a;
    EXPECT_EQ(b.x, 1.0f);
    EXPECT_EQ(b.y, 2.0f);
    EXPECT_EQ(b.z, 3.0f);
    EXPECT_EQ(b.w, 0.5f);
    EXPECT_EQ(b.color.r, 0.2f);
    EXPECT_EQ(b.nx, 0.0f);
    EXPECT_EQ(b.ny, 7.0f);
}

// Points are equal when x, y, z and w each differ by less than 0.001; a difference of 0.001f is
// already too much.
TEST(Point3DTest, EqualityHasAStrictBoundOnEveryComponent)
{
    struct Case {
        PELKPoint3D other;
        int equal;
    };
    const PELKPoint3D origin(0, 0, 0, 1);
    // clang-format off
    const Case cases[] = {
        {PELKPoint3D(0.0009f, 0, 0, 1), 1},
        {PELKPoint3D(-0.0009f, 0.0009f, -0.0009f, 1.0009f), 1},
        {PELKPoint3D(0.001f, 0, 0, 1), 0},
        {PELKPoint3D(0, -0.001f, 0, 1), 0},
        {PELKPoint3D(0, 0, 0.001f, 1), 0},
        {PELKPoint3D(0, 0, 0, 1.001f), 0},
        {PELKPoint3D(0, 0, 0, 0), 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(origin == c.other, c.equal) << c.other.x << " " << c.other.y << " " << c.other.z << " " << c.other.w;
    }
    EXPECT_EQ(PELKPoint3D(1, 1, 1, 1) == PELKPoint3D(1, 1, 1, 0), 0);
}

TEST(Point3DTest, DistanceIgnoresW)
{
    // The w values differ by 1, which would make the result the root of 26 if w counted.
    EXPECT_EQ(PELKPoint3D(0, 0, 0, 1).Distance(PELKPoint3D(3, 4, 0, 0)), 5.0f);
}

// A zero normal has no length to divide by, so it must stay zero and not become NaN.
TEST(Point3DTest, NormalizeNormalKeepsAZeroNormal)
{
    PELKPoint3D p;
    p.NormalizeNormal();
    EXPECT_EQ(p.nx, 0.0f);
    EXPECT_EQ(p.ny, 0.0f);
    EXPECT_EQ(p.nz, 0.0f);

    p.nx = 0;
    p.ny = 2;
    p.nz = 0;
    p.NormalizeNormal();
    EXPECT_EQ(p.ny, 1.0f);
}

TEST(Point3DTest, PrintAppendsFourLines)
{
    const std::string path = "point3d_print.log";
    // Print appends, so old lines must go first.
    std::remove(path.c_str());
    PELKPoint3D(1, 2, 3, 1).Print(path.c_str());
    EXPECT_EQ(ReadLines(path),
              (std::vector<std::string>{"x = 1.000000", "y = 2.000000", "z = 3.000000", "w = 1.000000"}));
    std::remove(path.c_str());
}

} // namespace
