#pragma once

#include <cstdint>

namespace pelk::detail {

// Components nest at most this deep (real fonts nest two or three).
constexpr int MAX_COMPONENT_DEPTH = 8;
// Outline vertices of one glyph, components included: the most a simple
// glyph of 65,536 points can have, so any composite beyond is refused.
constexpr std::uint64_t MAX_GLYPH_VERTICES = std::uint64_t(1) << 17;

} // namespace pelk::detail
