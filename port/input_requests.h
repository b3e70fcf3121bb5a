#pragma once

namespace pelk::detail {

// What the program asks of the display device through the current input
// layer's registries; a device reads them after processing its events and
// follows them when they change. Without a layer nothing is asked.

// The cursor as the pointer registry asks for it.
enum class CursorRequest { AsTheModeHasIt, Shown, Hidden };
CursorRequest RequestedCursor();

// Whether the cursor shows: as asked, or, when nothing is asked, as the
// display's mode has it (modeShowsCursor: shown in a window, hidden in full
// screen, on most devices).
bool CursorToShow(bool modeShowsCursor);

// Whether the pointer is to be held in the window, hidden, reporting only
// motion (RecordMotion).
bool PointerHoldRequested();

// Whether typed text is wanted, so an input method's window and an on-screen
// keyboard may open; true without a layer, as text input starts on.
bool TextInputRequested();

} // namespace pelk::detail
