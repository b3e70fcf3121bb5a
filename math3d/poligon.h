#pragma once

#include "point2d.h"
#include "vector3d.h"

// One triangle of a mesh: corner indices into the mesh's vertex array, a
// texture coordinate per corner, the face normal and the face line's tag.
class PELKPoligon {
public:
    PELKPoligon() : vertexIndex{0, 0, 0}, tag(0) {}
    virtual ~PELKPoligon() = default;

    int vertexIndex[3];
    PELKPoint2D texCoord[3];
    PELKVector3D normal;
    int tag;
};
