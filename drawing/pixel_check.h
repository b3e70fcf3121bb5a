#pragma once

namespace pelk::detail {

// The check of a single-pixel operation in builds without NDEBUG: when (x, y)
// lies outside a width x height image, writes a message naming the operation
// and the point to the standard error stream and ends the program (abort).
void CheckPixelInside(const char* operation, int x, int y, int width, int height);

} // namespace pelk::detail
