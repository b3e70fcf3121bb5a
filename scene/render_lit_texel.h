#pragma once

#include "render_span.h"

#include <cstdint>

namespace pelk::detail {

// Per channel min(max(light, 0), 1) * texel's channel, truncated, for the
// light of pixel offset k of the span, whose 1 / q is w.
inline std::uint32_t LitTexel(const ShadedSpan& span, float k, float w, std::uint32_t texel)
{
    const auto channel = [](float light, std::uint32_t value) {
        light = light > 0.0f ? light : 0.0f;
        light = light < 1.0f ? light : 1.0f;
        return static_cast<std::uint32_t>(light * static_cast<float>(value));
    };
    const float r = (span.start.rq + span.step.rq * k) * w;
    const float g = (span.start.gq + span.step.gq * k) * w;
    const float b = (span.start.bq + span.step.bq * k) * w;
    return channel(r, texel >> 16 & 0xFF) << 16 | channel(g, texel >> 8 & 0xFF) << 8 | channel(b, texel & 0xFF);
}

} // namespace pelk::detail
