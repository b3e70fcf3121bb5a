#pragma once

#include "../math3d/point3d.h"
#include "../math3d/poligon.h"

namespace pelk::detail {

// Adds each face's normal to the normal of every distinct vertex it names, in
// one pass over the faces. Per vertex this adds the normals of the faces that
// use it in face order, each face once, so the float sums are the same as
// those of a scan of all faces for every vertex. Every index must name a vertex.
void AddVertexNormals(PELKPoint3D* vertices, const PELKPoligon* faces, int faceCount);

} // namespace pelk::detail
