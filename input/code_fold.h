#pragma once

#include <cstddef>

namespace pelk::detail {

// A code's transition, or none.
enum class Transition : unsigned char { None, Down, Up };

// One code's transitions recorded while the queue was full: its first two
// (a down and an up, either way round), then its latest state when that is
// not where those two left it. So a press or a release that happened is
// never lost, and the code ends in its true state.
struct KeptTransitions {
    static constexpr int MOST = 3;

    // before: the code's last transition ahead of these, which a first kept
    // transition must not repeat.
    void Keep(Transition before, Transition state)
    {
        if (first == Transition::None) {
            if (state != before) {
                first = state;
            }
        } else if (second == Transition::None) {
            if (state != first) {
                second = state;
            }
        }
        latest = state;
    }

    // The code's last transition once these follow one before them.
    Transition After(Transition before) const { return latest == Transition::None ? before : latest; }

    // push(code, transition) for each one kept, oldest first; then forgets
    // them.
    template <class Push>
    void Unfold(int code, Push& push)
    {
        if (first != Transition::None) {
            push(code, first);
        }
        if (second != Transition::None) {
            push(code, second);
            if (latest != second) {
                push(code, latest);
            }
        }
        *this = KeptTransitions{};
    }

    Transition first = Transition::None;
    Transition second = Transition::None;
    Transition latest = Transition::None;
};

// What an EventQueue of codes that mean nothing to each other (keys, mouse
// buttons) keeps past its capacity: each code's own transitions, delivered
// in code order.
template <int Codes>
class CodeFold {
public:
    static constexpr int MOST_KEPT = KeptTransitions::MOST * Codes;

    // queued: the code's last transition waiting in order.
    void Keep(int code, Transition queued, Transition state) { kept[code].Keep(queued, state); }

    template <class Push>
    void Unfold(Push push)
    {
        for (int code = 0; code < Codes; ++code) {
            kept[code].Unfold(code, push);
        }
    }

private:
    KeptTransitions kept[static_cast<std::size_t>(Codes)] = {};
};

} // namespace pelk::detail
