#pragma once

#include "code_fold.h"

#include <cstddef>

namespace pelk::detail {

// The gamepad registry's codes, pad by pad: the pad's connection (down:
// connected), then its Buttons buttons; and what an EventQueue of them keeps
// past its capacity.
//
// A pad's codes mean something together: its buttons are pressed only while
// it is connected, and it releases them all before it goes. Kept code by
// code, a disconnection could come out before the releases and a
// reconnection before the presses that followed it. So a pad's buttons are
// kept in two spans: up to its first disconnection past the capacity, and
// after it came back, every later visit merged into that one. They come out
// pad by pad as: the first span, the disconnection, the reconnection, the
// second span, the final disconnection if the pad ends gone.
template <int Pads, int Buttons>
class PadFold {
public:
    static constexpr int CODES_PER_PAD = 1 + Buttons;
    static constexpr int CODES = Pads * CODES_PER_PAD;
    static constexpr int MOST_KEPT = Pads * (3 + 2 * KeptTransitions::MOST * Buttons);

    static constexpr int ConnectionCode(int pad) { return pad * CODES_PER_PAD; }
    static constexpr int ButtonCode(int pad, int button) { return ConnectionCode(pad) + 1 + button; }
    static constexpr int PadOf(int code) { return code / CODES_PER_PAD; }
    // -1 for a connection.
    static constexpr int ButtonOf(int code) { return code % CODES_PER_PAD - 1; }

    // queued: the code's last transition waiting in order.
    void Keep(int code, Transition queued, Transition state)
    {
        Pad& pad = pads[PadOf(code)];
        const int button = ButtonOf(code);
        if (button < 0) {
            pad.Connection(queued, state);
        } else if (pad.back) {
            pad.after[button].Keep(pad.before[button].After(queued), state);
        } else {
            pad.before[button].Keep(queued, state);
        }
    }

    template <class Push>
    void Unfold(Push push)
    {
        for (int number = 0; number < Pads; ++number) {
            Pad& pad = pads[number];
            const int connection = ConnectionCode(number);
            for (int button = 0; button < Buttons; ++button) {
                pad.before[button].Unfold(ButtonCode(number, button), push);
            }
            if (pad.left) {
                push(connection, Transition::Up);
            }
            if (pad.back) {
                push(connection, Transition::Down);
                for (int button = 0; button < Buttons; ++button) {
                    pad.after[button].Unfold(ButtonCode(number, button), push);
                }
                if (pad.gone) {
                    push(connection, Transition::Up);
                }
            }
            pad = Pad{};
        }
    }

private:
    struct Pad {
        // A transition that repeats the pad's last one is left out.
        void Connection(Transition queued, Transition state)
        {
            const Transition last = back ? (gone ? Transition::Up : Transition::Down) : left ? Transition::Up : queued;
            if (state == last) {
                return;
            }
            if (back) {
                gone = state == Transition::Up;
            } else if (state == Transition::Down) {
                back = true;
            } else {
                left = true;
            }
        }

        // left: the pad, connected before, went; back: it connected after
        // that (or after being gone before); gone: it went again since.
        bool left = false;
        bool back = false;
        bool gone = false;
        KeptTransitions before[static_cast<std::size_t>(Buttons)] = {};
        KeptTransitions after[static_cast<std::size_t>(Buttons)] = {};
    };

    Pad pads[static_cast<std::size_t>(Pads)] = {};
};

} // namespace pelk::detail
