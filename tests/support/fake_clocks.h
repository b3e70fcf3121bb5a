#pragma once

#include "detail/clocks.h"

#include <cstdint>

// Puts one clock of the test's in place of the current one for the object's
// lifetime; the other clocks stay as they were. Fakes nest.
class ReplacedClock {
public:
    ReplacedClock(const ReplacedClock&) = delete;
    ReplacedClock& operator=(const ReplacedClock&) = delete;

protected:
    template <class Member, class Function>
    ReplacedClock(Member member, Function function) : saved(pelk::detail::CurrentClocks())
    {
        pelk::detail::Clocks clocks = saved;
        clocks.*member = function;
        pelk::detail::SetClocks(clocks);
    }
    ~ReplacedClock() { pelk::detail::SetClocks(saved); }

private:
    pelk::detail::Clocks saved;
};

// The frame clock advances by `step` at every read, so paced loops run
// without waiting.
class FakeFrameClock : public ReplacedClock {
public:
    explicit FakeFrameClock(std::uint32_t start = 0, std::uint32_t step = 1)
        : ReplacedClock(&pelk::detail::Clocks::frameMilliseconds, &Read)
    {
        now = start;
        this->step = step;
        reads = 0;
    }

    static void Set(std::uint32_t value) { now = value; }
    static std::uint32_t Now() { return now; }
    static int Reads() { return reads; }

private:
    static std::uint32_t Read()
    {
        ++reads;
        const std::uint32_t value = now;
        now += step;
        return value;
    }

    static inline std::uint32_t now;
    static inline std::uint32_t step;
    static inline int reads;
};

// A sleep until a deadline moves the fake frame clock on to `early` ms before
// it (to the deadline and beyond for a negative `early`), and is recorded.
class FakeFrameSleep : public ReplacedClock {
public:
    explicit FakeFrameSleep(int early = 1) : ReplacedClock(&pelk::detail::Clocks::sleepUntil, &SleepUntil)
    {
        this->early = early;
        calls = 0;
        lastDeadline = 0;
    }

    static int Calls() { return calls; }
    static std::uint32_t LastDeadline() { return lastDeadline; }

private:
    static void SleepUntil(std::uint32_t deadline)
    {
        ++calls;
        lastDeadline = deadline;
        FakeFrameClock::Set(deadline - static_cast<std::uint32_t>(early));
    }

    static inline int early;
    static inline int calls;
    static inline std::uint32_t lastDeadline;
};

// The wall clock stands still at the time the test sets.
class FakeWallClock : public ReplacedClock {
public:
    explicit FakeWallClock(std::uint32_t start = 0) : ReplacedClock(&pelk::detail::Clocks::wallClockMilliseconds, &Read)
    {
        now = start;
    }

    static void Set(std::uint32_t milliseconds) { now = milliseconds; }
    static void Advance(std::uint32_t milliseconds) { now += milliseconds; }

private:
    static std::uint32_t Read() { return now; }

    static inline std::uint32_t now;
};
