#pragma once

// The 24-bit byte orders as pshufb patterns of four pixels: the three colour
// bytes of each, in the display's order, and four zeroed bytes (index with
// the top bit set) at the end.

namespace pelk::detail {
namespace {

// Bytes blue, green, red: the low three bytes of each word, in order.
constexpr char RGB24_ORDER[16] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128};
// Bytes red, green, blue.
constexpr char BGR24_ORDER[16] = {2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -128, -128, -128, -128};

} // namespace
} // namespace pelk::detail
