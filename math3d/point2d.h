#pragma once

// A pair of reals; in a polygon, x holds the texture coordinate u and y holds v.
class PELKPoint2D {
public:
    PELKPoint2D() : x(0.0f), y(0.0f) {}
    virtual ~PELKPoint2D() = default;

    float x;
    float y;
};
