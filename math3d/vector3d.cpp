/*
 * Vector arithmetic on x, y and z, in which w takes no part: SetFromPoints, assignment and Cross
 * set it to 1. Copy construction does keep the source's w, unlike assignment.
 */
#include "vector3d.h"

#include "point3d.h"
#include "unit_length.h"

PELKVector3D::PELKVector3D() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}

PELKVector3D::PELKVector3D(float vx, float vy, float vz, float vw) : x(vx), y(vy), z(vz), w(vw) {}

PELKVector3D::~PELKVector3D() = default;

void PELKVector3D::SetFromPoints(const PELKPoint3D& from, const PELKPoint3D& to)
{
    x = to.x - from.x;
    y = to.y - from.y;
    z = to.z - from.z;
    w = 1.0f;
}

void PELKVector3D::Normalize()
{
    pelk::detail::ScaleToUnitLength(x, y, z);
}

int PELKVector3D::operator==(const PELKVector3D& other) const
{
    return x == other.x && y == other.y && z == other.z ? 1 : 0;
}

PELKVector3D& PELKVector3D::operator=(const PELKVector3D& other)
{
    x = other.x;
    y = other.y;
    z = other.z;
    w = 1.0f;
    return *this;
}

PELKVector3D PELKVector3D::Cross(const PELKVector3D& a, const PELKVector3D& b)
{
    // The order of the operands sets the sign: x axis by y axis gives (0, 0, 1), the reverse (0,
    // 0, -1).
    return PELKVector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 1.0f);
}
