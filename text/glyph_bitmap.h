#pragma once

#include <cstdint>
#include <vector>

namespace pelk::detail {

// A glyph's coverage at one size: width x height bytes 0..255, row-major,
// its top-left corner `left` pixels right of the pen and `top` pixels below
// the baseline (negative: above it).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

} // namespace pelk::detail
