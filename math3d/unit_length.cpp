/*
 * Computes vector lengths in 32-bit precision and scales vectors by them, for points and vectors
 * alike.
 */
#include "unit_length.h"

#include <cmath>

namespace pelk::detail {

float Length32(float x, float y, float z)
{
    const float squares = x * x + y * y + z * z;
    return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

void ScaleToUnitLength(float& x, float& y, float& z)
{
    const float length = Length32(x, y, z);
    // Squares that underflow to 0 also take factor 1, leaving a tiny vector unchanged.
    const float factor = length == 0.0f ? 1.0f : 1.0f / length;
    x *= factor;
    y *= factor;
    z *= factor;
}

} // namespace pelk::detail
