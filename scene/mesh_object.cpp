#include "mesh_object.h"

#include "mesh_transfer.h"

PELKMeshObject::PELKMeshObject()
{
    rotation.SetIdentity();
    translation.SetIdentity();
}

PELKMeshObject::~PELKMeshObject() = default;

LoadResult PELKMeshObject::ReadMesh(const char* path)
{
    pelk::detail::MeshData mesh = pelk::detail::ReadMeshFile(path);
    const LoadResult result = mesh.result;
    pelk::detail::TakeMesh(*this, std::move(mesh));
    return result;
}
