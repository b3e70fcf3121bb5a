#pragma once

#include <cstddef>

namespace pelk::detail {

// What a display device records while it processes its events, into the
// current input layer's registries (nothing while there is no layer), in the
// order the events happened.
//
// A key transition, with the window system's virtual-key code, for the
// keyboard and text registries.
void RecordKeyTransition(int key, bool down);

// The pointer is at (x, y), in frame pixels, for both mouse registries.
void RecordPointerPosition(int x, int y);

// A button transition where the pointer is: buttons 0 and 1 reach the mouse
// registry too.
void RecordPointerButton(int button, bool down);

// The wheel turned by unitsX, unitsY (PELKWheel units), for the pointer
// registry; a device records the position first.
void RecordWheel(int unitsX, int unitsY);

// The pointer moved by dx, dy device units (the only report while the
// pointer is held), for the pointer registry.
void RecordMotion(int dx, int dy);

// Text the layout and the input method typed, length bytes of UTF-8, for the
// text registry, after the key that typed it.
void RecordTypedText(const char* bytes, std::size_t length);

// Records the release of every key and button the current layer holds, the
// pads' included: what a device does when its window loses the focus, as the
// releases will not reach it.
void ReleaseHeldInput();

} // namespace pelk::detail
