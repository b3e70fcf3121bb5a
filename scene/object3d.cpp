/*
 * Destroying a 3D object erases its entries from the settings tables.
 */
#include "object3d.h"

#include "object_settings.h"

PELKObject3D::~PELKObject3D()
{
    pelk::detail::ForgetObjectSettings(this);
}

void PELKObject3D::Draw() {}
