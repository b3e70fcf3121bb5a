/*
 * Stores the parameters of one light without checking or normalising them. The kind setters fill
 * position, direction or both and then record the kind, while members the new kind does not need
 * keep their earlier values. The remaining setters can be called in any order, since none of them
 * looks at kind.
 */
#include "light.h"

PELKLight::PELKLight() : kind(LIGHT_DIRECTIONAL), spotParameter(0), factor(0.5f) {}

PELKLight::~PELKLight() = default;

void PELKLight::SetDirectional(float x, float y, float z, const PELKColor& c)
{
    SetDirection(x, y, z);
    color = c;
    kind = LIGHT_DIRECTIONAL;
}

void PELKLight::SetDirectional(const PELKVector3D& d, const PELKColor& c)
{
    direction = d;
    color = c;
    kind = LIGHT_DIRECTIONAL;
}

void PELKLight::SetPoint(float x, float y, float z, const PELKColor& c)
{
    SetPosition(x, y, z);
    color = c;
    kind = LIGHT_POINT;
}

void PELKLight::SetPoint(const PELKPoint3D& p, const PELKColor& c)
{
    position = p;
    color = c;
    kind = LIGHT_POINT;
}

void PELKLight::SetSpot(float px, float py, float pz, float tx, float ty, float tz, int n, const PELKColor& c)
{
    SetPosition(px, py, pz);
    // The vector points from the light to its target: position (1, 2, 3) and target (1, 0, 3) give
    // (0, -2, 0).
    direction.x = tx - px;
    direction.y = ty - py;
    direction.z = tz - pz;
    spotParameter = n;
    color = c;
    kind = LIGHT_SPOT;
}

void PELKLight::SetColor(const PELKColor& c)
{
    color = c;
}

void PELKLight::SetFactor(float value)
{
    factor = value;
}

void PELKLight::SetPosition(float x, float y, float z)
{
    position.Set(x, y, z, 1.0f);
}

void PELKLight::SetPosition(const PELKPoint3D& p)
{
    position = p;
}

void PELKLight::SetDirection(float x, float y, float z)
{
    direction.x = x;
    direction.y = y;
    direction.z = z;
    direction.w = 0.0f;
}

void PELKLight::SetDirection(const PELKVector3D& d)
{
    direction = d;
}

void PELKLight::SetSpotParameter(int value)
{
    spotParameter = value;
}
