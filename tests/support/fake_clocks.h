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

// A counting clock of the test's that advances by `step` at every read, so
// paced loops run without waiting.
template <class Count, auto member>
class FakeCountingClock : public ReplacedClock {
public:
    explicit FakeCountingClock(Count start = 0, Count step = 1) : ReplacedClock(member, &Read)
    {
        now = start;
        this->step = step;
        reads = 0;
    }

    static void Set(Count value) { now = value; }
    static void Advance(Count by) { now += by; }
    static Count Now() { return now; }
    static int Reads() { return reads; }

private:
    static Count Read()
    {
        ++reads;
        const Count value = now;
        now += step;
        return value;
    }

    static inline Count now;
    static inline Count step;
    static inline int reads;
};

// A sleep until a deadline moves the fake clock on to `early` counts before
// it (to the deadline and beyond for a negative `early`), and is recorded.
template <class Clock, class Count, auto member>
class FakeClockSleep : public ReplacedClock {
public:
    explicit FakeClockSleep(std::int64_t early = 1) : ReplacedClock(member, &SleepUntil)
    {
        this->early = early;
        calls = 0;
        lastDeadline = 0;
    }

    static int Calls() { return calls; }
    static Count LastDeadline() { return lastDeadline; }

private:
    static void SleepUntil(Count deadline)
    {
        ++calls;
        lastDeadline = deadline;
        Clock::Set(static_cast<Count>(deadline - static_cast<Count>(early)));
    }

    static inline std::int64_t early;
    static inline int calls;
    static inline Count lastDeadline;
};

// The millisecond frame clock and its sleep.
using FakeFrameClock = FakeCountingClock<std::uint32_t, &pelk::detail::Clocks::frameMilliseconds>;
using FakeFrameSleep = FakeClockSleep<FakeFrameClock, std::uint32_t, &pelk::detail::Clocks::sleepUntil>;
// The microsecond frame clock and its sleep.
using FakeMicroClock = FakeCountingClock<std::uint64_t, &pelk::detail::Clocks::frameMicroseconds>;
using FakeMicroSleep = FakeClockSleep<FakeMicroClock, std::uint64_t, &pelk::detail::Clocks::sleepUntilMicroseconds>;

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
