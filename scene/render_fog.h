#pragma once

#include "render_mix.h"

#include <cstdint>

namespace pelk::detail {

constexpr int FOG_OFF = 0;
constexpr int FOG_LINEAR_RULE = 1;
constexpr int FOG_EXPONENTIAL_RULE = 2;

// Fog by distance d in front of the camera (1 / q): a pixel keeps the share
// Visible(d) / 256 of its colour and takes the rest from the fog's colour.
//   linear:      (end - d) / (end - start) held in [0, 1]; where end is not
//                above start, all of the colour before end and none from it on;
//   exponential: exp(-density * d), none when density is not above 0 (NaN too).
// In 256ths rounded to nearest; exp is Exp2Fraction's, the same everywhere.
struct FogRule {
    int mode = FOG_OFF;
    std::uint32_t color = 0;
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;

    // 0 (all fog) to 256 (no fog); NaN distances are all fog.
    std::uint32_t Visible(float distance) const;
    // Each channel (value * visible + fog * (256 - visible) + 128) >> 8; the top byte is value's.
    std::uint32_t Apply(std::uint32_t value, float distance) const
    {
        return (value & 0xFF000000u) | Mix(color & 0x00FFFFFFu, value & 0x00FFFFFFu, Visible(distance));
    }
};

// exp(-x) for x >= 0 (1 below) in float arithmetic that rounds every step the same on
// every machine (no library call): 2^-(x log2 e) as a whole power of two times
// a Taylor polynomial; within 2e-5 of the true value, 0 from x = 100 on, NaN
// for NaN.
float ExpNegative(float x);

// Inline: the pixel loop asks for every fogged pixel.
inline std::uint32_t FogRule::Visible(float distance) const
{
    float share = 1.0f;
    if (mode == FOG_LINEAR_RULE) {
        if (end > start) {
            share = (end - distance) / (end - start);
        } else {
            share = distance < end ? 1.0f : 0.0f;
        }
    } else if (mode == FOG_EXPONENTIAL_RULE && density > 0.0f) {
        share = ExpNegative(density * distance);
    }
    if (!(share > 0.0f)) {
        return 0; // NaN too
    }
    if (share >= 1.0f) {
        return 256;
    }
    return static_cast<std::uint32_t>(share * 256.0f + 0.5f);
}

} // namespace pelk::detail
