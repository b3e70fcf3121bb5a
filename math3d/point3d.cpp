/*
 * Sets, compares, copies and logs vertices, leaving length arithmetic to the unit_length helpers.
 * Copy construction takes over the whole vertex, while assignment goes through Set and the colour
 * and leaves the normal alone, so the two are not interchangeable.
 */
#include "point3d.h"

#include "../log/log.h"
#include "unit_length.h"

#include <cmath>

namespace {

// The bound is the double constant; the float difference is widened to it.
bool Near(float first, float second)
{
    // Closeness does not carry over: 0 matches 0.0006 and 0.0006 matches 0.0012, yet 0 and 0.0012
    // differ. A NaN difference fails the test, so such a point does not even equal itself.
    return std::fabs(static_cast<double>(first - second)) < 0.001;
}

} // namespace

PELKPoint3D::PELKPoint3D() : PELKPoint3D(0.0f, 0.0f, 0.0f, 1.0f) {}

PELKPoint3D::PELKPoint3D(float px, float py, float pz, float pw)
    : x(px), y(py), z(pz), w(pw), nx(0.0f), ny(0.0f), nz(0.0f)
{
}

PELKPoint3D::~PELKPoint3D() = default;

void PELKPoint3D::Set(float px, float py, float pz, float pw)
{
    this->x = px;
    this->y = py;
    this->z = pz;
    this->w = pw;
}

void PELKPoint3D::SetColor(const PELKColor& c)
{
    color = c;
}

void PELKPoint3D::NormalizeNormal()
{
    pelk::detail::ScaleToUnitLength(nx, ny, nz);
}

float PELKPoint3D::Distance(const PELKPoint3D& other) const
{
    return pelk::detail::Length32(x - other.x, y - other.y, z - other.z);
}

int PELKPoint3D::operator==(const PELKPoint3D& other) const
{
    return Near(x, other.x) && Near(y, other.y) && Near(z, other.z) && Near(w, other.w) ? 1 : 0;
}

PELKPoint3D& PELKPoint3D::operator=(const PELKPoint3D& other)
{
    Set(other.x, other.y, other.z, other.w);
    color = other.color;
    return *this;
}

void PELKPoint3D::Print(const char* logFile) const
{
    PELKLog log(logFile);
    log.Write("x = %f", static_cast<double>(x));
    log.Write("y = %f", static_cast<double>(y));
    log.Write("z = %f", static_cast<double>(z));
    log.Write("w = %f", static_cast<double>(w));
}
