#pragma once

#include "detail/clocks.h"

#include <cstdint>

// Puts one clock of the test's in place of the platform's for the object's
// lifetime; the other clocks stay as they were.
class ReplacedClock {
public:
    ReplacedClock(const ReplacedClock&) = delete;
    ReplacedClock& operator=(const ReplacedClock&) = delete;

protected:
    template <class Member, class Function>
    ReplacedClock(Member member, Function function)
        : saved(pelk::detail::CurrentClocks())
    {
        pelk::detail::Clocks clocks = saved;
        clocks.*member = function;
        pelk::detail::SetClocks(clocks);
    }
    ~ReplacedClock() { pelk::detail::SetClocks(saved); }

private:
    pelk::detail::Clocks saved;
};

// The wall clock stands still at the time the test sets.
class FakeWallClock : public ReplacedClock {
public:
    explicit FakeWallClock(std::uint32_t start = 0)
        : ReplacedClock(&pelk::detail::Clocks::wallClockMilliseconds, &Read)
    {
        now = start;
    }

    static void Set(std::uint32_t milliseconds) { now = milliseconds; }
    static void Advance(std::uint32_t milliseconds) { now += milliseconds; }

private:
    static std::uint32_t Read() { return now; }

    static inline std::uint32_t now;
};
