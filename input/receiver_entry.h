#pragma once

// One registration in a keyboard or mouse registry.
struct ReceiverEntry {
    // The registry's receiver type (iKeyboardReceiver or iMouseReceiver); not owned.
    void* receiver;
    // The registry's own copy of the identifier. Null once the entry was
    // removed during a delivery: it is then skipped and unlinked afterwards.
    char* name;
    ReceiverEntry* next;
};
