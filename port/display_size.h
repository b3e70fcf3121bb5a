#pragma once

namespace pelk::detail {

// What a display device tells when the pixels it shows the frame in change
// size (its window's drawable, high-DPI pixels included, or the screen):
// width x height, 0 x 0 while minimised; negative sizes count as 0.
void NoteDisplaySize(int width, int height);

// The display's refresh rate in hertz as the device reports it; 0 (or a
// rate that is not a finite positive number) is unknown.
void NoteDisplayRefreshRate(double hertz);

} // namespace pelk::detail
