#pragma once

#include "code_fold.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// Key or button transitions waiting for delivery, in the order they happened;
// codes are 0 to Codes - 1. A poll takes every one that waits.
//
// A transition that repeats the last one still waiting for its code is left
// out: a held key's auto-repeat gives one down per poll, while a press,
// release and press again give all three.
//
// At most Capacity transitions wait in order. Past that, Fold keeps a few per
// code (CodeFold: each code's own, see KeptTransitions), so a press or a
// release that happened is never lost and every code ends in its true state.
// They are delivered after the ordered ones by the same poll.
template <int Codes, int Capacity, class Fold = CodeFold<Codes>>
class EventQueue {
public:
    static constexpr int CODES = Codes;
    static constexpr int CAPACITY = Capacity;
    // What one poll takes at most: everything that can wait. A receiver that
    // records while it is called adds to the poll within this bound, so one
    // that records on every call cannot keep the poll going for ever.
    static constexpr int MOST_PER_POLL = Capacity + Fold::MOST_KEPT;
    static_assert(Codes > 0 && Capacity >= Fold::MOST_KEPT && Capacity <= 0xFFFF,
                  "room for every code's kept transitions at once; counts a code fit in 16 bits");

    struct Event {
        int code;
        bool down;
    };

    // code must lie in 0 to Codes - 1.
    void Record(int code, bool down)
    {
        const Transition state = down ? Transition::Down : Transition::Up;
        held[code] = down;
        recorded[code] |= down ? RECORDED_DOWN : RECORDED_UP;
        if (folding || count == Capacity) {
            folding = true;
            fold.Keep(code, last[code], state);
        } else if (last[code] != state) {
            Push(code, state);
        }
    }

    // Takes the oldest waiting transition; false when none waits.
    bool Pop(Event& event)
    {
        if (count == 0 && folding) {
            Unfold();
        }
        if (count == 0) {
            return false;
        }
        event = events[head];
        head = (head + 1) % Capacity;
        --count;
        if (--waiting[event.code] == 0) {
            last[event.code] = Transition::None;
        }
        return true;
    }

    // Whether the code's latest recorded transition was a down.
    bool IsDown(int code) const { return held[code]; }

    // Whether a down (or an up) of the code was recorded since the last
    // EndPoll, delivered or not.
    bool RecordedThisPoll(int code, bool down) const
    {
        return (recorded[code] & (down ? RECORDED_DOWN : RECORDED_UP)) != 0;
    }

    // After a poll's delivery.
    void EndPoll()
    {
        for (std::uint8_t& flags : recorded) {
            flags = 0;
        }
    }

    // Forgets everything: nothing waits and nothing is held.
    void Clear() { *this = EventQueue(); }

private:
    static constexpr std::uint8_t RECORDED_DOWN = 1;
    static constexpr std::uint8_t RECORDED_UP = 2;
    static constexpr std::size_t CODE_SLOTS = static_cast<std::size_t>(Codes);

    // Once the queue has emptied: the kept transitions join it.
    void Unfold()
    {
        fold.Unfold([this](int code, Transition state) { Push(code, state); });
        folding = false;
    }

    void Push(int code, Transition state)
    {
        last[code] = state;
        ++waiting[code];
        events[(head + count) % Capacity] = Event{code, state == Transition::Down};
        ++count;
    }

    Event events[static_cast<std::size_t>(Capacity)] = {};
    int head = 0;
    int count = 0;
    bool folding = false;
    Fold fold;
    // Per code: the last waiting transition, how many wait, the true state,
    // what was recorded since the last poll.
    Transition last[CODE_SLOTS] = {};
    std::uint16_t waiting[CODE_SLOTS] = {};
    bool held[CODE_SLOTS] = {};
    std::uint8_t recorded[CODE_SLOTS] = {};
};

} // namespace pelk::detail
