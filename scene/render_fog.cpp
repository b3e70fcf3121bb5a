#include "render_fog.h"

#include <cmath>

namespace pelk::detail {

float ExpNegative(float x)
{
    if (!(x < 100.0f)) {
        return x == x ? 0.0f : x; // NaN stays NaN
    }
    if (!(x > 0.0f)) {
        return 1.0f;
    }
    const float y = x * 1.44269504f; // log2 e
    const float whole = std::floor(y);
    // e^-t with t = (y - whole) ln 2 in [0, ln 2): the first term left out is below 2e-5.
    const float t = (y - whole) * 0.693147181f;
    float p = 1.0f - t * (1.0f / 6.0f);
    p = 1.0f - t * (1.0f / 5.0f) * p;
    p = 1.0f - t * (1.0f / 4.0f) * p;
    p = 1.0f - t * (1.0f / 3.0f) * p;
    p = 1.0f - t * (1.0f / 2.0f) * p;
    p = 1.0f - t * p;
    // whole is at most 144: a power of two, exactly.
    return std::ldexp(p, -static_cast<int>(whole));
}

} // namespace pelk::detail
