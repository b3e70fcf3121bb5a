#pragma once

#include <atomic>
#include <vector>

namespace pelk::detail {

// One choice among implementations of the same work, ordered from the
// portable one (0) up, each built or run only where the ones before it are:
// the pixel paths, the image codecs, the sound codecs. The detected (best
// available) one is taken unless a test forces another. Constant-initialised,
// so every thread reads it with one load and no guard; forced only while no
// other thread uses the choice.
template <class Choice>
class ForcedChoice {
public:
    constexpr ForcedChoice() = default;

    // The forced choice, or the detected one from the first reading on.
    template <class Detect>
    Choice Active(Detect detected)
    {
        const int chosen = value.load(std::memory_order_relaxed);
        return chosen >= 0 ? static_cast<Choice>(chosen) : Settle(detected());
    }

    // Takes `choice`, or the detected one when `choice` is past it, and
    // returns the choice taken.
    Choice Force(Choice choice, Choice detected)
    {
        const Choice taken = choice <= detected ? choice : detected;
        value.store(static_cast<int>(taken), std::memory_order_relaxed);
        return taken;
    }

    // Every choice up to the detected one, the portable one first.
    static std::vector<Choice> UpTo(Choice detected)
    {
        std::vector<Choice> choices;
        for (int choice = 0; choice <= static_cast<int>(detected); ++choice) {
            choices.push_back(static_cast<Choice>(choice));
        }
        return choices;
    }

private:
    // Stores the detected choice unless one was forced meanwhile.
    Choice Settle(Choice detected)
    {
        int expected = -1;
        value.compare_exchange_strong(expected, static_cast<int>(detected), std::memory_order_relaxed);
        return static_cast<Choice>(value.load(std::memory_order_relaxed));
    }

    std::atomic<int> value{-1}; // -1 before the first reading
};

} // namespace pelk::detail
