/*
 * Reads a texture at a coordinate pair by nearest, bilinear or trilinear filtering, and turns a
 * squared texel footprint into the level of detail that the trilinear read takes. Wrapped first
 * brings a bilinear, repeated or mirrored coordinate into [0, 1], and the index arithmetic relies
 * on that range. SampleTrilinear mixes two SampleBilinear results, each made from the four texels
 * that AxisPair picks. No state is kept between calls.
 */
#include "render_sampling.h"

#include "../math3d/texel_index.h"
#include "render_look.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace pelk::detail {

namespace {

float Wrapped(int wrap, float c)
{
    if (wrap == WRAP_REPEAT_RULE) {
        c -= std::floor(c);
    } else if (wrap == WRAP_MIRROR_RULE) {
        // The period is 2: 1.25 stays and folds to 0.75, while -0.25 becomes 1.75 and folds to
        // 0.25.
        c -= 2.0f * std::floor(c * 0.5f);
        c = c > 1.0f ? 2.0f - c : c;
    }
    // NaN fails both tests and becomes 0.
    c = c > 0.0f ? c : 0.0f;
    return c < 1.0f ? c : 1.0f;
}

int NearestIndex(int wrap, int extent, float c)
{
    if (wrap != WRAP_REPEAT_RULE && wrap != WRAP_MIRROR_RULE) {
        return TexelIndex(extent, c);
    }
    // A wrapped coordinate of exactly 1 gives extent, one past the last texel, hence the test
    // below.
    const int index = static_cast<int>(Wrapped(wrap, c) * static_cast<float>(extent));
    return index < extent ? index : extent - 1;
}

// The two texels of one axis around a wrapped coordinate and the weight of the second.
struct Pair {
    std::ptrdiff_t first;
    std::ptrdiff_t second;
    std::uint32_t weight;
};

Pair AxisPair(int wrap, int extent, float c)
{
    const float t = Wrapped(wrap, c) * static_cast<float>(extent) - 0.5f;
    // t is in [-1/2, extent - 1/2]: 256 t + 256 is positive and far below 2^63.
    const std::int64_t placed = static_cast<std::int64_t>(std::floor(t * 256.0f)) + 256;
    // The 256 added above comes off here as one texel: extent 4 and c = 0.1 give t = -0.1, placed
    // 230, first -1, second 0, weight 230.
    std::int64_t first = (placed >> 8) - 1;
    std::int64_t second = first + 1;
    if (wrap == WRAP_REPEAT_RULE) {
        first = first < 0 ? extent - 1 : first;
        second = second >= extent ? 0 : second;
    } else {
        first = first < 0 ? 0 : first;
        second = second >= extent ? extent - 1 : second;
    }
    return {std::ptrdiff_t(first), std::ptrdiff_t(second), std::uint32_t(placed & 255)};
}

} // namespace

int LevelOfDetail(float rho2)
{
    if (!(rho2 > 1.0f)) {
        return 0;
    }
    // rho2 is above 1 and not NaN here: its exponent e is 0 to 128 (infinity).
    std::uint32_t bits = 0;
    std::memcpy(&bits, &rho2, sizeof bits);
    // For rho2 = 6, e = 2, m = 32768 and bend = 5680, so the result is 331, about 1.29 levels.
    const std::uint64_t e = (bits >> 23) - 127, m = bits >> 7 & 0xFFFF;
    const std::uint64_t bend = ((m * (65536 - m)) >> 16) * 355 >> 10;
    // log2(rho2) in 65536ths; half of it in 256ths is the level of detail.
    return static_cast<int>((e * 65536 + m + bend) >> 9);
}

std::uint32_t SampleNearest(const MipLevel& level, int wrap, float u, float v)
{
    return level
        .texels[std::ptrdiff_t(NearestIndex(wrap, level.height, v)) * level.width + NearestIndex(wrap, level.width, u)];
}

std::uint32_t SampleBilinear(const MipLevel& level, int wrap, float u, float v)
{
    const Pair x = AxisPair(wrap, level.width, u), y = AxisPair(wrap, level.height, v);
    const std::uint32_t* top = level.texels + y.first * level.width;
    const std::uint32_t* bottom = level.texels + y.second * level.width;
    return Mix(Mix(top[x.first], top[x.second], x.weight), Mix(bottom[x.first], bottom[x.second], x.weight), y.weight);
}

std::uint32_t SampleTrilinear(const MipLevels& levels, int wrap, float u, float v, int detail)
{
    const int last = levels.Count() - 1;
    const int level = detail >> 8;
    // Also keeps level + 1 below inside the chain; detail must not be negative.
    if (level >= last) {
        return SampleBilinear(levels.Level(last), wrap, u, v);
    }
    const std::uint32_t nearer = SampleBilinear(levels.Level(level), wrap, u, v);
    const std::uint32_t fraction = std::uint32_t(detail & 255);
    if (fraction == 0) {
        return nearer;
    }
    return Mix(nearer, SampleBilinear(levels.Level(level + 1), wrap, u, v), fraction);
}

} // namespace pelk::detail
