#pragma once

class PELKPoint3D;

// A direction or a difference of two positions, with a homogeneous w.
class PELKVector3D {
public:
    PELKVector3D();
    PELKVector3D(float x, float y, float z, float w);
    PELKVector3D(const PELKVector3D&) = default;
    virtual ~PELKVector3D();

    // to - from for x, y and z; w becomes 1.
    void SetFromPoints(const PELKPoint3D& from, const PELKPoint3D& to);
    // Unit length in x, y, z (a zero vector stays zero); w unchanged.
    void Normalize();
    // Exact comparison of x, y and z; w is not compared.
    int operator==(const PELKVector3D& other) const;
    // Copies x, y and z; w becomes 1 whatever the source's w.
    PELKVector3D& operator=(const PELKVector3D& other);

    // a x b, right-handed, with w = 1.
    static PELKVector3D Cross(const PELKVector3D& a, const PELKVector3D& b);

    float x;
    float y;
    float z;
    float w;
};
