#pragma once

// One registration in a registry of receivers (keyboard, mouse, pointer,
// text or gamepad).
struct ReceiverEntry {
    // The registry's receiver type (iKeyboardReceiver, iGamepadReceiver and
    // so on); not owned.
    void* receiver;
    // The registry's own copy of the identifier. Null once the entry was
    // removed during a delivery: it is then skipped and unlinked afterwards.
    char* name;
    ReceiverEntry* next;
};
