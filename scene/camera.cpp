/*
 * Turns a position, a target and a roll into a view matrix. UpdateView reads only those three, so
 * it must run after any of them changes, while SetViewParameters computes its ratios at once and
 * does not affect the matrix.
 */
#include "camera.h"

#include "../math3d/vector3d.h"

PELKCamera::PELKCamera()
    : roll(0.0f),
      extentX(0.0f),
      extentY(0.0f),
      heightOverWidth(0.0f),
      widthOverHeight(0.0f),
      extraA(0.0f),
      extraB(0.0f),
      viewWidth(0),
      viewHeight(0)
{
}

PELKCamera::~PELKCamera() = default;

void PELKCamera::SetPosition(float x, float y, float z)
{
    position.Set(x, y, z, 1.0f);
}

void PELKCamera::SetTarget(float x, float y, float z)
{
    target.Set(x, y, z, 1.0f);
}

void PELKCamera::SetRoll(float degrees)
{
    constexpr float pi = 3.14159274f;
    roll = degrees * pi / 180.0f;
}

void PELKCamera::SetViewParameters(int width, int height, float extent, float e1, float e2)
{
    viewWidth = width;
    viewHeight = height;
    extentX = extent;
    extraA = e1;
    extraB = e2;
    // Converted before dividing, since integer division would drop the fraction: 640x480 gives
    // 0.75 here and 1.333 below, and an extent of 2 gives an extentY of 1.5.
    heightOverWidth = static_cast<float>(height) / static_cast<float>(width);
    widthOverHeight = static_cast<float>(width) / static_cast<float>(height);
    extentY = extent * (static_cast<float>(height) / static_cast<float>(width));
}

void PELKCamera::UpdateView()
{
    PELKVector3D forward;
    forward.SetFromPoints(position, target);
    forward.Normalize();
    const PELKVector3D back(-forward.x, -forward.y, -forward.z, 1.0f);

    // Looking exactly along y (or not at all), the world's up is no guide:
    // the side axis is taken from the sign of the look instead.
    const PELKVector3D up = back.x != 0.0f || back.z != 0.0f ? PELKVector3D(0.0f, 1.0f, 0.0f, 1.0f)
                                                             : PELKVector3D(forward.y, 0.0f, 0.0f, 1.0f);
    // Up and back are seldom perpendicular, so their cross product is shorter than 1 and needs
    // normalizing. From 0, 0, 5 towards the origin, back is +z, side +x and trueUp +y.
    PELKVector3D side;
    side = PELKVector3D::Cross(up, back);
    side.Normalize();
    PELKVector3D trueUp;
    trueUp = PELKVector3D::Cross(back, side);
    trueUp.Normalize();

    PELKMatrix4 axes;
    const PELKVector3D* rows[3] = {&side, &trueUp, &back};
    for (int r = 0; r < 3; ++r) {
        axes.m[r][0] = rows[r]->x;
        axes.m[r][1] = rows[r]->y;
        axes.m[r][2] = rows[r]->z;
    }
    axes.m[3][3] = 1.0f;

    PELKMatrix4 shift;
    shift.SetTranslation(-position.x, -position.y, -position.z);
    PELKMatrix4 rollAboutAxis;
    rollAboutAxis.SetRotationZ(roll);

    // The shift applies first, so the axes turn the scene about the camera instead of the world's
    // origin; roll comes last, about the viewing axis.
    view = PELKMatrix4(axes, shift);
    view = PELKMatrix4(rollAboutAxis, view);
}
