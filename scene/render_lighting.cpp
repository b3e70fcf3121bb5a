/*
 * Flattens a scene's linked lights into records and sums, on top of the ambient colour, what they
 * shed on a surface point. Gather scales colours and normalizes directions once, so that Shade,
 * which reads only those records, stays cheap per point; Gather has to run before Shade and again
 * after a light changes. Sums are not clamped, so a channel can exceed 1.
 */
#include "render_lighting.h"

#include "../math3d/unit_length.h"
#include "light.h"
#include "raster.h"

namespace pelk::detail {

namespace {

float Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Squares base once per bit of exponent and multiplies in the squares whose bit is set: 5 (binary
// 101) gives base * base^4, while 0 gives 1.
float Power(float base, int exponent)
{
    float result = 1.0f;
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1) {
            result *= base;
        }
        base *= base;
    }
    return result;
}

} // namespace

Vec3 UnitLength(Vec3 v)
{
    ScaleToUnitLength(v.x, v.y, v.z);
    return v;
}

void SceneLighting::Gather(const PELKRaster& scene)
{
    ambient = {scene.color.r, scene.color.g, scene.color.b};
    lights.clear();
    for (const PELKLightEntry* entry = scene.lights; entry != nullptr; entry = entry->next) {
        const PELKLight* light = entry->light;
        if (light == nullptr) {
            continue;
        }
        lights.emplace_back();
        Light& l = lights.back();
        l.kind = light->kind;
        l.color = {light->color.r * light->factor, light->color.g * light->factor, light->color.b * light->factor};
        l.position = {light->position.x, light->position.y, light->position.z};
        l.direction = UnitLength({light->direction.x, light->direction.y, light->direction.z});
        l.exponent = light->spotParameter > 0 ? light->spotParameter : 0;
    }
}

Vec3 SceneLighting::Shade(Vec3 p, Vec3 n) const
{
    Vec3 sum = ambient;
    for (const Light& light : lights) {
        float share = 0.0f;
        if (light.kind == LIGHT_POINT || light.kind == LIGHT_SPOT) {
            const Vec3 toLight = UnitLength({light.position.x - p.x, light.position.y - p.y, light.position.z - p.z});
            share = Dot(n, toLight);
            if (light.kind == LIGHT_SPOT && share > 0.0f) {
                // The direction leads away from the light and toLight towards it, hence the minus:
                // cone is 1 on the axis and 0 or less beside or behind the spot.
                const float cone = -Dot(toLight, light.direction);
                share = cone > 0.0f ? share * Power(cone, light.exponent) : 0.0f;
            }
        } else {
            share = -Dot(n, light.direction);
        }
        if (share > 0.0f) {
            sum.x += light.color.x * share;
            sum.y += light.color.y * share;
            sum.z += light.color.z * share;
        }
    }
    return sum;
}

} // namespace pelk::detail
