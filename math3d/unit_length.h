#pragma once

namespace pelk::detail {

// sqrt(x² + y² + z²) with the squares and the sum in 32-bit floats and the
// root rounded to a 32-bit float.
float Length32(float x, float y, float z);

// Scales (x, y, z) by 1 / Length32; a zero vector stays zero (factor 1).
void ScaleToUnitLength(float& x, float& y, float& z);

} // namespace pelk::detail
