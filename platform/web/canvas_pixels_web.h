#pragma once

#include <cstdint>

namespace pelk::detail {

// Converts count pixels 0x00RRGGBB into a canvas's ImageData bytes: red,
// green, blue, then an opaque alpha (a canvas would show the frame's zero high
// byte as transparent).
void RowToCanvasRGBA(const std::uint32_t* source, std::uint8_t* destination, int count);

} // namespace pelk::detail
