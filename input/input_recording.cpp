/*
 * Fans each input report out to the current registries that take it, skipping those that do not
 * exist. Nothing is delivered here: the registries hold what they are given until the layer's
 * Poll.
 */
#include "../port/input_recording.h"

#include "current_registries.h"

namespace pelk::detail {

// Both registries get the transition, as each serves its own kind of receiver and keeps its own
// state.
void RecordKeyTransition(int key, bool down)
{
    if (cKeyboard* const keyboard = CurrentKeyboard()) {
        keyboard->RecordKey(key, down);
    }
    if (cText* const text = CurrentText()) {
        text->RecordKey(key, down);
    }
}

// The two registries keep separate positions, so both must be told or their receivers would
// disagree.
void RecordPointerPosition(int x, int y)
{
    if (cMouse* const mouse = CurrentMouse()) {
        mouse->SetPosition(x, y);
    }
    if (cPointer* const pointer = CurrentPointer()) {
        pointer->SetPosition(x, y);
    }
}

void RecordPointerButton(int button, bool down)
{
    if (cMouse* const mouse = CurrentMouse()) {
        mouse->RecordButton(button, down);
    }
    if (cPointer* const pointer = CurrentPointer()) {
        pointer->RecordButton(button, down);
    }
}

// Only the pointer registry takes the wheel and relative motion; receivers of cMouse hear of
// neither.
void RecordWheel(int unitsX, int unitsY)
{
    if (cPointer* const pointer = CurrentPointer()) {
        pointer->RecordWheel(unitsX, unitsY);
    }
}

void RecordMotion(int dx, int dy)
{
    if (cPointer* const pointer = CurrentPointer()) {
        pointer->RecordMotion(dx, dy);
    }
}

void RecordTypedText(const char* bytes, std::size_t length)
{
    if (cText* const text = CurrentText()) {
        text->RecordText(bytes, length);
    }
}

// Each registry tracks what it holds by itself, so each is asked in turn. A new registry that
// holds keys or buttons needs its release added here, or they would stay down.
void ReleaseHeldInput()
{
    if (cKeyboard* const keyboard = CurrentKeyboard()) {
        keyboard->ReleaseHeldKeys();
    }
    if (cMouse* const mouse = CurrentMouse()) {
        mouse->ReleaseHeldButtons();
    }
    if (cPointer* const pointer = CurrentPointer()) {
        pointer->ReleaseHeldButtons();
    }
    if (cText* const text = CurrentText()) {
        text->ReleaseHeldKeys();
    }
    if (cGamepad* const gamepad = CurrentGamepad()) {
        gamepad->ReleaseHeldButtons();
    }
}

} // namespace pelk::detail
