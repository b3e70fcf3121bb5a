#pragma once

#include <cstdint>

namespace pelk::detail {

// The screen's frames as a device reads them: the devices that mix sound as
// frames are shown pace it by them.
//
// Frames shown since the screen opened.
int ShownFrameCount();

// The program's frame interval in milliseconds, 0 while no frame rate is set.
std::uint32_t FrameIntervalMilliseconds();

// Writes the frame on screen to a TGA file at path: 1 when written, 0 when
// there is no screen or frame, or the file could not be written.
int SaveShownFrame(const char* path);

} // namespace pelk::detail
