#pragma once

// A row for the span loops' tests: guard values around the span shaded, and
// the check that every span of the row gives the portable loop's pixels and
// depth values on the active path and touches nothing else (spans of other
// tiles may be drawn at the same time by other threads).

#include "simd/pixel_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace span_rows {

constexpr int WIDTH = 37;
constexpr std::uint32_t GUARD_PIXEL = 0xABCDEF12u;
constexpr float GUARD_DEPTH = -7.0f;

struct Row {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(WIDTH, GUARD_PIXEL);
    std::vector<float> depth = std::vector<float>(WIDTH, GUARD_DEPTH);
};

// shade(begin, end) gives the row with span [begin, end) shaded; the path
// active when called (a test's forced one) draws, the portable one is the
// reference.
template <class Shade>
void ExpectEverySpanAsPortable(const Shade& shade, const std::string& label)
{
    const pelk::detail::PixelPath path = pelk::detail::ActivePixelPath();
    for (int begin = 0; begin <= WIDTH; ++begin) {
        for (int end = begin; end <= WIDTH; ++end) {
            pelk::detail::ForcePixelPath(pelk::detail::PixelPath::Portable);
            const Row expected = shade(begin, end);
            pelk::detail::ForcePixelPath(path);
            const Row drawn = shade(begin, end);
            ASSERT_EQ(drawn.pixels, expected.pixels) << label << ", span " << begin << "-" << end;
            ASSERT_EQ(drawn.depth, expected.depth) << label << ", span " << begin << "-" << end;
            for (int x = 0; x < WIDTH; ++x) {
                if (x < begin || x >= end) {
                    ASSERT_EQ(drawn.pixels[std::size_t(x)], GUARD_PIXEL) << label << ", pixel " << x;
                    ASSERT_EQ(drawn.depth[std::size_t(x)], GUARD_DEPTH) << label << ", pixel " << x;
                }
            }
        }
    }
}

} // namespace span_rows
