#pragma once

#include <cstdint>
#include <vector>

namespace pelk::detail {

// A glyph's coverage at one size: width x height pixels, row-major, each
// coverage 0..255 in the top byte (the alpha of a per-pixel-alpha source,
// so the engine's alpha fill draws it), its top-left corner `left` pixels
// right of the pen and `top` pixels below the baseline (negative: above it).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint32_t> alpha;
};

} // namespace pelk::detail
