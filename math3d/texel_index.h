#pragma once

namespace pelk::detail {

// The column or row a texture coordinate picks in an image side of extent
// texels: (extent - 1) * coordinate truncated, held inside 0 .. extent - 1
// (NaN picks 0). Branch-free, for the renderer's pixel loop.
inline int TexelIndex(int extent, float coordinate)
{
    const float last = static_cast<float>(extent - 1);
    float position = last * coordinate;
    position = position > 0.0f ? position : 0.0f;
    position = position < last ? position : last;
    return static_cast<int>(position);
}

} // namespace pelk::detail
