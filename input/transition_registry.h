#pragma once

#include "event_queue.h"
#include "receiver_list.h"

#include <cstdint>
#include <cstring>

namespace pelk::detail {

// What the keyboard, mouse and gamepad registries share: codes 0 to
// Codes - 1 whose transitions wait in an EventQueue until a poll, with their
// held state, and optionally the program's pair of tables of the codes that
// went down and up since the last delivery. Fold is what the queue keeps
// past Capacity.
template <int Codes, int Capacity, class Fold = CodeFold<Codes>>
class TransitionRegistry : public ReceiverList {
public:
    using Queue = EventQueue<Codes, Capacity, Fold>;

    static bool IsCode(int code) { return code >= 0 && code < Codes; }

protected:
    // downs and ups hold Codes flags each, or are both null for a
    // registry without tables. queue may be a member of the registry not yet
    // made: it is not touched here.
    TransitionRegistry(std::uint8_t* downs, std::uint8_t* ups, Queue& queue)
        : downTable(downs), upTable(ups), events(queue)
    {
    }
    ~TransitionRegistry() = default;

    // Codes outside 0 to Codes - 1 are ignored.
    void Record(int code, bool down)
    {
        if (!IsCode(code)) {
            return;
        }
        if (downTable != nullptr) {
            (down ? downTable : upTable)[code] = 1;
        }
        events.Record(code, down);
    }

    // Records an up for every code from first to end - 1 that is held, in
    // ascending order.
    void ReleaseHeld(int first, int end)
    {
        for (int code = first; code < end; ++code) {
            if (IsHeld(code)) {
                Record(code, false);
            }
        }
    }

    // Whether the code's latest recorded transition was a down (false
    // outside 0 to Codes - 1).
    bool IsHeld(int code) const { return IsCode(code) && events.IsDown(code); }

    // One poll's transitions: every one waiting, in order, as
    // deliver(code, down); then, in ascending code order, the tables' flags
    // that no recorded transition explains (a program may write the tables
    // itself); then the tables are cleared. Transitions queued by a receiver
    // while it is called count towards this poll, up to the queue's
    // MOST_PER_POLL in all.
    template <class DeliverTransition>
    void DeliverTransitions(DeliverTransition deliver)
    {
        typename Queue::Event event{};
        for (int taken = 0; taken < Queue::MOST_PER_POLL && events.Pop(event); ++taken) {
            deliver(event.code, event.down);
        }
        if (downTable != nullptr) {
            for (int code = 0; code < Codes; ++code) {
                if (downTable[code] != 0 && !events.RecordedThisPoll(code, true)) {
                    deliver(code, true);
                }
                if (upTable[code] != 0 && !events.RecordedThisPoll(code, false)) {
                    deliver(code, false);
                }
            }
        }
        events.EndPoll();
        ClearTables();
    }

    // Clears the tables and forgets the waiting transitions and held codes.
    void Clear()
    {
        ClearTables();
        events.Clear();
    }

private:
    void ClearTables()
    {
        if (downTable != nullptr) {
            std::memset(downTable, 0, Codes);
            std::memset(upTable, 0, Codes);
        }
    }

    std::uint8_t* downTable;
    std::uint8_t* upTable;
    Queue& events;
};

} // namespace pelk::detail
