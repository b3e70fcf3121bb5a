#include "object3d.h"

#include "object_shadings.h"

PELKObject3D::~PELKObject3D()
{
    pelk::detail::ForgetObjectShadings(this);
}

void PELKObject3D::Draw() {}
