#include "canvas_pixels_web.h"

#include <cstring>

namespace pelk::detail {

// WebAssembly is little-endian: one word store per pixel lays the bytes down
// in canvas order and lets the loop vectorise.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "canvas pixels are stored as little-endian words");

void RowToCanvasRGBA(const std::uint32_t* source, std::uint8_t* destination, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::uint32_t pixel = source[i];
        const std::uint32_t rgba = 0xFF000000u | (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
        std::memcpy(destination + 4 * static_cast<std::size_t>(i), &rgba, sizeof rgba);
    }
}

} // namespace pelk::detail
