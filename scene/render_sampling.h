#pragma once

// How a filtered or wrapped texture is read, in integers once the coordinates
// are placed, so that every pixel is the same on every machine.
//
// Wrapping puts a coordinate c in [0, 1] first: clamp holds it there, repeat
// takes c - floor(c), mirrored repeat takes c - 2 floor(c / 2) and folds
// (1, 2] back onto [1, 0). A NaN (or infinite, when repeated) coordinate
// counts as 0, so nothing is read outside the texels.
//
// Nearest: with clamp, the texel TexelIndex picks ((extent - 1) * c
// truncated), the renderer's rule before wrap modes; wrapped, the texel
// floor(c * extent), the last one for c = 1 (GL's rule).
// Bilinear (GL's rule): the texels i0 = floor(t) and i0 + 1 on each axis
// around t = c * extent - 1/2, weighted by the fraction of t in 256ths
// (floor(256 t) mod 256); i0 and i0 + 1 wrap around the image when repeated
// and are held inside it otherwise (which for a mirrored coordinate is GL's
// mirrored repeat). The four texels mix by Mix: the two of each row along u,
// then the rows along v.
// Trilinear: bilinear on the two levels around the level of detail, mixed by
// its fraction; bilinear on level 0 at a level of detail of 0 or less, and on
// the last level at or past it.

#include "render_mip_levels.h"

#include <cstdint>

namespace pelk::detail {

// Each channel of 0xAARRGGBB (a * (256 - f) + b * f + 128) >> 8, f in [0, 256].
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t f)
{
    const std::uint32_t keep = 256 - f;
    // Each 16-bit lane's sum stays below 2^16: nothing carries into the next.
    const std::uint32_t rb = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8 & 0x00FF00FFu;
    const std::uint32_t ag = ((a >> 8 & 0x00FF00FFu) * keep + (b >> 8 & 0x00FF00FFu) * f + 0x00800080u) & 0xFF00FF00u;
    return ag | rb;
}

// The level of detail in 256ths of a level: log2 of rho = sqrt(rho2), rho the
// longer of the screen's x and y steps across the image in level-0 texels
// (GL's rho), read from rho2's bits without a library call: for rho2 =
// 2^e (1 + m), m in [0, 1) cut to 16 bits, log2(rho2) is taken as
// e + m + 0.3467 m (1 - m), in 65536ths with each product truncated, then
// halved into 256ths and truncated; within 0.01 of a level of the true value.
// 0 for rho2 at or below 1 (magnified; NaN too); at most 2^14 (infinity).
int LevelOfDetail(float rho2);

std::uint32_t SampleNearest(const MipLevel& level, int wrap, float u, float v);
std::uint32_t SampleBilinear(const MipLevel& level, int wrap, float u, float v);
std::uint32_t SampleTrilinear(const MipLevels& levels, int wrap, float u, float v, int detail);

} // namespace pelk::detail
