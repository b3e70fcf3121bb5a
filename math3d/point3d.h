#pragma once

#include "color.h"

// A position with a homogeneous w; as a mesh vertex it also carries a
// vertex normal and a colour.
class PELKPoint3D {
public:
    PELKPoint3D();
    PELKPoint3D(float x, float y, float z, float w);
    PELKPoint3D(const PELKPoint3D&) = default;
    virtual ~PELKPoint3D();

    void Set(float x, float y, float z, float w);
    void SetColor(const PELKColor& c);
    // Unit length for (nx, ny, nz); a zero normal stays zero.
    void NormalizeNormal();
    // Euclidean distance of the positions, w ignored.
    float Distance(const PELKPoint3D& other) const;
    // 1 when x, y, z and w each differ by strictly less than 0.001.
    int operator==(const PELKPoint3D& other) const;
    // Copies position, w and colour; this point keeps its own normal.
    PELKPoint3D& operator=(const PELKPoint3D& other);
    // Appends "x = ...", "y = ...", "z = ...", "w = ..." to the log file.
    void Print(const char* logFile) const;

    float x;
    float y;
    float z;
    float w;
    float nx;
    float ny;
    float nz;
    PELKColor color;
};
