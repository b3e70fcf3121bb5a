#pragma once

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// Key or button transitions waiting for delivery, in the order they happened;
// codes are 0 to Codes - 1. A poll takes at most PerPoll of them and leaves
// the rest, in order, to the polls after it: nothing recorded is lost.
//
// A transition that repeats the last one still waiting for its code is left
// out: a held key's auto-repeat gives one down per poll, while a press,
// release and press again give all three.
//
// At most Capacity transitions wait. Past that, each code's later
// transitions fold into its latest state, which joins the queue, in code
// order, once there is room: a flood loses presses but never a release, and
// every code still ends in its true state.
template <int Codes, int PerPoll, int Capacity>
class EventQueue {
public:
    static_assert(Codes > 0 && PerPoll > 0 && Capacity >= Codes && Capacity >= PerPoll && Capacity <= 0xFFFF,
                  "room for every code's folded state; counts a code fit in 16 bits");
    static constexpr int CODES = Codes;
    static constexpr int PER_POLL = PerPoll;
    static constexpr int CAPACITY = Capacity;

    struct Event {
        int code;
        bool down;
    };

    // code must lie in 0 to Codes - 1.
    void Record(int code, bool down)
    {
        const State state = down ? State::Down : State::Up;
        held[code] = down;
        recorded[code] |= down ? RECORDED_DOWN : RECORDED_UP;
        if (folding || count == Capacity) {
            folding = true;
            folded[code] = state;
        } else if (last[code] != state) {
            Push(code, state);
        }
    }

    // Takes the oldest waiting transition; false when none waits.
    bool Pop(Event& event)
    {
        if (count == 0) {
            return false;
        }
        event = events[head];
        head = (head + 1) % Capacity;
        --count;
        if (--waiting[event.code] == 0) {
            last[event.code] = State::None;
        }
        return true;
    }

    int Count() const { return count; }

    // Whether the code's latest recorded transition was a down.
    bool IsDown(int code) const { return held[code]; }

    // Whether a down (or an up) of the code was recorded since the last
    // EndPoll, delivered or not.
    bool RecordedThisPoll(int code, bool down) const
    {
        return (recorded[code] & (down ? RECORDED_DOWN : RECORDED_UP)) != 0;
    }

    // After a poll's delivery: the folded states join the queue if they fit.
    void EndPoll()
    {
        for (std::uint8_t& flags : recorded) {
            flags = 0;
        }
        if (!folding || Capacity - count < Codes) {
            return;
        }
        for (int code = 0; code < Codes; ++code) {
            if (folded[code] != State::None && folded[code] != last[code]) {
                Push(code, folded[code]);
            }
            folded[code] = State::None;
        }
        folding = false;
    }

    // Forgets everything: nothing waits and nothing is held.
    void Clear() { *this = EventQueue(); }

private:
    enum class State : unsigned char { None, Down, Up };
    static constexpr std::uint8_t RECORDED_DOWN = 1;
    static constexpr std::uint8_t RECORDED_UP = 2;
    static constexpr std::size_t CODE_SLOTS = static_cast<std::size_t>(Codes);

    void Push(int code, State state)
    {
        last[code] = state;
        ++waiting[code];
        events[(head + count) % Capacity] = Event{code, state == State::Down};
        ++count;
    }

    Event events[static_cast<std::size_t>(Capacity)] = {};
    int head = 0;
    int count = 0;
    bool folding = false;
    // Per code: the last waiting transition, how many wait, the folded
    // state, the true state, what was recorded since the last poll.
    State last[CODE_SLOTS] = {};
    std::uint16_t waiting[CODE_SLOTS] = {};
    State folded[CODE_SLOTS] = {};
    bool held[CODE_SLOTS] = {};
    std::uint8_t recorded[CODE_SLOTS] = {};
};

} // namespace pelk::detail
