/*
 * Gives a new mesh object transforms that change nothing until set.
 */
#include "mesh_object.h"

PELKMeshObject::PELKMeshObject()
{
    rotation.SetIdentity();
    translation.SetIdentity();
}

PELKMeshObject::~PELKMeshObject() = default;
