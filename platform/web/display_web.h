#pragma once

#include <cstdint>

namespace pelk::detail {

// ShowFrame's drawing step, without its yield to the browser or its events:
// the frame converted and put into the canvas. 0 when there is no frame or no
// open display. The bench times it.
int DrawCanvasFrame(const std::uint32_t* frame);

} // namespace pelk::detail
