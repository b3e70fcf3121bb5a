#pragma once

#include <cstdint>

namespace pelk::detail {

// The start of the data a mouse hook's lParam points to: the pointer
// position, laid out as the window system's POINT.
struct MouseHookPoint {
    std::int32_t x;
    std::int32_t y;
};

} // namespace pelk::detail
