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
// a point of a surface, in world coordinates. For each light, with its colour
// C (r, g, b) and factor k:
//   directional: C * k * max(0, -n . d), d the unit direction;
//   point:       C * k * max(0, n . l), l the unit vector to the light;
//   spot:        as a point light, times max(0, -l . s)^e, s the unit
//                direction and e = spotParameter (an exponent below 0 counts
//                as 0, so the spot lights its whole front half-space).
// The scene's colour adds as ambient light. Sums and products are 32-bit
// floats in a fixed order, powers by repeated multiplication: the same on
// every machine.
class SceneLighting {
public:
    explicit SceneLighting(const PELKRaster& scene);

    // Light at position p with unit normal n.
    Vec3 Shade(Vec3 p, Vec3 n) const;

private:
    struct Light {
        int kind;
        Vec3 colour; // times the factor
        Vec3 position;
        Vec3 direction; // unit
        int exponent;
    };
    Vec3 ambient;
    std::vector<Light> lights;
};

} // namespace pelk::detail
