#pragma once

// 4x4 real matrix, row-major, translations in row 3. A new matrix is all
// zeros; the elementary setters write only the non-zero entries of their
// form, so build each transform in a fresh matrix.
class PELKMatrix4 {
public:
    PELKMatrix4();
    // The product a · b.
    PELKMatrix4(const PELKMatrix4& a, const PELKMatrix4& b);
    PELKMatrix4(const PELKMatrix4&) = default;
    virtual ~PELKMatrix4();

    PELKMatrix4& operator=(const PELKMatrix4& other) = default;

    void SetIdentity();
    // Angles in radians about x, y and z; writes all 16 entries.
    void SetRotation(float angleX, float angleY, float angleZ);
    void SetRotationX(float angle);
    void SetRotationY(float angle);
    void SetRotationZ(float angle);
    void SetTranslation(float tx, float ty, float tz);
    void SetScale(float k);
    // Inverse of a rotation block plus a translation row; column 3 is kept.
    void InvertRigid();
    // Appends the four rows, "%f %f %f %f" each, to the log file.
    void Print(const char* logFile) const;

    float m[4][4];
};
