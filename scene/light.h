#pragma once

#include "../math3d/color.h"
#include "../math3d/point3d.h"
#include "../math3d/vector3d.h"

constexpr int LIGHT_DIRECTIONAL = 0;
constexpr int LIGHT_POINT = 1;
constexpr int LIGHT_SPOT = 2;

// A light's description; nothing is lit by it. Every setter writes only the
// members it names, and only the three kind setters change kind.
class PELKLight {
public:
    PELKLight();
    virtual ~PELKLight();

    // The direction gets w = 0.
    void SetDirectional(float x, float y, float z, const PELKColor& c);
    // Vector assignment: the direction gets w = 1.
    void SetDirectional(const PELKVector3D& d, const PELKColor& c);
    void SetPoint(float x, float y, float z, const PELKColor& c);
    // Point assignment: the point's own colour lands in position.color.
    void SetPoint(const PELKPoint3D& p, const PELKColor& c);
    // direction = target - position, not normalised, its w kept.
    void SetSpot(float px, float py, float pz, float tx, float ty, float tz, int n, const PELKColor& c);
    void SetColor(const PELKColor& c);
    void SetFactor(float value);
    void SetPosition(float x, float y, float z);
    void SetPosition(const PELKPoint3D& p);
    void SetDirection(float x, float y, float z);
    void SetDirection(const PELKVector3D& d);
    void SetSpotParameter(int value);

    int kind;
    int spotParameter;
    float factor;
    PELKColor color;
    PELKPoint3D position;
    PELKVector3D direction;
};
