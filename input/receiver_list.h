#pragma once

#include "receiver_entry.h"

namespace pelk::detail {

// The list behind every registry: receivers in registration order under
// identifiers (compared byte for byte; duplicates allowed). Owns its entries
// and identifier copies, never the receivers.
//
// Receivers may add and remove registrations from inside a delivery. A
// removal takes effect at once (the receiver gets nothing more, not even the
// rest of the delivery in progress) but the entry is freed only when no
// delivery is walking the list. An entry added during a delivery gets the
// deliveries that start after it was added.
class ReceiverList {
public:
    ReceiverList(const ReceiverList&) = delete;
    ReceiverList& operator=(const ReceiverList&) = delete;

    // The first entry, or null when the list is empty. Outside a delivery
    // every linked entry is a live registration.
    ReceiverEntry* receivers = nullptr;

protected:
    ReceiverList() = default;
    ~ReceiverList();

    // Appends receiver under a copy of name, writing the duplicate message
    // once for every entry already registered under name. A null name
    // registers nothing, as the scene registry treats it.
    void Add(void* receiver, const char* name);
    // Removes the earliest entry registered under name; on an empty list,
    // writes the empty-list message instead. A null name removes nothing
    // (after that message, on an empty list).
    void Remove(const char* name);
    // Removes every entry of receiver, writing nothing.
    void Forget(const void* receiver);

    // Calls (receiver->*event)(arguments...) on every receiver, in list order.
    // Receiver must be the type the receivers were added as.
    template <class Receiver, class... Arguments>
    void Deliver(void (Receiver::*event)(Arguments...), Arguments... arguments)
    {
        // Entries appended during the walk lie past `last`; removed ones stay
        // linked, with no name, until the outermost walk ends.
        ReceiverEntry* const last = tail;
        if (last == nullptr) {
            return;
        }
        ++walks;
        for (ReceiverEntry* entry = receivers;; entry = entry->next) {
            if (entry->name != nullptr) {
                (static_cast<Receiver*>(entry->receiver)->*event)(arguments...);
            }
            if (entry == last) {
                break;
            }
        }
        EndWalk();
    }

private:
    bool HasLiveEntry() const;
    void Unlink(ReceiverEntry* before, ReceiverEntry* entry);
    // Drops entry's registration; it is unlinked now or when the walk ends.
    void Drop(ReceiverEntry* before, ReceiverEntry* entry);
    void EndWalk();

    ReceiverEntry* tail = nullptr;
    int walks = 0;
};

} // namespace pelk::detail
