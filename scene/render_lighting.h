#pragma once

#include <vector>

class PELKLight;
class PELKRaster;

namespace pelk::detail {

struct Vec3 {
    float x;
    float y;
    float z;
};

// Unit length by the engine's rule: the length is rounded to float and a
// zero vector stays zero.
Vec3 UnitLength(Vec3 v);

// The lights of a scene, gathered once per frame, and the light they shed on
// a point of a surface, in world coordinates, by the formulas in renderer.h.
// Sums and products are 32-bit floats in a fixed order, powers by repeated
// multiplication: the same on every machine.
class SceneLighting {
public:
    // Replaces the lights by the scene's, keeping the memory of earlier
    // frames. May throw std::bad_alloc, leaving the lights incomplete.
    void Gather(const PELKRaster& scene);

    // Light at position p with unit normal n.
    Vec3 Shade(Vec3 p, Vec3 n) const;

private:
    struct Light {
        int kind;
        Vec3 color; // times the factor
        Vec3 position;
        Vec3 direction; // unit
        int exponent;
    };
    Vec3 ambient{};
    std::vector<Light> lights;
};

} // namespace pelk::detail
