#pragma once

#include "triangle_rule.h"

#include <vector>

// Triangles around and across a W x H buffer whose vertices and edges lie on
// pixel centres or halfway between them: horizontal and vertical edges on rows
// and columns of centres, wholly outside the buffer on every side, touching
// its sides and crossing them.
inline std::vector<TriangleRule> CentreTriangles(int W, int H)
{
    // clang-format off
    static const TriangleRule SHAPES[] = {
        {{0, 4, 2}, {0, 0, -3}}, // horizontal bottom edge
        {{0, 4, 2}, {0, 0, 3}},  // horizontal top edge
        {{0, 0, 3}, {0, 4, 2}},  // vertical left edge
        {{0, 0, -3}, {0, 4, 2}}, // vertical right edge
        {{0, 4, 0}, {0, 4, 4}},  // a diagonal through centres
        {{0, 4, 1}, {0, 1, 4}},  // sloped edges only
    };
    // clang-format on
    std::vector<TriangleRule> triangles;
    for (const TriangleRule& shape : SHAPES) {
        for (float dy = -5.0f; dy <= float(H) + 4.0f; dy += 0.5f) {
            for (float dx = -5.0f; dx <= float(W) + 4.0f; dx += 0.5f) {
                TriangleRule t = shape;
                for (int i = 0; i < 3; ++i) {
                    t.x[i] += dx;
                    t.y[i] += dy;
                }
                triangles.push_back(t);
            }
        }
    }
    return triangles;
}
