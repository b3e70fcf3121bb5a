/*
 * Answers what the platform should do about the cursor, the pointer hold and text input, from the
 * current registries' state. Each has a default for when its registry does not exist.
 */
#include "../port/input_requests.h"

#include "current_registries.h"

namespace pelk::detail {

CursorRequest RequestedCursor()
{
    const cPointer* const pointer = CurrentPointer();
    // Two enums share this name; the switch translates the registry's into the port's.
    const cPointer::CursorRequest request = pointer ? pointer->Cursor() : cPointer::CursorRequest::AsTheModeHasIt;
    switch (request) {
    case cPointer::CursorRequest::Shown: return CursorRequest::Shown;
    case cPointer::CursorRequest::Hidden: return CursorRequest::Hidden;
    case cPointer::CursorRequest::AsTheModeHasIt: break;
    }
    return CursorRequest::AsTheModeHasIt;
}

bool CursorToShow(bool modeShowsCursor)
{
    const CursorRequest request = RequestedCursor();
    // With the mode hiding the cursor, Shown still gives true; only AsTheModeHasIt lets
    // modeShowsCursor decide.
    return request == CursorRequest::AsTheModeHasIt ? modeShowsCursor : request == CursorRequest::Shown;
}

bool PointerHoldRequested()
{
    const cPointer* const pointer = CurrentPointer();
    return pointer && pointer->PointerHeld();
}

bool TextInputRequested()
{
    const cText* const text = CurrentText();
    // Without a text registry the answer is on, unlike the pointer hold, which defaults to off.
    return !text || text->IsTextInputOn();
}

} // namespace pelk::detail
