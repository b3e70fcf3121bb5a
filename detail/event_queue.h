#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace pelk::detail {

// One poll's key or button transitions in the order they happened, at most
// Capacity of them; codes are 0 to Codes - 1.
//
// A transition that repeats the last one queued for its code in this poll is
// left out: a held key's auto-repeat gives one down per poll, while a press,
// release and press again give two. Once the queue is full, later
// transitions are left out until Clear, so what was queued stays in order.
template <int Codes, int Capacity>
class EventQueue {
public:
    struct Event {
        int code;
        bool down;
    };

    // code must lie in 0 to Codes - 1.
    void Record(int code, bool down)
    {
        const State state = down ? State::Down : State::Up;
        if (last[code] == state || count == Capacity)
            return;
        last[code] = state;
        events[count++] = Event{code, down};
    }

    int Count() const { return count; }
    // index must lie in 0 to Count() - 1.
    const Event& operator[](int index) const { return events[index]; }

    void Clear()
    {
        count = 0;
        std::fill(std::begin(last), std::end(last), State::None);
    }

private:
    enum class State : unsigned char { None, Down, Up };

    Event events[static_cast<std::size_t>(Capacity)];
    int count = 0;
    State last[static_cast<std::size_t>(Codes)] = {};
};

} // namespace pelk::detail
