/*
 * Checks a 4 by 4 float matrix laid out for row vectors: the translation is in row 3, and a matrix
 * built from (a, b) is the product a * b, which applies a first. The elementary setters leave the
 * other entries as they were, so a test has to start from a known matrix, either the zeros of a
 * new one or a filled one that reveals untouched entries. Results are compared exactly where the
 * arithmetic allows it and within a tolerance where rounding may differ.
 */
#include "math3d/matrix4.h"
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace {

PELKMatrix4 Filled(float value)
{
    PELKMatrix4 matrix;
    for (auto& row : matrix.m) {
        for (float& entry : row) {
            entry = value;
        }
    }
    return matrix;
}

// Works because a new matrix is zero; SetIdentity on a used matrix would leave its old entries off
// the diagonal.
PELKMatrix4 Identity()
{
    PELKMatrix4 matrix;
    matrix.SetIdentity();
    return matrix;
}

PELKMatrix4 Transposed(const PELKMatrix4& matrix)
{
    PELKMatrix4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            result.m[r][c] = matrix.m[c][r];
        }
    }
    return result;
}

// The tolerance is absolute. The default suits rotation entries, which stay within 1; products
// involving larger translations pass a wider one.
void ExpectNear(const PELKMatrix4& actual, const PELKMatrix4& expected, float tolerance = 1e-6f)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << "entry [" << r << "][" << c << "]";
        }
    }
}

// Compares exactly, except that -0 equals 0, so a zero that was negated still passes.
void ExpectEqual(const PELKMatrix4& actual, const PELKMatrix4& expected)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(actual.m[r][c], expected.m[r][c]) << "entry [" << r << "][" << c << "]";
        }
    }
}

// Computes in double and rounds once to float. The exact comparisons below depend on the matrix
// arriving at the same bits, which a float sine might miss in the last place.
float Sin32(float angle)
{
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

float Cos32(float angle)
{
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}

TEST(Matrix4Test, NewMatrixIsZeroAndSetIdentityTouchesOnlyTheDiagonal)
{
    ExpectEqual(PELKMatrix4(), Filled(0.0f));

    PELKMatrix4 m = Filled(5.0f);
    m.SetIdentity();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(m.m[r][c], r == c ? 1.0f : 5.0f);
        }
    }
}

// Every elementary setter writes exactly the entries its form has non-zero.
TEST(Matrix4Test, SettersWriteOnlyTheNonZeroEntriesOfTheirForm)
{
    const float angle = 0.3f;
    const float s = Sin32(angle), c = Cos32(angle);
    const float keep = 7.0f;
    struct Case {
        const char* name;
        std::function<void(PELKMatrix4&)> set;
        float expected[4][4];
    };
    // Entries given as keep must survive the setter. A rotation has s above the diagonal and -s
    // below it for X and Z, and the other way round for Y.
    const Case cases[] = {
        {"RotationX",
         [&](PELKMatrix4& m) { m.SetRotationX(angle); },
         {{1, keep, keep, keep}, {keep, c, s, keep}, {keep, -s, c, keep}, {keep, keep, keep, 1}}},
        {"RotationY",
         [&](PELKMatrix4& m) { m.SetRotationY(angle); },
         {{c, keep, -s, keep}, {keep, 1, keep, keep}, {s, keep, c, keep}, {keep, keep, keep, 1}}},
        {"RotationZ",
         [&](PELKMatrix4& m) { m.SetRotationZ(angle); },
         {{c, s, keep, keep}, {-s, c, keep, keep}, {keep, keep, 1, keep}, {keep, keep, keep, 1}}},
        {"Translation",
         [](PELKMatrix4& m) { m.SetTranslation(1, 2, 3); },
         {{1, keep, keep, keep}, {keep, 1, keep, keep}, {keep, keep, 1, keep}, {1, 2, 3, 1}}},
        {"Scale",
         [](PELKMatrix4& m) { m.SetScale(2); },
         {{2, keep, keep, keep}, {keep, 2, keep, keep}, {keep, keep, 2, keep}, {keep, keep, keep, 1}}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        PELKMatrix4 m = Filled(keep);
        one.set(m);
        PELKMatrix4 expected;
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 4; ++col) {
                expected.m[r][col] = one.expected[r][col];
            }
        }
        ExpectEqual(m, expected);
    }
}

// The setters do not multiply: the row stays (4, 5, 6), where the product of translation and scale
// would give (8, 10, 12). The order matters, as SetTranslation afterwards would put the diagonal
// back to 1.
TEST(Matrix4Test, ScaleKeepsATranslationRow)
{
    PELKMatrix4 m;
    m.SetTranslation(4, 5, 6);
    m.SetScale(2);
    PELKMatrix4 expected;
    expected.SetScale(2);
    expected.m[3][0] = 4;
    expected.m[3][1] = 5;
    expected.m[3][2] = 6;
    ExpectEqual(m, expected);
}

TEST(Matrix4Test, ProductWithTheIdentityOnEitherSideIsTheMatrix)
{
    // Multiplying by 1 and adding zeros does not round, so even random entries must come back
    // exactly.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    PELKMatrix4 m;
    for (auto& row : m.m) {
        for (float& entry : row) {
            entry = value(random);
        }
    }
    ExpectEqual(PELKMatrix4(m, Identity()), m);
    ExpectEqual(PELKMatrix4(Identity(), m), m);
}

