#pragma once

#include "../math3d/matrix4.h"
#include "../math3d/point3d.h"

// A viewpoint: position, target, roll about the viewing axis and view
// parameters. The setters only store; UpdateView rebuilds the view matrix.
class PELKCamera {
public:
    PELKCamera();
    virtual ~PELKCamera();

    void SetPosition(float x, float y, float z);
    void SetTarget(float x, float y, float z);
    // Degrees, stored in radians.
    void SetRoll(float degrees);
    // Unchecked: a width or height of 0 gives infinite or NaN ratios.
    void SetViewParameters(int width, int height, float extent, float e1, float e2);
    // view = Z(roll) · R · T(-position), R's rows being the side, up and back
    // axes of the look from position to target.
    void UpdateView();

    PELKPoint3D position;
    PELKPoint3D target;
    float roll;
    float extentX;
    float extentY;
    float heightOverWidth;
    float widthOverHeight;
    float extraA;
    float extraB;
    int viewWidth;
    int viewHeight;
    PELKMatrix4 extraMatrix;
    PELKMatrix4 view;
};
