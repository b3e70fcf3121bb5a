#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace pelk::detail {

// The pixels of the line from (x0, y0) to (x1, y1), both ends included, one
// per step along the major axis (x when |dx| >= |dy|): at step i from the end
// with the smaller major coordinate, the minor coordinate moves by
// i * |minor| / |major| rounded to nearest, halfway cases away from that end.
// Starting from that end whatever the argument order gives the same pixels
// both ways. plot(x, y) is called for the pixels inside [0, W) x [0, H) only,
// each once; the steps outside are skipped in closed form, so a line with far
// away ends costs no more than one across the buffer.
template <class Plot>
void ForEachLinePixel(int x0, int y0, int x1, int y1, int W, int H, Plot plot)
{
    std::int64_t major0 = x0, minor0 = y0, major1 = x1, minor1 = y1;
    std::int64_t majorExtent = W, minorExtent = H;
    const bool steep = std::llabs(std::int64_t(y1) - y0) > std::llabs(std::int64_t(x1) - x0);
    if (steep) {
        std::swap(major0, minor0);
        std::swap(major1, minor1);
        std::swap(majorExtent, minorExtent);
    }
    if (major0 > major1) {
        std::swap(major0, major1);
        std::swap(minor0, minor1);
    }
    // Below 2^32 each, so steps * rise stays below 2^64.
    const std::uint64_t steps = static_cast<std::uint64_t>(major1 - major0);
    const std::uint64_t rise = static_cast<std::uint64_t>(std::llabs(minor1 - minor0));
    const std::int64_t direction = minor1 < minor0 ? -1 : 1;
    const std::int64_t first = major0 < 0 ? -major0 : 0;
    const std::int64_t last = std::min<std::int64_t>(std::int64_t(steps), majorExtent - 1 - major0);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::uint64_t moved = steps == 0 ? 0 : (std::uint64_t(i) * rise + steps / 2) / steps;
        const std::int64_t minor = minor0 + direction * static_cast<std::int64_t>(moved);
        if (minor < 0 || minor >= minorExtent) {
            continue;
        }
        const int major = static_cast<int>(major0 + i);
        if (steep) {
            plot(static_cast<int>(minor), major);
        } else {
            plot(major, static_cast<int>(minor));
        }
    }
}

} // namespace pelk::detail
