/*
 * Builds 4x4 transforms for row vectors: the point stands on the left, so row 3 adds the
 * translation and the product a · b applies a first, then b. Callers fill fresh matrices with the
 * setters, chain them through the two-matrix constructor and undo a rotation plus translation with
 * InvertRigid. Apart from SetRotation, the setters leave the entries they do not write as they
 * were.
 */
#include "matrix4.h"

#include "../log/log.h"

#include <cmath>

namespace {

// Sines and cosines come from the double functions, rounded to float once.
float Sin32(float angle)
{
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

float Cos32(float angle)
{
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}

} // namespace

PELKMatrix4::PELKMatrix4() : m{} {}

PELKMatrix4::PELKMatrix4(const PELKMatrix4& a, const PELKMatrix4& b)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
        }
    }
}

PELKMatrix4::~PELKMatrix4() = default;

void PELKMatrix4::SetIdentity()
{
    for (int i = 0; i < 4; ++i) {
        m[i][i] = 1.0f;
    }
}

void PELKMatrix4::SetRotation(float angleX, float angleY, float angleZ)
{
    // The 3x3 block is the transpose of X · Y · Z as the single-axis setters build them from the
    // same angles: with only angleX set, m[1][2] is -sA, where SetRotationX stores s.
    const float sA = Sin32(angleX), cA = Cos32(angleX);
    const float sB = Sin32(angleY), cB = Cos32(angleY);
    const float sC = Sin32(angleZ), cC = Cos32(angleZ);

    m[0][0] = cB * cC;
    m[0][1] = sA * sB * cC - cA * sC;
    m[0][2] = cA * sB * cC + sA * sC;
    m[0][3] = 0.0f;
    m[1][0] = cB * sC;
    m[1][1] = sA * sB * sC + cA * cC;
    m[1][2] = cA * sB * sC - sA * cC;
    m[1][3] = 0.0f;
    m[2][0] = -sB;
    m[2][1] = sA * cB;
    m[2][2] = cA * cB;
    m[2][3] = 0.0f;
    m[3][0] = 0.0f;
    m[3][1] = 0.0f;
    m[3][2] = 0.0f;
    m[3][3] = 1.0f;
}

void PELKMatrix4::SetRotationX(float angle)
{
    const float s = Sin32(angle), c = Cos32(angle);
    m[0][0] = 1.0f;
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
    m[3][3] = 1.0f;
}

void PELKMatrix4::SetRotationY(float angle)
{
    const float s = Sin32(angle), c = Cos32(angle);
    m[0][0] = c;
    m[0][2] = -s;
    m[1][1] = 1.0f;
    m[2][0] = s;
    m[2][2] = c;
    m[3][3] = 1.0f;
}

void PELKMatrix4::SetRotationZ(float angle)
{
    const float s = Sin32(angle), c = Cos32(angle);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    m[2][2] = 1.0f;
    m[3][3] = 1.0f;
}

void PELKMatrix4::SetTranslation(float tx, float ty, float tz)
{
    SetIdentity();
    m[3][0] = tx;
    m[3][1] = ty;
    m[3][2] = tz;
}

void PELKMatrix4::SetScale(float k)
{
    m[0][0] = k;
    m[1][1] = k;
    m[2][2] = k;
    m[3][3] = 1.0f;
}

void PELKMatrix4::InvertRigid()
{
    // The loops overwrite entries that are still to be read, so all reads come from a copy.
    const PELKMatrix4 copy(*this);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m[i][j] = copy.m[j][i];
        }
    }
    // Undoing p · R + t takes -t times the transposed block, hence the dot products with the old
    // rows. With rows (0, 1, 0), (-1, 0, 0), (0, 0, 1) and t = (5, 0, 0), the new translation is
    // (0, 5, 0). A scale is not undone: a diagonal 2 stays 2.
    const float* t = copy.m[3];
    for (int j = 0; j < 3; ++j) {
        m[3][j] = -(t[0] * copy.m[j][0] + t[1] * copy.m[j][1] + t[2] * copy.m[j][2]);
    }
}

void PELKMatrix4::Print(const char* logFile) const
{
    PELKLog log(logFile);
    for (const auto& row : m) {
        log.Write("%f %f %f %f", static_cast<double>(row[0]), static_cast<double>(row[1]), static_cast<double>(row[2]),
                  static_cast<double>(row[3]));
    }
}
