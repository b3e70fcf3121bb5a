#pragma once

#include "../input/receiver_entry.h"

namespace pelk::detail {

// The list behind both registries: receivers in registration order under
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
    // once for every entry already registered under name.
    void Add(void* receiver, const char* name);
    // Removes the earliest entry registered under name; on an empty list,
    // writes the empty-list message instead.
    void Remove(const char* name);

    // Calls (receiver->*event)(arguments...) on every receiver, in list order.
    // Receiver must be the type the receivers were added as.
    template <class Receiver, class... Arguments>
    void Deliver(void (Receiver::*event)(Arguments...), Arguments... arguments)
    {
        // Entries appended during the walk lie past `last`; removed ones stay
        // linked, with no name, until the outermost walk ends.
        ReceiverEntry* const last = tail;
        if (last == nullptr)
            return;
        ++walks;
        for (ReceiverEntry* entry = receivers;; entry = entry->next) {
            if (entry->name != nullptr)
                (static_cast<Receiver*>(entry->receiver)->*event)(arguments...);
            if (entry == last)
                break;
        }
        EndWalk();
    }

    // Delivers every transition of a pelk::detail::EventQueue, in order, as
    // (receiver->*down)(code) or (receiver->*up)(code). Transitions queued by
    // a receiver while it is called are delivered in the same walk.
    template <class Receiver, class Queue>
    void DeliverInOrder(const Queue& events, void (Receiver::*down)(int), void (Receiver::*up)(int))
    {
        for (int i = 0; i < events.Count(); ++i) {
            const auto event = events[i];
            Deliver(event.down ? down : up, event.code);
        }
    }

private:
    bool HasLiveEntry() const;
    void Unlink(ReceiverEntry* before, ReceiverEntry* entry);
    void EndWalk();

    ReceiverEntry* tail = nullptr;
    int walks = 0;
};

} // namespace pelk::detail
