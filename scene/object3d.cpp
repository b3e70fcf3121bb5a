/*
 * Defines the base destructor and an empty Draw, so derived classes need not override it.
 */
#include "object3d.h"

PELKObject3D::~PELKObject3D() = default;

void PELKObject3D::Draw() {}
