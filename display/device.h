#pragma once

#include <cstdint>

// The display device: the one seam between the screen and a platform.
// Each device (in-memory, SDL2, DirectDraw) is a file set of its own that
// defines these three operations; the build links exactly one of them.

// Opens a display for width x height frames titled with title.
// Returns 1 when frames can be shown, 0 otherwise; whatever was made before a
// failure is left for CloseDisplay.
int OpenDisplay(const char* title, int width, int height);

// Processes the pending window and input events (input is recorded here),
// then, while the display is usable and the application active, shows the
// width x height frame of 0x00RRGGBB pixels. Returns 0 when the frame did not
// reach the display, else 1.
int ShowFrame(const std::uint32_t* frame);

// Gives the display back. Harmless when nothing is open.
void CloseDisplay();