// Neither matrix is symmetric, so swapped operands or swapped rows and columns change the result.
TEST(Matrix4Test, ProductIsRowTimesColumn)
{
    PELKMatrix4 a, b;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a.m[r][c] = static_cast<float>(r * 4 + c);
            b.m[r][c] = static_cast<float>(r == c ? 2 : (c == 3 ? 1 : 0));
        }
    }
    const PELKMatrix4 product(a, b);
    // Row r of a: (4r, 4r+1, 4r+2, 4r+3); b doubles columns 0..2 and column 3 sums rows 0..2 plus twice row 3.
    for (int r = 0; r < 4; ++r) {
        const float base = static_cast<float>(4 * r);
        EXPECT_EQ(product.m[r][0], 2 * base);
        EXPECT_EQ(product.m[r][2], 2 * (base + 2));
        // For r = 1 this is 4 + 5 + 6 + 2 * 7 = 29.
        EXPECT_EQ(product.m[r][3], base + (base + 1) + (base + 2) + 2 * (base + 3));
    }
}

// The result is Z(-c) * Y(-b) * X(-a). That equals the transpose of X(a) * Y(b) * Z(c), because
// transposing reverses a product and turns each rotation into its opposite; both forms are
// checked.
TEST(Matrix4Test, SetRotationMatchesTheElementaryProducts)
{
    const float a = 0.4f, b = -1.1f, c = 2.3f;
    // The nines show that SetRotation, unlike the elementary setters, writes all sixteen entries,
    // zeros included.
    PELKMatrix4 rotation = Filled(9.0f);
    rotation.SetRotation(a, b, c);

    PELKMatrix4 x, y, z;
    x.SetRotationX(-a);
    y.SetRotationY(-b);
    z.SetRotationZ(-c);
    ExpectNear(rotation, PELKMatrix4(PELKMatrix4(z, y), x));

    PELKMatrix4 xp, yp, zp;
    xp.SetRotationX(a);
    yp.SetRotationY(b);
    zp.SetRotationZ(c);
    ExpectNear(rotation, Transposed(PELKMatrix4(PELKMatrix4(xp, yp), zp)));

    // These entries are simple enough to be compared without a tolerance.
    EXPECT_EQ(rotation.m[2][0], -Sin32(b));
    EXPECT_EQ(rotation.m[0][0], Cos32(b) * Cos32(c));
}

// The inverse of a rotation is its transpose, and transposing swaps s and -s, which is the same as
// negating the angle.
TEST(Matrix4Test, InvertRigidOfARotationIsTheOppositeRotation)
{
    PELKMatrix4 m;
    m.SetRotationZ(0.7f);
    m.InvertRigid();
    PELKMatrix4 expected;
    expected.SetRotationZ(-0.7f);
    ExpectNear(m, expected);
}

TEST(Matrix4Test, InvertRigidOfATranslationNegatesIt)
{
    PELKMatrix4 m;
    m.SetTranslation(1, 2, 3);
    m.InvertRigid();
    PELKMatrix4 expected;
    expected.SetTranslation(-1, -2, -3);
    ExpectEqual(m, expected);
}

// The translation row uses the block before it is transposed, and both come
// from a copy: an in-place inversion gets a general rotation wrong.
TEST(Matrix4Test, InvertRigidUndoesRotationAndTranslation)
{
    PELKMatrix4 rotation;
    rotation.SetRotation(0.3f, -0.8f, 1.9f);
    PELKMatrix4 translation;
    translation.SetTranslation(4, -5, 6);
    // With the rotation first, row 3 is just (4, -5, 6). The inverse needs that row negated and
    // multiplied by the transposed block, so negating alone would fail here.
    const PELKMatrix4 rigid(rotation, translation);

    PELKMatrix4 inverse = rigid;
    inverse.InvertRigid();
    ExpectNear(PELKMatrix4(rigid, inverse), Identity(), 1e-5f);
    ExpectNear(PELKMatrix4(inverse, rigid), Identity(), 1e-5f);
}

// Column 3 takes no part in the inversion: it is neither transposed into row 3 nor reset to 0, 0,
// 0, 1.
TEST(Matrix4Test, InvertRigidKeepsColumnThree)
{
    PELKMatrix4 m = Identity();
    m.m[0][3] = 2;
    m.m[1][3] = 3;
    m.m[2][3] = 4;
    m.m[3][3] = 5;
    m.InvertRigid();
    EXPECT_EQ(m.m[0][3], 2.0f);
    EXPECT_EQ(m.m[1][3], 3.0f);
    EXPECT_EQ(m.m[2][3], 4.0f);
    EXPECT_EQ(m.m[3][3], 5.0f);
}

TEST(Matrix4Test, PrintAppendsTheFourRows)
{
    const std::string path = "matrix4_print.log";
    // Print appends, so a file left by an earlier run would add lines to the result.
    std::remove(path.c_str());
    PELKMatrix4 m = Identity();
    // An entry off the diagonal tells rows from columns: it has to start the fourth line, not end
    // the first.
    m.m[3][0] = -1.5f;
    m.Print(path.c_str());
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                   "1.000000 0.000000 0.000000 0.000000",
                                   "0.000000 1.000000 0.000000 0.000000",
                                   "0.000000 0.000000 1.000000 0.000000",
                                   "-1.500000 0.000000 0.000000 1.000000",
                               }));
    std::remove(path.c_str());
}

} // namespace
