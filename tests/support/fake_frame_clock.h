#pragma once

#include "display/frame_clock.h"

#include <cstdint>

// Replaces the screen's millisecond clock for the lifetime of the object:
// every read advances it by `step`, so paced loops run without waiting.
class FakeFrameClock {
public:
    explicit FakeFrameClock(std::uint32_t start = 0, std::uint32_t step = 1)
    {
        now = start;
        this->step = step;
        reads = 0;
        pelk::detail::SetFrameClock(&Read);
    }
    ~FakeFrameClock() { pelk::detail::SetFrameClock(nullptr); }

    FakeFrameClock(const FakeFrameClock&) = delete;
    FakeFrameClock& operator=(const FakeFrameClock&) = delete;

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

// Replaces the screen's sleep for the lifetime of the object: a sleep until
// a deadline moves the fake clock on to `early` ms before it (to the
// deadline and beyond for a negative `early`), and is recorded.
class FakeFrameSleep {
public:
    explicit FakeFrameSleep(int early = 1)
    {
        this->early = early;
        calls = 0;
        lastDeadline = 0;
        pelk::detail::SetFrameSleep(&SleepUntil);
    }
    ~FakeFrameSleep() { pelk::detail::SetFrameSleep(nullptr); }

    FakeFrameSleep(const FakeFrameSleep&) = delete;
    FakeFrameSleep& operator=(const FakeFrameSleep&) = delete;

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
