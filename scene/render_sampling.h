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

#include "../math3d/texel_index.h"
#include "render_look.h"
#include "render_mip_levels.h"
#include "render_mix.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Inline: the pixel loop calls these for every pixel.
namespace pelk::detail {

// The level of detail in 256ths of a level: log2 of rho = sqrt(rho2), rho the
// longer of the screen's x and y steps across the image in level-0 texels
// (GL's rho), read from rho2's bits without a library call: for rho2 =
// 2^e (1 + m), m in [0, 1) cut to 16 bits, log2(rho2) is taken as
// e + m + 0.3467 m (1 - m), in 65536ths with each product truncated, then
// halved into 256ths and truncated; within 0.01 of a level of the true value.
// 0 for rho2 at or below 1 (magnified; NaN too); at most 2^14 (infinity).
inline int LevelOfDetail(float rho2)
{
    if (!(rho2 > 1.0f)) {
        return 0;
    }
    // rho2 is above 1 and not NaN here: its exponent e is 0 to 128 (infinity).
    std::uint32_t bits = 0;
    std::memcpy(&bits, &rho2, sizeof bits);
    const std::uint64_t e = (bits >> 23) - 127, m = bits >> 7 & 0xFFFF;
    const std::uint64_t bend = ((m * (65536 - m)) >> 16) * 355 >> 10;
    // log2(rho2) in 65536ths; half of it in 256ths is the level of detail.
    return static_cast<int>((e * 65536 + m + bend) >> 9);
}

// floor(c) for |c| below 2^31, without a library call.
inline float FloorOf(float c)
{
    const float whole = static_cast<float>(static_cast<std::int32_t>(c));
    return whole > c ? whole - 1.0f : whole;
}

// The coordinate put in [0, 1] by the wrap. From 2^23 on every float is a
// whole number (c - floor(c) is 0); NaN and infinities give 0 too.
inline float WrapCoordinate(int wrap, float c)
{
    constexpr float WHOLE = 8388608.0f;
    if (wrap == WRAP_REPEAT_RULE) {
        c = std::fabs(c) < WHOLE ? c - FloorOf(c) : 0.0f;
    } else if (wrap == WRAP_MIRROR_RULE) {
        const float half = c * 0.5f;
        c = std::fabs(half) < WHOLE ? c - 2.0f * FloorOf(half) : 0.0f;
        c = c > 1.0f ? 2.0f - c : c;
    }
    c = c > 0.0f ? c : 0.0f;
    return c < 1.0f ? c : 1.0f;
}

inline int NearestIndex(int wrap, int extent, float c)
{
    if (wrap != WRAP_REPEAT_RULE && wrap != WRAP_MIRROR_RULE) {
        return TexelIndex(extent, c);
    }
    const int index = static_cast<int>(WrapCoordinate(wrap, c) * static_cast<float>(extent));
    return index < extent ? index : extent - 1;
}

// The two texels of one axis around a wrapped coordinate and the weight of the second.
struct TexelPair {
    std::ptrdiff_t first;
    std::ptrdiff_t second;
    std::uint32_t weight;
};

inline TexelPair PairAround(int wrap, int extent, float wrapped)
{
    // t is in [-1/2, extent - 1/2]: 256 t is finite and far inside 64 bits.
    const float placed = (wrapped * static_cast<float>(extent) - 0.5f) * 256.0f;
    const std::int64_t truncated = static_cast<std::int64_t>(placed);
    const std::int64_t whole = (static_cast<float>(truncated) > placed ? truncated - 1 : truncated) + 256;
    std::int64_t first = (whole >> 8) - 1;
    std::int64_t second = first + 1;
    if (wrap == WRAP_REPEAT_RULE) {
        first = first < 0 ? extent - 1 : first;
        second = second >= extent ? 0 : second;
    } else {
        first = first < 0 ? 0 : first;
        second = second >= extent ? extent - 1 : second;
    }
    return {std::ptrdiff_t(first), std::ptrdiff_t(second), std::uint32_t(whole & 255)};
}

inline std::uint32_t SampleNearest(const MipLevel& level, int wrap, float u, float v)
{
    return level
        .texels[std::ptrdiff_t(NearestIndex(wrap, level.height, v)) * level.width + NearestIndex(wrap, level.width, u)];
}

// Bilinear at coordinates WrapCoordinate gave.
inline std::uint32_t SampleBilinearWrapped(const MipLevel& level, int wrap, float u, float v)
{
    const TexelPair x = PairAround(wrap, level.width, u), y = PairAround(wrap, level.height, v);
    const std::uint32_t* top = level.texels + y.first * level.width;
    const std::uint32_t* bottom = level.texels + y.second * level.width;
    return Mix(Mix(top[x.first], top[x.second], x.weight), Mix(bottom[x.first], bottom[x.second], x.weight), y.weight);
}

inline std::uint32_t SampleBilinear(const MipLevel& level, int wrap, float u, float v)
{
    return SampleBilinearWrapped(level, wrap, WrapCoordinate(wrap, u), WrapCoordinate(wrap, v));
}

inline std::uint32_t SampleTrilinear(const MipLevels& levels, int wrap, float u, float v, int detail)
{
    u = WrapCoordinate(wrap, u);
    v = WrapCoordinate(wrap, v);
    const int last = levels.Count() - 1;
    const int level = detail >> 8;
    if (level >= last) {
        return SampleBilinearWrapped(levels.Level(last), wrap, u, v);
    }
    const std::uint32_t nearer = SampleBilinearWrapped(levels.Level(level), wrap, u, v);
    const std::uint32_t fraction = std::uint32_t(detail & 255);
    if (fraction == 0) {
        return nearer;
    }
    return Mix(nearer, SampleBilinearWrapped(levels.Level(level + 1), wrap, u, v), fraction);
}

} // namespace pelk::detail
